# SPDX-License-Identifier: MIT
"""The SQLite extension in its real hosts: the sqlite3 shell and Python's sqlite3 module. Runs under
unittest and pytest alike."""
import os
import sqlite3
import subprocess
import unicodedata
import unittest

import quorbel_words
import spreadsheet_tables
from quorbel_oracle import standard_numeral

EXTENSION = os.environ["QUORBEL_SQLITE_EXTENSION"]
SHELL = os.environ.get("QUORBEL_SQLITE3_SHELL", "sqlite3")


def shell(sql):
    """What the sqlite3 shell prints for `sql` after loading the extension by its path, without its
    suffix and without naming the entry point."""
    path = EXTENSION[:-len(".so")] if EXTENSION.endswith(".so") else EXTENSION
    result = subprocess.run([SHELL, ":memory:"], input=f".load {path}\n{sql}\n", capture_output=True,
                            text=True, check=False)
    return result.stdout.strip(), result.stderr.strip()


def connect():
    """A database with the extension loaded through Python's sqlite3 module."""
    connection = sqlite3.connect(":memory:")
    connection.enable_load_extension(True)
    connection.load_extension(EXTENSION)
    connection.enable_load_extension(False)
    return connection


class Shell(unittest.TestCase):
    def test_the_shell_loads_it_by_its_path(self):
        self.assertEqual(shell("SELECT to_roman(1994), roman_value('mcmxciv'), roman_valid('IIII');"),
                         ("MCMXCIV|1994|0", ""))

    def test_the_shell_finds_numerals_as_the_readme_shows(self):
        self.assertEqual(shell("SELECT * FROM roman_numerals('Louis XIV');"), ("7|3|XIV|14", ""))

    def test_the_shell_reports_errors(self):
        _, err = shell("SELECT to_roman('x');")
        self.assertIn("to_roman: an integer is expected", err)


@unittest.skipUnless(hasattr(sqlite3.Connection, "enable_load_extension"),
                     "this Python's sqlite3 cannot load extensions")
class Functions(unittest.TestCase):
    def setUp(self):
        self.db = connect()
        self.addCleanup(self.db.close)

    def value(self, sql, *parameters):
        return self.db.execute(sql, parameters).fetchone()[0]

    def test_functions(self):
        cases = [
            ("SELECT to_roman(14)", "XIV"),
            ("SELECT to_roman(14, 'standard', 'lower')", "xiv"),
            ("SELECT to_roman(4000, 'vinculum')", "I\u0305V\u0305"),
            ("SELECT to_roman(NULL)", None),
            ("SELECT to_roman(0)", None),
            ("SELECT to_roman(4000)", None),
            ("SELECT roman_value('IIII')", None),
            ("SELECT roman_value('IIII', 'lenient')", 4),
            ("SELECT roman_value('I\u0305V\u0305', 'vinculum')", 4000),
            ("SELECT roman_value(NULL)", None),
            ("SELECT roman_value('X1')", None),
            ("SELECT roman_valid('XIV')", 1),
            ("SELECT roman_valid('IM')", 0),
            ("SELECT roman_valid('IM', 'lenient')", 1),
            ("SELECT roman_valid(NULL)", None),
            # A NULL word is NULL, as a NULL value is.
            ("SELECT to_roman(14, NULL)", None),
            ("SELECT to_roman(14, 'standard', NULL)", None),
            ("SELECT roman_value('XIV', NULL)", None),
            ("SELECT roman_valid('XIV', NULL)", None),
        ]
        for sql, expected in cases:
            with self.subTest(sql):
                self.assertEqual(self.value(sql), expected)

    def test_errors(self):
        cases = [
            ("SELECT to_roman(1.5)", "to_roman: an integer is expected"),
            ("SELECT to_roman('12')", "to_roman: an integer is expected"),
            ("SELECT to_roman(12, 'roman')",
             "to_roman: the notation is 'standard', 'vinculum', 'concise-1', 'concise-2', 'concise-3' or 'concise-4'"),
            ("SELECT to_roman(12, 'standard', 'title')", "to_roman: the letter case is 'upper' or 'lower'"),
            ("SELECT roman_value('X', 'strict')",
             "roman_value: the reading is 'lenient', 'standard', 'vinculum' or 'spreadsheet'"),
            ("SELECT roman_valid('X', 'strict')",
             "roman_valid: the reading is 'lenient', 'standard', 'vinculum' or 'spreadsheet'"),
        ]
        for sql, message in cases:
            with self.subTest(sql):
                with self.assertRaises(sqlite3.OperationalError) as raised:
                    self.value(sql)
                self.assertEqual(str(raised.exception), message)

    def test_round_trip_of_every_standard_numeral_in_sql(self):
        rows = self.db.execute(
            "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 3999) "
            "SELECT v, to_roman(v), roman_value(to_roman(v)) FROM n").fetchall()
        self.assertEqual(len(rows), 3999)
        for number, numeral, back in rows:
            self.assertEqual((numeral, back), (standard_numeral(number), number))

    def test_number_forms_written_and_read(self):
        # Unicode's own numerals: each written numeral decomposes (NFKC) to its letters and reads back.
        rows = self.db.execute(
            "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 3999) "
            "SELECT v, to_roman(v, 'standard', 'upper', 1), to_roman(v, 'standard', 'lower', 'whole'), "
            "roman_value(to_roman(v, 'standard', 'upper', 1), 'standard', 1) FROM n").fetchall()
        for number, forms, whole, back in rows:
            self.assertEqual(unicodedata.normalize("NFKC", forms), standard_numeral(number))
            self.assertEqual(unicodedata.normalize("NFKC", whole), standard_numeral(number).lower())
            self.assertEqual(back, number)
        self.assertEqual(self.value("SELECT roman_value('\u216b')"), None)  # not without the option
        self.assertEqual(self.value("SELECT roman_valid('MCMXC\u2163', 'standard', 1)"), 1)
        self.assertEqual(self.value("SELECT to_roman(12, 'standard', 'upper', 'whole')"), "\u216b")
        with self.assertRaisesRegex(sqlite3.OperationalError, "number_forms must be 0, 1 or 'whole'"):
            self.value("SELECT to_roman(3, 'standard', 'upper', 'half')")

    def test_the_spreadsheets_forms_and_reading(self):
        self.db.execute("CREATE TEMP TABLE roman(value INTEGER, form INTEGER, numeral TEXT)")
        self.db.executemany("INSERT INTO roman VALUES (?, ?, ?)",
                            [(value, form, numeral) for value, forms in spreadsheet_tables.roman()
                             for form, numeral in enumerate(forms)])
        wrong = self.db.execute(
            "SELECT value, form, numeral FROM roman WHERE numeral IS NOT "
            "to_roman(value, CASE form WHEN 0 THEN 'standard' ELSE 'concise-' || form END) "
            "OR lower(numeral) IS NOT to_roman(value, CASE form WHEN 0 THEN 'standard' ELSE 'concise-' || form END, "
            "'lower')").fetchall()
        self.assertEqual(wrong, [])
        self.assertIsNone(self.value("SELECT to_roman(4000, 'concise-4')"))

        self.db.execute("CREATE TEMP TABLE arabic(numeral TEXT, value INTEGER)")
        self.db.executemany("INSERT INTO arabic VALUES (?, ?)", spreadsheet_tables.arabic())
        wrong = self.db.execute(
            "SELECT numeral, value FROM arabic WHERE value IS NOT roman_value(numeral, 'spreadsheet') "
            "OR roman_valid(numeral, 'spreadsheet') IS NOT (value IS NOT NULL)").fetchall()
        self.assertEqual(wrong, [])

    def test_collation_orders_by_value_then_bytes(self):
        self.db.execute("CREATE TABLE chapters(title TEXT)")
        titles = ["X", "ii", "IX", "preface", "II", "IIII", "IV", "", "appendix", "M"]
        self.db.executemany("INSERT INTO chapters VALUES (?)", [(title,) for title in titles])
        ordered = [row[0] for row in self.db.execute("SELECT title FROM chapters ORDER BY title COLLATE ROMAN")]
        # The empty text is the lenient numeral 0; II and ii tie at 2 and go in byte order.
        self.assertEqual(ordered, ["", "II", "ii", "IIII", "IV", "IX", "X", "M", "appendix", "preface"])


