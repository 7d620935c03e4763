-- Unicode's own Roman numerals, the Number Forms U+2160 to U+2188, with the number_forms argument: read
-- as the letters they stand for, written in them, found in text. Without it nothing changes.
SELECT roman_value('Ⅻ', 'standard', true), roman_value('ⅯⅭⅯⅩⅭⅣ', 'standard', true),
       roman_value('MCMXCⅣ', 'standard', true), roman_value('ↁ', 'vinculum', true);
SELECT roman_valid('Ⅻ'), roman_valid('Ⅻ', 'standard', true), roman_valid('ⅦⅦ', 'standard', true);
SELECT roman_value('ⅫⅫ', 'standard', true);
SELECT roman_value('Ⅻ!', 'lenient', true);
SELECT roman_value('Xↁ', 'standard', true);
SELECT to_roman(1994, 'standard', 'upper', true), to_roman(12, 'standard', 'upper', 'whole'),
       to_roman(7, 'standard', 'lower', 'whole'), to_roman(4000, 'vinculum', 'upper', true),
       to_roman(12, 'standard', 'upper', false);
SELECT to_roman(3, 'standard', 'upper', 'half');
-- Every standard numeral written in them reads back.
SELECT count(*) FROM generate_series(1, 3999) AS v
WHERE roman_value(to_roman(v, 'standard', 'upper', true), 'standard', true) = v
  AND roman_value(to_roman(v, 'standard', 'lower', 'whole'), 'standard', true) = v;
SELECT * FROM roman_numerals('Chapter Ⅻ, then Ⅳ. Results and ⅹⅳ', 'standard', false, false, true);
SELECT count(*) FROM roman_numerals('Chapter Ⅻ', 'standard', false, false, false);
-- A database of another encoding refuses them, as it refuses an overline.
CREATE DATABASE quorbel_latin1 TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C';
\c quorbel_latin1
CREATE EXTENSION quorbel;
SELECT roman_value('XII', 'standard', true);
SELECT roman_value('XII', 'standard', false);
\c contrib_regression
DROP DATABASE quorbel_latin1;
