# Shared by ./run and ./check, which set $root to the project's folder. Progress goes to standard error.

say() { echo "emberwand: $*" >&2; }

# How long to wait for another install (such as a freshly booted machine's own) to let go of the package manager.
lock_seconds=300

# apt_get ARGUMENT...: runs apt-get as root, and while another install holds its lock, tries again every few seconds.
apt_get() {
    local as_root=() output status waited=0
    ((EUID == 0)) || as_root=(sudo)
    while true; do
        status=0
        output=$("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1) || status=$?
        if ((status == 0)) || ! grep -qE 'Could not get lock|Unable to (acquire|lock)' <<<"$output"; then
            [[ -z $output ]] || echo "$output" >&2
            return $status
        fi
        if ((waited >= lock_seconds)); then
            echo "$output" >&2
            say "another install still holds the package manager after $((lock_seconds / 60)) minutes: try again when it is done"
            return $status
        fi
        ((waited)) || say "another install holds the package manager: waiting for it, up to $((lock_seconds / 60)) minutes"
        sleep 5
        waited=$((waited + 5))
    done
}

# install_packages [check]: installs what packages.txt lists and this machine lacks.
install_packages() {
    local wanted installed missing
    wanted=$(awk -v extra="${1:-}" '!/^#/ && NF && ($2 == "" || $2 == extra) { print $1 }' "$root/packages.txt" | sort)
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort -u)
    mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
    ((${#missing[@]})) || return 0
    say "installing ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER TARGET...: configures FOLDER with PRESET the first time, and builds.
build() {
    local preset=$1 folder=$root/$2
    shift 2
    say "building ($preset)"
    [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$preset" --log-level=WARNING >&2
    cmake --build "$folder" --target "$@" >&2
}
