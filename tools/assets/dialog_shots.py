"""Screenshots of the level dialogs and the shops for docs/, taken by the
desktop program in offscreen scripted runs through the real buttons.

    python3 dialog_shots.py BUILD_DIR [NAME...]

Each run gets a package folder of its own: the shipped assets, with one
level file shortened (so that a level runs out of moves or is won in one
move) and the installed profile changed (no lives, no five-more props, few
coins), as a player could reach them. The simulator, on the same package and
seed, finds the move to play.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
DOCS = os.path.join(REPO, "docs")
VISIBLE_W, VISIBLE_H = 480, 720
START_WAIT = 4.5  # the loading screen and the level's start banner


def package(td, level_edits=None, profile_edits=None):
    """A package folder: the shipped one with some level files and the
    profile's counters changed."""
    pkg = os.path.join(td, "pkg")
    os.makedirs(os.path.join(pkg, "xml"))
    for name in os.listdir(ASSETS):
        if name not in ("xml", "PermanentData.xml"):
            os.symlink(os.path.join(ASSETS, name), os.path.join(pkg, name))
    level_edits = level_edits or {}
    for name in os.listdir(os.path.join(ASSETS, "xml")):
        src = os.path.join(ASSETS, "xml", name)
        n = int(re.sub(r"\D", "", name) or 0)
        if n in level_edits:
            with open(os.path.join(pkg, "xml", name), "w") as f:
                f.write(level_edits[n])
        else:
            os.symlink(src, os.path.join(pkg, "xml", name))
    with open(os.path.join(ASSETS, "PermanentData.xml")) as f:
        profile = f.read()
    for element, value in (profile_edits or {}).items():
        profile = re.sub(r"<%s>[^<]*</%s>" % (element, element), "<%s>%s</%s>" % (element, value, element),
                         profile)
    with open(os.path.join(pkg, "PermanentData.xml"), "w") as f:
        f.write(profile)
    return pkg


def level_text(level, moves=None, goal=None):
    with open(os.path.join(ASSETS, "xml", "EraseGame%d.xml" % level)) as f:
        t = f.read()
    if moves is not None:
        t = re.sub(r"<movesORtimes>\d+</movesORtimes>", "<movesORtimes>%d</movesORtimes>" % moves, t)
    if goal is not None:
        kind, element = goal
        t = re.sub(r'totalContinal="[^"]*"', 'totalContinal="%s"' % kind, t)
        t = re.sub(r"(<movesORtimes>\d+</movesORtimes>)\s*<[^>]*?(/>|>[^<]*</[A-Za-z]+>)", r"\1\n" + element, t,
                   count=1)
    return t


def sim(build, pkg, level, seed, moves):
    cmd = [os.path.join(build, "plumtwist-sim"), "play", "--assets", pkg, "--levels", os.path.join(pkg, "xml"),
           "--profile", os.path.join(pkg, "PermanentData.xml"), "--level", str(level), "--seed", str(seed)] + moves
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=300).stdout
    return [json.loads(ln) for ln in out.splitlines() if ln.startswith("{")]


def cell_point(start, r, c):
    ox = VISIBLE_W / 2 - start["cols"] * 26
    oy = VISIBLE_H * 0.5 + start["rows"] * 26 - 26
    return ox + 52 * c + 26, oy - 52 * r


def drag_line(start, move):
    r, c, r2, c2 = [int(v) for v in re.split(r"[,>]", move)]
    x1, y1 = cell_point(start, r, c)
    x2, y2 = cell_point(start, r2, c2)
    return "drag %.1f %.1f %.1f %.1f 0.15" % (x1, y1, x2, y2)


def on_board(w, h, fx, fy, centre_fy=0.5):
    """Design point of (fx, fy) on a dialog board of w x h centred on the screen."""
    return VISIBLE_W / 2 + (fx - 0.5) * w, VISIBLE_H * centre_fy + (fy - 0.5) * h


def tap(point):
    return "tap %.1f %.1f" % point


STORE_APPROVES = {"look_shop_lives_coins.png", "look_shop_five_coins.png"}


