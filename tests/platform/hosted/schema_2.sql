-- The hosted world's schema as the release before this one made it, byte for byte below this line, for the upgrade test.
-- Emberwand's hosted world, for PostgreSQL 15 or later.
-- Load it into an empty UTF-8 database as that database's owner, who needs CREATEROLE and becomes the operator.
--
-- Players have no right on any table. They call the functions under "What a player may call", which run with the
-- operator's rights and decide by session_user, the role that signed in.
--
-- Here a path has a slash before each key, as in '/UserData/ann/coins', and the root is ''.

BEGIN;
CREATE SCHEMA emberwand;
SET LOCAL search_path = emberwand;


-- Paths ---------------------------------------------------------------------------------------------------------------

-- Whether `path` is `node` or lies below it, put so that an index serves it: '0' follows '/'.
CREATE FUNCTION is_within(path text, node text) RETURNS boolean IMMUTABLE
RETURN path >= node COLLATE "C" AND path < (node || '0') COLLATE "C" AND starts_with(path || '/', node || '/');

CREATE FUNCTION parent_of(path text) RETURNS text IMMUTABLE
RETURN regexp_replace(path, '/[^/]*$', '');

CREATE FUNCTION ancestors_of(path text) RETURNS text[] IMMUTABLE LANGUAGE plpgsql AS $$
DECLARE
    ancestors text[] := '{}';
BEGIN
    WHILE starts_with(path, '/') LOOP
        path := emberwand.parent_of(path);
        ancestors := ancestors || path;
    END LOOP;
    RETURN ancestors;
END $$;

CREATE FUNCTION is_legal(path text) RETURNS boolean IMMUTABLE
RETURN path ~ '^(/[^]/.#$[\x01-\x1f\x7f]+)*$';

CREATE FUNCTION is_nickname(path text) RETURNS boolean IMMUTABLE
RETURN split_part(path, '/', 4) = 'usernickname' AND path ~ '^/UserData/[^/]+/usernickname$';

CREATE FUNCTION text_of(value jsonb) RETURNS text IMMUTABLE
RETURN value #>> '{}';

-- The rows of `value` when it stands at `path`. An array's elements are children named 0, 1, …
CREATE FUNCTION leaves_of(INOUT path text, INOUT value jsonb) RETURNS SETOF record IMMUTABLE LANGUAGE plpgsql AS $$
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


-- Tables --------------------------------------------------------------------------------------------------------------

-- The JSON tree, one row a leaf. No index covers `value` and pages keep room, so a save touches no index.
CREATE TABLE nodes (
    path text COLLATE "C" PRIMARY KEY,
    value jsonb NOT NULL,
    nickname text COLLATE "C" GENERATED ALWAYS AS (CASE WHEN is_nickname(path) THEN text_of(value) END) STORED
) WITH (fillfactor = 45);
CREATE UNIQUE INDEX nicknames ON nodes (nickname) WHERE nickname IS NOT NULL;

-- A row to lock for each record, so that its writers take turns. Any player could take an advisory lock.
CREATE TABLE turns (node text COLLATE "C" PRIMARY KEY);

-- The last write applied for each recent run of the game. A commit whose answer was lost is sent again.
CREATE TABLE runs (
    player name,
    run bigint,
    serial bigint NOT NULL DEFAULT 0,
    began timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (player, run)
) WITH (fillfactor = 50);

CREATE TABLE channels (name text PRIMARY KEY CHECK (octet_length(name) <= 64), newest bigint NOT NULL);

CREATE TABLE messages (
    channel text,
    number bigint,
    sender name NOT NULL,
    text text NOT NULL CHECK (octet_length(text) <= 1024),
    PRIMARY KEY (channel, number)
);


-- Rights --------------------------------------------------------------------------------------------------------------

-- The part of the tree that the caller writes: a player's own node, and the root for an operator. Only for functions
-- that run with the operator's rights.
CREATE FUNCTION home() RETURNS text STABLE
RETURN CASE WHEN pg_has_role(session_user, current_user, 'MEMBER') THEN '' ELSE '/UserData/' || session_user END;

