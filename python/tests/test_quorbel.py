# SPDX-License-Identifier: MIT
"""The Python module against its interface, the standard numerals and python3-roman. Runs under
unittest and pytest alike."""
import importlib.util
import operator
import os
import re
import unittest

import quorbel
from quorbel_oracle import standard_numeral


def installed(module):
    return importlib.util.find_spec(module) is not None


class Index:
    """An integer that is not an int, as numpy's are."""

    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value




class Writing(unittest.TestCase):
    def test_version_is_the_projects(self):
        cmake = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "CMakeLists.txt")
        with open(cmake, encoding="utf-8") as lists:
            project = re.search(r"project\(quorbel\s+VERSION\s+([\d.]+)", lists.read()).group(1)
        self.assertEqual(quorbel.__version__, project)

    def test_to_roman(self):
        cases = [
            (1994, {}, "MCMXCIV"),
            (1994, {"lower": True}, "mcmxciv"),
            (3999, {}, "MMMCMXCIX"),
            (4000, {"vinculum": True}, "I\u0305V\u0305"),
            (1994000, {"vinculum": True, "lower": True}, "m\u0305c\u0305m\u0305x\u0305c\u0305i\u0305v\u0305"),
            (True, {}, "I"),
            (Index(14), {"lower": 1}, "xiv"),
        ]
        for value, options, numeral in cases:
            with self.subTest(value=value, options=options):
                self.assertEqual(quorbel.to_roman(value, **options), numeral)

    @unittest.skipUnless(installed("numpy"), "numpy is not installed")
    def test_numpy_integers_are_integers(self):
        import numpy
        self.assertEqual([quorbel.to_roman(n) for n in numpy.arange(1, 4, dtype=numpy.int64)], ["I", "II", "III"])
        self.assertEqual(quorbel.to_roman(numpy.uint16(14)), "XIV")

    def test_to_roman_out_of_range(self):
        for value, options in [(0, {}), (-1, {}), (False, {}), (4000, {}), (4000000, {"vinculum": True}),
                               (2 ** 80, {}), (Index(-2 ** 80), {})]:
            with self.subTest(value=value, options=options):
                with self.assertRaises(quorbel.OutOfRangeError) as raised:
                    quorbel.to_roman(value, **options)
                self.assertIsInstance(raised.exception, ValueError)
                self.assertRegex(str(raised.exception), r"^-?\d+ has no Roman numeral in the (standard|vinculum) notation, "
                                                        r"which writes 1 to 3999(999)?$")

    def test_to_roman_wants_an_integer(self):
        for value in [1994.0, "1994", None, Index("14")]:
            with self.subTest(value=value):
                with self.assertRaises(TypeError):
                    quorbel.to_roman(value)

    def test_arguments_are_checked_as_python_checks_them(self):
        for call in [lambda: quorbel.to_roman(5, True), lambda: quorbel.from_roman("V", "lenient"),
                     lambda: quorbel.to_roman(), lambda: quorbel.to_roman(5, upper=True),
                     lambda: quorbel.to_roman(5, value=5), lambda: quorbel.from_roman("V", reading=1)]:
            with self.assertRaises(TypeError):
                call()
        self.assertEqual(quorbel.to_roman(value=5, lower=True), "v")
        self.assertEqual(quorbel.from_roman(reading="lenient", text="IIII"), 4)


