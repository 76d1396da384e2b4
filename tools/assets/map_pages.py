"""docs/look_map_pages.png: the map's ten pages side by side, at a third of
their size, from the shots docs/map-pages.script takes.

    cd docs && ../build/rel/plumtwist --offscreen --fixed-step --seed 1 --data-dir "$(mktemp -d)" --script map-pages.script
    python3 tools/assets/map_pages.py
"""
import os
import sys

from PIL import Image

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main():
    shots = [Image.open("/tmp/pt-map-pages-%d.png" % n).convert("RGB") for n in range(1, 11)]
    w, h = shots[0].width // 3, shots[0].height // 3
    out = Image.new("RGB", (5 * w + 4 * 4, 2 * h + 4), (255, 255, 255))
    for i, shot in enumerate(shots):
        out.paste(shot.resize((w, h), Image.LANCZOS), ((i % 5) * (w + 4), (i // 5) * (h + 4)))
    out.save(os.path.join(REPO, "docs", "look_map_pages.png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
