# SPDX-License-Identifier: MIT
"""Unicode's Number Forms in the Python module, against unicodedata: every standard numeral written in
them decomposes (NFKC) to the numeral in letters and reads back; a text of them reads as its
decomposition does, its positions in code points. Runs under unittest and pytest alike."""
import itertools
import unicodedata
import unittest

import quorbel
from quorbel_oracle import standard_numeral

BLOCK = [chr(code_point) for code_point in range(0x2160, 0x2189)]
# The characters whose decomposition is letters: what reads as those letters in every reading.
AS_LETTERS = [c for c in BLOCK if unicodedata.normalize("NFKC", c).upper().strip("IVXLCDM") == ""]
READINGS = ["lenient", "standard", "vinculum", "spreadsheet"]


def outcome(read):
    try:
        return read()
    except quorbel.InvalidNumeralError as error:
        return (error.code, error.position)


class Writing(unittest.TestCase):
    def test_every_standard_numeral_decomposes_to_its_letters(self):
        for value in range(1, 4000):
            for lower in (False, True):
                letters = quorbel.to_roman(value, lower=lower)
                for forms in (True, "whole"):
                    numeral = quorbel.to_roman(value, lower=lower, number_forms=forms)
                    self.assertEqual(unicodedata.normalize("NFKC", numeral), letters)
                    self.assertEqual(quorbel.from_roman(numeral, number_forms=True), value)
                    if forms == "whole" and value <= 12:
                        self.assertEqual(len(numeral), 1)
                        self.assertEqual(unicodedata.numeric(numeral), value)
                    else:
                        self.assertEqual(len(numeral), len(letters))

    def test_the_vinculum_in_number_forms(self):
        for value in (4000, 5000, 10000, 50000, 100000, 1994000, 3888888, 3999999):
            numeral = quorbel.to_roman(value, vinculum=True, number_forms=True)
            self.assertEqual(quorbel.from_roman(numeral, reading="vinculum", number_forms=True), value)
        self.assertEqual(quorbel.to_roman(5000, vinculum=True, number_forms=True), "\u2181")  # ↁ
        self.assertEqual(quorbel.to_roman(4000, vinculum=True, number_forms=True), "\u2160\u0305\u2181")

    def test_refusals(self):
        with self.assertRaisesRegex(ValueError, "number_forms must be True, False or 'whole', not 'half'"):
            quorbel.to_roman(3, number_forms="half")
        with self.assertRaises(quorbel.OutOfRangeError):
            quorbel.to_roman(4000, number_forms=True)


class Reading(unittest.TestCase):
    def test_each_character_reads_as_its_decomposition(self):
        for character in AS_LETTERS:
            letters = unicodedata.normalize("NFKC", character)
            for reading in READINGS:
                for text in (character, "M" + character, character + "I", character + "!"):
                    expected = outcome(lambda: quorbel.from_roman(unicodedata.normalize("NFKC", text), reading=reading))
                    got = outcome(lambda: quorbel.from_roman(text, reading=reading, number_forms=True))
                    if isinstance(expected, tuple):
                        # The position of the letter, moved back to the character it comes from.
                        code, position = expected
                        decomposed = "".join(unicodedata.normalize("NFKC", c) for c in text)
                        starts = [i for i, c in enumerate(text) for _ in unicodedata.normalize("NFKC", c)]
                        expected = (code, starts[position] if position < len(decomposed) else len(text))
                    self.assertEqual(got, expected, (text, reading))
            self.assertEqual(unicodedata.numeric(character), quorbel.from_roman(character, reading="lenient", number_forms=True))

    def test_short_texts_of_capitals_and_letters(self):
        symbols = [c for c in AS_LETTERS if c == c.upper()] + list("IVXLCDM")
        for length in (1, 2, 3):
            for text in map("".join, itertools.product(symbols, repeat=length)):
                decomposed = unicodedata.normalize("NFKC", text)
                for reading in ("standard", "lenient"):
                    expected = outcome(lambda: quorbel.from_roman(decomposed, reading=reading))
                    got = outcome(lambda: quorbel.from_roman(text, reading=reading, number_forms=True))
                    if isinstance(expected, int):
                        self.assertEqual(got, expected, text)
                    else:
                        self.assertEqual(got[0], expected[0], text)

    def test_the_large_forms(self):
        self.assertEqual(quorbel.from_roman("\u2182", reading="vinculum", number_forms=True), 10000)  # ↂ
        self.assertEqual(outcome(lambda: quorbel.from_roman("X\u2182", number_forms=True)), ("not_standard", 1))
        self.assertEqual(outcome(lambda: quorbel.from_roman("\u2185", number_forms=True)), ("invalid_character", 0))

    def test_finding_them_in_prose(self):
        # Against the word tests' oracle: a regular expression over the block, unicodedata's decompositions.
        from quorbel_words import FORM_NEIGHBOURS, FORM_NUMERALS, as_text, numerals

        for numeral in FORM_NUMERALS:
            for before in FORM_NEIGHBOURS:
                text = as_text(before + numeral.encode() + b" " + numeral.encode())
                if "\udcff" in text:
                    continue  # a str holds no such byte
                for reading in ("standard", "lenient", "vinculum"):
                    self.assertEqual(
                        quorbel.find_numerals(text, reading=reading, number_forms=True),
                        numerals(text, reading, number_forms=True),
                        (text, reading),
                    )
        self.assertEqual(quorbel.find_numerals("Chapter \u216b, then \u2163. Results"), [])
        self.assertEqual(quorbel.find_numerals("Chapter \u216b, then \u2163. Results", number_forms=True),
                         [(8, 9, 12), (16, 17, 4)])

    def test_without_the_option_nothing_changes(self):
        self.assertEqual(outcome(lambda: quorbel.from_roman("\u216b")), ("invalid_character", 0))


if __name__ == "__main__":
    unittest.main()
