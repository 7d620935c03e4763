# SPDX-License-Identifier: MIT
"""The PostgreSQL extension against built-ins of the same shape, over 1,000,000 rows, in a server of its
own: python3 bench/postgresql_bench.py [BUILD_DIR] (a build configured with the extension; default build).

Each query runs nine times, interleaved with its yardstick, without parallel workers or JIT compilation
(whose own time would swamp the difference); the figure is the median of the server's own execution
time (EXPLAIN ANALYZE without per-node timing)."""
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "postgresql", "tests"))
if len(sys.argv) > 1:
    os.environ["QUORBEL_BUILD_DIR"] = sys.argv[1]
import server  # noqa: E402  (found through the path above)

ROWS = 1_000_000
REPETITIONS = 9
PAIRS = [
    ("reading", "sum(roman_value(numeral))", "sum(length(numeral))", 1.5),
    ("writing", "sum(length(to_roman(value)))", "sum(length(value::text))", 1.3),
    ("writing, against to_char", "sum(length(to_roman(value)))", "sum(length(to_char(value, 'FMRN')))", None),
    ("casting", "sum(numeral::roman::integer)", "sum(digits::integer)", 1.5),
]


def execution_ms(database, expression):
    plan = database.sql(f"SET max_parallel_workers_per_gather = 0; SET jit = off;"
                        f"EXPLAIN (ANALYZE, TIMING OFF, COSTS OFF) SELECT {expression} FROM numerals;")
    return float(re.search(r"Execution Time: ([\d.]+) ms", plan).group(1))


def main():
    with server.Server() as database:
        database.sql(f"""
            CREATE EXTENSION quorbel;
            CREATE TABLE numerals AS
              SELECT to_roman(n % 3999 + 1) AS numeral, (n % 3999 + 1)::text AS digits, n % 3999 + 1 AS value
              FROM generate_series(1, {ROWS}) AS n;
            VACUUM ANALYZE numerals;""")
        for expression in {e for pair in PAIRS for e in pair[1:3]}:
            execution_ms(database, expression)  # warm the cache
        print(f"{'query':<52} {'median':>9} {'yardstick':<44} {'median':>9} {'ratio':>6} {'goal':>5}")
        for name, ours, theirs, goal in PAIRS:
            times = {ours: [], theirs: []}
            for _ in range(REPETITIONS):
                for expression in times:
                    times[expression].append(execution_ms(database, expression))
            mine, yardstick = statistics.median(times[ours]), statistics.median(times[theirs])
            print(f"{ours:<52} {mine:7.1f}ms {theirs:<44} {yardstick:7.1f}ms {mine / yardstick:6.2f} "
                  f"{goal if goal else '':>5}  ({name})")


if __name__ == "__main__":
    main()
