-- Brings a world made by an older release, from schema 2 on, to this one in place, keeping every row. Run it as the
-- operator who owns the world; server/start does so by itself. A world of this release is left as it is.
--
-- Each step changes the tables from one version to the next. Then every function is created or replaced from the
-- same files as a new world's, also in a world of this schema made by an earlier release, so that every world runs
-- exactly what a new one does.

SET client_encoding = 'UTF8';
SET client_min_messages = warning;

DO $$
BEGIN
    IF (SELECT schema_version FROM emberwand.sign_in()) NOT BETWEEN 2 AND 4 THEN
        RAISE 'the world has schema %, and this release knows schema 2 to 4',
              (SELECT schema_version FROM emberwand.sign_in());
    END IF;
END $$;

SELECT schema_version AS made, schema_version < 4 AS behind FROM emberwand.sign_in() \gset
BEGIN;
SET LOCAL search_path = emberwand;
\if :behind
\echo upgrading the world from schema :made to 4

DO $$
DECLARE
    made int := (SELECT schema_version FROM emberwand.sign_in());
    player text;
BEGIN

    IF made < 3 THEN
        -- A player's line grows by the rank that the server writes into it.
        ALTER TABLE messages DROP CONSTRAINT messages_text_check,
                             ADD CONSTRAINT messages_text_check CHECK (octet_length(text) <= 1040);
        -- The operator may end the sessions of each player, as add_player now arranges.
        FOR player IN SELECT pg_get_userbyid(member) FROM pg_auth_members
                      WHERE roleid = 'emberwand_player'::regrole LOOP
            EXECUTE format('GRANT %I TO %I', player, current_user);
        END LOOP;
        ALTER TABLE runs ADD COLUMN unmet bigint[] NOT NULL DEFAULT '{}';
    END IF;

    IF made < 4 THEN
        -- The expects that each run had refused become its answers.
        CREATE TABLE answers (
            player name,
            run bigint,
            first bigint,
            last bigint NOT NULL,
            refusal text NOT NULL,
            PRIMARY KEY (player, run, first),
            FOREIGN KEY (player, run) REFERENCES runs ON DELETE CASCADE
        );
        INSERT INTO answers SELECT runs.player, runs.run, refused, refused, 'unmet' FROM runs, unnest(unmet) refused
        ON CONFLICT DO NOTHING;
        ALTER TABLE runs DROP COLUMN unmet;
        -- The claims of nicknames, which an operator takes from the player who holds one.
        INSERT INTO turns SELECT '#nickname/' || slot FROM generate_series(0, 4095) slot ON CONFLICT DO NOTHING;
        -- Players may hold two games' connections, as add_player now gives them.
        FOR player IN SELECT pg_get_userbyid(member) FROM pg_auth_members
                      WHERE roleid = 'emberwand_player'::regrole LOOP
            EXECUTE format('ALTER ROLE %I CONNECTION LIMIT 4', player);
        END LOOP;
        -- Replaced by the taking of turns and claims.
        DROP FUNCTION IF EXISTS cut_off(text[], timestamptz);
    END IF;
END $$;
\endif

\ir paths.sql
\ir rights.sql
\ir commit.sql
\ir calls.sql
\ir grants.sql

COMMIT;
