# SPDX-License-Identifier: MIT
"""The sweeps that are clearest against oracles written in Python, on the server that the regression
tests ran on (postgresql/tests/check.sh starts it): every standard numeral both ways, the spreadsheet's
table, finding over generated prose, a 100 MB text, and a parallel plan."""
import random
import unittest

import psql
import quorbel_words
import spreadsheet_tables
from quorbel_oracle import standard_numeral

DATABASE = "quorbel_sweeps"


def literal(text):
    return "'" + text.replace("'", "''") + "'"


class Sweeps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        psql.sql(f"DROP DATABASE IF EXISTS {DATABASE};")
        psql.sql(f"CREATE DATABASE {DATABASE} TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C';")
        cls.sql("CREATE EXTENSION quorbel;")

    @classmethod
    def tearDownClass(cls):
        psql.sql(f"DROP DATABASE {DATABASE};")

    @staticmethod
    def sql(statements):
        return psql.sql(statements, DATABASE)

    def test_standard_numerals_against_an_oracle(self):
        rows = ",".join(f"({n}, {literal(standard_numeral(n))})" for n in range(1, 4000))
        wrong = self.sql(f"""
            SELECT value, numeral FROM (VALUES {rows}) AS t(value, numeral)
            WHERE roman_value(numeral) IS DISTINCT FROM value
               OR roman_value(lower(numeral), 'lenient') IS DISTINCT FROM value
               OR to_roman(value) IS DISTINCT FROM numeral
               OR to_roman(value, letter_case => 'lower') IS DISTINCT FROM lower(numeral)
               OR numeral::roman::integer IS DISTINCT FROM value
               OR value::roman::text IS DISTINCT FROM numeral
               OR NOT roman_valid(numeral, 'vinculum');""")
        self.assertEqual(wrong, "")

    def test_the_spreadsheets_forms_and_reading(self):
        rows = ",".join(f"({value}, {form}, {literal(numeral)})" for value, forms in spreadsheet_tables.roman()
                        for form, numeral in enumerate(forms))
        wrong = self.sql(f"""
            SELECT value, form FROM (VALUES {rows}) AS t(value, form, numeral),
                LATERAL (SELECT CASE form WHEN 0 THEN 'standard' ELSE 'concise-' || form END) AS n(notation)
            WHERE to_roman(value, notation) IS DISTINCT FROM numeral
               OR to_roman(value, notation, 'lower') IS DISTINCT FROM lower(numeral);""")
        self.assertEqual(wrong, "")
        rows = ",".join(f"({literal(text)}, {'NULL' if value is None else value})"
                        for text, value in spreadsheet_tables.arabic())
        wrong = self.sql(f"""
            SELECT numeral FROM (VALUES {rows}) AS t(numeral, value)
            WHERE roman_valid(numeral, 'spreadsheet') IS DISTINCT FROM (value IS NOT NULL)
               OR (value IS NOT NULL AND roman_value(numeral, 'spreadsheet') IS DISTINCT FROM value);""")
        self.assertEqual(wrong, "")

    def test_finding_against_the_word_oracle(self):
        # The oracle's cases that PostgreSQL can hold (well-formed UTF-8, no zero byte), and generated
        # prose; positions are characters from 1, as the oracle's code points from 0.
        texts = [data.decode() for data in quorbel_words.cases()
                 if b"\0" not in data and quorbel_words.is_utf8(data)]
        generator = random.Random(2024)
        pieces = ["Louis XIV", " ", ", ", "Chapter ix.", "«MMXXIV»", "é", "中", "😀", "civil", "I", "mix", "—"]
        texts += ["".join(generator.choice(pieces) for _ in range(200)) for _ in range(50)]
        options = [("standard", False, False), ("lenient", False, False), ("vinculum", False, False),
                   ("standard", True, False), ("lenient", False, True)]
        for reading, capitals_only, skip_single_letters in options:
            with self.subTest(reading=reading, capitals_only=capitals_only, skip=skip_single_letters):
                rows = ",".join(f"({n}, {literal(text)})" for n, text in enumerate(texts))
                found = self.sql(f"""
                    SELECT n, string_agg(f.start || ':' || f.length || ':' || f.value, ' ' ORDER BY f.start)
                    FROM (VALUES {rows}) AS t(n, text),
                         roman_numerals(text, {literal(reading)}, {capitals_only}, {skip_single_letters}) AS f
                    GROUP BY n ORDER BY n;""")
                got = dict(line.split("|") for line in found.splitlines())
                for n, text in enumerate(texts):
                    expected = " ".join(f"{start + 1}:{end - start}:{value}" for start, end, value in
                                        quorbel_words.numerals(text, reading, capitals_only, skip_single_letters))
                    self.assertEqual(got.get(str(n), ""), expected, text)

    def test_a_100_megabyte_text_is_read_or_refused_and_the_server_goes_on(self):
        many = "repeat('M', 100000000)"
        self.assertEqual(self.sql(f"SELECT roman_value({many}, 'lenient');"), "100000000000")
        self.assertEqual(self.sql(f"SELECT roman_valid({many} || 'Z', 'lenient');"), "f")
        with self.assertRaises(psql.Error) as raised:
            self.sql(f"SELECT roman_value({many} || 'Z', 'lenient');")
        self.assertEqual(raised.exception.message, 'invalid Roman numeral: "' + "M" * 40 + '..."')
        self.assertEqual(raised.exception.detail, "Character 100000001 is not a Roman numeral letter.")
        self.assertEqual(self.sql(f"SELECT count(*) FROM roman_numerals({many} || ' XIV', 'lenient');"), "2")
        self.assertEqual(self.sql("SELECT 1;"), "1")

    def test_parallel_workers_run_the_functions(self):
        version = int(self.sql("SHOW server_version_num;"))
        force = "debug_parallel_query" if version >= 160000 else "force_parallel_mode"
        settings = f"SET {force} = on; SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0;"
        self.sql("CREATE TABLE volumes AS SELECT n FROM generate_series(1, 3999) AS n; ANALYZE volumes;")
        query = "SELECT sum(roman_value(to_roman(n))) FROM volumes"
        self.assertRegex(self.sql(f"{settings} EXPLAIN (ANALYZE, COSTS OFF) {query};"), r"Workers Launched: [1-9]")
        self.assertEqual(self.sql(f"{settings} {query};"), "7998000")


if __name__ == "__main__":
    unittest.main()
