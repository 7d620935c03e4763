#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""quorbel's Python module against python3-roman, in one run with timeit.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_peers.py
"""
import timeit

import roman

import quorbel


def per_call(statement, number=200_000):
    """The best of five runs of `statement`, in nanoseconds a call."""
    best = min(timeit.repeat(statement, number=number, repeat=5, globals=globals()))
    return best / number * 1e9


def main():
    rows = [
        ("from_roman('MCMXCIV')", "quorbel.from_roman('MCMXCIV')", "roman.fromRoman('MCMXCIV')", 10),
        ("to_roman(1994)", "quorbel.to_roman(1994)", "roman.toRoman(1994)", 5),
    ]
    print(f"{'call':<22} {'quorbel':>10} {'roman':>10} {'ratio':>7}  goal")
    for name, ours, theirs, goal in rows:
        quorbel_ns = per_call(ours)
        roman_ns = per_call(theirs)
        print(f"{name:<22} {quorbel_ns:>8.0f}ns {roman_ns:>8.0f}ns {roman_ns / quorbel_ns:>6.1f}x  {goal}x")


if __name__ == "__main__":
    main()
