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
