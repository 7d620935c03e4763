# SPDX-License-Identifier: MIT
"""Many numerals at once, signatures, and lone surrogates."""
import array
import importlib.util
import inspect
import math
import sys
import unittest

import quorbel
from quorbel_oracle import standard_numeral

NUMERALS = [standard_numeral(n) for n in range(1, 4000)]


def numpy_or_skip(test):
    return unittest.skipUnless(importlib.util.find_spec("numpy"), "numpy is not installed")(test)


def as_list(values):
    return [None if isinstance(value, float) and math.isnan(value) else value for value in values]


class Signatures(unittest.TestCase):
    def test_every_function_has_one(self):
        cases = {
            quorbel.to_roman: "(value, *, vinculum=False, lower=False, form=0, number_forms=False)",
            quorbel.from_roman: "(text, *, reading='standard', number_forms=False)",
            quorbel.find_numerals: "(text, *, reading='standard', capitals_only=False, skip_single_letters=False, "
            "number_forms=False)",
            quorbel.from_roman_many: "(texts, *, reading='standard', errors='raise')",
            quorbel.to_roman_many: "(values, *, vinculum=False, lower=False, form=0, errors='raise')",
        }
        for function, signature in cases.items():
            with self.subTest(function.__name__):
                self.assertEqual(str(inspect.signature(function)), signature)


class FromRomanMany(unittest.TestCase):
    def test_every_standard_numeral_from_each_kind_of_input(self):
        expected = list(range(1, 4000))
        for texts in [NUMERALS, tuple(NUMERALS), iter(NUMERALS), [n.lower().encode() for n in NUMERALS]]:
            with self.subTest(type(texts).__name__):
                self.assertEqual(list(quorbel.from_roman_many(texts)), expected)

    def test_each_reading(self):
        self.assertEqual(list(quorbel.from_roman_many(["IIII", "IM"], reading="lenient")), [4, 1001])
        self.assertEqual(list(quorbel.from_roman_many(["IM"], reading="spreadsheet")), [999])
        self.assertEqual(list(quorbel.from_roman_many(["I\u0305V\u0305"], reading="vinculum")), [4000])

    def test_errors_name_the_item_and_the_place_in_it(self):
        with self.assertRaises(quorbel.InvalidNumeralError) as raised:
            quorbel.from_roman_many(["XIV", "MM", "Xé Z"])
        error = raised.exception
        self.assertEqual((error.index, error.code, error.position), (2, "invalid_character", 1))
        self.assertIn("item 2", str(error))
        with self.assertRaisesRegex(TypeError, "item 1 must be str or bytes, not int"):
            quorbel.from_roman_many(["X", 10])
        with self.assertRaisesRegex(ValueError, "errors must be"):
            quorbel.from_roman_many(["X"], errors="ignore")

    def test_coerce_gives_a_missing_value_as_pandas_to_numeric_does(self):
        read = quorbel.from_roman_many(["XIV", "IIII", None, 7, "MM"], errors="coerce")
        self.assertEqual(as_list(read), [14, None, None, None, 2000])
        self.assertEqual(as_list(quorbel.from_roman_many([None, "X"])), [None, 10])

    def test_an_array_of_int64_or_numpys_where_it_is_imported(self):
        read = quorbel.from_roman_many(["XIV"])
        if "numpy" in sys.modules:
            self.assertEqual(str(read.dtype), "int64")
        else:
            self.assertEqual((type(read), read.typecode), (array.array, "q"))

    @numpy_or_skip
    def test_numpy_arrays_of_each_dtype(self):
        import numpy
        for texts in [numpy.array(NUMERALS), numpy.array([n.encode() for n in NUMERALS]),
                      numpy.array(NUMERALS, dtype=object)]:
            with self.subTest(texts.dtype):
                read = quorbel.from_roman_many(texts)
                self.assertEqual(read.dtype, numpy.int64)
                self.assertEqual(read.tolist(), list(range(1, 4000)))
        # A fixed-width text is padded with zeros, which are no part of it; positions count code points.
        with self.assertRaises(quorbel.InvalidNumeralError) as raised:
            quorbel.from_roman_many(numpy.array(["XIV", "éX\u0305Z"]), reading="vinculum")
        self.assertEqual((raised.exception.index, raised.exception.position), (1, 0))
        self.assertEqual(quorbel.from_roman_many(numpy.array(["I\u0305V\u0305", "X"]), reading="vinculum").tolist(),
                         [4000, 10])
        self.assertEqual(as_list(quorbel.from_roman_many(numpy.array(["X", "Y"]), errors="coerce")), [10, None])


class ToRomanMany(unittest.TestCase):
    def test_every_standard_numeral_from_each_kind_of_input(self):
        for values in [list(range(1, 4000)), tuple(range(1, 4000)), range(1, 4000), array.array("H", range(1, 4000))]:
            with self.subTest(type(values).__name__):
                self.assertEqual(quorbel.to_roman_many(values), NUMERALS)

    def test_options_none_and_errors(self):
        self.assertEqual(quorbel.to_roman_many([14, None, 4000], vinculum=True, lower=True),
                         ["xiv", None, "i\u0305v\u0305"])
        self.assertEqual(quorbel.to_roman_many([499, 499], form=4), ["ID", "ID"])
        self.assertEqual(quorbel.to_roman_many([0, 14, 2 ** 70], errors="coerce"), [None, "XIV", None])
        with self.assertRaisesRegex(quorbel.OutOfRangeError, "item 1"):
            quorbel.to_roman_many([1, 4000])
        with self.assertRaisesRegex(TypeError, "item 0 must be an integer, not float"):
            quorbel.to_roman_many([1.5])
        with self.assertRaises(ValueError):
            quorbel.to_roman_many([1], form=7)

    @numpy_or_skip
    def test_numpy_integers_of_every_width(self):
        import numpy
        for dtype in ["int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64", ">i4"]:
            with self.subTest(dtype):
                values = numpy.array([1, 14, 99], dtype=dtype)
                self.assertEqual(quorbel.to_roman_many(values), ["I", "XIV", "XCIX"])
        self.assertEqual(quorbel.to_roman_many(numpy.array([0, 2 ** 63], dtype="uint64"), errors="coerce"),
                         [None, None])
        self.assertEqual(quorbel.to_roman_many(numpy.arange(1, 4000)), NUMERALS)


class LoneSurrogates(unittest.TestCase):
    """A lone surrogate (category Cs) is a character like any other: no numeral letter, no word one."""

    def test_from_roman_refuses_it_where_it_stands(self):
        for text, position in [("XIV\ud800", 3), ("\udfffX", 0), ("X\ud83dV", 1)]:
            with self.subTest(text=text):
                with self.assertRaises(quorbel.InvalidNumeralError) as raised:
                    quorbel.from_roman(text)
                self.assertEqual((raised.exception.code, raised.exception.position), ("invalid_character", position))

    def test_find_numerals_finds_the_numerals_around_it(self):
        self.assertEqual(quorbel.find_numerals("XIV \ud800"), [(0, 3, 14)])
        self.assertEqual(quorbel.find_numerals("\udc80MM\ud800 é XL"), [(1, 3, 2000), (7, 9, 40)])
        self.assertEqual(as_list(quorbel.from_roman_many(["X\ud800", "V"], errors="coerce")), [None, 5])


if __name__ == "__main__":
    unittest.main()
