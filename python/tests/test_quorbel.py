# SPDX-License-Identifier: MIT
"""The Python module against its interface, the standard numerals and python3-roman."""
import os

import pytest

import quorbel


def standard_numeral(number):
    """The standard numeral of 1 to 3,999, written here apart from the library."""
    places = [(1000, "M"), (900, "CM"), (500, "D"), (400, "CD"), (100, "C"), (90, "XC"), (50, "L"),
              (40, "XL"), (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]
    numeral = ""
    for value, letters in places:
        while number >= value:
            numeral += letters
            number -= value
    return numeral


def test_version_is_the_projects():
    assert quorbel.__version__ == os.environ.get("QUORBEL_VERSION", quorbel.__version__)


@pytest.mark.parametrize("value, options, numeral", [
    (1994, {}, "MCMXCIV"),
    (1994, {"lower": True}, "mcmxciv"),
    (3999, {}, "MMMCMXCIX"),
    (4000, {"vinculum": True}, "I\u0305V\u0305"),
    (1994000, {"vinculum": True, "lower": True}, "m\u0305c\u0305m\u0305x\u0305c\u0305i\u0305v\u0305"),
])
def test_to_roman(value, options, numeral):
    assert quorbel.to_roman(value, **options) == numeral


@pytest.mark.parametrize("value, options", [
    (0, {}), (-1, {}), (4000, {}), (4000000, {"vinculum": True}), (2 ** 80, {}),
])
def test_to_roman_out_of_range(value, options):
    with pytest.raises(quorbel.OutOfRangeError) as raised:
        quorbel.to_roman(value, **options)
    assert isinstance(raised.value, ValueError)
    assert str(raised.value) == "the value has no numeral in this notation"


@pytest.mark.parametrize("value", [1994.0, "1994", None])
def test_to_roman_wants_an_int(value):
    with pytest.raises(TypeError):
        quorbel.to_roman(value)


def test_options_are_keywords_only():
    with pytest.raises(TypeError):
        quorbel.to_roman(5, True)
    with pytest.raises(TypeError):
        quorbel.from_roman("V", "lenient")


@pytest.mark.parametrize("text, reading, value", [
    ("MCMXCIV", "standard", 1994),
    (b"mcmxciv", "standard", 1994),
    ("IIII", "lenient", 4),
    ("", "lenient", 0),
    ("I\u0305V\u0305", "vinculum", 4000),
    (b"I\xcc\x85V\xcc\x85", "vinculum", 4000),
])
def test_from_roman(text, reading, value):
    assert quorbel.from_roman(text, reading=reading) == value


@pytest.mark.parametrize("text, reading, code, position", [
    ("IIII", "standard", "not_standard", 3),
    ("MZ", "standard", "invalid_character", 1),
    ("", "standard", "not_standard", 0),
    # Before the fault stand two letters and two overlines: 4 code points, 6 bytes.
    ("I\u0305V\u0305Z", "vinculum", "invalid_character", 4),
    (b"I\xcc\x85V\xcc\x85Z", "vinculum", "invalid_character", 6),
    ("XI\u00e9", "lenient", "invalid_character", 2),
])
def test_from_roman_refuses(text, reading, code, position):
    with pytest.raises(quorbel.InvalidNumeralError) as raised:
        quorbel.from_roman(text, reading=reading)
    assert isinstance(raised.value, ValueError)
    assert (raised.value.code, raised.value.position) == (code, position)
    messages = {"invalid_character": "a character is not a Roman numeral letter",
                "not_standard": "the letters do not form a numeral in the standard way"}
    assert str(raised.value) == messages[code]


def test_unknown_reading_and_text_type():
    with pytest.raises(ValueError):
        quorbel.from_roman("X", reading="strict")
    with pytest.raises(ValueError):
        quorbel.find_numerals("X", reading="strict")
    with pytest.raises(TypeError):
        quorbel.from_roman(10)


def test_find_numerals_in_the_example_sentence():
    text = "Louis XIV's mix of vi and civil I. Chapter xivth, LV-XI, caf\u00e9 IIII"
    words = [text[start:end] for start, end, _ in quorbel.find_numerals(text)]
    assert words == ["XIV", "mix", "vi", "I", "LV", "XI"]
    capitals = [text[start:end] for start, end, _ in quorbel.find_numerals(text, capitals_only=True)]
    assert capitals == ["XIV", "I", "LV", "XI"]
    assert [value for _, _, value in quorbel.find_numerals(text, skip_single_letters=True)] == [14, 1009, 6, 55, 11]


def test_find_numerals_counts_code_points_in_str_and_bytes_in_bytes():
    assert quorbel.find_numerals("\u00e9t\u00e9 XIV, caf\u00e9 MM") == [(4, 7, 14), (14, 16, 2000)]
    assert quorbel.find_numerals("\u00e9t\u00e9 XIV".encode()) == [(6, 9, 14)]
    assert quorbel.find_numerals("M\u0305M\u0305 and", reading="vinculum") == [(0, 4, 2000000)]


def test_every_standard_numeral_reads_back():
    for number in range(1, 4000):
        numeral = standard_numeral(number)
        assert quorbel.to_roman(number) == numeral
        assert quorbel.from_roman(numeral) == number
        assert quorbel.from_roman(numeral.lower().encode()) == number


def test_reads_back_what_python3_roman_writes():
    roman = pytest.importorskip("roman")
    for number in range(1, 4000):
        assert quorbel.from_roman(roman.toRoman(number)) == number
        assert quorbel.to_roman(number) == roman.toRoman(number)


def test_round_trip_in_every_notation_and_case():
    hypothesis = pytest.importorskip("hypothesis")
    strategies = pytest.importorskip("hypothesis.strategies")

    @hypothesis.given(strategies.integers(1, 3999999), strategies.booleans())
    def round_trip(number, lower):
        numeral = quorbel.to_roman(number, vinculum=True, lower=lower)
        assert quorbel.from_roman(numeral, reading="vinculum") == number

    round_trip()
