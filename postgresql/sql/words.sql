-- The words of a call (notation, letter case, reading) are read again whenever they change, wherever
-- the call runs: row by row, in PL/pgSQL loops and functions, prepared statements and cached plans.
SELECT value, notation, letter_case, to_roman(value, notation, letter_case), text, reading,
       roman_value(text, reading)
FROM (VALUES (14, 'standard', 'upper', 'IIII', 'lenient'), (4001, 'vinculum', 'lower', 'XIV', 'standard'),
             (15, 'standard', 'lower', 'I̅V̅', 'vinculum')) AS t(value, notation, letter_case, text, reading);

DO $$
DECLARE
  word text;
BEGIN
  FOREACH word IN ARRAY ARRAY['upper', 'lower', 'upper'] LOOP
    RAISE NOTICE 'to_roman(14, standard, %) = %', word, to_roman(14, 'standard', word);
  END LOOP;
  FOREACH word IN ARRAY ARRAY['vinculum', 'standard'] LOOP
    BEGIN
      RAISE NOTICE 'to_roman(4000, %) = %', word, to_roman(4000, word);
    EXCEPTION WHEN numeric_value_out_of_range THEN
      RAISE NOTICE 'to_roman(4000, %): %', word, SQLERRM;
    END;
  END LOOP;
  FOREACH word IN ARRAY ARRAY['lenient', 'standard'] LOOP
    RAISE NOTICE 'roman_valid(IIII, %) = %', word, roman_valid('IIII', word);
  END LOOP;
END
$$;

CREATE FUNCTION pg_temp.written(value bigint, letter_case text) RETURNS text
AS $$ BEGIN RETURN to_roman(value, 'standard', letter_case); END $$ LANGUAGE plpgsql;
BEGIN;
SELECT pg_temp.written(14, 'upper');
SELECT pg_temp.written(14, 'lower');
SELECT pg_temp.written(14, 'upper');
COMMIT;

PREPARE reading_of(text) AS SELECT roman_valid('IIII', $1);
EXECUTE reading_of('lenient');
EXECUTE reading_of('standard');
-- past the fifth execution the plan may be a generic one, kept and run with each new parameter
EXECUTE reading_of('lenient');
EXECUTE reading_of('lenient');
EXECUTE reading_of('lenient');
EXECUTE reading_of('lenient');
EXECUTE reading_of('standard');
DEALLOCATE reading_of;

