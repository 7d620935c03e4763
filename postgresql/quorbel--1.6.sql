-- SPDX-License-Identifier: MIT
-- The extension quorbel: Roman numerals read, written and found by functions, and the type roman.
\echo Use "CREATE EXTENSION quorbel" to load this file. \quit

-- Functions. Each gives the same answer for the same arguments and holds no state, so that indexes,
-- generated columns and parallel workers can use it.

CREATE FUNCTION to_roman(value bigint, notation text DEFAULT 'standard', letter_case text DEFAULT 'upper')
RETURNS text AS 'MODULE_PATHNAME', 'quorbel_to_roman_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION to_roman(bigint, text, text) IS
  'the numeral of a value: notation standard (1 to 3999), vinculum (to 3999999) or the spreadsheet''s '
  'concise-1 to concise-4 (1 to 3999), letter case upper or lower';

CREATE FUNCTION roman_value(numeral text, reading text DEFAULT 'standard')
RETURNS bigint AS 'MODULE_PATHNAME', 'quorbel_roman_value_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION roman_value(text, text) IS
  'the value of a numeral in the reading standard, lenient, vinculum or spreadsheet; an error when it is none';

CREATE FUNCTION roman_valid(numeral text, reading text DEFAULT 'standard')
RETURNS boolean AS 'MODULE_PATHNAME', 'quorbel_roman_valid_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
COMMENT ON FUNCTION roman_valid(text, text) IS
  'whether a text is a numeral in the reading standard, lenient, vinculum or spreadsheet';

CREATE FUNCTION roman_numerals(string text, reading text DEFAULT 'standard', capitals_only boolean DEFAULT false,
  skip_single_letters boolean DEFAULT false, OUT start integer, OUT length integer, OUT numeral text,
  OUT value bigint)
RETURNS SETOF record AS 'MODULE_PATHNAME', 'quorbel_roman_numerals_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE ROWS 10;
COMMENT ON FUNCTION roman_numerals(text, text, boolean, boolean) IS
  'the numerals that a text holds as words of their own, in the reading standard, lenient, vinculum or '
  'spreadsheet: their start and length in characters, the numeral and its value';

-- The type roman: a whole number from 1 to 3999999 in four bytes, written as its numeral. Underneath
-- it is an integer, so that its comparisons, hashing, sorting and binary output are integer's own
-- built-in functions; only what reads or makes a value checks the numeral or the range.

CREATE TYPE roman;

CREATE FUNCTION roman_in(cstring) RETURNS roman AS 'MODULE_PATHNAME', 'quorbel_roman_in'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION roman_out(roman) RETURNS cstring AS 'MODULE_PATHNAME', 'quorbel_roman_out'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION roman_recv(internal) RETURNS roman AS 'MODULE_PATHNAME', 'quorbel_roman_recv'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION roman_send(roman) RETURNS bytea AS 'int4send'
LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;

CREATE TYPE roman (
  INPUT = roman_in, OUTPUT = roman_out, RECEIVE = roman_recv, SEND = roman_send,
  INTERNALLENGTH = 4, PASSEDBYVALUE, ALIGNMENT = int4, STORAGE = plain,
  CATEGORY = 'N'
);
COMMENT ON TYPE roman IS 'a whole number from 1 to 3999999, read and written as a Roman numeral';

-- Casts. To integer implicitly, so that WHERE regnal > 10 and arithmetic work; to bigint only on
-- assignment, since a second implicit cast would make roman > integer ambiguous. From integer and
-- bigint on assignment, with the range checked.

CREATE FUNCTION roman(integer) RETURNS roman AS 'MODULE_PATHNAME', 'quorbel_roman_from_integer'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION roman(bigint) RETURNS roman AS 'MODULE_PATHNAME', 'quorbel_roman_from_bigint'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION roman_to_bigint(roman) RETURNS bigint AS 'int48'
LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE CAST (roman AS integer) WITHOUT FUNCTION AS IMPLICIT;
CREATE CAST (roman AS bigint) WITH FUNCTION roman_to_bigint(roman) AS ASSIGNMENT;
CREATE CAST (integer AS roman) WITH FUNCTION roman(integer) AS ASSIGNMENT;
CREATE CAST (bigint AS roman) WITH FUNCTION roman(bigint) AS ASSIGNMENT;

-- Comparisons, between two romans and between a roman and an integer or a bigint: integer's functions.

