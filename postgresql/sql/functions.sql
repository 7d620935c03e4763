-- to_roman, roman_value and roman_valid: their answers, their words and their errors.
CREATE EXTENSION quorbel;

-- An error as one row: its SQLSTATE, message and detail, for the tables of errors in these tests.
CREATE SCHEMA quorbel_test;
CREATE FUNCTION quorbel_test.error_of(statement text, OUT code text, OUT message text, OUT detail text)
AS $$
BEGIN
  EXECUTE statement;
  code := 'none';
EXCEPTION WHEN OTHERS THEN
  GET STACKED DIAGNOSTICS code = RETURNED_SQLSTATE, message = MESSAGE_TEXT, detail = PG_EXCEPTION_DETAIL;
END
$$ LANGUAGE plpgsql;

SELECT to_roman(1994), to_roman(1994, 'standard', 'lower'), to_roman(4000, 'vinculum'),
       to_roman(1994000, notation => 'vinculum', letter_case => 'lower'), to_roman(3999999, 'vinculum');
SELECT to_roman(499, 'concise-1'), to_roman(499, 'concise-2'), to_roman(499, 'concise-3'),
       to_roman(499, 'concise-4', 'lower');
SELECT to_roman(NULL) IS NULL AS "no value", to_roman(14, NULL) IS NULL AS "no notation",
       to_roman(14, 'standard', NULL) IS NULL AS "no case";

SELECT call, e.* FROM (VALUES
  ('to_roman(0)'), ('to_roman(-1)'), ('to_roman(4000)'), ('to_roman(4000, ''concise-1'')'),
  ('to_roman(4000000, ''vinculum'')'), ('to_roman(9223372036854775807)'),
  ('to_roman(14, ''Standard'')'), ('to_roman(14, ''standard'', ''capitals'')')) AS t(call),
  quorbel_test.error_of('SELECT ' || call) AS e;
SELECT to_roman(14, 'roman');

SELECT numeral, reading, roman_valid(numeral, reading),
       CASE WHEN roman_valid(numeral, reading) THEN roman_value(numeral, reading) END AS value
FROM (VALUES ('MCMXCIV', 'standard'), ('mcmXCiv', 'standard'), ('IIII', 'lenient'), ('IM', 'lenient'),
             ('', 'lenient'), ('I̅V̅', 'vinculum'), ('XIV', 'vinculum'), ('IIII', 'standard'), ('', 'standard'),
             ('MMMM', 'standard'), ('X V', 'lenient'), ('XIV’', 'standard'), ('IM', 'spreadsheet'),
             ('IIX', 'spreadsheet')) AS t(numeral, reading);
SELECT roman_value('XIV') + roman_value('xiv', reading => 'lenient') AS "28",
       roman_value(NULL) IS NULL AS "no text", roman_valid('XIV', NULL) IS NULL AS "no reading";

-- What a refused text is told: the text quoted, what was wrong and at which character.
SELECT text, e.* FROM (VALUES ('IIII'), ('MCMZ'), ('ÉXIV'), ('XIVé'), (''), ('MCMXCIVI'),
                              (repeat('M', 50) || 'Z')) AS t(text),
  quorbel_test.error_of('SELECT roman_value(' || quote_literal(text) || ')') AS e;
SELECT e.* FROM quorbel_test.error_of($$SELECT roman_value('é' || 'I̅' || 'Z', 'vinculum')$$) AS e;
SELECT roman_value('MCMXCIVI');

-- An unknown reading is an error for roman_valid too: it is a mistake in the query, not in the text.
SELECT e.* FROM quorbel_test.error_of($$SELECT roman_valid('X', 'bogus')$$) AS e;
SELECT roman_valid('X', 'strict');

-- Each function is one that indexes, generated columns and parallel workers can use.
SELECT p.oid::regprocedure AS function, p.provolatile, p.proisstrict, p.proparallel
FROM pg_proc p
JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'
JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'quorbel'
WHERE p.provolatile <> 'i' OR NOT p.proisstrict OR p.proparallel <> 's';

CREATE TEMP TABLE kings (name text, regnal text,
                         number bigint GENERATED ALWAYS AS (roman_value(regnal, 'lenient')) STORED);
CREATE INDEX ON kings (roman_value(regnal, 'lenient'));
INSERT INTO kings VALUES ('Louis', 'XIV'), ('Henry', 'viii'), ('George', 'IIII');
SET enable_seqscan = off;
SELECT name, number FROM kings WHERE roman_value(regnal, 'lenient') > 3 ORDER BY number;
RESET enable_seqscan;
