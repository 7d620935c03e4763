-- roman_numerals: the numerals that a text holds, by the library's word rule.
SELECT * FROM roman_numerals('Louis XIV, Henry viii and MMXXIV: I think, not civil nor IIII.');
SELECT * FROM roman_numerals('Louis XIV, Henry viii and MMXXIV: I think, not civil nor IIII.', 'lenient');
SELECT * FROM roman_numerals('Louis XIV, Henry viii and MMXXIV: I think.', capitals_only => true,
                             skip_single_letters => true);
-- positions count characters, whatever their bytes
SELECT * FROM roman_numerals('«Élysée» — 第XIV章 😀MMX😀 I̅V̅, x̅iv', 'vinculum');
SELECT * FROM roman_numerals('');
SELECT * FROM roman_numerals('XIV', 'roman');
SELECT count(*) FROM roman_numerals(NULL);

-- Over a table, beside regexp_matches with the nearest pattern.
CREATE TEMP TABLE lines (n int, line text);
INSERT INTO lines VALUES (1, 'Chapter IX: the reign of Louis XIV'), (2, 'MMXXIV, MCMXCIV and xiv'), (3, 'none');
SELECT n, f.numeral, f.value FROM lines, roman_numerals(line) AS f ORDER BY n, f.start;
SELECT n, m[1] FROM lines, regexp_matches(line, '\m([MDCLXVI]+)\M', 'g') AS m ORDER BY n;