CREATE FUNCTION roman_eq(roman, roman) RETURNS boolean AS 'int4eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ne(roman, roman) RETURNS boolean AS 'int4ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_lt(roman, roman) RETURNS boolean AS 'int4lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_le(roman, roman) RETURNS boolean AS 'int4le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_gt(roman, roman) RETURNS boolean AS 'int4gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ge(roman, roman) RETURNS boolean AS 'int4ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_cmp(roman, roman) RETURNS integer AS 'btint4cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE FUNCTION roman_eq(roman, integer) RETURNS boolean AS 'int4eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ne(roman, integer) RETURNS boolean AS 'int4ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_lt(roman, integer) RETURNS boolean AS 'int4lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_le(roman, integer) RETURNS boolean AS 'int4le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_gt(roman, integer) RETURNS boolean AS 'int4gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ge(roman, integer) RETURNS boolean AS 'int4ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_cmp(roman, integer) RETURNS integer AS 'btint4cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE FUNCTION roman_eq(integer, roman) RETURNS boolean AS 'int4eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ne(integer, roman) RETURNS boolean AS 'int4ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_lt(integer, roman) RETURNS boolean AS 'int4lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_le(integer, roman) RETURNS boolean AS 'int4le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_gt(integer, roman) RETURNS boolean AS 'int4gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ge(integer, roman) RETURNS boolean AS 'int4ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_cmp(integer, roman) RETURNS integer AS 'btint4cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE FUNCTION roman_eq(roman, bigint) RETURNS boolean AS 'int48eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ne(roman, bigint) RETURNS boolean AS 'int48ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_lt(roman, bigint) RETURNS boolean AS 'int48lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_le(roman, bigint) RETURNS boolean AS 'int48le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_gt(roman, bigint) RETURNS boolean AS 'int48gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ge(roman, bigint) RETURNS boolean AS 'int48ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_cmp(roman, bigint) RETURNS integer AS 'btint48cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE FUNCTION roman_eq(bigint, roman) RETURNS boolean AS 'int84eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ne(bigint, roman) RETURNS boolean AS 'int84ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_lt(bigint, roman) RETURNS boolean AS 'int84lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_le(bigint, roman) RETURNS boolean AS 'int84le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_gt(bigint, roman) RETURNS boolean AS 'int84gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_ge(bigint, roman) RETURNS boolean AS 'int84ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_cmp(bigint, roman) RETURNS integer AS 'btint84cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_sortsupport(internal) RETURNS void AS 'btint4sortsupport'
LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION roman_hash(roman) RETURNS integer AS 'hashint4'
LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION roman_hash_extended(roman, bigint) RETURNS bigint AS 'hashint4extended'
LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE OPERATOR = (LEFTARG = roman, RIGHTARG = roman, FUNCTION = roman_eq, COMMUTATOR = =, NEGATOR = <>,
  RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES);
CREATE OPERATOR <> (LEFTARG = roman, RIGHTARG = roman, FUNCTION = roman_ne, COMMUTATOR = <>, NEGATOR = =,
  RESTRICT = neqsel, JOIN = neqjoinsel);
CREATE OPERATOR < (LEFTARG = roman, RIGHTARG = roman, FUNCTION = roman_lt, COMMUTATOR = >, NEGATOR = >=,
  RESTRICT = scalarltsel, JOIN = scalarltjoinsel);
CREATE OPERATOR <= (LEFTARG = roman, RIGHTARG = roman, FUNCTION = roman_le, COMMUTATOR = >=, NEGATOR = >,
  RESTRICT = scalarlesel, JOIN = scalarlejoinsel);
CREATE OPERATOR > (LEFTARG = roman, RIGHTARG = roman, FUNCTION = roman_gt, COMMUTATOR = <, NEGATOR = <=,
  RESTRICT = scalargtsel, JOIN = scalargtjoinsel);
CREATE OPERATOR >= (LEFTARG = roman, RIGHTARG = roman, FUNCTION = roman_ge, COMMUTATOR = <=, NEGATOR = <,
  RESTRICT = scalargesel, JOIN = scalargejoinsel);

-- A roman and an integer or a bigint: each operator's commutator is the one with its arguments the other
-- way round.
CREATE OPERATOR = (LEFTARG = roman, RIGHTARG = integer, FUNCTION = roman_eq, COMMUTATOR = =, NEGATOR = <>,
  RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES);
CREATE OPERATOR <> (LEFTARG = roman, RIGHTARG = integer, FUNCTION = roman_ne, COMMUTATOR = <>, NEGATOR = =,
  RESTRICT = neqsel, JOIN = neqjoinsel);
CREATE OPERATOR < (LEFTARG = roman, RIGHTARG = integer, FUNCTION = roman_lt, COMMUTATOR = >, NEGATOR = >=,
  RESTRICT = scalarltsel, JOIN = scalarltjoinsel);
CREATE OPERATOR <= (LEFTARG = roman, RIGHTARG = integer, FUNCTION = roman_le, COMMUTATOR = >=, NEGATOR = >,
  RESTRICT = scalarlesel, JOIN = scalarlejoinsel);
