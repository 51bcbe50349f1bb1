-- Emberwand's hosted world, for PostgreSQL 15 or later.
-- Load it into an empty UTF-8 database as that database's owner, who needs CREATEROLE and becomes the operator.
--
-- Players have no right on any table. They call the functions that grants.sql names, which run with the operator's
-- rights and decide by session_user, the role that signed in. A world made by an older release takes upgrade.sql.
--
-- Here a path has a slash before each key, as in '/UserData/ann/coins', and the root is ''.

-- The file holds Korean texts, whatever the client's locale.
SET client_encoding = 'UTF8';
BEGIN;
CREATE SCHEMA emberwand;
SET LOCAL search_path = emberwand;

\ir paths.sql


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
-- The claims of nicknames (see claim_of) stand from the start: one that a player's transaction were making could not
-- tell who holds it.
INSERT INTO turns SELECT '#nickname/' || slot FROM generate_series(0, 4095) slot;

-- The last write applied for each recent run of the game. A commit whose answer was lost is sent again.
CREATE TABLE runs (
    player name,
    run bigint,
    serial bigint NOT NULL DEFAULT 0,
    began timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (player, run)
) WITH (fillfactor = 50);

-- The refusals of each run's latest commit, in spans of serials that got the same one. A commit sent again leads with
-- the writes of the one before, and each must then get the answer of its first application, not a new test of what its
-- own writes, or anyone's since, have made of the node.
CREATE TABLE answers (
    player name,
    run bigint,
    first bigint,
    last bigint NOT NULL,
    refusal text NOT NULL,
    PRIMARY KEY (player, run, first),
    FOREIGN KEY (player, run) REFERENCES runs ON DELETE CASCADE
);

CREATE TABLE channels (name text PRIMARY KEY CHECK (octet_length(name) <= 64), newest bigint NOT NULL);

CREATE TABLE messages (
    channel text,
    number bigint,
    sender name NOT NULL,
    -- A player's line may grow by its rank, which the server writes.
    text text NOT NULL CHECK (octet_length(text) <= 1040),
    PRIMARY KEY (channel, number)
);


\ir rights.sql
\ir commit.sql
\ir calls.sql
\ir grants.sql

COMMIT;
