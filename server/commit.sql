-- Applied by schema.sql to a new world and by upgrade.sql to an older one, in one transaction with the search path
-- set to the schema emberwand. Each function is created or replaced, so that an upgraded world runs the same ones.

-- Committing --------------------------------------------------------------------------------------------------------

-- Where `changed` is null the leaf is new. A save makes no new leaf but the first time, and pays for no insert.
DROP FUNCTION IF EXISTS update_leaves(text[], jsonb[], boolean[]);
CREATE FUNCTION update_leaves(paths text[], tree_values jsonb[], changed boolean[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE nodes SET value = wanted.value FROM unnest(paths, tree_values, changed) wanted (path, value, changed)
    WHERE wanted.changed AND nodes.path = wanted.path;
    IF array_position(changed, NULL) IS NOT NULL THEN
        INSERT INTO nodes (path, value)
        SELECT wanted.path, wanted.value FROM unnest(paths, tree_values, changed) wanted (path, value, changed)
        WHERE wanted.changed IS NULL
        ON CONFLICT (path) DO UPDATE SET value = excluded.value;
    END IF;
END $$;

-- What the caller's record may still grow by, as the server keeps it.
CREATE OR REPLACE FUNCTION room_in(home text) RETURNS bigint STABLE
RETURN largest_record() - (SELECT coalesce(sum(octet_length(path) + held_size(value)), 0) FROM nodes
                           WHERE is_within(path, home));

-- At most what storing `tree` at `node` adds to a record: its leaves, less the rows that stand there now.
CREATE OR REPLACE FUNCTION growth_of(node text, tree jsonb) RETURNS bigint STABLE
RETURN CASE WHEN jsonb_typeof(tree) IN ('string', 'number', 'boolean')
            THEN octet_length(node) + kept_size(tree)
                 - coalesce((SELECT octet_length(path) + held_size(value) FROM nodes WHERE path = node), 0)
            ELSE (SELECT coalesce(sum(octet_length(leaf.path) + kept_size(leaf.value)), 0) FROM leaves_of(node, tree) leaf)
                 - (SELECT coalesce(sum(octet_length(path) + held_size(value)), 0) FROM nodes WHERE is_within(path, node))
       END;

-- The short way for a save. If the writes from `first` on only give new values to different plain leaves, their order
-- does not matter, and one statement stores those that differ. A missing leaf counts when nothing stands below it and
-- its parent holds others, so that no leaf stands above it either: as the ranks that the rankings give for the first
-- time. Otherwise it does nothing, and gives false; so too when the writes would grow a player's record past its room,
-- which the long way then tells write by write. An operator's writes that wait for a lock take the long way, which
-- makes its own way past players.
CREATE OR REPLACE FUNCTION overwrite_leaves(home text, writes jsonb, first int) RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
    patience text := current_setting('lock_timeout');
    paths text[];
    tree_values jsonb[];
    changed boolean[];
    growth bigint;
BEGIN
    SELECT array_agg(wanted.path), array_agg(wanted.value), array_agg(wanted.value <> nodes.value),
           sum(kept_size(wanted.value) - coalesce(held_size(nodes.value), -octet_length(wanted.path)))
    INTO paths, tree_values, changed, growth
    FROM (SELECT write ->> 0 AS kind, write ->> 1 AS path, write -> 2 AS value
          FROM jsonb_array_elements(writes) write OFFSET first) wanted
    LEFT JOIN nodes USING (path)
    WHERE kind = 'set' AND is_plain_leaf(home, wanted.path, wanted.value) AND (nodes.path IS NOT NULL OR
          is_legal(wanted.path) AND NOT EXISTS (SELECT FROM nodes below WHERE is_within(below.path, wanted.path)) AND
          EXISTS (SELECT FROM nodes beside WHERE is_within(beside.path, parent_of(wanted.path))
                                               AND beside.path <> parent_of(wanted.path)));

    IF (SELECT count(DISTINCT path COLLATE "C") FROM unnest(paths) path) < jsonb_array_length(writes) - first THEN
        RETURN false;
    END IF;
    IF home <> '' THEN
        -- A save whose values keep their lengths costs no look at the whole record.
        IF growth > 0 AND growth > room_in(home) THEN
            RETURN false;
        END IF;
        PERFORM update_leaves(paths, tree_values, changed);
        RETURN true;
    END IF;
    PERFORM set_config('lock_timeout', operators_lock_wait(), true);
    BEGIN
        PERFORM update_leaves(paths, tree_values, changed);
    EXCEPTION WHEN lock_not_available THEN
        PERFORM set_config('lock_timeout', patience, true);
        RETURN false;
    END;
    PERFORM set_config('lock_timeout', patience, true);
    RETURN true;
END $$;

CREATE OR REPLACE FUNCTION is_suspended(home text) RETURNS boolean STABLE
RETURN EXISTS (SELECT FROM nodes WHERE path = home || '/ban/userban' AND text_of(value) = '1');

-- Notes that the run has come to `newest`, and gives the serial that it had come to before.
CREATE OR REPLACE FUNCTION advance_run(this_run bigint, newest bigint) RETURNS bigint LANGUAGE plpgsql AS $$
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

-- The answer that a write of the run got at its first application: its refusal, or null where it was applied.
CREATE OR REPLACE FUNCTION first_answer(this_run bigint, write_serial bigint) RETURNS text STABLE
RETURN (SELECT span.refusal FROM (SELECT refusal, last FROM answers
                                  WHERE player = session_user AND run = this_run AND first <= write_serial
                                  ORDER BY first DESC LIMIT 1) span
        WHERE span.last >= write_serial);

-- A player's commit that holds more writes than this is refused whole. A game keeps at most 10,000 writes while the
-- server is away, and sends them with one frame's more. A record has one guard, and a commit whose guards find more
-- nodes changed than this has every later write superseded.
CREATE OR REPLACE FUNCTION most_writes() RETURNS int IMMUTABLE RETURN 20000;
CREATE OR REPLACE FUNCTION most_guards() RETURNS int IMMUTABLE RETURN 8;

-- Applies `writes` in order, each [kind, path, value, serial, separator], and lists those that it left out. An
-- expect has the last serial that it covers in the separator's place. A suspended player writes nothing, nor does a
-- player's commit of more than 4 MB or of more writes than the game sends.
-- The kinds are set, unique, append, remove, guard and expect; src/platform/services/store.h says what each does.
-- A write that the run sent before gets the answer that it got then. A game sends a commit again with the writes of
-- the one before at its head, and sends no serial lower than a commit's lowest again, so the run keeps the refusals of
-- its latest commit that had any, in spans of serials that got the same one. Each write costs a fixed number of
-- lookups.
-- The planner is held to lookups by key, since a connection keeps plans that it made when the world was small.
CREATE OR REPLACE FUNCTION commit(run bigint, newest_serial bigint, writes jsonb)
RETURNS TABLE (place int, refusal text)
SECURITY DEFINER SET search_path = emberwand, pg_temp
SET plan_cache_mode = force_generic_plan SET enable_seqscan = off SET enable_mergejoin = off SET jit = off
LANGUAGE plpgsql AS $$
DECLARE
    home text := home();
    applied bigint := advance_run(run, newest_serial);
    refused_whole boolean := home <> '' AND (
        is_suspended(home) OR pg_column_size(writes) > 4 * 1024 * 1024 OR jsonb_array_length(writes) > most_writes());
    lost text[] := '{}';
    -- The serials after the latest unmet expect that it covers. The writes of an expect follow it.
    unmet_after bigint;
    unmet_through bigint;
    span_first bigint[] := '{}';
    span_last bigint[] := '{}';
    span_refusal text[] := '{}';
    span_open boolean := false;
    tried_short_way boolean := false;
    -- What the record may still grow by, looked at when a write's growth may take more than is left: each write's
    -- growth is counted at its most.
    room bigint;
    growth bigint;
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

        IF write_serial BETWEEN 1 AND applied THEN
            -- Sent again: it was applied or refused the first time.
            refusal := first_answer(run, write_serial);
        ELSIF write_serial > unmet_after AND write_serial <= unmet_through THEN
            refusal := 'unmet';
        ELSIF is_within(node, home) IS NOT TRUE OR refused_whole THEN
            refusal := CASE WHEN kind <> 'guard' THEN 'forbidden' END;
        ELSIF kind = 'guard' THEN
            PERFORM take_turn(node);
            IF EXISTS (SELECT FROM nodes
                       WHERE is_within(path, node) AND (path <> node OR text_of(value) <> write ->> 2)) THEN
                -- Past the guards that a game sends, every later write is superseded, so each costs one test still.
                lost := CASE WHEN cardinality(lost) < most_guards() THEN lost || (parent_of(node) || '/') ELSE '{/}' END;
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
            growth := CASE WHEN home = '' OR kind = 'remove' THEN 0
                           WHEN kind = 'append'
                           THEN octet_length(node) + octet_length(write ->> 2) + coalesce(octet_length(write ->> 4), 0) + 9
                           ELSE growth_of(node, write -> 2) END;
            IF growth > 0 AND (room IS NULL OR growth > room) THEN
                room := room_in(home);
            END IF;
            IF growth > room THEN
                refusal := 'forbidden';
            ELSE
                CASE kind
                WHEN 'set' THEN refusal := replace(set_node(home, node, write -> 2), 'taken', 'forbidden');
                WHEN 'unique' THEN refusal := set_unique(home, node, write -> 2);
                WHEN 'append', 'remove' THEN
                    refusal := change_entries(home, node, kind = 'append', write ->> 2, write ->> 4);
                END CASE;
                IF refusal IS NULL THEN
                    room := room - growth;
                END IF;
            END IF;
        END IF;

        IF kind = 'expect' AND refusal IS NOT NULL THEN
            unmet_after := write_serial;
            unmet_through := (write ->> 4)::bigint;
        END IF;
        IF write_serial > 0 THEN
            IF refusal IS NULL THEN
                span_open := false;
            ELSIF span_open AND refusal = span_refusal[cardinality(span_refusal)] THEN
                span_last[cardinality(span_last)] := write_serial;
            ELSE
                span_first := span_first || write_serial;
                span_last := span_last || write_serial;
                span_refusal := span_refusal || refusal;
                span_open := true;
            END IF;
        END IF;
        IF refusal IS NOT NULL THEN
            place := i;
            RETURN NEXT;
        END IF;
    END LOOP;

    -- The spans of an earlier commit hold only serials below this one's, which no game sends again: they can wait
    -- until a commit has refusals of its own, so that a save that is all applied writes nothing here.
    IF span_first <> '{}' THEN
        DELETE FROM answers WHERE player = session_user AND answers.run = commit.run;
        INSERT INTO answers SELECT session_user, commit.run, span.* FROM unnest(span_first, span_last, span_refusal) span
        ON CONFLICT DO NOTHING;
    END IF;
END $$;
