# SPDX-License-Identifier: MIT
"""What the Python, SQLite and PostgreSQL tests check the bindings against, written apart from the
library."""

PLACES = [(1000, "M"), (900, "CM"), (500, "D"), (400, "CD"), (100, "C"), (90, "XC"), (50, "L"), (40, "XL"),
          (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]


def standard_numeral(number):
    """The standard numeral of 1 to 3,999."""
    numeral = ""
    for value, letters in PLACES:
        while number >= value:
            numeral += letters
            number -= value
    return numeral