CREATE FUNCTION is_on_profile_card(path text) RETURNS boolean IMMUTABLE
RETURN path ~ ('^/UserData/[^/]+/(usernickname|season2RealRanked|xp|bestmap|getnowequip|UserPromote|skin/nowSkin'
               '|equipment/[^/]+/UPGRADE)$');

CREATE FUNCTION may_read(home text, path text) RETURNS boolean IMMUTABLE
RETURN is_within(path, home) OR is_within(path, '/GameData') OR is_on_profile_card(path);

-- Whether a path in a player's home is beyond the player's reach: the operators' keys, and the mark of the season
-- reward, which would pay again if it were gone.
CREATE FUNCTION is_reserved(home text, path text) RETURNS boolean IMMUTABLE
RETURN home <> '' AND
       split_part(path, '/', 4) IN ('ban', '_Season2RealNowRanking', '_xpNowRanking', '_Season1RealNowRanking',
                                    '_Season1RealReward');

-- Whether the player may create this reserved leaf where it is missing: a ban or a rank with its default, and the
-- reward's mark with any value.
CREATE FUNCTION may_create(home text, path text, value jsonb) RETURNS boolean IMMUTABLE
RETURN substr(path, length(home) + 2) = '_Season1RealReward' OR
       text_of(value) = '0' AND
       substr(path, length(home) + 2) IN ('ban/chatban', 'ban/userban', '_Season2RealNowRanking', '_xpNowRanking');

-- Whether replacing a node would do more to the reserved keys than create a missing one that the player may create.
CREATE FUNCTION changes_reserved(home text, node text, tree jsonb) RETURNS boolean STABLE LANGUAGE plpgsql AS $$
BEGIN
    IF home = '' OR (node <> home AND NOT is_reserved(home, node)) THEN
        RETURN false;
    END IF;
    RETURN EXISTS (
        SELECT FROM (SELECT path, value FROM nodes WHERE is_within(path, node) OR path = ANY (ancestors_of(node))) held
        FULL JOIN leaves_of(node, tree) wanted USING (path)
        WHERE is_reserved(home, path) AND held.value IS DISTINCT FROM wanted.value
          AND NOT (held.value IS NULL AND may_create(home, path, wanted.value)));
END $$;


-- Writing -------------------------------------------------------------------------------------------------------------
-- A function that can refuse gives 'forbidden' or 'taken', and null when the write is made.