@unittest.skipUnless(hasattr(sqlite3.Connection, "enable_load_extension"),
                     "this Python's sqlite3 cannot load extensions")
class Finding(unittest.TestCase):
    """roman_numerals, against the oracle of the word rule: positions from 1 in characters."""

    def setUp(self):
        self.db = connect()
        self.addCleanup(self.db.close)

    def test_finding_against_the_word_oracle(self):
        texts = [data.decode() for data in quorbel_words.cases() if quorbel_words.is_utf8(data)]
        options = [("standard", False, False), ("lenient", False, False), ("vinculum", False, False),
                   ("standard", True, False), ("lenient", False, True)]
        for reading, capitals_only, skip in options:
            with self.subTest(reading=reading, capitals_only=capitals_only, skip=skip):
                for text in texts:
                    found = self.db.execute("SELECT start, length, value FROM roman_numerals(?, ?, ?, ?)",
                                            (text, reading, capitals_only, skip)).fetchall()
                    expected = [(start + 1, end - start, value) for start, end, value in
                                quorbel_words.numerals(text, reading, capitals_only, skip)]
                    self.assertEqual(found, expected, text)

    def test_finding_number_forms_against_the_word_oracle(self):
        for data in quorbel_words.form_cases():
            if not quorbel_words.is_utf8(data):
                continue
            text = data.decode()
            for reading in ("standard", "lenient", "vinculum"):
                found = self.db.execute("SELECT start, length, value FROM roman_numerals(?, ?, 0, 0, 1)",
                                        (text, reading)).fetchall()
                expected = [(start + 1, end - start, value) for start, end, value in
                            quorbel_words.numerals(text, reading, number_forms=True)]
                self.assertEqual(found, expected, text)

    def test_over_a_table_in_a_join(self):
        rows = self.db.execute("""
            WITH lines(n, line) AS (VALUES (1, 'Chapter IX: Louis XIV'), (2, 'none'), (3, 'MMXXIV'))
            SELECT n, numeral, value FROM lines JOIN roman_numerals(line) ORDER BY n, start""").fetchall()
        self.assertEqual(rows, [(1, "IX", 9), (1, "XIV", 14), (3, "MMXXIV", 2024)])

    def test_no_rows_for_a_null_and_errors_for_unknown_words_or_no_text(self):
        self.assertEqual(self.db.execute("SELECT count(*) FROM roman_numerals(NULL)").fetchone(), (0,))
        self.assertEqual(self.db.execute("SELECT count(*) FROM roman_numerals('XIV', NULL)").fetchone(), (0,))
        with self.assertRaisesRegex(sqlite3.OperationalError, "the reading is 'lenient'"):
            self.db.execute("SELECT * FROM roman_numerals('XIV', 'strict')").fetchall()
        with self.assertRaises(sqlite3.OperationalError):
            self.db.execute("SELECT * FROM roman_numerals").fetchall()


if __name__ == "__main__":
    unittest.main()
