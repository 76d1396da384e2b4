"""Screenshots of the game for docs/: the screens of a first start
(docs/screens.script), a level at rest, a line blast, a bomb and a universal
beam, taken by the desktop program in offscreen scripted runs.

    python3 screenshots.py BUILD_DIR [LEVEL SEED]

The simulator (same engine, same seed, same fixed step) plays ahead to find
moves that make and fire each special piece; the desktop program then plays
the same moves and takes the picture while the effect is on screen.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
VISIBLE_H = 720
# Seconds after the last drag at which each effect is best on screen.
LINE_AT = 0.15
BOMB_AT = 0.3
BEAM_AT = 0.25
PROBE = "--probe" in sys.argv


def sim(build, level, seed, moves):
    cmd = [os.path.join(build, "plumtwist-sim"), "play", "--level", str(level), "--seed", str(seed),
           "--assets", ASSETS] + ["%d,%d>%d,%d" % m for m in moves]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=300).stdout
    lines = [json.loads(ln) for ln in out.splitlines() if ln.startswith("{")]
    return lines


def grid(board):
    return [row.split(" ") for row in board]


def colour(tok):
    if tok and tok[0] in "012345" and (len(tok) == 1 or tok[1] in "HVB" or tok[1] == "C"):
        return tok[0]
    return None


def runs(g, r, c, col):
    rows, cols = len(g), len(g[0])

    def count(dr, dc):
        n, rr, cc = 0, r + dr, c + dc
        while 0 <= rr < rows and 0 <= cc < cols and colour(g[rr][cc]) == col:
            n += 1
            rr, cc = rr + dr, cc + dc
        return n
    return 1 + count(0, -1) + count(0, 1), 1 + count(-1, 0) + count(1, 0)


def swaps(g):
    rows, cols = len(g), len(g[0])
    for r in range(rows):
        for c in range(cols):
            for dr, dc in ((0, 1), (1, 0)):
                r2, c2 = r + dr, c + dc
                if r2 < rows and c2 < cols:
                    yield r, c, r2, c2


def movable(tok):
    return tok not in ("~", ".", "X") and not tok.startswith("#") and "N" not in tok and "/" not in tok[:1]


def outcome(g, m):
    """What a swap makes: the best shape either moved piece forms."""
    r, c, r2, c2 = m
    a, b = g[r][c], g[r2][c2]
    if not (movable(a) and movable(b)):
        return None
    if a == "U" or b == "U":
        return "fireU"
    h = [row[:] for row in g]
    h[r][c], h[r2][c2] = b, a
    best = None
    for (rr, cc) in ((r, c), (r2, c2)):
        col = colour(h[rr][cc])
        if col is None:
            continue
        hr, vr = runs(h, rr, cc, col)
        special = len(h[rr][cc]) == 2 and h[rr][cc][1] in "HVB"
        if max(hr, vr) >= 5:
            kind = "makeU"
        elif hr >= 3 and vr >= 3:
            kind = "makeB"
        elif max(hr, vr) == 4:
            kind = "makeL"
        elif max(hr, vr) == 3:
            kind = "three"
        else:
            continue
        if special and kind in ("three", "makeL"):
            kind = "fire" + ("B" if h[rr][cc][1] == "B" else "L")
        rank = ["three", "makeL", "makeB", "makeU", "fireL", "fireB", "fireU"].index(kind)
        if best is None or rank > best[0]:
            best = (rank, kind)
    return best[1] if best else None


def quick_plan(build, level, make, fire, seeds=range(1, 60)):
    """A seed whose first board makes the special at once and whose next
    board fires it: two moves keep the desktop run short and in step."""
    for seed in seeds:
        out = sim(build, level, seed, [])
        g = grid(out[-1]["board"])
        first = next((m for m in swaps(g) if outcome(g, m) == make), None)
        if first is None:
            continue
        out2 = sim(build, level, seed, [first])
        if not out2[-1].get("accepted", True):
            continue
        g2 = grid(out2[-1]["board"])
        second = next((m for m in swaps(g2) if outcome(g2, m) == fire), None)
        if second is not None:
            return seed, [first, second], out[0]
    return None, None, None


def plan(build, level, seed, make, fire, limit=25):
    """Moves that make a special of one kind and then fire it."""
    moves = []
    for _ in range(limit):
        out = sim(build, level, seed, moves)
        g = grid(out[-1]["board"])
        found = {}
        for m in swaps(g):
            k = outcome(g, m)
            if k:
                found.setdefault(k, m)
        if fire in found:
            return moves + [found[fire]], out[0]
        # Bottom-most plain move keeps the top of the board, where specials wait, intact.
        nxt = found.get(make) or next((m for m in sorted(swaps(g), key=lambda m: -m[0]) if outcome(g, m) == "three"), None)
        if nxt is None:
            return None, out[0]
        moves.append(nxt)
    return None, None


def centre(start, r, c):
    rows, cols = start["rows"], start["cols"]
    ox = 240 - cols * 26
    oy = VISIBLE_H * 0.5 + rows * 26 - 26
    return ox + 52 * c + 26, oy - 52 * r


def shoot(build, level, seed, start, moves, shot_file, after):
    lines = ["wait 4.5"]
    for i, (r, c, r2, c2) in enumerate(moves):
        x1, y1 = centre(start, r, c)
        x2, y2 = centre(start, r2, c2)
        lines.append("drag %.1f %.1f %.1f %.1f 0.15" % (x1, y1, x2, y2))
        if i < len(moves) - 1:
            lines.append("wait 4.0")
    # Several frames across the effect; keep the liveliest by eye.
    times = [after] if not isinstance(after, (list, tuple)) else list(after)
    done = 0.0
    for k, t in enumerate(times):
        lines.append("wait %.3f" % max(0.0, t - done))
        done = t
        lines.append("shot %s" % (shot_file if len(times) == 1 else shot_file.replace(".png", "_%d.png" % k)))
    lines.append("quit")
    with tempfile.TemporaryDirectory() as td:
        script = os.path.join(td, "shot.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        subprocess.run([os.path.join(build, "plumtwist"), "--offscreen", "--fixed-step", "--seed", str(seed),
                        "--level", str(level), "--data-dir", os.path.join(td, "data"), "--assets", ASSETS,
                        "--script", script], env=env, timeout=600, capture_output=True)
    return True


def main(argv):
    argv = [a for a in argv if a != "--probe"]
    build = argv[1]
    level = int(argv[2]) if len(argv) > 2 else 7
    seed = int(argv[3]) if len(argv) > 3 else 5
    docs = os.path.join(REPO, "docs")
    # The screens of a first start, as docs/screens.script takes them.
    with tempfile.TemporaryDirectory() as td:
        subprocess.run([os.path.join(build, "plumtwist"), "--offscreen", "--fixed-step", "--seed", "1",
                        "--data-dir", td, "--assets", ASSETS, "--script", "screens.script"],
                       cwd=docs, timeout=600, capture_output=True)
    # Obstacles at rest: ice and cartons (level 6), countdown fruits in a timed level (9).
    pair = []
    for lv in (6, 9):
        f = os.path.join(tempfile.gettempdir(), "look_level%d.png" % lv)
        shoot(build, lv, 3, None, [], f, 0)
        pair.append(f)
    from PIL import Image
    imgs = [Image.open(f).convert("RGB") for f in pair]
    both = Image.new("RGB", (sum(i.width for i in imgs) + 8, max(i.height for i in imgs)), (40, 24, 56))
    both.paste(imgs[0], (0, 0))
    both.paste(imgs[1], (imgs[0].width + 8, 0))
    both.save(os.path.join(docs, "look_obstacles.png"), optimize=True)
    start = sim(build, level, seed, [])[0]
    print("rest:", shoot(build, level, seed, start, [], os.path.join(docs, "look_level.png"), 0))
    for name, make, fire, after in (("look_line_blast.png", "makeL", "fireL", LINE_AT),
                                    ("look_bomb.png", "makeB", "fireB", BOMB_AT),
                                    ("look_universal.png", "makeU", "fireU", BEAM_AT)):
        s, moves, st = quick_plan(build, level, make, fire)
        if PROBE:
            after = [0.05 * k for k in range(1, 13)]
        if not moves:
            print(name, ": no seed found")
            continue
        print(name, s, moves, shoot(build, level, s, st, moves, os.path.join(docs, name), after))
    import dialog_shots
    dialog_shots.main([argv[0], build])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