CREATE OPERATOR > (LEFTARG = roman, RIGHTARG = integer, FUNCTION = roman_gt, COMMUTATOR = <, NEGATOR = <=,
  RESTRICT = scalargtsel, JOIN = scalargtjoinsel);
CREATE OPERATOR >= (LEFTARG = roman, RIGHTARG = integer, FUNCTION = roman_ge, COMMUTATOR = <=, NEGATOR = <,
  RESTRICT = scalargesel, JOIN = scalargejoinsel);

CREATE OPERATOR = (LEFTARG = integer, RIGHTARG = roman, FUNCTION = roman_eq, COMMUTATOR = =, NEGATOR = <>,
  RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES);
CREATE OPERATOR <> (LEFTARG = integer, RIGHTARG = roman, FUNCTION = roman_ne, COMMUTATOR = <>, NEGATOR = =,
  RESTRICT = neqsel, JOIN = neqjoinsel);
CREATE OPERATOR < (LEFTARG = integer, RIGHTARG = roman, FUNCTION = roman_lt, COMMUTATOR = >, NEGATOR = >=,
  RESTRICT = scalarltsel, JOIN = scalarltjoinsel);
CREATE OPERATOR <= (LEFTARG = integer, RIGHTARG = roman, FUNCTION = roman_le, COMMUTATOR = >=, NEGATOR = >,
  RESTRICT = scalarlesel, JOIN = scalarlejoinsel);
CREATE OPERATOR > (LEFTARG = integer, RIGHTARG = roman, FUNCTION = roman_gt, COMMUTATOR = <, NEGATOR = <=,
  RESTRICT = scalargtsel, JOIN = scalargtjoinsel);
CREATE OPERATOR >= (LEFTARG = integer, RIGHTARG = roman, FUNCTION = roman_ge, COMMUTATOR = <=, NEGATOR = <,
  RESTRICT = scalargesel, JOIN = scalargejoinsel);

CREATE OPERATOR = (LEFTARG = roman, RIGHTARG = bigint, FUNCTION = roman_eq, COMMUTATOR = =, NEGATOR = <>,
  RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES);
CREATE OPERATOR <> (LEFTARG = roman, RIGHTARG = bigint, FUNCTION = roman_ne, COMMUTATOR = <>, NEGATOR = =,
  RESTRICT = neqsel, JOIN = neqjoinsel);
CREATE OPERATOR < (LEFTARG = roman, RIGHTARG = bigint, FUNCTION = roman_lt, COMMUTATOR = >, NEGATOR = >=,
  RESTRICT = scalarltsel, JOIN = scalarltjoinsel);
CREATE OPERATOR <= (LEFTARG = roman, RIGHTARG = bigint, FUNCTION = roman_le, COMMUTATOR = >=, NEGATOR = >,
  RESTRICT = scalarlesel, JOIN = scalarlejoinsel);
CREATE OPERATOR > (LEFTARG = roman, RIGHTARG = bigint, FUNCTION = roman_gt, COMMUTATOR = <, NEGATOR = <=,
  RESTRICT = scalargtsel, JOIN = scalargtjoinsel);
CREATE OPERATOR >= (LEFTARG = roman, RIGHTARG = bigint, FUNCTION = roman_ge, COMMUTATOR = <=, NEGATOR = <,
  RESTRICT = scalargesel, JOIN = scalargejoinsel);

CREATE OPERATOR = (LEFTARG = bigint, RIGHTARG = roman, FUNCTION = roman_eq, COMMUTATOR = =, NEGATOR = <>,
  RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES);
CREATE OPERATOR <> (LEFTARG = bigint, RIGHTARG = roman, FUNCTION = roman_ne, COMMUTATOR = <>, NEGATOR = =,
  RESTRICT = neqsel, JOIN = neqjoinsel);
CREATE OPERATOR < (LEFTARG = bigint, RIGHTARG = roman, FUNCTION = roman_lt, COMMUTATOR = >, NEGATOR = >=,
  RESTRICT = scalarltsel, JOIN = scalarltjoinsel);
CREATE OPERATOR <= (LEFTARG = bigint, RIGHTARG = roman, FUNCTION = roman_le, COMMUTATOR = >=, NEGATOR = >,
  RESTRICT = scalarlesel, JOIN = scalarlejoinsel);
CREATE OPERATOR > (LEFTARG = bigint, RIGHTARG = roman, FUNCTION = roman_gt, COMMUTATOR = <, NEGATOR = <=,
  RESTRICT = scalargtsel, JOIN = scalargtjoinsel);
CREATE OPERATOR >= (LEFTARG = bigint, RIGHTARG = roman, FUNCTION = roman_ge, COMMUTATOR = <=, NEGATOR = <,
  RESTRICT = scalargesel, JOIN = scalargejoinsel);

