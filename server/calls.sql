-- Applied by schema.sql to a new world and by upgrade.sql to an older one, in one transaction with the search path
-- set to the schema emberwand. Each function is created or replaced, so that an upgraded world runs the same ones.

-- What a player may call ----------------------------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION sign_in(OUT player text, OUT schema_version int) STABLE LANGUAGE sql
AS $$ SELECT session_user::text, 4 $$;

-- The leaves at and below a node, without those that the caller may not see.
CREATE OR REPLACE FUNCTION read(node text) RETURNS TABLE (path text, value jsonb)
STABLE SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
DECLARE
    home text := home();
BEGIN
    RETURN QUERY SELECT n.path, n.value FROM nodes n
    WHERE is_within(n.path, node) AND may_read(home, n.path) AND is_shown(home, n.path, n.value);
END $$;

CREATE OR REPLACE FUNCTION find_child(parent text, key text, wanted text) RETURNS SETOF text
STABLE SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY SELECT split_part(child, '/', -1) FROM children_with(home(), parent, key, wanted) child LIMIT 1;
END $$;
-- The letters that the game's chat field takes. A longer line wraps in the panel into rows that read as other lines.
CREATE OR REPLACE FUNCTION most_chat_letters() RETURNS int IMMUTABLE RETURN 80;

-- A player's chat line as the game writes it, "¶[12위]Mage: hello¶ann", with the rank, the nickname and the id that
-- are stored for the player; null for any other line. The rank that the game knew may be older, and is replaced. The
-- text holds nothing that would break the line's fields or make it an announcement, and no more than the field takes.
CREATE OR REPLACE FUNCTION own_line(player text, line text) RETURNS text STABLE LANGUAGE plpgsql AS $$
DECLARE
    nickname text := (SELECT text_of(value) FROM nodes WHERE path = '/UserData/' || player || '/usernickname');
    rank text := (SELECT text_of(value) FROM nodes WHERE path = '/UserData/' || player || '/_Season2RealNowRanking');
    head text;
    tail text := '¶' || player;
    said text;
BEGIN
    head := substring(line FROM '^¶\[[^]¶]*\]');
    IF head IS NULL OR nickname IS NULL OR NOT starts_with(substr(line, length(head) + 1), nickname || ': ')
       OR right(line, length(tail)) <> tail OR length(line) < length(head || nickname || ': ' || tail) THEN
        RETURN NULL;
    END IF;
    said := substr(line, length(head || nickname || ': ') + 1);
    said := left(said, length(said) - length(tail));
    IF said ~ '[¶\r\n]' OR strpos(said, '[earn]') > 0 OR length(said) > most_chat_letters() THEN
        RETURN NULL;
    END IF;
    RETURN format('¶[%s]%s: %s%s', CASE WHEN rank ~ '^[1-9][0-9]{0,9}$' THEN rank || '위' ELSE '순위권 밖' END,
                  nickname, said, tail);
END $$;

-- False for a banned player, and for a player's line that is not the player's own. Only an operator sends other
-- lines, such as announcements. The notification carries nothing, because any player can send one.
CREATE OR REPLACE FUNCTION publish(to_channel text, line text) RETURNS boolean
SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
DECLARE
    bans text := '/UserData/' || session_user || '/ban/';
    new_number bigint;
BEGIN
    IF octet_length(line) > 1024 THEN
        RAISE 'a chat line holds at most 1024 bytes';
    END IF;
    IF home() <> '' THEN
        IF EXISTS (SELECT FROM nodes WHERE path IN (bans || 'chatban', bans || 'userban') AND text_of(value) = '1') THEN
            RETURN false;
        END IF;
        line := own_line(session_user, line);
        IF line IS NULL THEN
            RETURN false;
        END IF;
        -- A channel keeps its last 200 lines, so a player may open a new one only while the world has few: the chat
        -- then takes a bounded room on the disk, whatever names a player sends.
        IF NOT EXISTS (SELECT FROM channels WHERE name = to_channel) AND (SELECT count(*) FROM channels) >= 16 THEN
            RETURN false;
        END IF;
    END IF;
    -- The channel's row stays locked until the commit, so messages become visible in the order of their numbers.
    INSERT INTO channels VALUES (to_channel, 1) ON CONFLICT (name) DO UPDATE SET newest = channels.newest + 1
    RETURNING newest INTO new_number;
    INSERT INTO messages VALUES (to_channel, new_number, session_user, line);
    DELETE FROM messages WHERE channel = to_channel AND number <= new_number - 200;
    RETURN true;
END $$;

CREATE OR REPLACE FUNCTION history(of_channel text, after bigint, most int) RETURNS SETOF messages
STABLE SECURITY DEFINER SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
BEGIN
    RETURN QUERY SELECT * FROM messages WHERE channel = of_channel AND number > after ORDER BY number DESC LIMIT most;
END $$;


-- What only an operator may call --------------------------------------------------------------------------------------

-- `secret` is a SCRAM verifier, made by the client so that the password itself never reaches the server. The operator
-- becomes a member of the player's role, and so may end the player's sessions. A game's storage and its chat may each
-- be in a transaction at once, and a player who moves to another device runs two games for a while.
CREATE OR REPLACE FUNCTION add_player(id text, secret text) RETURNS void SET search_path = emberwand, pg_temp
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT is_legal('/' || id) OR id LIKE '%/%' OR octet_length(id) > 63 THEN
        RAISE 'a player''s id is one legal key of at most 63 bytes';
    END IF;
    EXECUTE format('CREATE ROLE %I LOGIN CONNECTION LIMIT 4 PASSWORD %L IN ROLE emberwand_player ROLE %I', id, secret,
                   current_user);
END $$;

-- Ends every player's transaction that has lasted longer than the game's ever do, since a player can lift the
-- server's own time limits. server/start calls it each second.
CREATE OR REPLACE FUNCTION end_overlong_transactions() RETURNS void SET search_path = emberwand, pg_temp LANGUAGE sql AS $$
    SELECT pg_terminate_backend(pid) FROM pg_stat_activity
    WHERE datname = current_database() AND backend_type = 'client backend' AND xact_start < now() - interval '6 s'
      AND NOT pg_has_role(usesysid, current_user, 'MEMBER')
$$;

-- These keys of every player who has a nickname.
CREATE OR REPLACE FUNCTION standings(keys text[]) RETURNS TABLE (player text, path text, value jsonb)
STABLE SET search_path = emberwand, pg_temp SET jit = off LANGUAGE sql AS $$
    SELECT split_part(named.path, '/', 3), leaf.path, leaf.value
    FROM nodes named, unnest(keys) key,
         LATERAL (SELECT * FROM nodes WHERE path = '/UserData/' || split_part(named.path, '/', 3) || '/' || key
                  LIMIT 1) leaf
    WHERE named.nickname IS NOT NULL
$$;

-- Replaces each top-level node that `world` names, and leaves the others.
CREATE OR REPLACE FUNCTION import(world jsonb) RETURNS void SET search_path = emberwand, pg_temp LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT FROM jsonb_each(world) WHERE set_node('', '/' || key, value) IS NOT NULL) THEN
        RAISE 'the world holds an illegal key, or one nickname twice';
    END IF;
END $$;

