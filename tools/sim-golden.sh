#!/usr/bin/env bash
# Records the simulator's output over every shipped level and the simulator
# fixture levels, for several seeds, both profiles and a few hundred moves,
# so that a change meant to keep behaviour can be checked byte for byte.
#
#   tools/sim-golden.sh record SIM OUT_DIR    # one file per run into OUT_DIR
#   tools/sim-golden.sh compare SIM GOLD_DIR  # records into a temporary folder, diffs
#
# Moves come from a fixed pseudo-random list per run (drags onto neighbours,
# taps, props), so the same SIM binary always writes the same files. Runs with
# PT_GOLDEN_JOBS (default 4) processes at a time. Exit status: 0 identical,
# 1 outputs differ, 2 usage.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-}"
sim="${2:-}"
dir="${3:-}"
if [[ -z "$mode" || -z "$sim" || -z "$dir" || ! -x "$sim" ]]; then
    echo "usage: tools/sim-golden.sh record|compare SIM DIR" >&2
    exit 2
fi
jobs="${PT_GOLDEN_JOBS:-4}"
seeds=(1 7 42 1234)
moves_per_run=300

# One line per run: name, levels folder, level, seed, extra options.
runs() {
    local lv seed
    for lv in 1 2 3 4 5 6 7 8 9 10; do
        for seed in "${seeds[@]}"; do
            echo "L${lv}_s${seed}_default $here/assets/xml $lv $seed"
            echo "L${lv}_s${seed}_installed $here/assets/xml $lv $seed --profile $here/assets/PermanentData.xml"
        done
        echo "L${lv}_s3_props $here/assets/xml $lv 3 --props 1,1,1"
    done
    for lv in 11 12 13 14 15; do
        for seed in "${seeds[@]}"; do
            echo "F${lv}_s${seed}_default $here/tests/fixtures/levels/sim $lv $seed"
            echo "F${lv}_s${seed}_installed $here/tests/fixtures/levels/sim $lv $seed --profile $here/assets/PermanentData.xml"
        done
    done
}

# The move list of a run: an LCG seeded from the run's name, cells inside the
# board the start line reports.
move_list() {
    python3 - "$1" "$2" "$3" "$moves_per_run" <<'EOF'
import sys, zlib
name, rows, cols, n = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
x = zlib.crc32(name.encode()) or 1
def rnd(m):
    global x
    x = (x * 1103515245 + 12345) & 0x7fffffff
    return (x >> 8) % m
out = []
while len(out) < n:
    k = rnd(100)
    r, c = rnd(rows), rnd(cols)
    if k < 84:
        d = rnd(4)
        r2, c2 = r + (d == 0) - (d == 1), c + (d == 2) - (d == 3)
        if 0 <= r2 < rows and 0 <= c2 < cols:
            out.append(f"{r},{c}>{r2},{c2}")
    elif k < 95:
        out.append(f"tap:{r},{c}")
    elif k < 99:
        out.append(f"prop:{1 + rnd(4)}:{r},{c}")
    else:
        out.append("prop:5")
print("\n".join(out))
EOF
}

one_run() {
    local out="$1" name="$2" levels="$3" level="$4" seed="$5"
    shift 5
    local start rows cols
    start="$("$sim" play --levels "$levels" --level "$level" --seed "$seed" "$@" 2>&1 | head -n1)"
    rows="$(sed -n 's/.*"rows":\([0-9]*\).*/\1/p' <<<"$start")"
    cols="$(sed -n 's/.*"cols":\([0-9]*\).*/\1/p' <<<"$start")"
    if [[ -z "$rows" || -z "$cols" ]]; then
        echo "$start" >"$out/$name.txt"
        return
    fi
    mapfile -t mv < <(move_list "$name" "$rows" "$cols")
    "$sim" play --levels "$levels" --level "$level" --seed "$seed" "$@" "${mv[@]}" >"$out/$name.txt" 2>&1 ||
        echo "exit $?" >>"$out/$name.txt"
}
export -f one_run move_list
export sim moves_per_run

record() {
    local out="$1"
    mkdir -p "$out"
    rm -f "$out"/*.txt
    runs | xargs -P "$jobs" -L 1 bash -c 'one_run "$0" "$@"' "$out"
}

case "$mode" in
    record)
        record "$dir"
        echo "recorded $(ls "$dir" | wc -l) runs into $dir"
        ;;
    compare)
        tmp="$(mktemp -d)"
        record "$tmp"
        if diff -r -q "$dir" "$tmp" >/dev/null; then
            echo "identical: $(ls "$tmp" | wc -l) runs"
            rm -rf "$tmp"
        else
            diff -r -q "$dir" "$tmp" || true
            echo "outputs differ (new outputs kept in $tmp)"
            exit 1
        fi
        ;;
    *)
        echo "usage: tools/sim-golden.sh record|compare SIM DIR" >&2
        exit 2
        ;;
esac
