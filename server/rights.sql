-- Applied by schema.sql to a new world and by upgrade.sql to an older one, in one transaction with the search path
-- set to the schema emberwand. Each function is created or replaced, so that an upgraded world runs the same ones.

-- Rights --------------------------------------------------------------------------------------------------------------

-- The part of the tree that the caller writes: a player's own node, and the root for an operator. Only for functions
-- that run with the operator's rights.
CREATE OR REPLACE FUNCTION home() RETURNS text STABLE
RETURN CASE WHEN pg_has_role(session_user, current_user, 'MEMBER') THEN '' ELSE '/UserData/' || session_user END;

CREATE OR REPLACE FUNCTION is_on_profile_card(path text) RETURNS boolean IMMUTABLE
RETURN path ~ ('^/UserData/[^/]+/(usernickname|season2RealRanked|xp|bestmap|getnowequip|UserPromote|skin/nowSkin'
               '|equipment/[^/]+/UPGRADE)$');

CREATE OR REPLACE FUNCTION may_read(home text, path text) RETURNS boolean IMMUTABLE
RETURN is_within(path, home) OR is_within(path, '/GameData') OR is_on_profile_card(path);

-- The longest value of a profile card: a score has at most 100 digits, and every other key is far shorter.
CREATE OR REPLACE FUNCTION longest_on_card() RETURNS int IMMUTABLE RETURN 128;

-- Whether the caller sees a row that may_read lets them read. Of another player's node that is what the card shows: no
-- value longer than a card's, and of the upgrades only that of the weapon in hand. For a weapon that the game does not
-- know the card shows the first weapon's. The weapon in hand is the shown player's own, looked up by the row's path.
CREATE OR REPLACE FUNCTION is_shown(home text, path text, value jsonb) RETURNS boolean STABLE
RETURN is_within(path, home) OR is_within(path, '/GameData') OR octet_length(value::text) <= longest_on_card() AND
       (split_part(path, '/', 4) <> 'equipment' OR split_part(path, '/', 5) = 'normalCane' OR
        split_part(is_shown.path, '/', 5) = (
            SELECT text_of(held.value) FROM nodes held
            WHERE held.path = '/UserData/' || split_part(is_shown.path, '/', 3) || '/getnowequip'));

-- Whether a path in a player's home is beyond the player's reach: the operators' keys, the mark of the season reward,
-- which would pay again if it were gone, and the nickname, which the game says cannot be changed.
CREATE OR REPLACE FUNCTION is_reserved(home text, path text) RETURNS boolean IMMUTABLE
RETURN home <> '' AND
       split_part(path, '/', 4) IN ('ban', '_Season2RealNowRanking', '_xpNowRanking', '_Season1RealNowRanking',
                                    '_Season1RealReward', 'usernickname');

-- Whether the player may create this reserved leaf where it is missing: a ban or a rank with its default, the reward's
-- mark with any value, and a nickname that keeps the game's rules.
CREATE OR REPLACE FUNCTION may_create(home text, path text, value jsonb) RETURNS boolean IMMUTABLE
RETURN substr(path, length(home) + 2) = '_Season1RealReward' OR
       substr(path, length(home) + 2) = 'usernickname' AND is_fair_nickname(value) OR
       text_of(value) = '0' AND
       substr(path, length(home) + 2) IN ('ban/chatban', 'ban/userban', '_Season2RealNowRanking', '_xpNowRanking');

-- Whether replacing a node would do more to the reserved keys than create a missing one that the player may create.
CREATE OR REPLACE FUNCTION changes_reserved(home text, node text, tree jsonb) RETURNS boolean STABLE LANGUAGE plpgsql AS $$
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

