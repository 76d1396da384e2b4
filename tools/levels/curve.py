#!/usr/bin/env python3
"""Checks a sweep's difficulty curve against what the map promises a player.

    tools/levels/curve.py [docs/sweep.csv]

It checks the file it is given as it is: the test of the committed
docs/sweep.csv says nothing about today's build until `plumtwist-sim sweep`
has rebuilt that file.

Prints the mean bot win rate of every group of ten levels and the rolling
mean over ten, the hard levels with the breather that follows each, and one
line per broken promise; exits 1 when there is any:
  - every level is won at least 10% of the time, levels 1-10 at least 80%;
  - no game scores more than the top bar's six digits show (SCORE_MAX), when
    the sweep has the max_score column;
  - over a run of at least MAP_PROMISES neighbours: at least a third of the
    levels earn three stars in some game, and the win rate falls: the last
    ten levels' mean is under the first ten's, and the least-squares slope
    over all levels is negative;
  - a hard level (at least HARD under the mean of the ten before it) is
    followed within BREATHER_REACH levels by one that is won at least EASIER
    more often: a player who just struggled gets a rest.
A sweep of scattered levels (a designer's check of the changed ones) gets
only the per-level promises: the others compare a level with its neighbours.
Python standard library only.
"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "docs", "sweep.csv")

HARD = 0.15
EASIER = 0.20
BREATHER_REACH = 3
SCORE_MAX = 999999
MAP_PROMISES = 20  # the share of three-star levels and the trend need a long run to mean anything


def check(rows):
    """rows: level -> (win rate, games with three stars, highest score or None).
    Returns (report lines, problems)."""
    levels = sorted(rows)
    rate = {n: rows[n][0] for n in levels}
    lines, problems = [], []

    for n in levels:
        if rate[n] < 0.10:
            problems.append("level %d: won %.0f%% of games, under 10%%" % (n, 100 * rate[n]))
        if n <= 10 and rate[n] < 0.80:
            problems.append("level %d: won %.0f%% of games, under 80%% in the first ten" % (n, 100 * rate[n]))
        top = rows[n][2]
        if top is not None and top > SCORE_MAX:
            problems.append("level %d: a game scored %d, more than the six digits of the score show" % (n, top))

    if levels != list(range(levels[0], levels[-1] + 1)):
        # A sweep of a few changed levels: the neighbours that the curve's
        # promises compare against are not in it.
        lines.append("levels %s are not a run of neighbours: only each level's own promises checked"
                     % ",".join(map(str, levels)))
        return lines, problems

    groups = {}
    for n in levels:
        groups.setdefault((n - 1) // 10, []).append(rate[n])
    lines.append("group means: " + " ".join(
        "%d-%d:%.2f" % (10 * g + 1, 10 * g + 10, sum(v) / len(v)) for g, v in sorted(groups.items())))
    rolling = {}
    for i in range(9, len(levels)):
        window = [rate[n] for n in levels[i - 9:i + 1]]
        rolling[levels[i]] = sum(window) / 10
    lines.append("rolling mean over ten, every tenth level: " + " ".join(
        "%d:%.2f" % (n, rolling[n]) for n in levels if n in rolling and n % 10 == 0))
    if len(levels) >= MAP_PROMISES:
        three = sum(1 for n in levels if rows[n][1] > 0)
        lines.append("three stars in some game: %d of %d levels" % (three, len(levels)))
        if 3 * three < len(levels):
            problems.append("only %d of %d levels earn three stars in some game (need a third)"
                            % (three, len(levels)))
        first = sum(rate[n] for n in levels[:10]) / 10
        last = sum(rate[n] for n in levels[-10:]) / 10
        mx = sum(levels) / len(levels)
        my = sum(rate.values()) / len(levels)
        slope = sum((n - mx) * (rate[n] - my) for n in levels) / sum((n - mx) ** 2 for n in levels)
        lines.append("trend: first ten %.2f, last ten %.2f, slope %+.4f a level (%+.2f over the map)"
                     % (first, last, slope, slope * (levels[-1] - levels[0])))
        if last >= first:
            problems.append("the last ten levels (%.2f) are not harder than the first ten (%.2f)" % (last, first))
        if slope >= 0:
            problems.append("the win rate does not fall over the map (slope %+.4f)" % slope)

    hard = []
    for i, n in enumerate(levels):
        if i < 10:
            continue
        before = sum(rate[m] for m in levels[i - 10:i]) / 10
        if rate[n] > before - HARD:
            continue
        after = levels[i + 1:i + 1 + BREATHER_REACH]
        rest = next((m for m in after if rate[m] >= rate[n] + EASIER), None)
        if rest is not None:
            hard.append("%d(%.2f)->%d(%.2f)" % (n, rate[n], rest, rate[rest]))
        elif len(after) == BREATHER_REACH:  # the map's last levels need no rest after them
            problems.append("level %d (%.2f, the ten before %.2f) has no easier level within %d after it"
                            % (n, rate[n], before, BREATHER_REACH))
        else:
            hard.append("%d(%.2f)->end" % (n, rate[n]))
    lines.append("hard levels and their breathers: " + (" ".join(hard) if hard else "none"))
    return lines, problems


def read(path):
    rows = {}
    with open(path) as f:
        for row in csv.DictReader(f):
            top = row.get("max_score")  # older sweeps lack it
            rows[int(row["level"])] = (float(row["win_rate"]), int(row["stars3"]),
                                       int(top) if top not in (None, "") else None)
    return rows


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT
    try:
        rows = read(path)
    except (OSError, KeyError, ValueError) as e:
        print("curve.py: cannot read %s: %s" % (path, e))
        return 1
    if not rows:
        print("curve.py: %s has no levels" % path)
        return 1
    lines, problems = check(rows)
    # What was checked: the file's games, which this script does not replay.
    print("curve: checks the sweep in %s as it is (%d levels); it does not rebuild it from "
          "today's build (plumtwist-sim sweep does)" % (path, len(rows)))
    for line in lines:
        print(line)
    for p in problems:
        print("PROBLEM: " + p)
    print("curve: %s" % ("ok" if not problems else "%d problem(s)" % len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
