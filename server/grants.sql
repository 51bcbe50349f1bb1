-- Applied by schema.sql and upgrade.sql. Players may call these functions, and nothing else.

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

