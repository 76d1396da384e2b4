#!/bin/sh
# Instructions per simulator move on the bench boards (5x5, 7x7, 9x9), from
# valgrind's callgrind: the count for N hinted moves minus the count for
# none, over N. Instruction counts do not depend on the machine's load.
#
#   bench/sim_instructions.sh SIM [N]
set -eu
sim=$1
n=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
count() {  # level, moves
    moves=""
    i=0
    while [ "$i" -lt "$2" ]; do moves="$moves hint"; i=$((i + 1)); done
    # shellcheck disable=SC2086
    valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$sim" play --levels "$here/levels" --no-tutorials \
        --level "$1" --seed 1 $moves >/dev/null 2>&1
    sed -n 's/^totals: //p' "$tmp/cg"
}
for b in 5 7 9; do
    base=$(count "$b" 0)
    full=$(count "$b" "$n")
    echo "board ${b}x${b} moves $n instructions_per_move $(((full - base) / n))"
done
