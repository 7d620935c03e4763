-- SPDX-License-Identifier: MIT
-- quorbel 1.3.0 to 1.4.0: the same functions and type; their C code takes more words ('concise-1' to
-- 'concise-4', 'spreadsheet'), so ALTER EXTENSION quorbel UPDATE has nothing to change in SQL.
\echo Use "ALTER EXTENSION quorbel UPDATE" to load this file. \quit
