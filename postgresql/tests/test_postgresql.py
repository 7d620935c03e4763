# SPDX-License-Identifier: MIT
"""The PostgreSQL extension in a real server of its own: the functions, the type roman, its operators
and the plans that use them, and the errors with their SQLSTATEs."""
import os
import unittest

import server
import spreadsheet_tables
from quorbel_oracle import standard_numeral

OVERLINE = "\u0305"


def overlined(numeral):
    return "".join(letter + OVERLINE for letter in numeral)


def literal(text):
    return "'" + text.replace("'", "''") + "'"


class Extension(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = server.Server()
        cls.server.sql("CREATE EXTENSION quorbel;")

    @classmethod
    def tearDownClass(cls):
        log = cls.server.log()
        cls.server.stop()
        # A backend that crashed would have taken every connection down with it.
        assert "terminated by signal" not in log and "was terminated" not in log, log

    def sql(self, statements):
        return self.server.sql(statements)

    def assertError(self, statements, sqlstate):
        with self.assertRaises(server.Error) as raised:
            self.sql(statements)
        self.assertEqual(raised.exception.sqlstate, sqlstate, raised.exception)
        return raised.exception

    def test_the_installed_version_is_the_projects(self):
        self.assertEqual(self.sql("SELECT extversion FROM pg_extension WHERE extname = 'quorbel';"),
                         os.environ["QUORBEL_VERSION"])

    def test_an_installed_1_3_0_updates(self):
        paths = self.sql("SELECT path FROM pg_extension_update_paths('quorbel') "
                         "WHERE source = '1.3.0' AND target = '1.4.0';")
        self.assertEqual(paths, "1.3.0--1.4.0")

    def test_every_function_is_immutable_strict_and_parallel_safe(self):
        loose = self.sql("""
            SELECT p.oid::regprocedure FROM pg_proc p
            JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'
            JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'quorbel'
            WHERE p.provolatile <> 'i' OR NOT p.proisstrict OR p.proparallel <> 's';""")
        self.assertEqual(loose, "")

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
        self.assertError("SELECT to_roman(4000, 'concise-1');", "22003")

        rows = ",".join(f"({literal(text)}, {'NULL' if value is None else value})"
                        for text, value in spreadsheet_tables.arabic())
        wrong = self.sql(f"""
            SELECT numeral FROM (VALUES {rows}) AS t(numeral, value)
            WHERE roman_valid(numeral, 'spreadsheet') IS DISTINCT FROM (value IS NOT NULL)
               OR (value IS NOT NULL AND roman_value(numeral, 'spreadsheet') IS DISTINCT FROM value);""")
        self.assertEqual(wrong, "")
        self.assertError("SELECT roman_value('IIX', 'spreadsheet');", "22P02")

    def test_to_roman(self):
        cases = [
            ("to_roman(1994)", "MCMXCIV"),
            ("to_roman(1994, 'standard', 'lower')", "mcmxciv"),
            ("to_roman(4000, 'vinculum')", overlined("IV")),
            ("to_roman(1994000, notation => 'vinculum', letter_case => 'lower')", overlined("mcmxciv")),
            ("to_roman(3999999, 'vinculum')", overlined("MMMCMXCIX") + "CMXCIX"),
            ("to_roman(NULL)", ""),
            ("to_roman(14, NULL)", ""),
            ("to_roman(14, 'standard', NULL) IS NULL", "t"),
        ]
        for call, numeral in cases:
            with self.subTest(call):
                self.assertEqual(self.sql(f"SELECT {call};"), numeral)

    def test_words_that_change_from_row_to_row(self):
        rows = self.sql("""
            SELECT string_agg(to_roman(value, notation, letter_case) || '=' || roman_value(text, reading), ' '
                              ORDER BY value)
            FROM (VALUES (14, 'standard', 'upper', 'IIII', 'lenient'), (4001, 'vinculum', 'lower', 'XIV', 'standard'),
                         (15, 'standard', 'lower', 'I\u0305V\u0305', 'vinculum')) AS t(value, notation, letter_case, text, reading);""")
        self.assertEqual(rows, f"XIV=4 xv=4000 {overlined('iv')}i=14")
        self.assertError("SELECT to_roman(14, notation) FROM (VALUES ('standard'), ('roman')) AS t(notation);", "22023")

    def test_to_roman_errors(self):
        cases = [
            ("to_roman(0)", "22003"), ("to_roman(-1)", "22003"), ("to_roman(4000)", "22003"),
            ("to_roman(4000000, 'vinculum')", "22003"), ("to_roman(9223372036854775807)", "22003"),
            ("to_roman(14, 'Standard')", "22023"), ("to_roman(14, 'standard', 'capitals')", "22023"),
        ]
        for call, sqlstate in cases:
            with self.subTest(call):
                self.assertError(f"SELECT {call};", sqlstate)

    def test_roman_value_and_roman_valid(self):
        cases = [
            ("MCMXCIV", "standard", "1994"), ("mcmXCiv", "standard", "1994"), ("IIII", "lenient", "4"),
            ("IM", "lenient", "1001"), ("", "lenient", "0"), (overlined("IV"), "vinculum", "4000"),
            ("XIV", "vinculum", "14"), ("IIII", "standard", None), ("", "standard", None),
            ("MMMM", "standard", None), ("X V", "lenient", None), ("XIV’", "standard", None),
        ]
        for text, reading, value in cases:
            with self.subTest(text=text, reading=reading):
                call = f"({literal(text)}, {literal(reading)})"
                self.assertEqual(self.sql(f"SELECT roman_valid{call};"), "t" if value else "f")
                if value is not None:
                    self.assertEqual(self.sql(f"SELECT roman_value{call};"), value)
                else:
                    self.assertError(f"SELECT roman_value{call};", "22P02")
        self.assertEqual(self.sql("SELECT roman_value('XIV') + roman_value('xiv', reading => 'lenient');"), "28")
        self.assertEqual(self.sql("SELECT roman_value(NULL) IS NULL, roman_valid('XIV', NULL) IS NULL;"), "t|t")
        self.assertError("SELECT roman_value('XIV', 'strict');", "22023")
        self.assertError("SELECT roman_valid('XIV', 'strict');", "22023")

    def test_a_refused_text_is_quoted_with_what_was_wrong_and_the_character_where(self):
        cases = [
            ("IIII", "The letters stop forming a standard numeral at character 4."),
            ("MCMZ", "Character 4 is not a Roman numeral letter."),
            ("ÉXIV", "Character 1 is not a Roman numeral letter."),
            ("XIVé", "Character 4 is not a Roman numeral letter."),
            ("", "The text ends before a standard numeral is complete, at character 1."),
        ]
        for text, detail in cases:
            with self.subTest(text):
                error = self.assertError(f"SELECT roman_value({literal(text)});", "22P02")
                self.assertEqual(error.message, f'invalid Roman numeral: "{text}"')
                self.assertEqual(error.detail, detail)
        error = self.assertError("SELECT 'MCMXCIVI'::roman;", "22P02")
        self.assertEqual(error.message, 'invalid input syntax for type roman: "MCMXCIVI"')
        self.assertEqual(error.detail, "The letters stop forming a vinculum numeral at character 8.")
        error = self.assertError(f"SELECT roman_value('é' || {literal(overlined('I'))} || 'Z', 'vinculum');",
                                 "22P02")
        self.assertEqual(error.detail, "Character 1 is not a Roman numeral letter.")

    def test_a_100_megabyte_text_is_read_or_refused_and_the_server_goes_on(self):
        many = "repeat('M', 100000000)"
        self.assertEqual(self.sql(f"SELECT roman_value({many}, 'lenient');"), "100000000000")
        self.assertEqual(self.sql(f"SELECT roman_valid({many} || 'Z', 'lenient');"), "f")
        error = self.assertError(f"SELECT roman_value({many} || 'Z', 'lenient');", "22P02")
        self.assertEqual(error.message, 'invalid Roman numeral: "' + "M" * 40 + '..."')
        self.assertEqual(error.detail, "Character 100000001 is not a Roman numeral letter.")
        self.assertError(f"SELECT ({many})::roman;", "22P02")
        self.assertError(f"SELECT to_roman(1, {many});", "22023")
        self.assertEqual(self.sql("SELECT 1;"), "1")

    def test_the_type_reads_and_writes_numerals(self):
        cases = [
            ("'mcmxciv'::roman", "MCMXCIV"), ("'MCMXCIV'::roman::integer", "1994"),
            (f"{literal(overlined('iv'))}::roman", overlined("IV")), ("'MMMCMXCIX'::roman", "MMMCMXCIX"),
            ("4000::roman", overlined("IV")), ("3999999::bigint::roman::bigint", "3999999"),
            ("'XIV'::roman + 1", "15"), ("'XIV'::roman > 10", "t"), ("10 < 'XIV'::roman", "t"),
            ("'XIV'::roman = 14", "t"), ("'IX'::roman < 'V'::roman", "f"), ("'IX'::roman <> 'ix'::roman", "f"),
            ("pg_typeof('XIV'::roman + 1)", "integer"),
        ]
        for expression, shown in cases:
            with self.subTest(expression):
                self.assertEqual(self.sql(f"SELECT {expression};"), shown)
        for expression, sqlstate in [("'IIII'::roman", "22P02"), ("''::roman", "22P02"), ("0::roman", "22003"),
                                     ("4000000::roman", "22003"), ("(-5)::bigint::roman", "22003")]:
            with self.subTest(expression):
                self.assertError(f"SELECT {expression};", sqlstate)

    def test_a_roman_column_stores_numbers_and_orders_by_value(self):
        rows = self.sql("""
            CREATE TEMP TABLE chapters (number roman PRIMARY KEY, title text);
            INSERT INTO chapters VALUES (14, 'fourteen'), ('ix', 'nine'), ('V', 'five'), ('XL', 'forty'),
                                        ('C', 'hundred'), (4000, 'four thousand');
            SELECT string_agg(number::text, ' ' ORDER BY number) || ' / ' ||
                   (SELECT count(DISTINCT number) FROM chapters) || ' / ' ||
                   (SELECT string_agg(title, ' ') FROM chapters WHERE number > 10 AND number <= 'C')
            FROM chapters;""")
        self.assertEqual(rows, f"V IX XIV XL C {overlined('IV')} / 6 / fourteen forty hundred")
        self.assertError("CREATE TEMP TABLE t (number roman UNIQUE); INSERT INTO t VALUES ('XIV'), ('xiv');",
                         "23505")
        self.assertError("CREATE TEMP TABLE t (number roman); INSERT INTO t VALUES (0);", "22003")
        grouped = self.sql("""
            SET enable_sort = off;
            SELECT number, count(*) FROM (VALUES ('XIV'::roman), ('xiv'), ('X')) AS t(number)
            GROUP BY number ORDER BY number::integer;""")
        self.assertEqual(grouped, "X|1\nXIV|2")

    def test_binary_copy_round_trips_and_checks_the_range(self):
        path = os.path.join(self.server.folder, "romans.copy")
        copied = self.sql(f"""
            CREATE TEMP TABLE source AS SELECT n::roman AS number FROM generate_series(1, 3999, 7) AS n;
            COPY source TO {literal(path)} (FORMAT binary);
            CREATE TEMP TABLE target (number roman);
            COPY target FROM {literal(path)} (FORMAT binary);
            SELECT count(*), count(*) FILTER (WHERE s.number = t.number)
            FROM source s JOIN target t ON t.number::integer = s.number::integer;""")
        self.assertEqual(copied, "572|572")
        self.assertError(f"""
            CREATE TEMP TABLE zeros AS SELECT 0 AS number;
            COPY zeros TO {literal(path)} (FORMAT binary);
            CREATE TEMP TABLE target (number roman);
            COPY target FROM {literal(path)} (FORMAT binary);""", "22P03")

    def test_plans_go_by_the_type_operators(self):
        self.sql("""
            CREATE TABLE volumes AS SELECT n::roman AS number, n AS digits FROM generate_series(1, 3999) AS n;
            CREATE INDEX ON volumes (number);
            CREATE TABLE copies AS SELECT (n % 3999 + 1)::roman AS number FROM generate_series(1, 20000) AS n;
            ANALYZE volumes; ANALYZE copies;""")
        join = "SELECT count(*) FROM volumes v JOIN copies c ON c.number = v.number"
        cases = [
            ("SET enable_seqscan = off", "SELECT digits FROM volumes WHERE number = 'XIV'", "Index", "14"),
            ("SET enable_seqscan = off", "SELECT count(*) FROM volumes WHERE number > 3990", "Index", "9"),
            ("SET enable_mergejoin = off; SET enable_nestloop = off", join, "Hash Join", "20000"),
            ("SET enable_hashjoin = off; SET enable_nestloop = off", join, "Merge Join", "20000"),
            ("SET enable_hashagg = off", "SELECT count(*) FROM (SELECT DISTINCT number FROM copies) d",
             "Unique", "3999"),
            ("SET enable_sort = off", "SELECT count(*) FROM (SELECT DISTINCT number FROM copies) d",
             "HashAggregate", "3999"),
            ("SET force_parallel_mode = on; SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0",
             "SELECT sum(roman_value(to_roman(digits))) FROM volumes", r"Workers Launched: [1-9]", "7998000"),
        ]
        try:
            for settings, query, plan, answer in cases:
                with self.subTest(query, settings=settings):
                    explained = self.sql(f"{settings}; EXPLAIN (ANALYZE, COSTS OFF) {query};")
                    self.assertRegex(explained, plan)
                    self.assertEqual(self.sql(f"{settings}; {query};"), answer)
        finally:
            self.sql("DROP TABLE volumes, copies;")

    def test_expression_indexes_and_generated_columns(self):
        rows = self.sql("""
            CREATE TEMP TABLE kings (name text, regnal text,
                                     number bigint GENERATED ALWAYS AS (roman_value(regnal, 'lenient')) STORED);
            CREATE INDEX ON kings (roman_value(regnal, 'lenient'));
            INSERT INTO kings VALUES ('Louis', 'XIV'), ('Henry', 'viii'), ('George', 'IIII');
            SET enable_seqscan = off;
            SELECT string_agg(name || ' ' || number, ', ' ORDER BY number) FROM kings
            WHERE roman_value(regnal, 'lenient') > 3;""")
        self.assertEqual(rows, "George 4, Henry 8, Louis 14")


if __name__ == "__main__":
    unittest.main()
