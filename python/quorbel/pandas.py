# SPDX-License-Identifier: MIT
"""Roman numerals in pandas' idiom: `import quorbel.pandas` registers the Series accessor `roman`.

    >>> import pandas, quorbel.pandas
    >>> pandas.Series(["XIV", "mcmxciv", None]).roman.to_numeric()
    0      14
    1    1994
    2    <NA>
    dtype: Int64

A Series' missing values stay missing; the loops over its values are quorbel's own, in C."""
import numpy
import pandas

from quorbel import _quorbel, _coerce, find_numerals, to_roman_many

__all__ = ["RomanAccessor"]


@pandas.api.extensions.register_series_accessor("roman")
class RomanAccessor:
    """Series.roman: to_numeric, from_numeric, is_valid and find over a Series of numerals or values."""

    def __init__(self, series):
        self._series = series

    def _like(self, values, dtype=None):
        return pandas.Series(values, index=self._series.index, name=self._series.name, dtype=dtype)

    def _read(self, reading, coerce):
        texts = self._series.to_numpy(dtype=object)  # the Series' own objects, where it holds objects
        values, missing = _quorbel._read_many(texts.tolist(), reading, coerce, pandas.NA)
        mask = numpy.zeros(len(texts), dtype=numpy.bool_) if missing is None else numpy.frombuffer(
            missing, dtype=numpy.bool_).copy()
        return numpy.frombuffer(values, dtype=numpy.int64), mask

    def to_numeric(self, *, reading="standard", errors="raise"):
        """The values of the numerals as a nullable Int64 Series: NA where a value was missing, and with
        errors='coerce' where a text is no numeral; with errors='raise' such a text raises
        InvalidNumeralError, whose index is its place in the Series (0 for the first)."""
        values, mask = self._read(reading, _coerce(errors))
        return self._like(pandas.arrays.IntegerArray(values, mask))

    def is_valid(self, *, reading="standard"):
        """Whether each text is a numeral of the reading, as a bool Series (False where missing)."""
        _, mask = self._read(reading, True)
        return self._like(~mask, dtype=bool)

    def from_numeric(self, *, vinculum=False, lower=False, form=0, errors="raise"):
        """The numerals of an integer Series, as to_roman writes them, as a Series of str: missing where
        a value is missing, and with errors='coerce' where it has no numeral."""
        missing = self._series.isna().to_numpy()
        values = self._series.to_numpy(dtype=numpy.int64, na_value=1) if missing.any() else self._series.to_numpy()
        numerals = to_roman_many(values, vinculum=vinculum, lower=lower, form=form, errors=errors)
        for index in numpy.flatnonzero(missing):
            numerals[index] = None
        return self._like(numerals, dtype=object)

    def find(self, *, reading="standard", capitals_only=False, skip_single_letters=False):
        """The numerals that each text holds as words of their own, as find_numerals gives them: a list
        of (start, end, value) for each text, missing where the text is."""
        return self._series.map(lambda text: find_numerals(text, reading=reading, capitals_only=capitals_only,
                                                           skip_single_letters=skip_single_letters),
                                na_action="ignore")
