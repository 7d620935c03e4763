#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Asks LibreOffice Calc what ROMAN and ARABIC give, and writes the answers as the tests' tables.

    tools/spreadsheet_reference.py [--check] [DIRECTORY]

DIRECTORY (tests/data/spreadsheet by default) gets two tables, one row a line, fields split by tabs:
  roman.tsv   a value from 0 to 4,000, then ROMAN of it in the forms 0 to 4
  arabic.tsv  a text, then ARABIC of it
where a refused argument gives `error`. The texts for ARABIC are every text of up to five letters
over MDCLXVI, every text that some form of ROMAN writes, every text over those seven letters that
ARABIC takes (found by lengthening, one letter at a time, the texts it took one letter shorter: a
text it refuses has no start that it refuses), and a few thousand longer, mixed-case and non-letter
texts. With --check nothing is written: the tables are made afresh and compared with the ones in
DIRECTORY, and the exit status is 1 when they differ.

The sheets are flat ODF files (.fods) whose cells hold the formulas; `soffice --headless` computes
them while it converts each to CSV. Needs LibreOffice Calc (on Debian: libreoffice-calc-nogui).
"""
import itertools
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import quoteattr

LETTERS = "MDCLXVI"
FORMS = range(5)
HIGHEST = 4000


def soffice():
    for name in ("soffice", "libreoffice"):
        found = shutil.which(name)
        if found:
            return found
    sys.exit("spreadsheet_reference: LibreOffice is not installed; on Debian: apt-get install libreoffice-calc-nogui")


def compute(work, name, rows):
    """Computes a sheet whose rows are lists of cells, each ('text', s), ('number', n) or ('formula',
    f) with f in OpenFormula syntax, and returns the text of each formula cell, row by row."""
    lines = []
    for row in rows:
        cells = []
        for kind, content in row:
            if kind == "formula":
                cells.append(f"<table:table-cell table:formula={quoteattr('of:=' + content)}/>")
            elif kind == "number":
                cells.append(f'<table:table-cell office:value-type="float" office:value="{content}"/>')
            else:
                cells.append(f'<table:table-cell office:value-type="string" office:string-value={quoteattr(content)}/>')
        lines.append("<table:table-row>" + "".join(cells) + "</table:table-row>")
    document = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
        ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"'
        ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
        '<office:body><office:spreadsheet><table:table table:name="reference">\n'
        + "\n".join(lines)
        + "\n</table:table></office:spreadsheet></office:body></office:document>\n"
    )
    sheet = work / f"{name}.fods"
    sheet.write_text(document, encoding="utf-8")
    # Tab-separated, quoted with ", in UTF-8 (the filter's character set 76).
    subprocess.run(
        [soffice(), f"-env:UserInstallation={(work / 'profile').as_uri()}", "--headless",
         "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76", "--outdir", str(work), str(sheet)],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = (work / f"{name}.csv").read_text(encoding="utf-8").split("\n")
    answers = []
    for row, line in zip(rows, out):
        fields = line.split("\t")
        answers.append([fields[k] if k < len(fields) else "" for k, (kind, _) in enumerate(row) if kind == "formula"])
    if len(answers) != len(rows):
        sys.exit(f"spreadsheet_reference: {name}: {len(rows)} rows asked, {len(answers)} answered")
    return answers


def answer(text):
    return "error" if text.startswith("Err:") or text.startswith("#") else text


def arabic_of(work, name, texts):
    rows = [[("text", text), ("formula", f"ARABIC([.A{n}])")] for n, text in enumerate(texts, 1)]
    return {text: answer(got[0]) for text, got in zip(texts, compute(work, name, rows))}


class Stream:
    """A fixed stream of numbers (xorshift64*), so that the chosen texts are the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        x = self.state
        x ^= x >> 12
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= x >> 27
        self.state = x
        return ((x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF) % n


def mixed_case(text, stream):
    return "".join(c.lower() if stream.below(2) else c for c in text)


def chosen_texts(written, accepted):
    """Longer, mixed-case and non-letter texts: the written numerals with a letter put in, doubled or
    taken out, random runs of the fourteen letters, and a few with other characters in them."""
    stream = Stream(1994)
    texts = []
    numerals = sorted(written)
    for numeral in numerals[::6]:
        at = stream.below(len(numeral) + 1)
        texts.append(numeral[:at] + LETTERS[stream.below(7)] + numeral[at:])
        at = stream.below(len(numeral))
        texts.append(numeral[:at] + numeral[at] + numeral[at:])
        texts.append(numeral[:at] + numeral[at + 1:])
    for numeral in sorted(accepted)[::4]:
        texts.append(mixed_case(numeral, stream))
    for _ in range(1000):
        texts.append("".join((LETTERS + LETTERS.lower())[stream.below(14)] for _ in range(6 + stream.below(15))))
    texts += [" XIV", "XIV ", "X IV", "XIV.", "-XIV", "+X", "1994", "0", "XIV\u0305", "\u2169\u2163", "X\u00cdV",
              "\u00c9X", "MCMXCIV\u00a0", "N", "nulla"]
    return texts


def tables(work):
    roman_rows = [[("number", value)] + [("formula", f"ROMAN([.A{value + 1}];{form})") for form in FORMS]
                  for value in range(HIGHEST + 1)]
    roman = compute(work, "roman", roman_rows)
    roman_lines = ["\t".join([str(value)] + [answer(cell) for cell in row]) for value, row in enumerate(roman)]

    written = {cell for row in roman for cell in row if cell and not cell.startswith("Err:")}
    short = [""] + ["".join(letters) for length in range(1, 6) for letters in itertools.product(LETTERS, repeat=length)]
    arabic = arabic_of(work, "short", short + sorted(written - set(short)))
    # Every text over the seven letters that ARABIC takes: those of each length lengthen those of the one before.
    level = [text for text in short if len(text) == 5 and arabic[text] != "error"]
    while level:
        longer = [text + letter for text in level for letter in LETTERS]
        found = arabic_of(work, f"longer_{len(longer[0])}", longer)
        level = [text for text in longer if found[text] != "error"]
        arabic.update({text: found[text] for text in level})
    accepted = {text for text, value in arabic.items() if value != "error"}
    extra = [text for text in dict.fromkeys(chosen_texts(written, accepted)) if text not in arabic]
    arabic.update(arabic_of(work, "chosen", extra))
    arabic_lines = [f"{text}\t{value}" for text, value in arabic.items()]
    return {"roman.tsv": roman_lines, "arabic.tsv": arabic_lines}


def main(argv):
    check = "--check" in argv
    places = [arg for arg in argv if arg != "--check"]
    directory = pathlib.Path(places[0] if places else pathlib.Path(__file__).parent.parent / "tests/data/spreadsheet")
    with tempfile.TemporaryDirectory() as work:
        made = tables(pathlib.Path(work))
    differ = False
    for name, lines in made.items():
        text = "\n".join(lines) + "\n"
        path = directory / name
        if check:
            old = path.read_text(encoding="utf-8") if path.exists() else ""
            if old != text:
                print(f"spreadsheet_reference: {path} is not what LibreOffice computes now", file=sys.stderr)
                differ = True
        else:
            directory.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
