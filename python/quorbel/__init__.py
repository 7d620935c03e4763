# SPDX-License-Identifier: MIT
"""Roman numerals read, found and written by libquorbel."""
from quorbel._quorbel import (
    InvalidNumeralError,
    OutOfRangeError,
    __version__,
    find_numerals,
    from_roman,
    to_roman,
)

__all__ = ["InvalidNumeralError", "OutOfRangeError", "find_numerals", "from_roman", "to_roman", "__version__"]