CREATE OR REPLACE FUNCTION take_turn(path text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    record_node text := array_to_string((string_to_array(path, '/'))[:3], '/');
BEGIN
    INSERT INTO turns VALUES (record_node) ON CONFLICT DO NOTHING;
    PERFORM FROM turns WHERE node = record_node FOR UPDATE;
END $$;

CREATE OR REPLACE FUNCTION is_plain_leaf(home text, path text, value jsonb) RETURNS boolean STABLE
RETURN jsonb_typeof(value) IN ('string', 'number') AND starts_with(path, home || '/')
       AND NOT is_reserved(home, path) AND NOT is_nickname(path) AND fits(home, path, value);

-- An operator's write waits this long at most for a lock before it makes its own way past the players. A game's own
-- transaction holds its locks for some milliseconds.
CREATE OR REPLACE FUNCTION operators_lock_wait() RETURNS text IMMUTABLE RETURN '1s';

-- Ends the sessions in a transaction of `player`, or of every player where it is null. The list of sessions is read
-- anew each time, since a player may connect again at any moment.
CREATE OR REPLACE FUNCTION end_transactions_of(player text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_stat_clear_snapshot();
    PERFORM pg_terminate_backend(pid) FROM pg_stat_activity
    WHERE datname = current_database() AND pid <> pg_backend_pid() AND xact_start IS NOT NULL
      AND (player IS NULL OR usename = player) AND NOT pg_has_role(usesysid, current_user, 'MEMBER');
END $$;

-- Takes the turns of the players' records at or below `node` for an operator, ending the sessions of their players
-- that are in a transaction while a turn stays held. A player's commit takes the player's own turn before anything
-- else, and only that player and the operators take it; so while an operator holds it, no player holds or takes a
-- lock in that record, however often the player connects again.
CREATE OR REPLACE FUNCTION take_players_turns(node text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    player text := CASE WHEN node ^@ '/UserData/' THEN split_part(node, '/', 3) END;
BEGIN
    IF player IS NULL AND node NOT IN ('', '/UserData') THEN
        RETURN;
    END IF;
    LOOP
        BEGIN
            IF player IS NULL THEN
                PERFORM FROM turns WHERE turns.node ^@ '/UserData/' FOR UPDATE;
            ELSE
                PERFORM take_turn(node);
            END IF;
            RETURN;
        EXCEPTION WHEN lock_not_available THEN
            PERFORM end_transactions_of(player);
        END;
    END LOOP;
END $$;

-- Whoever writes a nickname first takes its claim, one of 4096 turns by the name's hash. A pending nickname in the
-- index would hold off every writer of the same name, and only the claim tells who holds it.
CREATE OR REPLACE FUNCTION claim_of(nickname text) RETURNS text IMMUTABLE
RETURN '#nickname/' || (hashtext(nickname) & 4095);

CREATE OR REPLACE FUNCTION claim(nickname text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO turns VALUES (claim_of(nickname)) ON CONFLICT DO NOTHING;
    PERFORM FROM turns WHERE node = claim_of(nickname) FOR UPDATE;
END $$;

-- Takes the claims of `nicknames` for an operator, ending the one session of a player that holds each: the holder's
-- transaction is the one that has the claim's row locked.
CREATE OR REPLACE FUNCTION claim_from_players(nicknames text[]) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    nickname text;
BEGIN
    FOREACH nickname IN ARRAY nicknames LOOP
        LOOP
            BEGIN
                PERFORM claim(nickname);
                EXIT;
            EXCEPTION WHEN lock_not_available THEN
                PERFORM pg_stat_clear_snapshot();
                PERFORM pg_terminate_backend(holder.pid)
                FROM turns JOIN pg_locks holder ON holder.locktype = 'transactionid' AND holder.granted
                                                   AND holder.mode = 'ExclusiveLock' AND holder.transactionid = turns.xmax
                     JOIN pg_stat_activity activity ON activity.pid = holder.pid
                WHERE turns.node = claim_of(nickname) AND NOT pg_has_role(activity.usesysid, current_user, 'MEMBER');
            END;
        END LOOP;
    END LOOP;
END $$;

CREATE OR REPLACE FUNCTION replace_node(home text, node text, tree jsonb) RETURNS text LANGUAGE plpgsql AS $$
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
    IF EXISTS (SELECT FROM leaves_of(node, tree) leaf
               WHERE NOT is_legal(leaf.path) OR NOT fits(home, leaf.path, leaf.value)) THEN
        RETURN 'forbidden';
    END IF;

    PERFORM claim(text_of(leaf.value)) FROM leaves_of(node, tree) leaf WHERE is_nickname(leaf.path);
    -- Reserved rows are never deleted or updated, so a ban that lands after the test above stands too. Nor are they
    -- locked, which would hold off the operators until the player's transaction ends.
    BEGIN
        DELETE FROM nodes WHERE is_within(path, node) AND NOT is_reserved(home, path);
        IF jsonb_typeof(tree) <> 'null' THEN
            -- A number or a text cannot have children, so one that stands above the node gives way.
            ancestors := ancestors_of(node);
            DELETE FROM nodes WHERE path = ANY (ancestors) AND starts_with(path || '/', home || '/')
                                AND NOT is_reserved(home, path);
            WITH leaf AS (SELECT * FROM leaves_of(node, tree)),
            plain AS (INSERT INTO nodes SELECT * FROM leaf WHERE NOT is_reserved(home, leaf.path)
                      ON CONFLICT (path) DO UPDATE SET value = excluded.value)
            INSERT INTO nodes SELECT * FROM leaf WHERE is_reserved(home, leaf.path) ON CONFLICT (path) DO NOTHING;
        END IF;
    EXCEPTION
        WHEN unique_violation THEN RETURN 'taken';
        WHEN program_limit_exceeded THEN RETURN 'forbidden';
    END;
    RETURN NULL;
END $$;

-- An operator's write never waits for a player's open transaction: when a lock takes long, it takes the turns of the
-- records and the claims of the nicknames that it writes from the players who hold them, and then writes. It waits
-- only for another operator.
CREATE OR REPLACE FUNCTION set_node(home text, node text, tree jsonb) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    patience text := current_setting('lock_timeout');
    outcome text;
BEGIN
    IF home <> '' THEN
        RETURN replace_node(home, node, tree);
    END IF;
    PERFORM set_config('lock_timeout', operators_lock_wait(), true);
    BEGIN
        outcome := replace_node(home, node, tree);
        PERFORM set_config('lock_timeout', patience, true);
        RETURN outcome;
    EXCEPTION WHEN lock_not_available THEN
    END;
    PERFORM set_config('lock_timeout', operators_lock_wait(), true);
    PERFORM take_players_turns(node);
    PERFORM claim_from_players(ARRAY(SELECT text_of(leaf.value) FROM leaves_of(node, tree) leaf
                                     WHERE is_nickname(leaf.path)));
    IF node IN ('', '/UserData') THEN
        -- A player's first commit may still be making the player's turn.
        LOOP
            BEGIN
                outcome := replace_node(home, node, tree);
                EXIT;
            EXCEPTION WHEN lock_not_available THEN
                PERFORM end_transactions_of(NULL);
            END;
        END LOOP;
    ELSE
        PERFORM set_config('lock_timeout', patience, true);
        outcome := replace_node(home, node, tree);
    END IF;
    PERFORM set_config('lock_timeout', patience, true);
    RETURN outcome;
END $$;

-- Nicknames have an index. Any other key is looked for among all the rows below `parent`.
CREATE OR REPLACE FUNCTION children_with(home text, parent text, key text, wanted text) RETURNS SETOF text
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

CREATE OR REPLACE FUNCTION set_unique(home text, node text, wanted jsonb) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    child text := parent_of(node);
BEGIN
    IF EXISTS (SELECT FROM children_with(home, parent_of(child), split_part(node, '/', -1), text_of(wanted)) holder
               WHERE holder <> child) THEN
        RETURN 'taken';
    END IF;
    RETURN set_node(home, node, wanted);
END $$;

CREATE OR REPLACE FUNCTION change_entries(home text, node text, adding boolean, entry text, separator text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    patience text := current_setting('lock_timeout');
    list text;
    entries text[];
    place int;
BEGIN
    -- Refused before the row is locked.
    IF is_reserved(home, node) THEN
        RETURN 'forbidden';
    END IF;
    IF home = '' THEN
        PERFORM set_config('lock_timeout', operators_lock_wait(), true);
        PERFORM take_players_turns(node);
        PERFORM set_config('lock_timeout', patience, true);
    END IF;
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
        -- A removal never lengthens a value, not even one that an operator made longer than a player may.
        IF home <> '' AND list IS NOT NULL
           AND pg_column_size(to_jsonb(array_to_string(entries, separator))) > largest_value() THEN
            UPDATE nodes SET value = to_jsonb(array_to_string(entries, separator)) WHERE path = node;
            RETURN NULL;
        END IF;
    END IF;
    RETURN set_node(home, node, to_jsonb(array_to_string(entries, separator)));
END $$;

-- Whether the text `wanted` stands at `node`, or nothing does where `wanted` is null.
CREATE OR REPLACE FUNCTION holds(node text, wanted jsonb) RETURNS boolean STABLE LANGUAGE plpgsql AS $$
BEGIN
    IF jsonb_typeof(wanted) = 'null' THEN
        RETURN NOT EXISTS (SELECT FROM nodes WHERE is_within(path, node));
    END IF;
    RETURN EXISTS (SELECT FROM nodes WHERE path = node AND text_of(value) = text_of(wanted));
END $$;
