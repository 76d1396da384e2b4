#!/usr/bin/env python3
"""Sets each planned level's limit (moves= or time=) from a bot calibration.

    tools/levels/generate.py --scale 2.5 --out /tmp/cal          # roomy limits
    build/rel/plumtwist-sim sweep --calibrate --dir /tmp/cal --levels 11..150 \\
        --runs 30 --jobs 6 --out /tmp/cal                           # -> calibration.csv
    tools/levels/calibrate.py /tmp/cal/calibration.csv            # rewrites plan.txt
    tools/levels/generate.py

The bot's play does not depend on the limit (it only looks at the outcome of
each swap), so a game from one clock meets the goals after the same number of
moves whatever the limit, as long as it is at least that many. The limit for
a level is then the smallest one at which the level's aim= share of the
calibration games is won. A level whose games too rarely win even with the
roomy limits is reported and keeps the roomy limit it was calibrated with.
"""
import csv
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PLAN = os.path.join(HERE, "plan.txt")


def main():
    if len(sys.argv) < 2:
        raise SystemExit("usage: calibrate.py CALIBRATION.csv [--scale K] (K: the scale the calibration used)")
    args = sys.argv[1:]
    scale = float(args[args.index("--scale") + 1]) if "--scale" in args else 2.5
    needed = {}
    with open(args[0]) as f:
        for row in csv.DictReader(f):
            n = int(row["needed"])
            needed.setdefault(int(row["level"]), []).append(n if row["result"] == "won" and n >= 0 else math.inf)
    lines = open(PLAN).read().split("\n")
    out = []
    for line in lines:
        body = line.split("#", 1)[0].split()
        if not body or not body[0].isdigit() or int(body[0]) not in needed:
            out.append(line)
            continue
        level = int(body[0])
        aim = next((float(w[4:]) / 100 for w in body if w.startswith("aim=")), None)
        m = re.search(r"\b(moves|time)=(\d+)", line)
        if aim is None or not m:
            out.append(line)
            continue
        runs = sorted(needed[level])
        roomy = int(round(int(m.group(2)) * scale))
        k = max(1, math.ceil(aim * len(runs)))
        if runs[k - 1] == math.inf:
            wins = sum(1 for x in runs if x != math.inf)
            print("level %d: only %d of %d calibration games won; limit %s=%d kept roomy"
                  % (level, wins, len(runs), m.group(1), roomy))
            limit = roomy
        else:
            limit = runs[k - 1]
            if m.group(1) == "time":
                limit += 5  # the move under way when the clock runs out still counts
        # Floors: a level shorter than this feels like a puzzle, not a level.
        limit = max(limit, 30 if m.group(1) == "time" else 10)
        out.append(line[:m.start(2)] + str(limit) + line[m.end(2):])
    with open(PLAN, "w") as f:
        f.write("\n".join(out))
    print("plan.txt: limits set from %s" % args[0])


if __name__ == "__main__":
    main()
