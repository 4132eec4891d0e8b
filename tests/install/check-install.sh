#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a
# user, then checks: the files where GNUInstallDirs puts them, the desktop
# entry and AppStream metainfo accepted by their validators, and the installed
# program's files working both for a user who cannot write its folder (they
# move to ~/.local/share/farrowdale) and where the folder is writable (they
# stay beside the program, as a built program keeps them).
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
prefix=$scratch/prefix
id=org.farrowdale.farrowdale

fail() {
    echo "FAIL: $*"
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/farrowdale bin/farrowdale-isql share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/farrowdale" ] || fail "bin/farrowdale is not executable"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "metainfo"

# Runs a command as a user who cannot write the program's folder: nobody when
# this runs as root (who can write anywhere), else the user with the folder
# made read-only.
home=$scratch/home
mkdir -p "$home/tmp"
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
else
    chmod a-w "$prefix/bin"
    as_user=()
fi
user_env=(env -i PATH=/usr/bin:/bin HOME="$home" TEMP="$home/tmp" QT_QPA_PLATFORM=offscreen)

# Waits up to 30 seconds for a file to appear.
await_file() {
    for _ in $(seq 300); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 30 seconds for a process to end.
await_end() {
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill "$1" 2>/dev/null
    return 1
}

# The window, connected to a simulated server from a folder nobody may write:
# the server list and the exit marker live in the user's data directory.
data=$home/.local/share/farrowdale
(cd / && exec "${as_user[@]}" "${user_env[@]}" "$prefix/bin/farrowdale" --server sim:installed \
    --connect >"$scratch/window.log" 2>&1) &
window=$!
await_file "$data/ServerList.ini" || fail "no server list in $data: $(cat "$scratch/window.log")"
grep -q '^sim:installed' "$data/ServerList.ini" || fail "server list: $(cat "$data/ServerList.ini")"
"${as_user[@]}" touch "$data/farrowdale.out"
await_end $window || fail "the exit marker in $data did not end the installed program"
[ ! -e "$prefix/bin/farrowdale.out" ] || fail "a marker beside the installed program"

# The collector of the installed program, as that user.
printf 'select TableName from master..monTables where TableName like "monSys%%"\r\n' \
    >"$home/q.sql"
chown --reference="$home" "$home/q.sql"
rm "$data/farrowdale.out"
"${as_user[@]}" "${user_env[@]}" "$prefix/bin/farrowdale" --collect "$home/q.sql" \
    --server sim:installed --count 1 --out "$home/out.txt" 2>"$scratch/collect.log" ||
    fail "collector: $(cat "$scratch/collect.log")"
head -1 "$home/out.txt" | grep -q '^TableName' || fail "collector output: $(cat "$home/out.txt")"

# The installed program's template and fixed SQL file, for the same user: the
# window's own test of them, pointed at the installed program file.
cp "$build/tests/compose/compose_tests" "$scratch/compose_tests"
chmod 755 "$scratch/compose_tests"
"${as_user[@]}" "${user_env[@]}" TMPDIR="$home/tmp" FARROWDALE_INSTALLED_PROGRAM="$prefix/bin/farrowdale" \
    "$scratch/compose_tests" --gtest_brief=1 \
    --gtest_filter='SqlFilesWindowTest.AProgramInAFolderItsUserCannotWrite*' \
    >"$scratch/files.log" 2>&1 || fail "template and SQL files: $(cat "$scratch/files.log")"
grep -q 'PASSED.*1 test' "$scratch/files.log" || fail "the files test did not run: $(cat "$scratch/files.log")"

# Where the folder is writable the files stay beside the program and in the
# current directory, as before.
[ "$(id -u)" -eq 0 ] || chmod u+w "$prefix/bin"
work=$scratch/work
mkdir -p "$work"
(cd "$work" && exec "${user_env[@]}" TEMP="$work" "$prefix/bin/farrowdale" --server sim:beside \
    --connect >"$scratch/beside.log" 2>&1) &
window=$!
await_file "$work/ServerList.ini" || fail "no server list in $work: $(cat "$scratch/beside.log")"
touch "$prefix/bin/farrowdale.out"
await_end $window || fail "the exit marker beside the program did not end it"
echo "installed, validated, and the installed program's files work where it can and cannot write"
