-- Every plan that the operators allow works: the operator classes are complete, and joins, IN lists
-- and = ANY of roman with integer and bigint run as each plan the planner is pushed to.
SELECT opcname, amvalidate(oid) FROM pg_opclass WHERE opcname IN ('roman_ops', 'roman_hash_ops') ORDER BY 1;
SELECT opf.opfname, am.amname, count(*) AS operators,
       string_agg(DISTINCT format_type(amoplefttype, NULL), ', ') AS types
FROM pg_opfamily opf JOIN pg_am am ON am.oid = opf.opfmethod JOIN pg_amop ON amopfamily = opf.oid
WHERE opfname IN ('roman_ops', 'roman_hash_ops') GROUP BY opf.oid, opf.opfname, am.amname ORDER BY 2;

-- Whether the plan of `query` has a node whose line holds `node` (for plans whose other lines differ
-- from one server version to another).
CREATE FUNCTION pg_temp.plan_has(query text, node text) RETURNS boolean AS $$
DECLARE
  line text;
BEGIN
  FOR line IN EXECUTE 'EXPLAIN (COSTS OFF) ' || query LOOP
    IF line LIKE '%' || node || '%' THEN
      RETURN true;
    END IF;
  END LOOP;
  RETURN false;
END
$$ LANGUAGE plpgsql;

CREATE TABLE volumes AS SELECT n::roman AS number, n AS digits, n::bigint AS wide FROM generate_series(1, 3999) AS n;
CREATE INDEX ON volumes (number);
CREATE TABLE copies AS SELECT (n % 3999 + 1)::roman AS number, n % 3999 + 1 AS digits, (n % 3999 + 1)::bigint AS wide
FROM generate_series(1, 20000) AS n;
ANALYZE volumes;
ANALYZE copies;

-- roman with roman, with integer and with bigint, in a hash, a merge and an indexed nested loop join
SET enable_mergejoin = off;
SET enable_nestloop = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.digits;
SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.number;
SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.digits;
SELECT count(*) FROM volumes v JOIN copies c ON c.digits = v.number;
SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.wide;
SELECT count(*) FROM volumes v JOIN copies c ON c.wide = v.number;
RESET ALL;
SET enable_hashjoin = off;
SET enable_nestloop = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.wide;
SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.number;
SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.digits;
SELECT count(*) FROM volumes v JOIN copies c ON c.digits = v.number;
SELECT count(*) FROM volumes v JOIN copies c ON v.number = c.wide;
SELECT count(*) FROM volumes v JOIN copies c ON c.wide = v.number;
RESET ALL;
SET enable_hashjoin = off;
SET enable_mergejoin = off;
SET enable_seqscan = off;
SELECT pg_temp.plan_has(query, 'Nested Loop') AND pg_temp.plan_has(query, 'Index Only Scan using volumes_number_idx')
FROM (VALUES ('SELECT count(*) FROM copies c JOIN volumes v ON v.number = c.digits'),
             ('SELECT count(*) FROM copies c JOIN volumes v ON v.number = c.wide')) AS t(query);
SELECT count(*) FROM copies c JOIN volumes v ON v.number = c.digits;
SELECT count(*) FROM copies c JOIN volumes v ON v.number = c.wide;
RESET ALL;

-- IN lists and = ANY of integers and bigints, by the index and without it
SET enable_seqscan = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM volumes WHERE number IN (7, 8, 9);
SELECT count(*) FROM volumes WHERE number IN (7, 8, 9);
SELECT count(*) FROM volumes WHERE number = ANY (ARRAY[7, 8, 9, 4000]);
SELECT count(*) FROM volumes WHERE number IN (7::bigint, 8, 9);
SELECT count(*) FROM volumes WHERE number = ANY (ARRAY[7, 8, 9]::bigint[]);
SELECT count(*) FROM volumes WHERE number > 3990 AND number <= 3995::bigint;
SELECT count(*) FROM volumes WHERE number IN ('VII', 'viii');
RESET ALL;
SET enable_indexscan = off;
SET enable_bitmapscan = off;
SELECT count(*) FROM volumes WHERE number IN (7, 8, 9);
SELECT count(*) FROM volumes WHERE number = ANY (ARRAY[7, 8, 9]::bigint[]);
RESET ALL;

-- grouping and DISTINCT by sorting and by hashing
SET enable_hashagg = off;
SELECT count(*) FROM (SELECT DISTINCT number FROM copies) d;
RESET ALL;
SET enable_sort = off;
SELECT count(*) FROM (SELECT DISTINCT number FROM copies) d;
SELECT number, count(*) FROM (VALUES ('XIV'::roman), ('xiv'), ('X')) AS t(number) GROUP BY number
ORDER BY number::integer;
RESET ALL;

-- a hash index
CREATE INDEX ON copies USING hash (number);
SET enable_seqscan = off;
SELECT count(*) FROM copies WHERE number = 'XIV';
RESET ALL;
DROP TABLE volumes, copies;
