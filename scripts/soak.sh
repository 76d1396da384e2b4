#!/usr/bin/env bash
# The long forms of the kill test and the session soak, on demand: the test
# command runs a short form of each. Both use the Debug build with the
# sanitizers (build/debug, as scripts/test.sh builds it).
#   scripts/soak.sh kill [ROUNDS] [COPIES]   the desktop game killed while it plays, buys and saves:
#                                            COPIES test processes (default 4) of ROUNDS rounds of each kind
#                                            (default 45: about 540 kills)
#   scripts/soak.sh moves [MOVES]            the bot's session over every shipped level (default 5000 moves)
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-}
build=build/debug
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPT_SANITIZE=ON >/dev/null
# The sanitizer options ctest would set (tests/CMakeLists.txt).
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
case $what in
  kill)
    rounds=${2:-45}
    copies=${3:-4}
    cmake --build "$build" --target test_app plumtwist -j"${JOBS:-4}" >/dev/null
    logs=$(mktemp -d)
    pids=()
    # Each copy has its own folder (named by its process id) and its own moments.
    for c in $(seq 1 "$copies"); do
      PT_KILL_ROUNDS=$rounds PT_KILL_SEED=$((20261230 + 7919 * c)) \
        "$build/tests/test_app" --gtest_filter='KillTest.*' >"$logs/$c.log" 2>&1 &
      pids+=($!)
    done
    status=0
    for i in "${!pids[@]}"; do
      wait "${pids[$i]}" || { status=1; echo "soak: kill copy $((i + 1)) failed:"; cat "$logs/$((i + 1)).log"; }
    done
    grep -h '^kill test:' "$logs"/*.log
    awk '/^kill test:/ {k += $3; r += $6} END {print "soak: " k " kills in " r " rounds"}' "$logs"/*.log
    rm -rf "$logs"
    exit $status
    ;;
  moves)
    cmake --build "$build" --target test_rules -j"${JOBS:-4}" >/dev/null
    PT_SOAK_MOVES=${2:-5000} "$build/tests/test_rules" --gtest_filter='SessionSoak.*'
    ;;
  *)
    echo "usage: scripts/soak.sh kill [ROUNDS] [COPIES] | moves [MOVES]" >&2
    exit 2
    ;;
esac