class Reading(unittest.TestCase):
    def test_from_roman(self):
        cases = [
            ("MCMXCIV", "standard", 1994),
            (b"mcmxciv", "standard", 1994),
            ("IIII", "lenient", 4),
            ("", "lenient", 0),
            ("I\u0305V\u0305", "vinculum", 4000),
            (b"I\xcc\x85V\xcc\x85", "vinculum", 4000),
        ]
        for text, reading, value in cases:
            with self.subTest(text=text, reading=reading):
                self.assertEqual(quorbel.from_roman(text, reading=reading), value)

    def test_from_roman_reads_the_whole_text(self):
        cases = [
            ("IIII", "standard", "not_standard", 3, "'IIII' is not a standard numeral: its letters stop forming one at 3"),
            ("MZ", "standard", "invalid_character", 1, "'MZ' is not a Roman numeral: 'Z' at 1 is no numeral letter"),
            ("XIV!", "standard", "invalid_character", 3, "'XIV!' is not a Roman numeral: '!' at 3 is no numeral letter"),
            ("MCMXCIV, month", "standard", "invalid_character", 7, None),
            ("", "standard", "not_standard", 0, "'' is not a standard numeral: it ends before one is complete"),
            # Before the fault stand two letters and two overlines: 4 code points, 6 bytes.
            ("I\u0305V\u0305Z", "vinculum", "invalid_character", 4, None),
            (b"I\xcc\x85V\xcc\x85Z", "vinculum", "invalid_character", 6,
             "b'I\\xcc\\x85V\\xcc\\x85Z' is not a Roman numeral: b'Z' at 6 is no numeral letter"),
            ("XI\u00e9", "lenient", "invalid_character", 2, "'XI\u00e9' is not a Roman numeral: '\u00e9' at 2 is no numeral letter"),
            ("M" * 50 + "?", "lenient", "invalid_character", 50,
             "'" + "M" * 40 + "'... is not a Roman numeral: '?' at 50 is no numeral letter"),
        ]
        for text, reading, code, position, message in cases:
            with self.subTest(text=text, reading=reading):
                with self.assertRaises(quorbel.InvalidNumeralError) as raised:
                    quorbel.from_roman(text, reading=reading)
                self.assertIsInstance(raised.exception, ValueError)
                self.assertEqual((raised.exception.code, raised.exception.position), (code, position))
                self.assertIsNone(raised.exception.index)
                if message is not None:
                    self.assertEqual(str(raised.exception), message)

    def test_unknown_reading_and_text_type(self):
        with self.assertRaises(ValueError):
            quorbel.from_roman("X", reading="strict")
        with self.assertRaises(ValueError):
            quorbel.find_numerals("X", reading="strict")
        with self.assertRaises(TypeError):
            quorbel.from_roman(10)
        with self.assertRaises(TypeError):
            quorbel.find_numerals(bytearray(b"X"))

    def test_every_standard_numeral_reads_back(self):
        for number in range(1, 4000):
            numeral = standard_numeral(number)
            self.assertEqual(quorbel.to_roman(number), numeral)
            self.assertEqual(quorbel.from_roman(numeral), number)
            self.assertEqual(quorbel.from_roman(numeral.lower().encode()), number)
            self.assertEqual(quorbel.to_roman(operator.index(Index(number)), lower=True), numeral.lower())

    @unittest.skipUnless(installed("roman"), "python3-roman is not installed")
    def test_reads_back_what_python3_roman_writes(self):
        import roman
        for number in range(1, 4000):
            self.assertEqual(quorbel.from_roman(roman.toRoman(number)), number)
            self.assertEqual(quorbel.to_roman(number), roman.toRoman(number))

    @unittest.skipUnless(installed("hypothesis"), "python3-hypothesis is not installed")
    def test_round_trip_in_every_notation_and_case(self):
        import hypothesis
        from hypothesis import strategies

        @hypothesis.given(strategies.integers(1, 3999999), strategies.booleans())
        def round_trip(number, lower):
            numeral = quorbel.to_roman(number, vinculum=True, lower=lower)
            self.assertEqual(quorbel.from_roman(numeral, reading="vinculum"), number)

        round_trip()


class Finding(unittest.TestCase):
    def test_find_numerals_in_the_example_sentence(self):
        text = "Louis XIV's mix of vi and civil I. Chapter xivth, LV-XI, caf\u00e9 IIII"
        words = [text[start:end] for start, end, _ in quorbel.find_numerals(text)]
        self.assertEqual(words, ["XIV", "mix", "vi", "I", "LV", "XI"])
        capitals = [text[start:end] for start, end, _ in quorbel.find_numerals(text, capitals_only=True)]
        self.assertEqual(capitals, ["XIV", "I", "LV", "XI"])
        self.assertEqual([value for _, _, value in quorbel.find_numerals(text, skip_single_letters=True)],
                         [14, 1009, 6, 55, 11])

    def test_find_numerals_counts_code_points_in_str_and_bytes_in_bytes(self):
        self.assertEqual(quorbel.find_numerals("\u00e9t\u00e9 XIV, caf\u00e9 MM"), [(4, 7, 14), (14, 16, 2000)])
        self.assertEqual(quorbel.find_numerals("\u00e9t\u00e9 XIV".encode()), [(6, 9, 14)])
        self.assertEqual(quorbel.find_numerals("M\u0305M\u0305 and", reading="vinculum"), [(0, 4, 2000000)])


if __name__ == "__main__":
    unittest.main()
