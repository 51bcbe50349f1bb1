-- What players may not use of the server's own functions in the world's database, and what their sessions leave in
-- the server's log. Run it as the server's superuser in the world's database, after schema.sql or upgrade.sql;
-- server/start does so at each start. It changes no row of the world, and may be run again.
--
-- A player's statement may cost what its own time allows, since the server's limits end it. What would outlive it is
-- taken away: large objects, which persist and can be shared, session locks, which fill the server's lock table,
-- messages written to the write-ahead log, transaction ids taken on their own, and blocks of code, which can write to
-- the server's log. None of the game's calls needs any of them.

SET client_min_messages = warning;

DO $$
DECLARE
    owner text := (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database());
    builtin regprocedure;
BEGIN
    FOR builtin IN
        SELECT oid::regprocedure FROM pg_proc
        WHERE pronamespace = 'pg_catalog'::regnamespace
          AND (proname ~ '^lo_' OR proname IN ('loread', 'lowrite') OR proname ~ 'advisory'
               OR proname IN ('pg_logical_emit_message', 'txid_current', 'pg_current_xact_id'))
    LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', builtin);
    END LOOP;
    -- The world keeps no large object; any that a player made before this release goes.
    PERFORM lo_unlink(oid) FROM pg_largeobject_metadata;

    -- A DO block runs in plpgsql. The operator, who owns the world, writes its functions.
    REVOKE USAGE ON LANGUAGE plpgsql, sql FROM PUBLIC;
    EXECUTE format('GRANT USAGE ON LANGUAGE plpgsql, sql TO %I', owner);

    -- The text of a player's failed statement would reach the log whole, however long it is. A player cannot change
    -- these settings; the operator's sessions log as the server does.
    EXECUTE format('ALTER DATABASE %I SET log_min_messages = panic', current_database());
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET log_min_messages = warning', owner, current_database());
    -- Only the operator's reads of the whole world need room on disk beyond a session's memory.
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET temp_file_limit = -1', owner, current_database());
END $$;
