"""docs/look_pieces.png: the board's piece catalogue on one picture, read back
from the built fruit sheet (so it shows exactly what ships).

    python3 contact.py
"""
import os
import plistlib
import re
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))

ROWS = [
    ["fruit%d.png" % n for n in range(1, 7)],
    ["fruit%d_hSprint.png" % n for n in range(1, 7)],
    ["fruit%d_vSprint.png" % n for n in range(1, 7)],
    ["fruit%d_blow.png" % n for n in range(1, 7)],
    ["fruit%d_Step.png" % n for n in range(1, 7)],
    ["universalFruit.png", "JuiceBox1.png", "JuiceBox2.png", "metalBox.png", "woodenBox.png", "cartonBox.png"],
    ["ice1.png", "ice2.png", "net.png", "SpriteSelected.png", "5s.png", "arrowPoint.png"],
]


def main():
    assets = os.path.join(REPO, "assets")
    with open(os.path.join(assets, "fruit.plist"), "rb") as f:
        frames = plistlib.load(f)["frames"]
    sheet = Image.open(os.path.join(assets, "fruit.png")).convert("RGBA")
    import scenes
    cell, pad = 52, 8
    w, h = pad + len(ROWS[0]) * (cell + pad), pad + len(ROWS) * (cell + pad)
    bg = scenes.background(2, 800).crop((0, 200, w, 200 + h)).convert("RGBA")
    tile = sheet.crop(_rect(frames["Lattice_B.png"]))
    top = sheet.crop(_rect(frames["Lattice.png"]))
    for r, row in enumerate(ROWS):
        for c, name in enumerate(row):
            x, y = pad + c * (cell + pad), pad + r * (cell + pad)
            bg.alpha_composite(tile, (x, y))
            bg.alpha_composite(top, (x, y))
            bg.alpha_composite(sheet.crop(_rect(frames[name])), (x, y))
            if name.endswith("_Step.png"):
                num = sheet.crop(_rect(frames["Num%d.png" % (10 + c)]))
                bg.alpha_composite(num, (x + 26 - num.width // 2, y + 30 - num.height // 2))
    out = bg.resize((w * 2, h * 2), Image.LANCZOS)
    out.save(os.path.join(REPO, "docs", "look_pieces.png"), optimize=True)


def _rect(d):
    x, y, w, hh = map(int, re.findall(r"-?\d+", d["frame"]))
    return (x, y, x + w, y + hh)


if __name__ == "__main__":
    main()
