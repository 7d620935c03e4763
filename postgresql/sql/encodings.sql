-- Databases of other encodings. The letters are the same in each; the overline of the vinculum
-- numerals exists only in UTF8, so elsewhere writing one is an error that says so, and nothing read is
-- taken for one. Positions count the database's characters. This file is UTF8, and says so to each
-- database, which converts it.
CREATE DATABASE quorbel_latin1 TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C';
CREATE DATABASE quorbel_euc_jp TEMPLATE template0 ENCODING 'EUC_JP' LC_COLLATE 'C' LC_CTYPE 'C';

\c quorbel_latin1
SET client_encoding = 'UTF8';
CREATE EXTENSION quorbel;
SELECT to_roman(1994), to_roman(3999, 'vinculum'), 3999::roman, roman_valid('ÉXIV', 'lenient');
SELECT 4000::roman::integer, roman_valid('MMMCMXCIX', 'vinculum');
SELECT 4000::roman;
\echo :LAST_ERROR_SQLSTATE
SELECT to_roman(4000, 'vinculum');
\echo :LAST_ERROR_SQLSTATE
-- what UTF-8 bytes of I̅V̅ would be, read as LATIN1, is no numeral
SELECT roman_valid(convert_from('\x49cc8556cc85'::bytea, 'LATIN1'), 'vinculum');
SELECT roman_value('ÉXIV');
SELECT 'XIVÉ'::roman;
SELECT * FROM roman_numerals('Élysée, Louis XIV, «MMXXIV» ëi', 'lenient');

\c quorbel_euc_jp
SET client_encoding = 'UTF8';
CREATE EXTENSION quorbel;
SELECT to_roman(1994, 'standard', 'lower'), 'mcmxciv'::roman, roman_value('MMXXIV');
SELECT 1994000::roman;
\echo :LAST_ERROR_SQLSTATE
SELECT roman_value('第XIV章');
SELECT * FROM roman_numerals('第XIV章、第 XIV 章、「IX」、MMXXIV年');

\c contrib_regression
DROP DATABASE quorbel_latin1;
DROP DATABASE quorbel_euc_jp;
