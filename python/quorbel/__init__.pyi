# SPDX-License-Identifier: MIT
from typing import List, Literal, Tuple, Union

__version__: str

_Reading = Literal["lenient", "standard", "vinculum", "spreadsheet"]

class OutOfRangeError(ValueError): ...

class InvalidNumeralError(ValueError):
    code: Literal["invalid_character", "not_standard"]
    position: int

def to_roman(value: int, *, vinculum: bool = ..., lower: bool = ..., form: Literal[0, 1, 2, 3, 4] = ...) -> str: ...
def from_roman(text: Union[str, bytes], *, reading: _Reading = ...) -> int: ...
def find_numerals(
    text: Union[str, bytes],
    *,
    reading: _Reading = ...,
    capitals_only: bool = ...,
    skip_single_letters: bool = ...,
) -> List[Tuple[int, int, int]]: ...
