#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""quorbel's Python calls against the interpreter's own of the same shape, in one run with timeit:
to_roman against str, from_roman against int, and find_numerals over 1 MB of prose against re.finditer
with the pattern of the same numerals (standard ones, as whole words).

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_floor.py (or with the wheel installed)
"""
import random
import re
import timeit

import quorbel

# The standard numerals, 1 to 3,999, as whole words (a word character is what re's \w is).
STANDARD = re.compile(r"\b(?=[MDCLXVImdclxvi])(?:(?i:M{0,3})(?i:CM|CD|D?C{0,3})(?i:XC|XL|L?X{0,3})"
                      r"(?i:IX|IV|V?I{0,3}))\b")


def prose(size):
    """English-like words with a numeral among every forty or so, `size` characters of them."""
    generator = random.Random(1994)
    words = ["the", "chapter", "king", "of", "and", "volume", "in", "year", "Louis", "page", "appendix"]
    out, length = [], 0
    while length < size:
        word = quorbel.to_roman(generator.randint(1, 3999)) if generator.random() < 0.025 else generator.choice(words)
        out.append(word)
        length += len(word) + 1
    return " ".join(out)[:size]


TEXT = prose(1 << 20)


def per_call(statement, number):
    """The best of seven runs of `statement`, in nanoseconds a call."""
    return min(timeit.repeat(statement, number=number, repeat=7, globals=globals())) / number * 1e9


def main():
    found = [(start, end) for start, end, _ in quorbel.find_numerals(TEXT)]
    assert found == [m.span() for m in STANDARD.finditer(TEXT) if m.end() > m.start()], "the two disagree"
    rows = [
        ("to_roman(1994)", "quorbel.to_roman(1994)", "str(1994)", 200_000, "at most 1.3"),
        ("from_roman('MCMXCIV')", "quorbel.from_roman('MCMXCIV')", "int('1994')", 200_000, "at most 1.3"),
        ("find_numerals, 1 MB", "quorbel.find_numerals(TEXT)",
         "[m.span() for m in STANDARD.finditer(TEXT) if m.end() > m.start()]", 5, "at least 20 times faster"),
    ]
    print(f"{'call':<24} {'quorbel':>12} {'yardstick':>12} {'ratio':>7}  goal")
    for name, ours, theirs, number, goal in rows:
        mine, yardstick = per_call(ours, number), per_call(theirs, number)
        print(f"{name:<24} {mine:>10.0f}ns {yardstick:>10.0f}ns {mine / yardstick:>7.3f}  {goal}")


if __name__ == "__main__":
    main()