def run(build, pkg, level, seed, lines, td, store="ask"):
    script = os.path.join(td, "shot.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines + ["quit"]) + "\n")
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    # Without a level the game starts as a player's does: loading, home, map.
    at_level = ["--level", str(level)] if level else []
    r = subprocess.run([os.path.join(build, "plumtwist"), "--offscreen", "--fixed-step", "--seed", str(seed)] +
                       at_level + ["--data-dir", os.path.join(td, "data"), "--assets", pkg, "--store", store,
                                   "--script", script],
                       env=env, timeout=600, capture_output=True, text=True)
    if r.returncode != 0:
        print(r.stdout[-400:], r.stderr[-800:])
    return r.returncode == 0


# Buttons, at the fractions of their boards the dialogs use.
PAUSE_BUTTON = (42, VISIBLE_H - 57)
GLOVE_BUTTON = (0.13 * VISIBLE_W, 0.425 * 110)
PAUSE_RESTART = on_board(400, 460, 0.5, 0.31)
OFFER_CLOSE = on_board(420, 480, 0.92, 0.905)
OFFER_FIVE = on_board(420, 480, 0.5, 0.13)
FAIL_SKIP = on_board(420, 480, 0.725, 0.3)
GIFT_CLOSE = on_board(420, 480, 0.92, 0.9)
WIN_NEXT = on_board(420, 480, 0.725, 0.14)
# The home screen's start, and the map's backpack and new-player pack.
TO_MAP = ["wait 4.3", "tap 240 108", "wait 0.8"]
MAP_BACKPACK = (0.95 * VISIBLE_W, 0.08 * VISIBLE_H)
MAP_NEW_PLAYER_PACK = (0.95 * VISIBLE_W, 0.75 * VISIBLE_H)
MAP_LEVEL_ONE = (336, 423)
LIVES_ONE = on_board(420, 520, 0.5, 0.64)
LIVES_FIVE = on_board(420, 520, 0.5, 0.33)
GIFT_TAKE = on_board(420, 480, 0.5, 0.13)
PROP_BUY = on_board(420, 500, 0.5, 0.11)
# No lives, and the next one due a few seconds after the map opens (--seed 1
# starts the clock at 1970-01-01 00:00:01).
NO_LIVES = {"CURRENTBLOOD": 0, "ALLBLOODTIMERESUME": "19691231233010"}


def out_of_moves_lines(build, pkg, level, seed):
    """The one move of a one-move level, and the wait for its offer."""
    out = sim(build, pkg, level, seed, ["hint"])
    return [drag_line(out[0], out[-1]["move"]), "wait 3.5"]


def shots(build):
    """(file, level, seed, level edits, profile edits, script lines) of each shot."""
    one_move = {6: level_text(6, moves=1)}
    yield "look_pause.png", 6, 1, {}, {}, lambda pkg: ["wait %.1f" % START_WAIT, tap(PAUSE_BUTTON), "wait 0.8"]
    yield ("look_shop_lives.png", 6, 1, {}, {"CURRENTBLOOD": 0},
           lambda pkg: ["wait %.1f" % START_WAIT, tap(PAUSE_BUTTON), "wait 0.8", tap(PAUSE_RESTART), "wait 0.8"])
    yield ("look_shop_prop.png", 6, 1, {}, {"ALLhAMMER": 0},
           lambda pkg: ["wait %.1f" % START_WAIT, tap(GLOVE_BUTTON), "wait 0.8"])
    yield ("look_out_of_moves.png", 6, 2, one_move, {},
           lambda pkg: ["wait %.1f" % START_WAIT] + out_of_moves_lines(build, pkg, 6, 2))
    yield ("look_failed.png", 6, 2, one_move, {"ALLCOIN": 20},
           lambda pkg: ["wait %.1f" % START_WAIT] + out_of_moves_lines(build, pkg, 6, 2) +
           [tap(OFFER_CLOSE), "wait 1.0"])
    yield ("look_gift_pack.png", 6, 2, one_move, {"ALLCOIN": 20},
           lambda pkg: ["wait %.1f" % START_WAIT] + out_of_moves_lines(build, pkg, 6, 2) +
           [tap(OFFER_CLOSE), "wait 1.0", tap(FAIL_SKIP), "wait 0.8"])
    yield ("look_shop_coins.png", 6, 2, one_move, {"ALLCOIN": 20},
           lambda pkg: ["wait %.1f" % START_WAIT] + out_of_moves_lines(build, pkg, 6, 2) +
           [tap(OFFER_CLOSE), "wait 1.0", tap(FAIL_SKIP), "wait 0.8", tap(GIFT_CLOSE), "wait 0.8"])
    yield ("look_shop_five.png", 6, 2, one_move, {"ALLFIVE": 0},
           lambda pkg: ["wait %.1f" % START_WAIT] + out_of_moves_lines(build, pkg, 6, 2) +
           [tap(OFFER_FIVE), "wait 0.8"])
    # Too few coins in the five-more shop: the gift pack, bought (the store
    # approves), and its coins fly onto Buy.
    yield ("look_shop_five_coins.png", 6, 2, one_move, {"ALLFIVE": 0, "ALLCOIN": 5},
           lambda pkg: ["wait %.1f" % START_WAIT] + out_of_moves_lines(build, pkg, 6, 2) +
           [tap(OFFER_FIVE), "wait 0.8", tap(PROP_BUY), "wait 1.5", tap(GIFT_TAKE), "wait 0.5"])
    yield ("look_won.png", 7, 3, {7: None}, {}, None)
    # After level 5 the map offers the free gift before level 6.
    yield ("look_gift_free.png", 5, 3, {5: None}, {"LEAD5": "false"}, [tap(WIN_NEXT), "wait 2.5"])
    # Taken: its three props drop one after another into the backpack.
    yield ("look_gift_free_taken.png", 5, 3, {5: None}, {"LEAD5": "false"},
           [tap(WIN_NEXT), "wait 2.5", tap(GIFT_TAKE), "wait 0.7"])
    # A life bought in the shop that Restart opened flies onto Restart.
    yield ("look_pause_life.png", 6, 1, {}, {"CURRENTBLOOD": 0},
           lambda pkg: ["wait %.1f" % START_WAIT, tap(PAUSE_BUTTON), "wait 0.8", tap(PAUSE_RESTART), "wait 0.8",
                        tap(LIVES_ONE), "wait 0.5"])
    # Too few coins for five lives: the gift pack, bought (the store
    # approves), and its coins fly onto the lives shop's count.
    yield ("look_shop_lives_coins.png", 6, 1, {}, {"CURRENTBLOOD": 0, "ALLCOIN": 20},
           lambda pkg: ["wait %.1f" % START_WAIT, tap(PAUSE_BUTTON), "wait 0.8", tap(PAUSE_RESTART), "wait 0.8",
                        tap(LIVES_FIVE), "wait 1.5", tap(GIFT_TAKE), "wait 0.5"])
    # A level tapped with no lives: when the next one comes, counting down;
    # then the life arriving while the notice shows.
    yield ("look_next_life.png", None, 1, {}, NO_LIVES,
           lambda pkg: TO_MAP + ["wait 1.0", tap(MAP_LEVEL_ONE), "wait 1.6"])
    yield ("look_life_ready.png", None, 1, {}, NO_LIVES,
           lambda pkg: TO_MAP + ["wait 3.5", tap(MAP_LEVEL_ONE), "wait 2.4"])
    yield "look_backpack.png", None, 1, {}, {}, lambda pkg: TO_MAP + [tap(MAP_BACKPACK), "wait 0.8"]
    yield ("look_gift_welcome.png", None, 1, {}, {},
           lambda pkg: TO_MAP + [tap(MAP_NEW_PLAYER_PACK), "wait 0.8"])


def won_level(build, td, level, seed, profile):
    """The level won with its first move and moves to spare: a fruit goal of
    three of the colour that move clears."""
    for colour in range(6):
        text = level_text(level, moves=12, goal=("CleanFruit", '<CleanFruit fruit%d="3"/>' % colour))
        pkg = package(os.path.join(td, "try%d" % colour), {level: text}, profile)
        out = sim(build, pkg, level, seed, ["hint"])
        if out and out[-1].get("result") == "won":
            return text, [drag_line(out[0], out[-1]["move"]), "wait 16.0"]
    return None, None


def main(argv):
    build = argv[1]
    only = set(argv[2:])
    for name, level, seed, edits, profile, lines in shots(build):
        if only and name not in only:
            continue
        with tempfile.TemporaryDirectory() as td:
            if not callable(lines):
                after = lines or []
                text, body = won_level(build, td, level, seed, profile)
                if text is None:
                    print(name, ": no winning first move found")
                    continue
                edits = {level: text}
                lines = (lambda pkg, body=body, after=after: ["wait %.1f" % START_WAIT] + body + after)
            pkg = package(td, edits, profile)
            target = os.path.join(DOCS, name)
            ok = run(build, pkg, level, seed, lines(pkg) + ["shot %s" % target], td,
                     "approve" if name in STORE_APPROVES else "ask")
            print(name, "ok" if ok else "failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
