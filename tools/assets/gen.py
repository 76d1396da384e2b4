"""Rebuilds every picture, sheet, particle file and sound of the package.

    python3 gen.py OUTDIR [--only sheets|pictures|sounds|particle|icons]...

The web app's icons go to src/app/web/icons, beside the page that links them.

Frame names asked for by string literals in src/ that no list here knows are
drawn as plain labelled placeholders in fruit.png and reported, so that a new
screen never runs with a hole; give such a name a real drawing in frames.py.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import random  # noqa: E402

import numpy  # noqa: E402

random.seed(7)
numpy.random.seed(7)

import frames  # noqa: E402
import sheet  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
LITERAL = re.compile(r'"([A-Za-z][A-Za-z0-9_/]*\.png)"')


def code_png_names():
    """Every complete .png name written as a literal in the game's sources."""
    names = set()
    for root, _, files in os.walk(os.path.join(REPO, "src")):
        for fn in files:
            if fn.endswith((".cpp", ".h")):
                with open(os.path.join(root, fn), encoding="utf-8", errors="replace") as f:
                    names.update(LITERAL.findall(f.read()))
    return names


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def build_sheets(out, extra_frames):
    fr = frames.fruit_frames()
    lv = frames.level_frames()
    clash = set(fr) & set(lv)
    if clash:
        raise SystemExit("frames in both sheets: %s" % sorted(clash))
    for name in sorted(extra_frames):
        fr[name] = (lambda n=name: placeholder(n))
    for sheet_name, table in (("fruit", fr), ("levelFuit", lv)):
        imgs = {n: fn() for n, fn in table.items()}
        img, rects = sheet.pack(imgs)
        save_png(img, os.path.join(out, sheet_name + ".png"))
        with open(os.path.join(out, sheet_name + ".plist"), "w") as f:
            f.write(sheet.plist_text(sheet_name + ".png", img.size, rects))
        print("%s.png: %d frames, %dx%d" % (sheet_name, len(rects), img.width, img.height))
    return set(fr) | set(lv)


def words_of(name):
    """"shop_bloodBuy2.png" -> ["shop", "blood", "buy", "2"]."""
    base = name.split("/")[-1][:-4]
    return [w.lower() for w in re.findall(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])|[0-9]+", base)]


def placeholder(name):
    """A fitting stand-in for a frame no list here knows, guessed from its name."""
    import frames as F
    import ui
    w = set(words_of(name))

    def has(*keys):
        return any(k in w for k in keys)
    if has("close", "x"):
        return ui.icon_button(50, ui.BTN_RED, ui.ic_cross)
    if has("plus", "add"):
        return ui.icon_button(48, ui.BTN_GREEN, F._plus)
    if has("minus", "sub"):
        return ui.icon_button(48, ui.BTN_ORANGE, F._minus)
    for keys, label, colour in ((("buy", "pur", "purchase"), "Buy", ui.BTN_GREEN),
                                (("again", "retry", "restart", "replay"), "Retry", ui.BTN_GREEN),
                                (("next", "go", "continue"), "Next", ui.BTN_GREEN),
                                (("ok", "sure", "yes", "confirm"), "OK", ui.BTN_GREEN),
                                (("cancel", "no", "back"), "Back", ui.BTN_RED),
                                (("take", "get", "receive", "claim"), "Take", ui.BTN_ORANGE),
                                (("skip",), "Skip", ui.BTN_BLUE)):
        if has(*keys):
            return ui.label_button(160, 58, colour, label)
    if has("coin", "gold", "money"):
        return ui.icon_only(40, ui.ic_coin)
    if has("blood", "life", "lives", "heart"):
        return ui.icon_only(40, ui.ic_heart)
    if has("star"):
        return ui.star_pic(40, True)
    if has("gift", "pack"):
        return F._gift()
    if has("lock"):
        return ui.icon_only(48, ui.ic_padlock)
    label = " ".join(x for x in words_of(name) if not x.isdigit()).title() or "?"
    return ui.label_button(max(120, min(260, 14 * len(label))), 56, ui.BTN_PURPLE, label, 22)


def build_pictures(out, extra_pictures):
    import pictures
    table = pictures.all_pictures()
    for name in sorted(extra_pictures):
        if name not in table:
            table[name] = (lambda n=name: pictures.placeholder(n))
    for name, fn in sorted(table.items()):
        save_png(fn(), os.path.join(out, name))
    print("pictures: %d" % len(table))
    return set(table)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    out = argv[1]
    only = set(argv[i + 1] for i, a in enumerate(argv) if a == "--only" and i + 1 < len(argv))
    want = lambda part: not only or part in only  # noqa: E731
    names = code_png_names()
    known_frames = set(frames.fruit_frames()) | set(frames.level_frames())
    import pictures
    known_pictures = set(pictures.all_pictures())
    skip = {"fruit.png", "levelFuit.png", "ExplodingRingParticle.png", "ClearBurstParticle.png"}
    extra_frames = {n for n in names if "/" not in n and n not in known_frames and n not in skip}
    extra_pictures = {n for n in names if "/" in n and n not in known_pictures}
    for n in sorted(extra_frames | extra_pictures):
        print("placeholder drawn for %s (named in src/, no drawing yet)" % n)
    if want("sheets"):
        build_sheets(out, extra_frames)
    if want("pictures"):
        build_pictures(out, extra_pictures)
    if want("particle"):
        import particle
        particle.build(out)
    if want("sounds"):
        import sounds
        sounds.build(out)
    if want("icons"):
        import icons
        icons.build(os.path.join(REPO, "src", "app", "web", "icons"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