-- Sorting, btree indexes and merge joins by the value. The family holds roman, integer and bigint, with
-- every operator between any two of them (integer's and bigint's own are theirs), as a btree family of
-- several types must: an index on a roman column then serves WHERE regnal > 10 and regnal IN (7, 8, 9),
-- and a roman column merges with an integer or bigint one.
CREATE OPERATOR CLASS roman_ops DEFAULT FOR TYPE roman USING btree AS
  OPERATOR 1 <, OPERATOR 2 <=, OPERATOR 3 =, OPERATOR 4 >=, OPERATOR 5 >,
  FUNCTION 1 roman_cmp(roman, roman), FUNCTION 2 roman_sortsupport(internal);
ALTER OPERATOR FAMILY roman_ops USING btree ADD
  OPERATOR 1 < (roman, integer), OPERATOR 2 <= (roman, integer), OPERATOR 3 = (roman, integer),
  OPERATOR 4 >= (roman, integer), OPERATOR 5 > (roman, integer), FUNCTION 1 roman_cmp(roman, integer),
  OPERATOR 1 < (integer, roman), OPERATOR 2 <= (integer, roman), OPERATOR 3 = (integer, roman),
  OPERATOR 4 >= (integer, roman), OPERATOR 5 > (integer, roman), FUNCTION 1 roman_cmp(integer, roman);
ALTER OPERATOR FAMILY roman_ops USING btree ADD
  OPERATOR 1 < (roman, bigint), OPERATOR 2 <= (roman, bigint), OPERATOR 3 = (roman, bigint),
  OPERATOR 4 >= (roman, bigint), OPERATOR 5 > (roman, bigint), FUNCTION 1 roman_cmp(roman, bigint),
  OPERATOR 1 < (bigint, roman), OPERATOR 2 <= (bigint, roman), OPERATOR 3 = (bigint, roman),
  OPERATOR 4 >= (bigint, roman), OPERATOR 5 > (bigint, roman), FUNCTION 1 roman_cmp(bigint, roman),
  OPERATOR 1 < (integer, integer), OPERATOR 2 <= (integer, integer), OPERATOR 3 = (integer, integer),
  OPERATOR 4 >= (integer, integer), OPERATOR 5 > (integer, integer),
  FUNCTION 1 (integer, integer) btint4cmp(integer, integer), FUNCTION 2 (integer, integer) btint4sortsupport(internal),
  OPERATOR 1 < (bigint, bigint), OPERATOR 2 <= (bigint, bigint), OPERATOR 3 = (bigint, bigint),
  OPERATOR 4 >= (bigint, bigint), OPERATOR 5 > (bigint, bigint),
  FUNCTION 1 (bigint, bigint) btint8cmp(bigint, bigint), FUNCTION 2 (bigint, bigint) btint8sortsupport(internal),
  OPERATOR 1 < (integer, bigint), OPERATOR 2 <= (integer, bigint), OPERATOR 3 = (integer, bigint),
  OPERATOR 4 >= (integer, bigint), OPERATOR 5 > (integer, bigint),
  FUNCTION 1 (integer, bigint) btint48cmp(integer, bigint),
  OPERATOR 1 < (bigint, integer), OPERATOR 2 <= (bigint, integer), OPERATOR 3 = (bigint, integer),
  OPERATOR 4 >= (bigint, integer), OPERATOR 5 > (bigint, integer),
  FUNCTION 1 (bigint, integer) btint84cmp(bigint, integer);

-- Hash joins, hashed DISTINCT and GROUP BY, and hash indexes.
CREATE OPERATOR CLASS roman_hash_ops DEFAULT FOR TYPE roman USING hash AS
  OPERATOR 1 =, FUNCTION 1 roman_hash(roman), FUNCTION 2 roman_hash_extended(roman, bigint);
-- Hash joins, hashed DISTINCT and GROUP BY, IN lists, and hash indexes. integer's and bigint's hashes agree
-- on equal values, as a roman's agrees with its integer's, so the family holds equality between any two.
ALTER OPERATOR FAMILY roman_hash_ops USING hash ADD
  OPERATOR 1 = (roman, integer), OPERATOR 1 = (integer, roman), OPERATOR 1 = (roman, bigint),
  OPERATOR 1 = (bigint, roman), OPERATOR 1 = (integer, integer), OPERATOR 1 = (bigint, bigint),
  OPERATOR 1 = (integer, bigint), OPERATOR 1 = (bigint, integer),
  FUNCTION 1 (integer) hashint4(integer), FUNCTION 2 (integer) hashint4extended(integer, bigint),
  FUNCTION 1 (bigint) hashint8(bigint), FUNCTION 2 (bigint) hashint8extended(bigint, bigint);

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
