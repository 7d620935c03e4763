# SPDX-License-Identifier: MIT
"""The SQLite extension in its real hosts: the sqlite3 shell and Python's sqlite3 module."""
import os
import sqlite3
import subprocess

import pytest

EXTENSION = os.environ["QUORBEL_SQLITE_EXTENSION"]
SHELL = os.environ.get("QUORBEL_SQLITE3_SHELL", "sqlite3")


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


def shell(sql):
    """What the sqlite3 shell prints for `sql` after loading the extension by its path, without its
    suffix and without naming the entry point."""
    path = EXTENSION[:-len(".so")] if EXTENSION.endswith(".so") else EXTENSION
    result = subprocess.run([SHELL, ":memory:"], input=f".load {path}\n{sql}\n", capture_output=True,
                            text=True, check=False)
    return result.stdout.strip(), result.stderr.strip()


@pytest.fixture
def db():
    connection = sqlite3.connect(":memory:")
    if not hasattr(connection, "enable_load_extension"):
        pytest.skip("this Python's sqlite3 cannot load extensions")
    connection.enable_load_extension(True)
    connection.load_extension(EXTENSION)
    connection.enable_load_extension(False)
    yield connection
    connection.close()


def value(db, sql, *parameters):
    return db.execute(sql, parameters).fetchone()[0]


def test_the_shell_loads_it_by_its_path():
    assert shell("SELECT to_roman(1994), roman_value('mcmxciv'), roman_valid('IIII');") == ("MCMXCIV|1994|0", "")


def test_the_shell_reports_errors():
    out, err = shell("SELECT to_roman('x');")
    assert "to_roman: an integer is expected" in err


@pytest.mark.parametrize("sql, expected", [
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
])
def test_functions(db, sql, expected):
    assert value(db, sql) == expected


@pytest.mark.parametrize("sql, message", [
    ("SELECT to_roman(1.5)", "to_roman: an integer is expected"),
    ("SELECT to_roman('12')", "to_roman: an integer is expected"),
    ("SELECT to_roman(12, 'roman')", "to_roman: the notation is 'standard' or 'vinculum'"),
    ("SELECT to_roman(12, 'standard', 'title')", "to_roman: the letter case is 'upper' or 'lower'"),
    ("SELECT roman_value('X', 'strict')", "roman_value: the reading is 'lenient', 'standard' or 'vinculum'"),
    ("SELECT roman_valid('X', NULL)", "roman_valid: the reading is 'lenient', 'standard' or 'vinculum'"),
])
def test_errors(db, sql, message):
    with pytest.raises(sqlite3.OperationalError, match=message):
        value(db, sql)


def test_round_trip_of_every_standard_numeral_in_sql(db):
    rows = db.execute(
        "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 3999) "
        "SELECT v, to_roman(v), roman_value(to_roman(v)) FROM n").fetchall()
    assert len(rows) == 3999
    for number, numeral, back in rows:
        assert (numeral, back) == (standard_numeral(number), number)


def test_collation_orders_by_value_then_bytes(db):
    db.execute("CREATE TABLE chapters(title TEXT)")
    titles = ["X", "ii", "IX", "preface", "II", "IIII", "IV", "", "appendix", "M"]
    db.executemany("INSERT INTO chapters VALUES (?)", [(title,) for title in titles])
    ordered = [row[0] for row in db.execute("SELECT title FROM chapters ORDER BY title COLLATE ROMAN")]
    # The empty text is the lenient numeral 0; II and ii tie at 2 and go in byte order.
    assert ordered == ["", "II", "ii", "IIII", "IV", "IX", "X", "M", "appendix", "preface"]
