# SPDX-License-Identifier: MIT
"""The answers of LibreOffice Calc's ROMAN and ARABIC, as tools/spreadsheet_reference.py wrote them
into tests/data/spreadsheet, for the bindings' tests."""
import pathlib

TABLES = pathlib.Path(__file__).resolve().parent.parent.parent / "data" / "spreadsheet"


def _rows(name):
    with open(TABLES / name, encoding="utf-8") as table:
        return [line.rstrip("\n").split("\t") for line in table]


def roman():
    """(value, [form 0, ..., form 4]) for 1 to 3,999: the numerals ROMAN writes."""
    return [(int(row[0]), row[1:]) for row in _rows("roman.tsv") if 1 <= int(row[0]) <= 3999]


def arabic():
    """(text, value) for every text in the table, value None where ARABIC refuses it."""
    return [(row[0], None if row[1] == "error" else int(row[1])) for row in _rows("arabic.tsv")]
