# shellcheck shell=bash
# Shared by start and stop.

say() { echo "emberwand: $*" >&2; }
fail() { say "$@"; exit 1; }

# PostgreSQL refuses to run as root, so root's server runs as the user postgres.
as_server() {
    if ((EUID == 0)); then
        (cd / && setpriv --reuid postgres --regid postgres --clear-groups "$@")
    else
        "$@"
    fi
}

# use_cluster FOLDER: sets $bin to PostgreSQL's programs and $cluster to the name by which they reach FOLDER.
use_cluster() {
    local version='*'
    [[ -f $1/PG_VERSION ]] && version=$(<"$1/PG_VERSION")
    bin=$(compgen -G "/usr/lib/postgresql/$version/bin/initdb" | sort -V | tail -n 1) ||
        bin=$(command -v initdb) || fail "PostgreSQL is missing: install the package postgresql"
    bin=$(dirname "$(readlink -f "$bin")")

    cluster=$1
    # A folder inside a private one, such as root's home, is handed over open.
    if ! as_server test -x "$1"; then
        exec 9<"$1"
        cluster=/proc/self/fd/9
    fi
}

is_running() { as_server "$bin/pg_ctl" status -D "$cluster" >/dev/null 2>&1; }

# socket_folder DIR: the folder of the world's sockets, private to the server's user. A socket's name is short, so
# the folder is a temporary one, named in DIR/sockets and made again when it is gone or no longer private.
socket_folder() {
    local folder owner
    folder=$(cat "$1/sockets" 2>/dev/null) || true
    owner=$( ((EUID == 0)) && echo postgres || id -un)
    if [[ -z $folder || -L $folder || ! -d $folder || $(stat -c %U:%a "$folder") != "$owner:700" ]]; then
        folder=$(mktemp -d "${TMPDIR:-/tmp}/emberwand.XXXXXXXX")
        ((EUID != 0)) || chown postgres: "$folder"
        echo "$folder" >"$1/sockets"
    fi
    echo "$folder"
}

pooler_pid() { cat "$sockets/pooler.pid" 2>/dev/null; }
is_pooling() { local pid; pid=$(pooler_pid) && kill -0 "$pid" 2>/dev/null; }

# start_pooler DIR: puts the pooler in front of the running server, on its port and loopback, unless it is there.
# A game's connection holds a server connection only for each of its transactions, so all players share the server's
# 270 and a second device always gets in. Each player holds at most four of them at once, two games' worth (a game's
# storage and its chat may each be in a transaction, and a player moving to another device runs two games for a
# while); a statement is dropped after 5 s, the game's own being given 4, and a transaction left idle after 2 s. No
# SET of a player's lifts either. A connection that has not signed in after 5 s, or has sent nothing for 30 s, is
# closed, and the game connects again when it next needs to. The operators' connections do not go through it, and one
# that does keeps its server connection whole.
start_pooler() {
    is_pooling && return
    local pooler
    pooler=$(command -v pgbouncer || echo /usr/sbin/pgbouncer)
    [[ -x $pooler ]] || fail "the pooler is missing: install the package pgbouncer"
    as_server tee "$sockets/pooler.ini" >/dev/null <<END
[databases]
emberwand = host=$sockets port=$port dbname=emberwand
; Any other database is the server's to refuse, so that a game is told that it was refused, not that its password is
; wrong.
* = host=$sockets port=$port

[pgbouncer]
listen_addr = 127.0.0.1
listen_port = $port
unix_socket_dir =
pidfile = $sockets/pooler.pid
auth_type = scram-sha-256
auth_file = $sockets/no-users
auth_user = postgres
pool_mode = transaction
max_client_conn = 2000
default_pool_size = 4
max_user_connections = 4
max_db_connections = 270
server_idle_timeout = 5
; A server that restarts after a crash is tried again each second, so that games are not turned away long after.
server_login_retry = 1
query_timeout = 5
query_wait_timeout = 10
idle_transaction_timeout = 2
client_login_timeout = 5
client_idle_timeout = 30
ignore_startup_parameters = options
tcp_keepalive = 1
tcp_keepidle = 60
tcp_keepintvl = 10
tcp_keepcnt = 3
log_connections = 0
log_disconnections = 0

[users]
emberwand_operator = pool_mode=session
END
    as_server touch "$sockets/no-users"
    ulimit -Sn "$(ulimit -Hn)"
    (as_server setsid "$pooler" "$sockets/pooler.ini" </dev/null >>"$1/pooler.log" 2>&1 &)
    for _ in {1..100}; do
        is_pooling && (: </dev/tcp/127.0.0.1/"$port") 2>/dev/null && return
        sleep 0.05
    done
    fail "the pooler did not start on port $port: $(tail -n 1 "$1/pooler.log")"
}

# start_watch DIR: ends, each second, every player's transaction that has lasted longer than 6 s. The pooler only
# drops its own side of a statement that runs too long, and a player can lift the server's limits. Its psql ends with
# its connection, as when the server restarts after a crash, and another takes over a second later; server/stop ends it.
start_watch() {
    local pid
    pid=$(cat "$sockets/watch.pid" 2>/dev/null) && kill -0 "$pid" 2>/dev/null && return
    # shellcheck disable=SC2016
    (as_server setsid bash -c 'echo $$ >"$1/watch.pid"
        while true; do
            while sleep 1; do echo "SELECT emberwand.end_overlong_transactions();"; done |
                "$2/psql" --no-psqlrc --quiet --output /dev/null --host "$1" --port "$3" \
                    --username emberwand_operator --dbname emberwand
            sleep 1
        done' - "$sockets" "$bin" "$port" </dev/null >>"$1/pooler.log" 2>&1 &)
}

# Ends the pooler and the watch, by the process ids that they left.
stop_pooler() {
    local pid
    if pid=$(cat "$sockets/watch.pid" 2>/dev/null); then
        kill -- "-$pid" 2>/dev/null || true
    fi
    pid=$(pooler_pid) || return 0
    kill "$pid" 2>/dev/null || return 0
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}
