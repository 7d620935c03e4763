-- The type roman: what it reads and writes, its casts, comparisons and storage.
SELECT 'mcmxciv'::roman, 'MCMXCIV'::roman::integer, 'i̅v̅'::roman, 'MMMCMXCIX'::roman, 4000::roman,
       3999999::bigint::roman::bigint;
-- blanks around a numeral, as integer's input takes them
SELECT ' XIV'::roman, E'xiv \t\n'::roman, ' 14 '::integer;
SELECT 'XIV'::roman + 1 AS "15", pg_typeof('XIV'::roman + 1), 'XIV'::roman > 10, 10 < 'XIV'::roman,
       'XIV'::roman = 14, 'XIV'::roman = 14::bigint, 'XIV'::roman < 15::bigint, 15::bigint > 'XIV'::roman,
       'IX'::roman < 'V'::roman, 'IX'::roman <> 'ix'::roman;

SELECT expression, e.* FROM (VALUES ('''IIII''::roman'), ('''''::roman'), (''' ''::roman'), ('''X IV''::roman'),
  ('''XIV.''::roman'), ('0::roman'), ('4000000::roman'), ('(-5)::bigint::roman')) AS t(expression),
  quorbel_test.error_of('SELECT ' || expression) AS e;
SELECT ' MCMXCIVI '::roman;

CREATE TEMP TABLE chapters (number roman PRIMARY KEY, title text);
INSERT INTO chapters VALUES (14, 'fourteen'), ('ix', 'nine'), ('V', 'five'), ('XL', 'forty'), ('C', 'hundred'),
                            (4000, 'four thousand');
SELECT number, title FROM chapters ORDER BY number;
SELECT title FROM chapters WHERE number > 10 AND number <= 'C' ORDER BY number;
INSERT INTO chapters VALUES ('xiv', 'again');
INSERT INTO chapters VALUES (0, 'none');

-- binary COPY round-trips, and what it reads is checked
CREATE TEMP TABLE source AS SELECT n::roman AS number FROM generate_series(1, 3999, 7) AS n;
\set copy_file '/tmp/quorbel_regress_' :PORT '.copy'
COPY source TO :'copy_file' (FORMAT binary);
CREATE TEMP TABLE target (number roman);
COPY target FROM :'copy_file' (FORMAT binary);
SELECT count(*), count(*) FILTER (WHERE s.number = t.number) FROM source s JOIN target t USING (number);
CREATE TEMP TABLE zeros AS SELECT 0 AS number;
COPY zeros TO :'copy_file' (FORMAT binary);
COPY target FROM :'copy_file' (FORMAT binary);
