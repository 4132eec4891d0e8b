#!/usr/bin/env bash
# Runs FreeTDS's own ODBC unit tests (src/odbc/unittests of a FreeTDS source
# tree) against the simulated server's TDS listener, through the installed
# unixODBC driver manager and FreeTDS driver, and prints PASS or FAIL per test.
#
# usage: scripts/run-freetds-odbc-tests.sh FREETDS_SOURCE_TREE [TEST...]
#
# Environment:
#   FARROWDALE_SIMSERVER  the farrowdale-simserver program (default: build/app/farrowdale-simserver)
#   FREETDS_TEST_WORK     where to build and run (default: a new directory under /tmp)
#   FREETDS_TEST_TIMEOUT  seconds each test may run (default 120)
#   FREETDS_DRIVER        the installed driver (default: Debian's libtdsodbc.so)
#
# A git checkout of FreeTDS lacks files its release archives generate with
# gperf; only the test helpers are built here (the common test code, the
# replacement functions and the utilities), which need none of them. The tests
# are linked against libodbc, not against the tree's own driver, and reach the
# installed driver through a data source of a private odbc.ini. The tree is not
# written to. Each test's output is kept in the work directory's logs/.
set -uo pipefail

if [[ $# -lt 1 || ! -f "$1/src/odbc/unittests/common.c" ]]; then
    echo "usage: $0 FREETDS_SOURCE_TREE [TEST...]" >&2
    exit 2
fi
source_tree=$(cd "$1" && pwd)
shift
top=$(cd "$(dirname "$0")/.." && pwd)
simserver=${FARROWDALE_SIMSERVER:-$top/build/app/farrowdale-simserver}
driver=${FREETDS_DRIVER:-/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so}
timeout_seconds=${FREETDS_TEST_TIMEOUT:-120}
work=${FREETDS_TEST_WORK:-$(mktemp -d /tmp/freetds-odbc-tests.XXXXXX)}
mkdir -p "$work/build" "$work/bin" "$work/logs" "$work/run"

[[ -x "$simserver" ]] || { echo "no farrowdale-simserver at $simserver" >&2; exit 2; }
[[ -f "$driver" ]] || { echo "no FreeTDS driver at $driver" >&2; exit 2; }

# The helpers' build: configure only generates config.h and the helpers need no gperf.
if ! cmake -S "$source_tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DGPERF=/bin/false \
        >"$work/logs/configure.log" 2>&1 ||
    ! cmake --build "$work/build" --target o_common replacements tdsutils -j2 \
        >"$work/logs/helpers.log" 2>&1; then
    echo "cannot build the test helpers; see $work/logs" >&2
    exit 1
fi

unittests=$source_tree/src/odbc/unittests
if [[ $# -gt 0 ]]; then
    tests=("$@")
else
    # The list the tree's CMakeLists.txt builds, less the tests that link the
    # driver's internals statically instead of going through a driver manager.
    mapfile -t tests < <(sed -n '/^set(tests/,/^)/p' "$unittests/CMakeLists.txt" |
        sed '1d;$d' | tr -s ' \t' '\n\n' | grep -v -x -e '' -e all_types -e utf8_4 \
            -e connection_string_parse -e tokens)
fi

# The listener, over a state file of its own.
"$simserver" --listen 127.0.0.1:0 --state "$work/run/freetds-tests.asesim" \
    >"$work/logs/simserver.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null' EXIT
port=
for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/logs/simserver.log")
    [[ -n "$port" ]] && break
    sleep 0.1
done
[[ -n "$port" ]] || { echo "the listener did not start; see $work/logs/simserver.log" >&2; exit 1; }

# The tests read the server, login and database from their PWD file, and
# connect to the data source of that name.
cat >"$work/run/freetds.conf" <<EOF
[farrowdale_sim]
	host = 127.0.0.1
	port = $port
	tds version = 5.0
	client charset = UTF-8
EOF
cat >"$work/run/odbcinst.ini" <<EOF
[FreeTDS]
Driver = $driver
EOF
cat >"$work/run/odbc.ini" <<EOF
[farrowdale_sim]
Driver = FreeTDS
Servername = farrowdale_sim
Database = tempdb
EOF
cat >"$work/run/PWD" <<EOF
SRV=farrowdale_sim
UID=sa
PWD=
DB=tempdb
EOF
export FREETDSCONF=$work/run/freetds.conf ODBCSYSINI=$work/run ODBCINI=$work/run/odbc.ini
export TDSPWDFILE=$work/run/PWD

helpers=("$work/build/src/odbc/unittests/libo_common.a"
    "$work/build/src/replacements/libreplacements.a" "$work/build/src/utils/libtdsutils.a")
passed=0
failed=0
skipped=0
unbuilt=0
for test in "${tests[@]}"; do
    if ! cc -O1 -D_REENTRANT -D_THREAD_SAFE -I "$work/build/include" -I "$source_tree/include" \
            -I "$source_tree/src/odbc" -I "$unittests" "$unittests/$test.c" \
            -o "$work/bin/$test" "${helpers[@]}" -lodbc -lodbcinst -lpthread \
            >"$work/logs/$test.build.log" 2>&1; then
        echo "NOT BUILT $test"
        unbuilt=$((unbuilt + 1))
        continue
    fi
    # Some tests read their data files (*.in) from the current directory.
    (cd "$work/run" && cp -f "$unittests"/*.in . 2>/dev/null
     timeout "$timeout_seconds" "$work/bin/$test") >"$work/logs/$test.log" 2>&1
    status=$?
    if [[ $status -eq 0 ]]; then
        echo "PASS $test"
        passed=$((passed + 1))
    elif [[ $status -eq 77 ]]; then
        # The test found the server lacks what it needs (a cursor type, MARS...).
        echo "SKIP $test"
        skipped=$((skipped + 1))
    else
        echo "FAIL $test (exit $status)"
        failed=$((failed + 1))
    fi
done
echo "passed $passed, failed $failed, skipped $skipped, not built $unbuilt; logs in $work/logs"
