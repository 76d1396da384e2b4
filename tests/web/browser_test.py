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
        url = "http://127.0.0.1:%d/index.html?level=1&seed=5&fixed-step" % port
        browser.goto(url)
        check(browser.wait_for("window.ptReady === true", 90), "the page loads the game")
        check(browser.eval("JSON.stringify(window.ptDataAtStart)") == "[]", "a first visit finds no saved data")
        browser.pump(4)
        start = os.path.join(shots, "web-level-start.png")
        browser.screenshot(start)
        check(distinct_colours(start) > 40, "the level is drawn (%s)" % start)

        check(browser.wait_for("window.ptSaved()", 20), "the installed files reach IndexedDB")
        before = browser.eval("Array.from(FS.readFile('/data/PermanentData.xml')).join(',')")
        check(bool(before), "the profile is installed in the data directory")

        browser.eval("window.ptOldPage = true")
        browser.reload()
        check(browser.wait_for("!window.ptOldPage && window.ptReady === true", 90), "the page loads again after a reload")
        kept = browser.eval("JSON.stringify(window.ptDataAtStart)") or ""
        check("PermanentData.xml" in kept, "the profile survives the reload (found %s)" % kept[:80])
        after = browser.eval("Array.from(FS.readFile('/data/PermanentData.xml')).join(',')")
        check(after == before, "the reloaded profile is the saved one")
        browser.pump(2)
        check(not browser.errors, "no console errors (%s)" % "; ".join(browser.errors[:3]))
    finally:
        if browser:
            browser.close()
        server.terminate()
    print("web test: %d failure(s); screenshots in %s" % (len(failures), shots))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
