-- Applied by schema.sql to a new world and by upgrade.sql to an older one, in one transaction with the search path
-- set to the schema emberwand. Each function is created or replaced, so that an upgraded world runs the same ones.

-- Paths ---------------------------------------------------------------------------------------------------------------

-- Whether `path` is `node` or lies below it, put so that an index serves it: '0' follows '/'.
CREATE OR REPLACE FUNCTION is_within(path text, node text) RETURNS boolean IMMUTABLE
RETURN path >= node COLLATE "C" AND path < (node || '0') COLLATE "C" AND starts_with(path || '/', node || '/');

CREATE OR REPLACE FUNCTION parent_of(path text) RETURNS text IMMUTABLE
RETURN regexp_replace(path, '/[^/]*$', '');

CREATE OR REPLACE FUNCTION ancestors_of(path text) RETURNS text[] IMMUTABLE LANGUAGE plpgsql AS $$
DECLARE
    ancestors text[] := '{}';
BEGIN
    WHILE starts_with(path, '/') LOOP
        path := emberwand.parent_of(path);
        ancestors := ancestors || path;
    END LOOP;
    RETURN ancestors;
END $$;

CREATE OR REPLACE FUNCTION is_legal(path text) RETURNS boolean IMMUTABLE
RETURN path ~ '^(/[^]/.#$[\x01-\x1f\x7f]+)*$';

CREATE OR REPLACE FUNCTION is_nickname(path text) RETURNS boolean IMMUTABLE
RETURN split_part(path, '/', 4) = 'usernickname' AND path ~ '^/UserData/[^/]+/usernickname$';

CREATE OR REPLACE FUNCTION text_of(value jsonb) RETURNS text IMMUTABLE
RETURN value #>> '{}';

-- The rules of the game's nickname screen: only the letters A to Z, a to z and Hangul syllables, at most the 12 that
-- its field takes, and none of the forbidden names.
CREATE OR REPLACE FUNCTION is_fair_nickname(value jsonb) RETURNS boolean IMMUTABLE
RETURN jsonb_typeof(value) = 'string' AND text_of(value) ~ '^[A-Za-z\uAC00-\uD7A3]{1,12}$'
       AND text_of(value) <> ALL ('{운영자,엠버완드,개발자,운영팀,테스트,GM,엠버,SEX,섹스,sex,gm,test,TEST}');

-- The sizes of values are stable, not immutable, functions of theirs; a function that uses them is stable too, or the
-- planner would call it row by row rather than write it into the statement.
--
-- The most that a player may store in one value, and in the whole record, its paths and values together as the server
-- keeps them. The game's longest value is a list of some 60 bytes, and a record that has played holds about 12 kB; the
-- longest values of the world are the rankings' boards, of about 2 kB, which only the operators write.
CREATE OR REPLACE FUNCTION largest_value() RETURNS int IMMUTABLE RETURN 4096;
CREATE OR REPLACE FUNCTION largest_record() RETURNS int IMMUTABLE RETURN 256 * 1024;

-- The room that a value of a write takes where it is kept: a short one gets a header of one byte in place of four.
CREATE OR REPLACE FUNCTION kept_size(value jsonb) RETURNS int STABLE
RETURN CASE WHEN pg_column_size(value) <= 130 THEN pg_column_size(value) - 3 ELSE pg_column_size(value) END;

-- The room that a kept value takes as it was written, though the server may keep a long one compressed.
CREATE OR REPLACE FUNCTION held_size(value jsonb) RETURNS int STABLE
RETURN CASE WHEN pg_column_compression(value) IS NULL THEN pg_column_size(value) ELSE octet_length(value::text) + 12 END;

-- Whether a player may store `value` at `path`. A score that others' boards and cards read is a whole number of at most
-- 100 digits: far beyond what play reaches, and short enough that a board stays small. The game reads no longer one.
CREATE OR REPLACE FUNCTION fits(home text, path text, value jsonb) RETURNS boolean STABLE
RETURN home = '' OR pg_column_size(value) <= largest_value() AND
       (split_part(path, '/', 4) NOT IN ('xp', 'season2RealRanked')
        OR split_part(path, '/', 5) = '' AND text_of(value) ~ '^[0-9]{1,100}$');

-- The rows of `value` when it stands at `path`. An array's elements are children named 0, 1, …
CREATE OR REPLACE FUNCTION leaves_of(INOUT path text, INOUT value jsonb) RETURNS SETOF record IMMUTABLE LANGUAGE plpgsql AS $$
BEGIN
    CASE jsonb_typeof(value)
    WHEN 'object' THEN
        RETURN QUERY SELECT leaf.* FROM jsonb_each($2) child,
                                        emberwand.leaves_of($1 || '/' || child.key, child.value) leaf;
    WHEN 'array' THEN
        RETURN QUERY SELECT leaf.* FROM jsonb_array_elements($2) WITH ORDINALITY child (value, place),
                                        emberwand.leaves_of($1 || '/' || (child.place - 1), child.value) leaf;
    WHEN 'string', 'number', 'boolean' THEN
        RETURN NEXT;
    ELSE
    END CASE;
END $$;

