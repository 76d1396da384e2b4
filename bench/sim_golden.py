#!/usr/bin/env python3
"""Records or compares the simulator's output over a fixed set of games.

    bench/sim_golden.py record SIM OUTDIR     # write one file per game
    bench/sim_golden.py compare SIM GOLDENDIR # replay and diff, exit 1 on any change

The games: every level in assets/xml and the simulator fixtures, as shipped
and with their move limit raised (so play goes on past the usual end), plus
the bench boards, each from several seeds. Moves are mostly "hint" (the
swap the game itself hints at, so play goes deep into cascades and specials)
mixed with pseudo-random drags and taps from a fixed generator, so refused
swaps and selections are exercised too. Any optimisation must leave every
byte of every game unchanged.
"""
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = (1, 2, 7, 11, 40)


def level_files(folder):
    out = []
    for name in sorted(os.listdir(folder)):
        m = re.fullmatch(r"EraseGame(\d+)\.xml", name)
        if m:
            out.append((int(m.group(1)), os.path.join(folder, name)))
    return out


def size_of(path):
    text = open(path).read()
    m = re.search(r'maxRow="(\d+)" maxCol="(\d+)"', text)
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


def lengthened(src, dst_dir, number):
    text = open(src).read()
    text = re.sub(r"<movesORtimes>\d+</movesORtimes>", "<movesORtimes>400</movesORtimes>", text)
    text = re.sub(r"<targetScore>\d+</targetScore>", "<targetScore>99999999</targetScore>", text)
    path = os.path.join(dst_dir, f"EraseGame{number}.xml")
    open(path, "w").write(text)
    return path


def games(scratch):
    """(name, levels dir, level, seed, moves)"""
    out = []
    sets = [
        ("shipped", os.path.join(ROOT, "assets", "xml"), 120, True),
        ("fixture", os.path.join(ROOT, "tests", "fixtures", "levels", "sim"), 120, True),
        ("bench", os.path.join(ROOT, "bench", "levels"), 250, False),
    ]
    for tag, folder, count, also_long in sets:
        long_dir = os.path.join(scratch, "long-" + tag)
        os.makedirs(long_dir, exist_ok=True)
        for number, path in level_files(folder):
            rows, cols = size_of(path)
            if rows == 0:
                continue
            for seed in SEEDS:
                rng = random.Random(f"{tag}-{number}-{seed}")
                out.append((f"{tag}{number}-s{seed}", folder, number, seed, moves_for(rows, cols, rng, count)))
            if also_long:
                lengthened(path, long_dir, number)
                rng = random.Random(f"long-{tag}-{number}")
                out.append((f"{tag}{number}-long", long_dir, number, 3, moves_for(rows, cols, rng, 300)))
    return out


def run(sim, game):
    name, folder, number, seed, moves = game
    r = subprocess.run([sim, "play", "--levels", folder, "--level", str(number), "--seed", str(seed)] + moves,
                       capture_output=True, text=True)
    return name, f"exit {r.returncode}\n{r.stdout}{r.stderr}"


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("record", "compare"):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    mode, sim, outdir = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    scratch = tempfile.mkdtemp(prefix="pt-golden-")
    try:
        todo = games(scratch)
        jobs = int(os.environ.get("JOBS", "4"))
        changed = 0
        if mode == "record":
            os.makedirs(outdir, exist_ok=True)
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for name, text in pool.map(lambda g: run(sim, g), todo):
                path = os.path.join(outdir, name + ".txt")
                if mode == "record":
                    open(path, "w").write(text)
                elif not os.path.exists(path) or open(path).read() != text:
                    changed += 1
                    print(f"changed: {name}")
        print(f"{len(todo)} games, {changed} changed")
        return 1 if changed else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