CREATE FUNCTION take_turn(path text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    record_node text := array_to_string((string_to_array(path, '/'))[:3], '/');
BEGIN
    INSERT INTO turns VALUES (record_node) ON CONFLICT DO NOTHING;
    PERFORM FROM turns WHERE node = record_node FOR UPDATE;
END $$;

CREATE FUNCTION is_plain_leaf(home text, path text, value jsonb) RETURNS boolean IMMUTABLE
RETURN jsonb_typeof(value) IN ('string', 'number') AND starts_with(path, home || '/')
       AND NOT is_reserved(home, path) AND NOT is_nickname(path);

CREATE FUNCTION set_node(home text, node text, tree jsonb) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    ancestors text[];
BEGIN
    IF is_plain_leaf(home, node, tree) THEN
        UPDATE nodes SET value = tree WHERE path = node;
        IF FOUND THEN
            RETURN NULL;
        END IF;
    END IF;
    IF NOT is_legal(node) OR changes_reserved(home, node, tree) THEN
        RETURN 'forbidden';
    END IF;
    IF jsonb_typeof(tree) IN ('object', 'array') THEN
        IF EXISTS (SELECT FROM leaves_of(node, tree) WHERE NOT is_legal(path)) THEN
            RETURN 'forbidden';
        END IF;
    END IF;

    -- Reserved rows are never deleted or updated, so a ban that lands after the test above stands too.
    BEGIN
        DELETE FROM nodes WHERE is_within(path, node) AND NOT is_reserved(home, path);
        IF jsonb_typeof(tree) <> 'null' THEN
            -- A number or a text cannot have children, so one that stands above the node gives way.
            ancestors := ancestors_of(node);
            DELETE FROM nodes WHERE path = ANY (ancestors) AND starts_with(path || '/', home || '/')
                                AND NOT is_reserved(home, path);
            INSERT INTO nodes SELECT * FROM leaves_of(node, tree)
            ON CONFLICT (path) DO UPDATE SET value = excluded.value WHERE NOT is_reserved(home, nodes.path);
        END IF;
    EXCEPTION
        WHEN unique_violation THEN RETURN 'taken';
        WHEN program_limit_exceeded THEN RETURN 'forbidden';
    END;
    RETURN NULL;
END $$;

-- Nicknames have an index. Any other key is looked for among all the rows below `parent`.
CREATE FUNCTION children_with(home text, parent text, key text, wanted text) RETURNS SETOF text
STABLE LANGUAGE plpgsql AS $$
BEGIN
    IF parent = '/UserData' AND key = 'usernickname' THEN
        RETURN QUERY SELECT parent_of(path) FROM nodes WHERE nickname = wanted;
    ELSE
        RETURN QUERY SELECT parent_of(path) FROM nodes
        WHERE is_within(path, parent) AND value = to_jsonb(wanted) AND split_part(path, '/', -1) = key
          AND parent_of(parent_of(path)) = parent AND may_read(home, path);
    END IF;
END $$;

CREATE FUNCTION set_unique(home text, node text, wanted jsonb) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    child text := parent_of(node);
BEGIN
    IF EXISTS (SELECT FROM children_with(home, parent_of(child), split_part(node, '/', -1), text_of(wanted)) holder
               WHERE holder <> child) THEN
        RETURN 'taken';
    END IF;
    RETURN set_node(home, node, wanted);
END $$;

CREATE FUNCTION change_entries(home text, node text, adding boolean, entry text, separator text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    list text;
    entries text[];
    place int;
BEGIN
    PERFORM take_turn(node);
    SELECT text_of(value) INTO list FROM nodes WHERE path = node FOR UPDATE;
    entries := string_to_array(coalesce(list, ''), separator);
    IF adding THEN
        entries := entries || entry;
    ELSE
        place := array_position(entries, entry);
        IF place IS NULL THEN
            RETURN NULL;
        END IF;
        entries := entries[:place - 1] || entries[place + 1:];
    END IF;
    RETURN set_node(home, node, to_jsonb(array_to_string(entries, separator)));
END $$;

-- Whether the text `wanted` stands at `node`, or nothing does where `wanted` is null.
CREATE FUNCTION holds(node text, wanted jsonb) RETURNS boolean STABLE LANGUAGE plpgsql AS $$
BEGIN
    IF jsonb_typeof(wanted) = 'null' THEN
        RETURN NOT EXISTS (SELECT FROM nodes WHERE is_within(path, node));
    END IF;
    RETURN EXISTS (SELECT FROM nodes WHERE path = node AND text_of(value) = text_of(wanted));
END $$;

-- The short way for a save. If the writes from `first` on only give new values to different plain leaves, their order
-- does not matter, and one statement stores those that differ. Otherwise it does nothing, and gives false.
CREATE FUNCTION overwrite_leaves(home text, writes jsonb, first int) RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
    paths text[];
    tree_values jsonb[];
    changed boolean[];
BEGIN
    SELECT array_agg(wanted.path), array_agg(wanted.value), array_agg(wanted.value <> nodes.value)
    INTO paths, tree_values, changed
    FROM (SELECT write ->> 0 AS kind, write ->> 1 AS path, write -> 2 AS value
          FROM jsonb_array_elements(writes) write OFFSET first) wanted
    JOIN nodes USING (path)
    WHERE kind = 'set' AND is_plain_leaf(home, wanted.path, wanted.value);

    IF (SELECT count(DISTINCT path COLLATE "C") FROM unnest(paths) path) < jsonb_array_length(writes) - first THEN
        RETURN false;
    END IF;
    UPDATE nodes SET value = wanted.value FROM unnest(paths, tree_values, changed) wanted (path, value, changed)
    WHERE wanted.changed AND nodes.path = wanted.path;
    RETURN true;
END $$;

-- Notes that the run has come to `newest`, and gives the serial that it had come to before.
CREATE FUNCTION advance_run(this_run bigint, newest bigint) RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
    applied bigint;
BEGIN
    INSERT INTO runs VALUES (session_user, this_run) ON CONFLICT DO NOTHING;
    IF FOUND THEN
        DELETE FROM runs WHERE player = session_user AND run IN (
            SELECT run FROM runs WHERE player = session_user ORDER BY began DESC OFFSET 32);
    END IF;
    SELECT serial INTO applied FROM runs WHERE player = session_user AND run = this_run FOR UPDATE;
    UPDATE runs SET serial = greatest(serial, newest) WHERE player = session_user AND run = this_run;
    RETURN applied;
END $$;


-- What a player may call ----------------------------------------------------------------------------------------------

CREATE FUNCTION sign_in(OUT player text, OUT schema_version int) STABLE LANGUAGE sql
AS $$ SELECT session_user::text, 2 $$;

-- The leaves at and below a node, without those that the caller may not see.
CREATE FUNCTION read(node text) RETURNS TABLE (path text, value jsonb)
STABLE SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
DECLARE
    home text := home();
BEGIN
    RETURN QUERY SELECT n.path, n.value FROM nodes n WHERE is_within(n.path, node) AND may_read(home, n.path);
END $$;

CREATE FUNCTION find_child(parent text, key text, wanted text) RETURNS SETOF text
STABLE SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY SELECT split_part(child, '/', -1) FROM children_with(home(), parent, key, wanted) child LIMIT 1;
END $$;

-- Applies `writes` in order, each [kind, path, value, serial, separator], and lists those that it left out. An
-- expect has the last serial that it covers in the separator's place.
-- The kinds are set, unique, append, remove, guard and expect; src/platform/services/store.h says what each does.
-- The planner is held to lookups by key, since a connection keeps plans that it made when the world was small.
CREATE FUNCTION commit(run bigint, newest_serial bigint, writes jsonb) RETURNS TABLE (place int, refusal text)
SECURITY DEFINER SET search_path = emberwand, pg_temp
SET plan_cache_mode = force_generic_plan SET enable_seqscan = off SET enable_mergejoin = off SET jit = off
LANGUAGE plpgsql AS $$
DECLARE
    home text := home();
    applied bigint := advance_run(run, newest_serial);
    lost text[] := '{}';
    unmet_after bigint[] := '{}';
    unmet_through bigint[] := '{}';
    tried_short_way boolean := false;
    write jsonb;
    kind text;
    node text;
    write_serial bigint;
BEGIN
    IF home <> '' THEN
        PERFORM take_turn(home);
    END IF;
    FOR i IN 0 .. jsonb_array_length(writes) - 1 LOOP
        write := writes -> i;
        kind := write ->> 0;
        node := write ->> 1;
        write_serial := (write ->> 3)::bigint;
        refusal := NULL;
        CONTINUE WHEN kind <> 'expect' AND write_serial BETWEEN 1 AND applied;

        IF EXISTS (SELECT FROM unnest(unmet_after, unmet_through) covered (after, through)
                   WHERE write_serial > covered.after AND write_serial <= covered.through) THEN
            refusal := 'unmet';
        ELSIF is_within(node, home) IS NOT TRUE THEN
            refusal := CASE WHEN kind <> 'guard' THEN 'forbidden' END;
        ELSIF kind = 'guard' THEN
            PERFORM take_turn(node);
            IF EXISTS (SELECT FROM nodes
                       WHERE is_within(path, node) AND (path <> node OR text_of(value) <> write ->> 2)) THEN
                lost := lost || (parent_of(node) || '/');
            END IF;
        ELSIF (node || '/') ^@ ANY (lost) THEN
            refusal := 'superseded';
        ELSIF kind = 'expect' THEN
            -- The short way would pass over the writes that it may refuse.
            tried_short_way := true;
            PERFORM take_turn(node);
            IF NOT holds(node, write -> 2) THEN
                refusal := 'unmet';
            END IF;
        ELSE
            IF NOT tried_short_way AND lost = '{}' THEN
                tried_short_way := true;
                EXIT WHEN overwrite_leaves(home, writes, i);
            END IF;
            CASE kind
            WHEN 'set' THEN refusal := replace(set_node(home, node, write -> 2), 'taken', 'forbidden');
            WHEN 'unique' THEN refusal := set_unique(home, node, write -> 2);
            WHEN 'append', 'remove' THEN
                refusal := change_entries(home, node, kind = 'append', write ->> 2, write ->> 4);
            END CASE;
        END IF;

        IF refusal IS NOT NULL THEN
            IF kind = 'expect' THEN
                unmet_after := unmet_after || write_serial;
                unmet_through := unmet_through || (write ->> 4)::bigint;
            END IF;
            place := i;
            RETURN NEXT;
        END IF;
    END LOOP;
END $$;

-- False for a banned player. The notification carries nothing, because any player can send one.
CREATE FUNCTION publish(to_channel text, line text) RETURNS boolean
SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
DECLARE
    bans text := '/UserData/' || session_user || '/ban/';
    new_number bigint;
BEGIN
    IF EXISTS (SELECT FROM nodes WHERE path IN (bans || 'chatban', bans || 'userban') AND text_of(value) = '1') THEN
        RETURN false;
    END IF;
    -- The channel's row stays locked until the commit, so messages become visible in the order of their numbers.
    INSERT INTO channels VALUES (to_channel, 1) ON CONFLICT (name) DO UPDATE SET newest = channels.newest + 1
    RETURNING newest INTO new_number;
    INSERT INTO messages VALUES (to_channel, new_number, session_user, line);
    DELETE FROM messages WHERE channel = to_channel AND number <= new_number - 200;
    NOTIFY emberwand_chat;
    RETURN true;
END $$;

CREATE FUNCTION history(of_channel text, after bigint, most int) RETURNS SETOF messages
STABLE SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY SELECT * FROM messages WHERE channel = of_channel AND number > after ORDER BY number DESC LIMIT most;
END $$;


-- What only an operator may call --------------------------------------------------------------------------------------

-- `secret` is a SCRAM verifier, made by the client so that the password itself never reaches the server.
CREATE FUNCTION add_player(id text, secret text) RETURNS void SET search_path = emberwand, pg_temp
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT is_legal('/' || id) OR id LIKE '%/%' OR octet_length(id) > 63 THEN
        RAISE 'a player''s id is one legal key of at most 63 bytes';
    END IF;
    EXECUTE format('CREATE ROLE %I LOGIN CONNECTION LIMIT 16 PASSWORD %L IN ROLE emberwand_player', id, secret);
END $$;

-- These keys of every player who has a nickname.
CREATE FUNCTION standings(keys text[]) RETURNS TABLE (player text, path text, value jsonb)
STABLE SET search_path = emberwand, pg_temp SET jit = off LANGUAGE sql AS $$
    SELECT split_part(named.path, '/', 3), leaf.path, leaf.value
    FROM nodes named, unnest(keys) key,
         LATERAL (SELECT * FROM nodes WHERE path = '/UserData/' || split_part(named.path, '/', 3) || '/' || key
                  LIMIT 1) leaf
    WHERE named.nickname IS NOT NULL
$$;

-- Replaces each top-level node that `world` names, and leaves the others.
CREATE FUNCTION import(world jsonb) RETURNS void SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT FROM jsonb_each(world) WHERE set_node('', '/' || key, value) IS NOT NULL) THEN
        RAISE 'the world holds an illegal key, or one nickname twice';
    END IF;
END $$;


-- Grants --------------------------------------------------------------------------------------------------------------

DO $$
BEGIN
    IF to_regrole('emberwand_player') IS NULL THEN
        CREATE ROLE emberwand_player NOLOGIN;
    END IF;
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO emberwand_player', current_database());
END $$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA emberwand FROM PUBLIC;
GRANT USAGE ON SCHEMA emberwand TO emberwand_player;
GRANT EXECUTE ON FUNCTION sign_in, read, find_child, commit, publish, history TO emberwand_player;

COMMIT;
