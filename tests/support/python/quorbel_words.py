# SPDX-License-Identifier: MIT
"""Numerals in prose as Python's re finds them, the oracle for finding: a numeral is a run of numeral
letters (with their overlines, in the vinculum reading) that no word character touches, where a word
character is what re's \\w means on a str (letters, digits and numbers, and _), with the combining
marks added, and any byte that is no well-formed UTF-8 (decoded with surrogateescape).

With the number_forms option, Unicode's Number Forms (U+2160 to U+2188) are run characters too, each
read as unicodedata decomposes it (NFKC), ↀ as M and ↁ ↂ ↇ ↈ by their numeric values as the vinculum's
V̅ X̅ L̅ C̅, which only the vinculum reading takes.

Run as a script, it writes the cases for the C++ tests: python3 quorbel_words.py OUTPUT
Each line: reading, flags (1 capitals only, 2 skip single letters, 4 number forms), the text in hex,
then offset:length:value in bytes for each numeral found."""
import random
import re
import sys
import unicodedata

from quorbel_oracle import standard_numeral

OVERLINE = "\u0305"
LETTERS = "MDCLXVImdclxvi"
STANDARD = {standard_numeral(n): n for n in range(1, 4000)}
VALUES = {"M": 1000, "D": 500, "C": 100, "L": 50, "X": 10, "V": 5, "I": 1}
PAIRS = {"CM": 900, "CD": 400, "XC": 90, "XL": 40, "IX": 9, "IV": 4}


def _marks_class():
    """The combining marks as the inside of a character class, in ranges."""
    ranges, first, last = [], None, None
    for code_point in range(sys.maxunicode + 1):
        if unicodedata.category(chr(code_point)).startswith("M"):
            if first is not None and code_point == last + 1:
                last = code_point
                continue
            if first is not None:
                ranges.append((first, last))
            first = last = code_point
    ranges.append((first, last))
    return "".join(f"\\U{a:08x}-\\U{b:08x}" for a, b in ranges)


WORD = rf"[\w{_marks_class()}\udc80-\udcff]"
RUNS = {
    "plain": re.compile(rf"(?<!{WORD})[{LETTERS}]+(?!{WORD})"),
    "vinculum": re.compile(rf"(?<!{WORD})(?:[{LETTERS}]{OVERLINE}?)+(?!{WORD})"),
}


def standard_value(word):
    return STANDARD.get(word.upper())


def lenient_value(word):
    word, total, at = word.upper(), 0, 0
    while at < len(word):
        if word[at:at + 2] in PAIRS:
            total, at = total + PAIRS[word[at:at + 2]], at + 2
        else:
            total, at = total + VALUES[word[at]], at + 1
    return total


def vinculum_value(word):
    overlined = re.fullmatch(rf"((?:[{LETTERS}]{OVERLINE})+)([{LETTERS}]*)", word)
    if not overlined:
        return standard_value(word) if OVERLINE not in word else None
    thousands = standard_value(overlined.group(1).replace(OVERLINE, ""))
    rest = standard_value(overlined.group(2)) if overlined.group(2) else 0
    if thousands is None or thousands < 4 or rest is None or rest >= 1000:
        return None
    return thousands * 1000 + rest


READINGS = {"lenient": lenient_value, "standard": standard_value, "vinculum": vinculum_value}

FORMS = "".join(chr(code_point) for code_point in range(0x2160, 0x2189))
FORM_RUNS = {
    "plain": re.compile(rf"(?<!{WORD})[{LETTERS}{FORMS}]+(?!{WORD})"),
    "vinculum": re.compile(rf"(?<!{WORD})(?:[{LETTERS}{FORMS}]{OVERLINE}?)+(?!{WORD})"),
}
LARGE = {5000: "V", 10000: "X", 50000: "L", 100000: "C"}


def letters_of_forms(word, reading):
    """The word's Number Forms replaced by their letters, or None where one is no numeral's here."""
    letters = ""
    for character in word:
        if character not in FORMS:
            letters += character
            continue
        decomposed = unicodedata.normalize("NFKC", character)
        value = unicodedata.numeric(character, 0)
        if decomposed.strip(LETTERS) == "":
            letters += decomposed
        elif value == 1000:
            letters += "M"
        elif value in LARGE and reading == "vinculum":
            letters += LARGE[value] + OVERLINE
        else:
            return None
    return letters


