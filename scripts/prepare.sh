# Shared by ./run and ./check, which set $root to the project's folder. Progress goes to standard error.

say() { echo "emberwand: $*" >&2; }

# install_packages [check]: installs what packages.txt lists and this machine lacks.
install_packages() {
    local wanted installed missing as_root=()
    wanted=$(awk -v extra="${1:-}" '!/^#/ && NF && ($2 == "" || $2 == extra) { print $1 }' "$root/packages.txt" | sort)
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort -u)
    mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
    ((${#missing[@]})) || return 0
    say "installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET FOLDER TARGET...: configures FOLDER with PRESET the first time, and builds.
build() {
    local preset=$1 folder=$root/$2
    shift 2
    say "building ($preset)"
    [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$preset" --log-level=WARNING >&2
    cmake --build "$folder" --target "$@" >&2
}
