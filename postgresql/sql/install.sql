-- The extension's versions: an update from the earlier one that gives what a new install gives, and a
-- database owner who is no superuser creating it (the extension is trusted).

CREATE DATABASE quorbel_updated TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C';
\c quorbel_updated
CREATE EXTENSION quorbel VERSION '1.4.0';
CREATE TABLE kings (name text, regnal roman);
INSERT INTO kings VALUES ('Louis', 'xiv'), ('Henry', 8);
ALTER EXTENSION quorbel UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'quorbel';
SELECT opcname, amvalidate(oid) FROM pg_opclass WHERE opcname IN ('roman_ops', 'roman_hash_ops') ORDER BY 1;
SELECT k.name FROM kings k JOIN generate_series(1, 20) AS n ON k.regnal = n ORDER BY 1;

-- What an installed extension is made of, as one fingerprint: each member, its comment, and for an
-- operator whether it hashes and merges. The updated one's is kept, then compared with a new install's.
CREATE FUNCTION pg_temp.members() RETURNS TABLE (members bigint, fingerprint text) AS $$
  SELECT count(*), md5(string_agg(member, E'\n' ORDER BY member))
  FROM (SELECT pg_describe_object(d.classid, d.objid, 0) || ' ' || coalesce(obj_description(d.objid), '') ||
               coalesce((SELECT ' ' || oprcanhash || oprcanmerge FROM pg_operator WHERE oid = d.objid
                         AND d.classid = 'pg_operator'::regclass), '') AS member
        FROM pg_depend d JOIN pg_extension e ON d.refobjid = e.oid AND d.refclassid = 'pg_extension'::regclass
        WHERE e.extname = 'quorbel' AND d.deptype = 'e') AS m
$$ LANGUAGE sql;
CREATE TEMP TABLE updated AS SELECT * FROM pg_temp.members();
SET client_min_messages = warning;
DROP EXTENSION quorbel CASCADE;
RESET client_min_messages;
CREATE EXTENSION quorbel;
SELECT u.members, n.members = u.members AND n.fingerprint = u.fingerprint AS "the same as a new install"
FROM updated u, pg_temp.members() n;

\c contrib_regression
DROP DATABASE quorbel_updated;

CREATE ROLE quorbel_owner;
CREATE DATABASE quorbel_owned OWNER quorbel_owner TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C';
\c quorbel_owned
SET ROLE quorbel_owner;
SELECT rolsuper FROM pg_roles WHERE rolname = current_user;
CREATE EXTENSION quorbel;
SELECT to_roman(14), 'XIV'::roman + 1;
DROP EXTENSION quorbel;
RESET ROLE;
\c contrib_regression
DROP DATABASE quorbel_owned;
DROP ROLE quorbel_owner;
SET client_min_messages = warning;
DROP SCHEMA quorbel_test CASCADE;
