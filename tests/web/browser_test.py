#!/usr/bin/env python3
"""The web build in headless Chromium: the page loads, a level starts, a swap
changes the board, the profile survives a reload, and the console shows no
error. Usage: browser_test.py BUILD_WEB_DIR [SHOT_DIR]"""
import os
import socket
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def png_pixels(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB/RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat, w, h, ch = 8, b"", 0, 0, 3
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            ch = 4 if body[9] == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * ch
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - ch] if i >= ch else 0
            b = prev[i]
            c = prev[i - ch] if i >= ch else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[j] for j in range(stride) if j % ch < 3))
        prev = line
    return w, h, rows


def distinct_colours(path):
    _, _, rows = png_pixels(path)
    seen = set()
    for row in rows[::7]:
        for x in range(0, len(row) - 2, 21):
            seen.add((row[x] >> 4, row[x + 1] >> 4, row[x + 2] >> 4))
    return len(seen)


def changed_fraction(a, b):
    _, _, ra = png_pixels(a)
    _, _, rb = png_pixels(b)
    total = changed = 0
    for la, lb in zip(ra, rb):
        for x in range(0, min(len(la), len(lb)) - 2, 9):
            total += 1
            if sum(abs(la[x + k] - lb[x + k]) for k in range(3)) > 60:
                changed += 1
    return changed / max(total, 1)


class Page:
    """The game on the page: its screen, touches in design points (480 x 720,
    origin bottom-left, as the desktop scripts use) and board cells."""

    def __init__(self, browser):
        self.b = browser

    def screen(self):
        return self.b.eval("Module.UTF8ToString(Module._pt_screen())") or ""

    def wait_screen(self, text, timeout):
        """Waits until the screen's account starts with `text` ("map" also
        matches "map, entry dialog for level 1")."""
        return self.b.wait_for("Module.UTF8ToString(Module._pt_screen()).indexOf(%r) === 0" % text, timeout)

    def to_client(self, x, y):
        r = self.b.eval("(function(){const r=canvas.getBoundingClientRect();"
                        "return [r.left, r.top, r.width, r.height];})()")
        return r[0] + x / 480.0 * r[2], r[1] + (720.0 - y) / 720.0 * r[3]

    def settle(self, seconds):
        self.b.pump(seconds)

    def tap(self, x, y):
        cx, cy = self.to_client(x, y)
        self.b.tap(cx, cy)

    def tap_until(self, x, y, text, timeout):
        """Taps (x, y) once a second until the screen names `text`: buttons
        come to life only after their screen's opening animation."""
        end = time.time() + timeout
        while time.time() < end:
            self.tap(x, y)
            if self.wait_screen(text, 1.0):
                return True
        return False

    def cell(self, row, col):
        x = self.b.eval("Module._pt_cell_x(%d, %d)" % (row, col))
        y = self.b.eval("Module._pt_cell_y(%d, %d)" % (row, col))
        return (x, y) if x is not None and x >= 0 else None

    def drag_cells(self, r1, c1, r2, c2):
        a, z = self.cell(r1, c1), self.cell(r2, c2)
        if not a or not z:
            return False
        ax, ay = self.to_client(*a)
        zx, zy = self.to_client(*z)
        self.b.drag(ax, ay, zx, zy)
        return True

    def hinted_swap(self):
        """The swap the game's last possible-move check hints at, as the
        game itself reads it: (r1, c1, r2, c2), or None."""
        swap = tuple(self.b.eval("Module._pt_hinted_swap(%d)" % i) for i in range(4))
        return None if any(v is None or v < 0 for v in swap) else swap


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    shots = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="pt-web-")
    os.makedirs(shots, exist_ok=True)
    for f in ("index.html", "page.js", "plumtwist.js", "plumtwist.wasm", "plumtwist.data"):
        if not os.path.exists(os.path.join(web, f)):
            print("web test: %s is missing in %s (run scripts/web.sh --build-only)" % (f, web))
            return 1
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
                               "--directory", web], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    browser = None
    failures = []

    def check(ok, what):
        print("web test: %s %s" % ("ok  " if ok else "FAIL", what))
        if not ok:
            failures.append(what)

    try:
        time.sleep(0.3)
        browser = cdp.Browser()
        page = Page(browser)
        # A new player: no saved data, the installed profile, tutorials on.
        browser.goto("http://127.0.0.1:%d/index.html?seed=5&fixed-step" % port)
        check(browser.wait_for("window.ptReady === true", 90), "the page loads the game")
        check(browser.eval("JSON.stringify(window.ptDataAtStart)") == "[]", "a first visit finds no saved data")
        check(page.wait_screen("home", 60), "the loading screen gives way to the home screen")
        browser.screenshot(os.path.join(shots, "web-home.png"))

        # The same taps as the desktop's new-player script
        # (tests/app/scripts/play_level_1.script): Start, level 1, Play.
        check(page.tap_until(240, 108, "map", 60), "Start opens the map")
        page.settle(1.0)
        browser.screenshot(os.path.join(shots, "web-map.png"))
        check(page.tap_until(336, 423, "map, entry dialog for level 1", 30), "level 1 on the map opens its entry dialog")
        check(page.tap_until(240, 176, "level 1", 30), "Play starts level 1")
        check(browser.wait_for("Module._pt_board_cols() > 0", 30), "level 1's board is dealt")
        page.settle(4.0)  # the goals banner comes and goes
        before = os.path.join(shots, "web-level-start.png")
        browser.screenshot(before)
        check(distinct_colours(before) > 40, "the level is drawn (%s)" % before)

        # A swap that makes a line: the lesson's swap when level 1 teaches
        # one, else the game's own hint.
        swaps = [(0, 1, 0, 2)]
        hinted = page.hinted_swap()
        check(hinted is not None, "the game hints at a swap (%s)" % (hinted,))
        if hinted:
            swaps.append(hinted)
        moved = False
        for r1, c1, r2, c2 in swaps:
            page.drag_cells(r1, c1, r2, c2)
            page.settle(3.0)
            after = os.path.join(shots, "web-after-swap.png")
            browser.screenshot(after)
            if changed_fraction(before, after) > 0.02:
                moved = True
                break
        check(moved, "a swap changes the board (%s)" % os.path.join(shots, "web-after-swap.png"))

        check(browser.wait_for("window.ptSaved()", 20), "the saved files reach IndexedDB")
        saved = browser.eval("Array.from(FS.readFile('/data/PermanentData.xml')).join(',')")
        check(bool(saved), "the profile is installed in the data directory")

        browser.eval("window.ptOldPage = true")
        browser.reload()
        check(browser.wait_for("!window.ptOldPage && window.ptReady === true", 90),
              "the page loads again after a reload")
        kept = browser.eval("JSON.stringify(window.ptDataAtStart)") or ""
        check("PermanentData.xml" in kept, "the profile survives the reload (found %s)" % kept[:80])
        again = browser.eval("Array.from(FS.readFile('/data/PermanentData.xml')).join(',')")
        check(again == saved, "the reloaded profile is the saved one")
        check(page.wait_screen("home", 60), "the second visit starts at the home screen")
        page.settle(1.0)
        check(not browser.errors, "no console errors (%s)" % "; ".join(browser.errors[:3]))
    finally:
        if browser:
            browser.close()
        server.terminate()
    print("web test: %d failure(s); screenshots in %s" % (len(failures), shots))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
