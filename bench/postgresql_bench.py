# SPDX-License-Identifier: MIT
"""The PostgreSQL extension against built-ins of the same shape, on a throw-away server with the build's
extension, which postgresql/tests/check.sh starts:

    sh postgresql/tests/check.sh build/postgresql pg_config python3 python3 bench/postgresql_bench.py

Over 1,000,000 numerals, and 100,000 paragraphs of prose for finding. Each query runs nine times,
interleaved with its yardstick, without parallel workers or JIT compilation (whose own time would
swamp the difference); the figure is the median of the server's own execution time (EXPLAIN ANALYZE
without per-node timing)."""
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "postgresql", "tests"))
import psql  # noqa: E402  (found through the path above)

DATABASE = "quorbel_bench"
ROWS = 1_000_000
PARAGRAPHS = 100_000
REPETITIONS = 9
PAIRS = [
    ("reading", "SELECT sum(roman_value(numeral)) FROM numerals", "SELECT sum(length(numeral)) FROM numerals", None),
    ("writing", "SELECT sum(length(to_roman(value))) FROM numerals",
     "SELECT sum(length(value::text)) FROM numerals", None),
    ("writing, against to_char", "SELECT sum(length(to_roman(value))) FROM numerals",
     "SELECT sum(length(to_char(value, 'FMRN'))) FROM numerals", None),
    ("casting", "SELECT sum(numeral::roman::integer) FROM numerals", "SELECT sum(digits::integer) FROM numerals",
     None),
    ("finding", "SELECT count(*) FROM prose, roman_numerals(paragraph)",
     r"SELECT count(*) FROM prose, regexp_matches(paragraph, '\m[MDCLXVI]+\M', 'g')", 0.2),
]
# The words of the prose, some numerals among them, a few not.
WORDS = ["the", "king", "Louis", "XIV", "reigned", "over", "France", "for", "seventy-two", "years,", "and",
         "chapter", "ix", "tells", "how", "MMXXIV", "came", "—", "«naïve»", "civil", "I", "said.", "Élysée",
         "of", "a", "to", "in", "was", "that", "his"]


def sql(statements):
    return psql.sql(statements, DATABASE)


def execution_ms(query):
    plan = sql(f"SET max_parallel_workers_per_gather = 0; SET jit = off;"
               f"EXPLAIN (ANALYZE, TIMING OFF, COSTS OFF) {query};")
    return float(re.search(r"Execution Time: ([\d.]+) ms", plan).group(1))


def main():
    psql.sql(f"DROP DATABASE IF EXISTS {DATABASE};")
    psql.sql(f"CREATE DATABASE {DATABASE} TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C';")
    words = "ARRAY[" + ", ".join("'" + word + "'" for word in WORDS) + "]"
    sql(f"""
        CREATE EXTENSION quorbel;
        CREATE TABLE numerals AS
          SELECT to_roman(n % 3999 + 1) AS numeral, (n % 3999 + 1)::text AS digits, n % 3999 + 1 AS value
          FROM generate_series(1, {ROWS}) AS n;
        SELECT setseed(0.1994);
        CREATE TABLE prose AS
          SELECT (SELECT string_agg(({words})[1 + floor(random() * {len(WORDS)})::int + 0 * (n + g)], ' ')
                  FROM generate_series(1, 70) AS g) AS paragraph
          FROM generate_series(1, {PARAGRAPHS}) AS n;
        VACUUM ANALYZE numerals;
        VACUUM ANALYZE prose;""")
    print(sql("SELECT count(*) || ' paragraphs, ' || sum(octet_length(paragraph)) || ' bytes' FROM prose;"))
    for query in {q for pair in PAIRS for q in pair[1:3]}:
        execution_ms(query)  # warm the cache
    print(f"{'query':<62} {'median':>9} {'yardstick':<72} {'median':>9} {'ratio':>6} {'goal':>5}")
    for name, ours, theirs, goal in PAIRS:
        times = {ours: [], theirs: []}
        for _ in range(REPETITIONS):
            for query in times:
                times[query].append(execution_ms(query))
        mine, yardstick = statistics.median(times[ours]), statistics.median(times[theirs])
        print(f"{ours:<62} {mine:7.1f}ms {theirs:<72} {yardstick:7.1f}ms {mine / yardstick:6.2f} "
              f"{goal if goal else '':>5}  ({name})")
    psql.sql(f"DROP DATABASE {DATABASE};")


if __name__ == "__main__":
    main()
