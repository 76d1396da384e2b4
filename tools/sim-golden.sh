#!/usr/bin/env bash
# Records the simulator's output over a fixed set of games, so that a change
# meant to keep behaviour can be checked byte for byte.
#
#   tools/sim-golden.sh record SIM OUT_DIR    # one file per run into OUT_DIR
#   tools/sim-golden.sh compare SIM GOLD_DIR  # records into a temporary folder, diffs
#
# Two families of runs, 1,075 in all. L*/F*: levels 1-10 and the simulator
# fixture levels, several seeds, both profiles and pre-level props, 300 moves
# from a fixed pseudo-random list per run (drags onto neighbours, taps,
# props). shipped*/fixture*/bench*: every shipped level, the fixtures and the
# bench boards, five seeds, moves mostly "hint" (the swap the game itself
# hints at, so play goes deep into cascades and specials) mixed with drags and
# taps, and each level once more with its move limit raised so that play goes
# on past the usual end. The same SIM binary always writes the same files.
# Runs PT_GOLDEN_JOBS (default 4) processes at a time.
#
# compare fails on any run that differs, or that GOLD_DIR has and the new
# recording lacks; runs that GOLD_DIR has no file for (it was recorded by an
# older copy of this script) are counted in a line of their own. Exit status:
# 0 identical, 1 outputs differ, 2 usage.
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

# The hinted games: one file per game, "exit N" and then the output.
hint_games() {
    python3 - "$here" "$sim" "$1" "$jobs" <<'EOF'
import concurrent.futures, os, random, re, shutil, subprocess, sys, tempfile
root, sim, out, jobs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
SEEDS = (1, 2, 7, 11, 40)

def level_files(folder):
    found = []
    for name in sorted(os.listdir(folder)):
        m = re.fullmatch(r"EraseGame(\d+)\.xml", name)
        if m:
            found.append((int(m.group(1)), os.path.join(folder, name)))
    return found

def size_of(path):
    m = re.search(r'maxRow="(\d+)" maxCol="(\d+)"', open(path).read())
    return (int(m.group(1)), int(m.group(2))) if m else (0, 0)

def moves_for(rows, cols, rng, count):
    moves = []
    for _ in range(count):
        x = rng.random()
        if x < 0.75 or rows < 2 or cols < 2:
            moves.append("hint")
        elif x < 0.93:
            r, c = rng.randrange(rows), rng.randrange(cols)
            dr, dc = rng.choice(((0, 1), (1, 0), (0, -1), (-1, 0)))
            r2, c2 = r + dr, c + dc
            if not (0 <= r2 < rows and 0 <= c2 < cols):
                r2, c2 = r - dr, c - dc
            moves.append(f"{r},{c}>{r2},{c2}")
        else:
            moves.append(f"tap:{rng.randrange(rows)},{rng.randrange(cols)}")
    return moves

# The level with 400 moves and a score it cannot reach, as EraseGame<number>.xml in dst.
def lengthened(src, dst, number):
    text = open(src).read()
    text = re.sub(r"<movesORtimes>\d+</movesORtimes>", "<movesORtimes>400</movesORtimes>", text)
    text = re.sub(r"<targetScore>\d+</targetScore>", "<targetScore>99999999</targetScore>", text)
    open(os.path.join(dst, f"EraseGame{number}.xml"), "w").write(text)

def games(scratch):
    found = []
    sets = [("shipped", os.path.join(root, "assets", "xml"), 120, True),
            ("fixture", os.path.join(root, "tests", "fixtures", "levels", "sim"), 120, True),
            ("bench", os.path.join(root, "bench", "levels"), 250, False)]
    for tag, folder, count, also_long in sets:
        long_dir = os.path.join(scratch, "long-" + tag)
        os.makedirs(long_dir, exist_ok=True)
        for number, path in level_files(folder):
            rows, cols = size_of(path)
            if rows == 0:
                continue
            for seed in SEEDS:
                rng = random.Random(f"{tag}-{number}-{seed}")
                found.append((f"{tag}{number}-s{seed}", folder, number, seed, moves_for(rows, cols, rng, count)))
            if also_long:
                lengthened(path, long_dir, number)
                rng = random.Random(f"long-{tag}-{number}")
                found.append((f"{tag}{number}-long", long_dir, number, 3, moves_for(rows, cols, rng, 300)))
    return found

def run(game):
    name, folder, number, seed, moves = game
    r = subprocess.run([sim, "play", "--levels", folder, "--level", str(number), "--seed", str(seed)] + moves,
                       capture_output=True, text=True)
    open(os.path.join(out, name + ".txt"), "w").write(f"exit {r.returncode}\n{r.stdout}{r.stderr}")

scratch = tempfile.mkdtemp(prefix="pt-golden-")
try:
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(run, games(scratch)))
finally:
    shutil.rmtree(scratch, ignore_errors=True)
EOF
}

record() {
    local out="$1"
    mkdir -p "$out"
    rm -f "$out"/*.txt
    runs | xargs -P "$jobs" -L 1 bash -c 'one_run "$0" "$@"' "$out"
    hint_games "$out"
}

case "$mode" in
    record)
        record "$dir"
        echo "recorded $(ls "$dir" | wc -l) runs into $dir"
        ;;
    compare)
        tmp="$(mktemp -d)"
        record "$tmp"
        same=0 differ=0 unrecorded=0
        for f in "$dir"/*.txt; do
            [[ -e "$f" ]] || continue
            name="$(basename "$f")"
            if [[ ! -e "$tmp/$name" ]]; then
                echo "no longer run: $name"
                differ=$((differ + 1))
            elif cmp -s "$f" "$tmp/$name"; then
                same=$((same + 1))
            else
                echo "differs: $name"
                differ=$((differ + 1))
            fi
        done
        for f in "$tmp"/*.txt; do
            [[ -e "$dir/$(basename "$f")" ]] || unrecorded=$((unrecorded + 1))
        done
        if [[ "$unrecorded" -gt 0 ]]; then
            echo "not in $dir (recorded by an older copy of this script): $unrecorded runs"
        fi
        if [[ "$differ" -eq 0 && "$same" -gt 0 ]]; then
            echo "identical: $same runs"
            rm -rf "$tmp"
        else
            echo "outputs differ: $differ of $((same + differ)) runs (new outputs kept in $tmp)"
            exit 1
        fi
        ;;
    *)
        echo "usage: tools/sim-golden.sh record|compare SIM DIR" >&2
        exit 2
        ;;
esac
