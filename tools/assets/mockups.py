"""Composed previews of the home screen and the level map for docs/, built
from the shipped pictures at the positions their screens' layouts give, for
as long as those screens cannot be run yet.

    python3 mockups.py
"""
import os
import plistlib
import re

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
W, H = 480, 720


class Sheets:
    def __init__(self):
        self.frames = {}
        for name in ("fruit", "levelFuit"):
            with open(os.path.join(ASSETS, name + ".plist"), "rb") as f:
                frames = plistlib.load(f)["frames"]
            img = Image.open(os.path.join(ASSETS, name + ".png")).convert("RGBA")
            for n, d in frames.items():
                x, y, w, h = map(int, re.findall(r"-?\d+", d["frame"]))
                self.frames[n] = img.crop((x, y, x + w, y + h))

    def __getitem__(self, n):
        return self.frames[n]


def picture(name):
    return Image.open(os.path.join(ASSETS, "gamescene", name)).convert("RGBA")


class Screen:
    """Bottom-left origin, as the engine places nodes."""

    def __init__(self, w, h):
        self.img = Image.new("RGBA", (w, h), (0, 0, 0, 255))
        self.h = h

    def put(self, im, x, y, ax=0.5, ay=0.5, scale=1.0):
        if scale != 1.0:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.LANCZOS)
        self.img.alpha_composite(im, (int(round(x - ax * im.width)), int(round(self.h - y - (1 - ay) * im.height))))


def digits(sh, text, code):
    parts = [sh["mao.png" if ch == ":" else "%s%s.png" % (code, ch)] for ch in text]
    if code != "C":
        parts = [p if p.width > 0 else p for p in parts]
    w = sum(p.width for p in parts)
    img = Image.new("RGBA", (w, max(p.height for p in parts)), (0, 0, 0, 0))
    x = 0
    for p in parts:
        img.alpha_composite(p, (x, img.height - p.height))
        x += p.width
    return img


def home(sh):
    s = Screen(W, H)
    bg = picture("homePage.png")
    s.put(bg, 0, 0, 0, 0)
    for n, fx, fy in [(1, 0.28, 0.62), (2, 0.69, 0.63), (3, 0.25, 0.4), (4, 0.75, 0.4), (5, 0.5, 0.5), (6, 0.5, 0.85)]:
        s.put(picture("Homebg%d.png" % n), fx * W, fy * H)
    s.put(sh["homeStart.png"], 0.5 * W, 0.15 * H)
    return s.img


def level_map(sh):
    village, page, track, more = picture("village.png"), picture("lack.png"), picture("track.png"), picture("moreBg.png")
    V, P = village.height, page.height
    s = Screen(W, H)
    s.put(village, 0.5 * W, 0, 0.5, 0)
    y = V
    for _ in range(1):
        s.put(page, 0.5 * W, y - 1, 0.5, 0)
        s.put(track, 0.496 * W, y - 1, 0.5, 0)
        y = y - 1 + P
    slots = [(336, 103), (396, 231), (241, 269), (101, 288), (104, 429), (261, 474), (296, 603), (149, 642),
             (113, 769), (250, 819)]
    for (dx, dy), n, sc in zip([(135.05, 123.5), (380, 373.5), (305, 728)], ["Bga.png", "Bgc.png", "Bgf.png"],
                               [1, 0.7, 1]):
        s.put(sh[n], dx, V + dy, scale=sc)
    stars = [3, 3, 2, 1]
    for k, (x, yy) in enumerate(slots):
        level = k + 1
        if level > 5:
            s.put(sh["Lock.png"], x, V + yy)
            continue
        b = sh["unLock1.png" if level in (1, 2, 5, 6, 9, 10) else "unLock2.png"].copy()
        d = digits(sh, str(level), "L")
        b.alpha_composite(d, (int(b.width / 2 - d.width / 2), int(b.height * 0.35 - d.height / 2)))
        s.put(b, x, V + yy)
        for j, dx in enumerate((-25, 0, 25)):
            lit = j < (stars[k] if k < len(stars) else 0)
            s.put(sh["starLL.png" if lit else "starHH.png"], x + dx, V + yy - 40)
    s.put(sh["board.png"], slots[4][0], V + slots[4][1] + 65)
    s.put(sh["Seting.png"], 0.1 * W, 0.08 * H)
    for fx, icon, tag in ((0.15, "coin.png", "C"), (0.85, "blood.png", "L")):
        s.put(sh["paopao1.png"], fx * W, 0.93 * H)
        s.put(sh[icon], fx * W, 0.93 * H)
        s.put(sh["paopao2.png"], fx * W, 0.87 * H)
    s.put(digits(sh, "126", "C"), 0.15 * W - 10, 0.87 * H)
    s.put(digits(sh, "4", "L"), 0.85 * W, 0.93 * H)
    s.put(digits(sh, "29:41", "C"), 0.83 * W, 0.87 * H)
    s.put(sh["overflowGift.png"], 0.123 * W, 0.75 * H)
    s.put(sh["newplayerGift.png"], 0.873 * W, 0.75 * H)
    s.put(sh["backpack.png"], 0.87 * W, 0.08 * H)
    s.put(sh["telephone.png"], 0.87 * W, 0.2 * H)
    return s.img


def main():
    sh = Sheets()
    home(sh).convert("RGB").save(os.path.join(REPO, "docs", "look_home_preview.png"), optimize=True)
    level_map(sh).convert("RGB").save(os.path.join(REPO, "docs", "look_map_preview.png"), optimize=True)


if __name__ == "__main__":
    main()
