# SPDX-License-Identifier: MIT
"""find_numerals against Python's re with Unicode word boundaries (quorbel_words): a numeral next to
every kind of character, in code points for a str and in bytes for bytes."""
import unittest

import quorbel
import quorbel_words


class WordBoundaries(unittest.TestCase):
    def test_the_examples_of_typographic_prose_are_found(self):
        text = "Appendix XLVIII’s, Louis XIV’s, in MMMDCCCLI—the year, “XIV”, Chapter IX… Henry\u00a0VIII"
        self.assertEqual([value for _, _, value in quorbel.find_numerals(text)], [48, 14, 3851, 14, 9, 8])
        self.assertEqual(quorbel.find_numerals("café XIV, XI\u0301V, 中XIV中, XIV。"), [(5, 8, 14), (23, 26, 14)])

    def test_agrees_with_re_for_str_and_bytes(self):
        for data in quorbel_words.cases():
            text = quorbel_words.as_text(data)
            for reading in ("standard", "lenient", "vinculum"):
                for capitals_only in (False, True):
                    options = {"reading": reading, "capitals_only": capitals_only}
                    expected = quorbel_words.numerals(text, **options)
                    with self.subTest(data=data, **options):
                        in_bytes = quorbel_words.byte_positions(data, expected)
                        self.assertEqual(quorbel.find_numerals(data, **options),
                                         [(offset, offset + length, value) for offset, length, value in in_bytes])
                        try:
                            text.encode()
                        except UnicodeEncodeError:
                            continue  # a str cannot hold bytes that are no UTF-8
                        self.assertEqual(quorbel.find_numerals(text, **options), expected)


if __name__ == "__main__":
    unittest.main()
