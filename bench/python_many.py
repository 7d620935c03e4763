#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Many numerals at once from Python, against the interpreter's loop of single calls, pandas' own
conversion, re, and the C engine itself on the same bytes, in one run with timeit (best of seven).

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_many.py [build-shared/src/libquorbel.so.1]
The library's path, a shared build's, adds the C engine's finding through ctypes."""
import ctypes
import importlib
import random
import sys
import timeit

import quorbel
from python_floor import STANDARD, prose  # the 1 MB of prose that the single calls are measured on

MILLION = 1_000_000


def best_ms(statement, number=3, **names):
    """The best of seven runs of `statement`, in milliseconds a run."""
    return min(timeit.repeat(statement, number=number, repeat=7, globals={**globals(), **names})) / number * 1e3


def row(name, ours, theirs, goal):
    print(f"{name:<58} {ours:8.2f} ms {theirs:9.2f} ms {theirs / ours:7.1f}x   {goal}")


def main():
    generator = random.Random(2024)
    values = [generator.randrange(1, 4000) for _ in range(MILLION)]
    numerals = quorbel.to_roman_many(values)
    print(f"{'':<58} {'quorbel':>11} {'yardstick':>12} {'ratio':>8}   goal")
    row("from_roman_many, a million numerals / [from_roman(s)]", best_ms("quorbel.from_roman_many(numerals)",
                                                                         numerals=numerals),
        best_ms("[quorbel.from_roman(s) for s in numerals]", numerals=numerals), ">= 8x")
    row("to_roman_many, a million values / [to_roman(n)]", best_ms("quorbel.to_roman_many(values)", values=values),
        best_ms("[quorbel.to_roman(n) for n in values]", values=values), ">= 4x")
    try:
        import pandas
        importlib.import_module("quorbel.pandas")  # registers Series.roman
    except ImportError:
        print("pandas is not installed: no figures for Series.roman")
    else:
        series = pandas.Series(numerals)
        digits = pandas.Series([str(value) for value in values])
        ours = best_ms("series.roman.to_numeric()", series=series)
        row("Series.roman.to_numeric / Series.map(from_roman)", ours,
            best_ms("series.map(quorbel.from_roman)", series=series), ">= 15x")
        row("Series.roman.to_numeric / pandas.to_numeric of digits", ours,
            best_ms("pandas.to_numeric(digits)", digits=digits, pandas=pandas), ">= 10x")
    text = prose(1 << 20)
    data = text.encode()
    found_bytes = best_ms("quorbel.find_numerals(data)", number=20, data=data)
    found_str = best_ms("quorbel.find_numerals(text)", number=20, text=text)
    print(f"find_numerals over {len(data):,} bytes of prose, {len(quorbel.find_numerals(data)):,} numerals:")
    row("  str / bytes (at most 1.3)", found_bytes, found_str, "<= 1.3 (as a ratio of times)")
    row("  bytes / re.finditer of the standard numerals as words", found_bytes,
        best_ms("[m.span() for m in STANDARD.finditer(text) if m.end() > m.start()]", number=5, text=text,
                STANDARD=STANDARD), ">= 30x")
    if len(sys.argv) > 1:
        library = ctypes.CDLL(sys.argv[1])

        class Found(ctypes.Structure):
            _fields_ = [("offset", ctypes.c_size_t), ("length", ctypes.c_size_t), ("value", ctypes.c_int64)]

        library.quorbel_find_numerals.restype = ctypes.c_ssize_t
        library.quorbel_find_numerals.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_size_t, ctypes.c_int,
                                                  ctypes.c_int, ctypes.POINTER(Found), ctypes.c_size_t]
        room = len(data) // 2
        found = (Found * room)()
        engine = best_ms("library.quorbel_find_numerals(data, len(data), 0, 1, 0, found, room)", number=20,
                         library=library, data=data, found=found, room=room)
        row("  the C engine (one call) / bytes (at least 0.5 of its speed)", engine, found_bytes,
            "<= 2 (as a ratio of times)")


if __name__ == "__main__":
    main()
