# SPDX-License-Identifier: MIT
import array
from typing import Any, Iterable, List, Literal, Optional, SupportsIndex, Tuple, Union

__version__: str

_Reading = Literal["lenient", "standard", "vinculum", "spreadsheet"]
_Errors = Literal["raise", "coerce"]

class OutOfRangeError(ValueError): ...

class InvalidNumeralError(ValueError):
    code: Literal["invalid_character", "not_standard"]
    position: int
    index: Optional[int]

def to_roman(
    value: SupportsIndex,
    *,
    vinculum: bool = ...,
    lower: bool = ...,
    form: Literal[0, 1, 2, 3, 4] = ...,
    number_forms: Union[bool, Literal["whole"]] = ...,
) -> str: ...
def from_roman(text: Union[str, bytes], *, reading: _Reading = ..., number_forms: bool = ...) -> int: ...
def find_numerals(
    text: Union[str, bytes],
    *,
    reading: _Reading = ...,
    capitals_only: bool = ...,
    skip_single_letters: bool = ...,
    number_forms: bool = ...,
) -> List[Tuple[int, int, int]]: ...
def from_roman_many(
    texts: Iterable[Union[str, bytes, None]], *, reading: _Reading = ..., errors: _Errors = ...
) -> Union[array.array[int], array.array[float], Any]: ...
def to_roman_many(
    values: Iterable[Optional[SupportsIndex]],
    *,
    vinculum: bool = ...,
    lower: bool = ...,
    form: Literal[0, 1, 2, 3, 4] = ...,
    errors: _Errors = ...,
) -> List[Optional[str]]: ...
