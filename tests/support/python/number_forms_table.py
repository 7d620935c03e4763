# SPDX-License-Identifier: MIT
"""Unicode's Number Forms as Python's unicodedata tells them, the oracle of the tests of the
number_forms option: one line for each of U+2160 to U+2188, its UTF-8 in hex, its compatibility
decomposition (NFKC) in hex, and its numeric value (0 for none).

    python3 number_forms_table.py OUTPUT"""
import sys
import unicodedata


def table():
    for code_point in range(0x2160, 0x2189):
        character = chr(code_point)
        value = unicodedata.numeric(character, 0)
        yield character.encode().hex(), unicodedata.normalize("NFKC", character).encode().hex(), int(value)


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="ascii") as output:
        for utf8, nfkc, value in table():
            output.write(f"{utf8} {nfkc} {value}\n")
