#!/usr/bin/env bash
# install_packages against a stand-in package manager whose lock another install holds for a while, or for good.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Another install lets go of the lock after the number of tries in $work/held; until then apt-get says what apt says.
cat >"$work/bin/apt-get" <<'END'
#!/usr/bin/env bash
held=$(cat "$WORK/held")
if ((held > 0)); then
    echo $((held - 1)) >"$WORK/held"
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
    exit 100
fi
echo "$*" >>"$WORK/done"
END
printf '#!/usr/bin/env bash\necho "installed bash"\n' >"$work/bin/dpkg-query"
printf '#!/usr/bin/env bash\necho "$1" >>"$WORK/slept"\n' >"$work/bin/sleep"
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
printf 'bash\nzzz-wanted\n' >"$work/packages.txt"

# run HELD: installs, with the lock held for that many tries; gives what it said, and fails as it does.
run() {
    echo "$1" >"$work/held"
    rm -f "$work/done" "$work/slept"
    WORK=$work PATH="$work/bin:$PATH" root=$work bash -c "set -euo pipefail; source '$here/../../scripts/prepare.sh'; install_packages" 2>&1
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

said=$(run 3) || fail "gave up on a lock that was let go: $said"
grep -q "waiting for it, up to 5 minutes" <<<"$said" || fail "did not say that it waits: $said"
(($(grep -c . "$work/slept") == 3)) || fail "did not wait three times"
grep -q "install -y -qq --no-install-recommends zzz-wanted" "$work/done" || fail "did not install what is missing"

said=$(run 0) || fail "failed with nothing in the way: $said"
! grep -q "waiting" <<<"$said" || fail "said it waits with nothing in the way: $said"

if said=$(run 1000); then fail "went on without the lock"; fi
grep -q "still holds the package manager after 5 minutes" <<<"$said" || fail "did not say why it stopped: $said"
grep -q "Unable to acquire the dpkg frontend lock" <<<"$said" || fail "did not pass on what apt-get said: $said"
(($(grep -c . "$work/slept") == 60)) || fail "did not wait five minutes"
echo "passed"
