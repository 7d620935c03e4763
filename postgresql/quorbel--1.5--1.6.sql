-- SPDX-License-Identifier: MIT
-- quorbel 1.5 to 1.6: Unicode's Number Forms, as one argument more of to_roman, roman_value, roman_valid and
-- roman_numerals.
\echo Use "ALTER EXTENSION quorbel UPDATE" to load this file. \quit

-- Unicode's own Roman numerals, the Number Forms U+2160 to U+2188, as an option (new in 1.6): read as
-- the letters they stand for, written so, found so. Overloads with one argument more, so that every
-- call written before means what it did.
CREATE FUNCTION to_roman(value bigint, notation text, letter_case text, number_forms boolean)
RETURNS text AS 'MODULE_PATHNAME', 'quorbel_to_roman_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION to_roman(bigint, text, text, boolean) IS
  'the numeral of a value, with number_forms each letter as its Unicode Number Forms character';
CREATE FUNCTION to_roman(value bigint, notation text, letter_case text, number_forms text)
RETURNS text AS 'MODULE_PATHNAME', 'quorbel_to_roman_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION to_roman(bigint, text, text, text) IS
  'the numeral of a value in Unicode''s Number Forms: number_forms whole writes 1 to 12 as one character each';
CREATE FUNCTION roman_value(numeral text, reading text, number_forms boolean)
RETURNS bigint AS 'MODULE_PATHNAME', 'quorbel_roman_value_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION roman_value(text, text, boolean) IS
  'the value of a numeral, with number_forms Unicode''s Number Forms read as their letters';
CREATE FUNCTION roman_valid(numeral text, reading text, number_forms boolean)
RETURNS boolean AS 'MODULE_PATHNAME', 'quorbel_roman_valid_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION roman_valid(text, text, boolean) IS
  'whether a text is a numeral, with number_forms Unicode''s Number Forms read as their letters';
CREATE FUNCTION roman_numerals(string text, reading text, capitals_only boolean, skip_single_letters boolean,
  number_forms boolean, OUT start integer, OUT length integer, OUT numeral text, OUT value bigint)
RETURNS SETOF record AS 'MODULE_PATHNAME', 'quorbel_roman_numerals_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE ROWS 10;
COMMENT ON FUNCTION roman_numerals(text, text, boolean, boolean, boolean) IS
  'the numerals in a text, with number_forms those in Unicode''s Number Forms too';