def numerals(text, reading="standard", capitals_only=False, skip_single_letters=False, number_forms=False):
    """The numerals of `text` (a str; bytes that are no UTF-8 as surrogateescape gives them) as
    (start, end, value) in code points."""
    found = []
    runs = FORM_RUNS if number_forms else RUNS
    for match in runs["vinculum" if reading == "vinculum" else "plain"].finditer(text):
        word = match.group()
        if number_forms:
            word = letters_of_forms(word, reading)
            if word is None:
                continue
        letters = word.replace(OVERLINE, "")
        if capitals_only and letters != letters.upper():
            continue
        if skip_single_letters and len(letters) < 2:
            continue
        value = READINGS[reading](word)
        if value:
            found.append((match.start(), match.end(), value))
    return found


# Every kind of character the rule has an answer for, as the bytes of UTF-8 or not.
NEIGHBOURS = [
    b"", b" ", b",", b".", b"'", b"-", b"(", b")", b'"', b"a", b"1", b"_", b"\n",
    *(c.encode() for c in "’‘“”—–…«»„"),          # typographic punctuation
    *(c.encode() for c in "\u00a0\u3000\u2009\u202f\u2005\u0085"),  # no-break, ideographic, thin and other spaces
    *(c.encode() for c in ["é", "e\u0301", "\u0301", "ß", "Ω", "я", "\u0305"]),  # letters, marks
    *(c.encode() for c in "٣३²Ⅻ"),                # digits and numbers of other scripts
    *(c.encode() for c in "中。、"),                 # CJK
    *(c.encode() for c in ["😀", "❤", "\u200d", "€", "©", "°"]),  # emoji and symbols
    b"\xff", b"\xc3", b"\x80", b"\xe2\x80", b"\xed\xa0\x80", b"\xc0\xaf", b"\xf4\x90\x80\x80",  # no UTF-8
]
NUMERALS = ["XIV", "mcmxciv", "I", "IIII", "MMMCMXCIX", "I\u0305V\u0305", "M\u0305CMXCIV", "Xiv"]
# Numerals in Number Forms, or mixed with letters, and a few neighbours for them.
FORM_NUMERALS = ["\u216b", "\u216f\u216d\u216f\u2169\u216d\u2163", "\u2179\u2173", "MCMXC\u2163",
                 "\u2160\u0305\u2181", "\u2188", "\u216c\u2185", "X\u216b", "\u2170", "\u2162I", "\u2180"]
FORM_NEIGHBOURS = [b"", b" ", b",", b"a", b"1", b"\xc3\xa9", "\u4e2d".encode(), "\U0001f600".encode(),
                   "\u0305".encode(), "\u216b".encode(), "\u2019".encode(), b"\xff"]


def is_utf8(data):
    """Whether `data` is well-formed UTF-8, as a database's text must be."""
    try:
        data.decode()
        return True
    except UnicodeDecodeError:
        return False


def as_text(data):
    return data.decode("utf-8", "surrogateescape")


def cases(seed=1994):
    """Texts as bytes: each numeral between each pair of neighbours, and a long text of them all."""
    texts = []
    for numeral in NUMERALS:
        for before in NEIGHBOURS:
            for after in NEIGHBOURS:
                texts.append(before + numeral.encode() + after)
    generator = random.Random(seed)
    pieces = NEIGHBOURS + [numeral.encode() for numeral in NUMERALS] + [b" the ", b" Louis "]
    texts.append(b"".join(generator.choice(pieces) for _ in range(40000)))
    return texts


def byte_positions(data, found):
    """`found` in code points of as_text(data), as (offset, length, value) in bytes."""
    offsets = [0]
    for character in as_text(data):
        offsets.append(offsets[-1] + len(character.encode("utf-8", "surrogateescape")))
    return [(offsets[start], offsets[end] - offsets[start], value) for start, end, value in found]


def form_cases(seed=2160):
    """Texts of Number Forms: each between each pair of their neighbours, and a long text of them."""
    texts = [before + numeral.encode() + after for numeral in FORM_NUMERALS
             for before in FORM_NEIGHBOURS for after in FORM_NEIGHBOURS]
    generator = random.Random(seed)
    pieces = FORM_NEIGHBOURS + [n.encode() for n in FORM_NUMERALS + NUMERALS] + [b" the ", b" chapter "]
    texts.append(b"".join(generator.choice(pieces) for _ in range(20000)))
    return texts


def main():
    with open(sys.argv[1], "w", encoding="ascii") as output:
        def write(data, flags_from):
            for reading in ("standard", "lenient", "vinculum"):
                for flags in range(flags_from, flags_from + 4):
                    found = numerals(as_text(data), reading, bool(flags & 1), bool(flags & 2), bool(flags & 4))
                    items = " ".join(f"{o}:{n}:{v}" for o, n, v in byte_positions(data, found))
                    output.write(f"{reading} {flags} {data.hex() or '-'} {items}\n".rstrip() + "\n")
        for data in cases():
            write(data, 0)
        for data in form_cases():
            write(data, 4)


if __name__ == "__main__":
    main()
