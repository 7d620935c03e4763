-- SPDX-License-Identifier: MIT
-- quorbel 1.4.0 to 1.5: roman_numerals; comparisons of a roman with a bigint; the btree and hash families
-- completed with every operator between roman, integer and bigint, so that joins and IN lists of
-- romans and integers find what their plans need; hash joins of a roman with an integer.
\echo Use "ALTER EXTENSION quorbel UPDATE" to load this file. \quit

COMMENT ON FUNCTION to_roman(bigint, text, text) IS
  'the numeral of a value: notation standard (1 to 3999), vinculum (to 3999999) or the spreadsheet''s '
  'concise-1 to concise-4 (1 to 3999), letter case upper or lower';
COMMENT ON FUNCTION roman_value(text, text) IS
  'the value of a numeral in the reading standard, lenient, vinculum or spreadsheet; an error when it is none';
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

-- Equality of a roman and an integer hashes as integer's does.
UPDATE pg_catalog.pg_operator SET oprcanhash = true
WHERE oid IN ('=(roman, integer)'::pg_catalog.regoperator, '=(integer, roman)'::pg_catalog.regoperator);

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

ALTER OPERATOR FAMILY roman_hash_ops USING hash ADD
  OPERATOR 1 = (roman, integer), OPERATOR 1 = (integer, roman), OPERATOR 1 = (roman, bigint),
  OPERATOR 1 = (bigint, roman), OPERATOR 1 = (integer, integer), OPERATOR 1 = (bigint, bigint),
  OPERATOR 1 = (integer, bigint), OPERATOR 1 = (bigint, integer),
  FUNCTION 1 (integer) hashint4(integer), FUNCTION 2 (integer) hashint4extended(integer, bigint),
  FUNCTION 1 (bigint) hashint8(bigint), FUNCTION 2 (bigint) hashint8extended(bigint, bigint);
