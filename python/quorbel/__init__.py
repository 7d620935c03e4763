# SPDX-License-Identifier: MIT
"""Roman numerals read, found and written by libquorbel."""
import array
import sys

from quorbel import _quorbel
from quorbel._quorbel import (
    InvalidNumeralError,
    OutOfRangeError,
    __version__,
    find_numerals,
    from_roman,
    to_roman,
)

__all__ = ["InvalidNumeralError", "OutOfRangeError", "find_numerals", "from_roman", "from_roman_many", "to_roman",
           "to_roman_many", "__version__"]

_ERRORS = ("raise", "coerce")


def _coerce(errors):
    if errors not in _ERRORS:
        raise ValueError(f"errors must be 'raise' or 'coerce', not {errors!r}")
    return errors == "coerce"


def from_roman_many(texts, *, reading="standard", errors="raise"):
    """The values of many numerals, each read whole as from_roman reads one: from any iterable of str or
    bytes, without a Python loop from a list, a tuple or a numpy array of dtype U, S or object.

    Returns 64-bit integers, as a numpy array where numpy is imported and an array('q') elsewhere. A
    missing value (None, and with errors='coerce' whatever is no numeral) makes them 64-bit floats with
    NaN there, as pandas.to_numeric gives. With errors='raise', a text that is no numeral raises
    InvalidNumeralError, whose index names the item and position the place in it."""
    coerce = _coerce(errors)
    kind = getattr(getattr(texts, "dtype", None), "kind", None)
    if kind in ("U", "S"):
        values, missing = _quorbel._read_fixed(texts.tobytes(), texts.dtype.itemsize, kind, reading, coerce)
    else:
        if kind == "O":
            texts = texts.tolist()
        values, missing = _quorbel._read_many(texts, reading, coerce, None)
    numpy = sys.modules.get("numpy")
    if numpy is not None:
        read = numpy.frombuffer(values, dtype=numpy.int64)
        if missing is None:
            return read
        floats = read.astype(numpy.float64)
        floats[numpy.frombuffer(missing, dtype=numpy.bool_)] = numpy.nan
        return floats
    read = array.array("q")
    read.frombytes(values)
    if missing is None:
        return read
    return array.array("d", (float("nan") if gone else value for value, gone in zip(read, missing)))


def to_roman_many(values, *, vinculum=False, lower=False, form=0, errors="raise"):
    """The numerals of many values, each written as to_roman writes one, as a list of str: from any
    iterable of integers, without a Python loop from a list, a tuple or a buffer of integers (a numpy
    array, an array.array). None stays None; with errors='coerce' a value that has no numeral gives
    None, and with errors='raise' it raises OutOfRangeError, which names the item."""
    coerce = _coerce(errors)
    to_roman(1, vinculum=vinculum, lower=lower, form=form)  # the options checked as to_roman checks them
    dtype = getattr(values, "dtype", None)
    if dtype is not None and dtype.kind in ("i", "u", "b"):
        native = values.astype(dtype.newbyteorder("="), copy=False)
        return _quorbel._write_fixed(native.tobytes(), dtype.itemsize, dtype.kind == "i", vinculum, lower, form,
                                     coerce)
    typecode = getattr(values, "typecode", None)
    if isinstance(values, array.array) and typecode not in ("f", "d", "u", "w"):
        return _quorbel._write_fixed(values.tobytes(), values.itemsize, typecode.islower(), vinculum, lower, form,
                                     coerce)
    return _quorbel._write_many(values, vinculum, lower, form, coerce)
