# SPDX-License-Identifier: MIT
"""Series.roman, the accessor that `import quorbel.pandas` registers."""
import importlib.util
import unittest

import quorbel


@unittest.skipUnless(importlib.util.find_spec("pandas"), "pandas is not installed")
class Accessor(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global pandas
        import pandas
        import quorbel.pandas  # noqa: F401

    def test_to_numeric_gives_nullable_integers(self):
        series = pandas.Series(["XIV", "mcmxciv", None, "IIII"], index=list("abcd"), name="regnal")
        values = series.roman.to_numeric(errors="coerce")
        self.assertEqual(str(values.dtype), "Int64")
        self.assertEqual(values.tolist(), [14, 1994, pandas.NA, pandas.NA])
        self.assertEqual((list(values.index), values.name), (list("abcd"), "regnal"))
        self.assertEqual(series.roman.to_numeric(reading="lenient").tolist(), [14, 1994, pandas.NA, 4])
        with self.assertRaises(quorbel.InvalidNumeralError) as raised:
            series.roman.to_numeric()
        self.assertEqual(raised.exception.index, 3)

    def test_to_numeric_of_a_string_series_and_of_nan(self):
        series = pandas.Series(["X", None, "V"], dtype="string")
        self.assertEqual(series.roman.to_numeric().tolist(), [10, pandas.NA, 5])
        self.assertEqual(pandas.Series(["X", float("nan")]).roman.to_numeric().tolist(), [10, pandas.NA])

    def test_from_numeric_keeps_missing_values_missing(self):
        self.assertEqual(pandas.Series([1, 14, 3999]).roman.from_numeric(lower=True).tolist(), ["i", "xiv", "mmmcmxcix"])
        nullable = pandas.Series([14, None, 4000], dtype="Int64")
        self.assertEqual(nullable.roman.from_numeric(errors="coerce").tolist(), ["XIV", None, None])
        self.assertEqual(nullable.roman.from_numeric(vinculum=True).tolist(), ["XIV", None, "I\u0305V\u0305"])
        with self.assertRaises(quorbel.OutOfRangeError):
            nullable.roman.from_numeric()

    def test_is_valid_and_find(self):
        series = pandas.Series(["XIV", "IIII", None, "Louis XIV and mix"])
        self.assertEqual(series.roman.is_valid().tolist(), [True, False, False, False])
        found = series.roman.find()
        self.assertEqual(found.iloc[3], [(6, 9, 14), (14, 17, 1009)])
        self.assertTrue(pandas.isna(found.iloc[2]))

    def test_a_million_values_round_trip(self):
        values = pandas.Series(range(1, 1_000_001)) % 3999 + 1
        numerals = values.roman.from_numeric()
        self.assertTrue((numerals.roman.to_numeric() == values).all())


if __name__ == "__main__":
    unittest.main()
