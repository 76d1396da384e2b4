#!/usr/bin/env python3
"""The web build in headless Chromium, as a phone uses it (393 x 852 points
at device scale 2.75, touch events only): the page installs (its manifest
and icons) and works offline (its service worker); Start, the map, level 1's
entry dialog, Play and the lesson's swap by touch, with a second finger, a
drag off the picture and a cancelled touch doing nothing; a hidden/visible
cycle runs the game's background and foreground callbacks; saves survive a
reload; a second tab does not save; a new build replaces the old cache; an
oversized stored file is refused; the console shows no error.
Usage: browser_test.py BUILD_WEB_DIR [SHOT_DIR]"""
import os
import re
import shutil
import socket
import subprocess
import json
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
        self.b.touch_tap(cx, cy)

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
        self.b.touch_drag(ax, ay, zx, zy)
        return True

    def board(self):
        """The type code of every cell's piece, as the game holds them."""
        return self.b.eval("(function(){const out=[];for(let r=0;r<Module._pt_board_rows();++r)"
                           "for(let c=0;c<Module._pt_board_cols();++c)out.push(Module._pt_piece_type(r,c));"
                           "return out.join(',');})()")




# Screenshots to compare at one pixel per point: quicker to take and decode.
SMALL = 1 / 2.75
WEB_FILES = ("index.html", "page.js", "sw.js", "manifest.webmanifest", "plumtwist.js", "plumtwist.wasm",
             "plumtwist.data", "icons")


class Server:
    """tools/web/serve.py on a copy of the build (the big files linked), so
    that the test can stop it."""

    def __init__(self, web):
        self.root = tempfile.mkdtemp(prefix="pt-web-site-")
        for f in WEB_FILES:
            src = os.path.join(web, f)
            if os.path.isdir(src):
                shutil.copytree(src, os.path.join(self.root, f))
            elif f.startswith("plumtwist."):
                os.symlink(src, os.path.join(self.root, f))
            else:
                shutil.copy(src, os.path.join(self.root, f))
        self.port = free_port()
        self.proc = None
        self.start()

    def start(self):
        serve = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web", "serve.py")
        self.proc = subprocess.Popen([sys.executable, serve, self.root, str(self.port)])
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.port), 0.2).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the test server did not start")

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait(10)
            self.proc = None

    def close(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


def dealt_type(board, page, row, col):
    return int(board.split(",")[row * page.b.eval("Module._pt_board_cols()") + col])


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    shots = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="pt-web-")
    os.makedirs(shots, exist_ok=True)
    for f in WEB_FILES:
        if not os.path.exists(os.path.join(web, f)):
            print("web test: %s is missing in %s (run scripts/web.sh --build-only)" % (f, web))
            return 1
    build = re.search(r"const kBuild = '([0-9a-f]+)';", open(os.path.join(web, "sw.js")).read())
    server = Server(web)
    url = "http://127.0.0.1:%d/index.html?seed=5&fixed-step" % server.port
    browser = None
    failures = []
    started = time.time()

    def check(ok, what):
        print("web test: %s %s [%.1f s]" % ("ok  " if ok else "FAIL", what, time.time() - started))
        if not ok:
            failures.append(what)

    def reload_to_home(what):
        browser.eval("window.ptOldPage = true")
        browser.reload()
        ok = browser.wait_for("!window.ptOldPage && window.ptReady === true", 90) and page.wait_screen("home", 60)
        check(ok, what)
        return ok

    try:
        browser = cdp.Browser(autoplay=False)
        browser.emulate_phone()
        page = Page(browser)
        # An older build's cache, as a new build's worker finds it.
        browser.goto("http://127.0.0.1:%d/manifest.webmanifest" % server.port)
        browser.wait_for("caches.open('plumtwist-0123456789abcdef').then(function () { return true; })", 10)
        # A new player: no saved data, the installed profile, tutorials on.
        browser.goto(url)
        check(browser.wait_for("window.ptReady === true", 90), "the page loads the game")
        check(browser.eval("JSON.stringify(window.ptDataAtStart)") == "[]", "a first visit finds no saved data")
        check(browser.wait_for("typeof window.ptPersisted === 'boolean'", 10),
              "the page asks the browser to keep its storage")

        # Installable: the manifest as the browser reads it, and its icons.
        m = browser.call("Page.getAppManifest")
        check(m.get("url", "").endswith("/manifest.webmanifest") and not m.get("errors"),
              "the manifest parses with no errors (%s)" % m.get("errors"))
        manifest = json.loads(m.get("data") or "{}")
        check(manifest.get("display") == "standalone" and manifest.get("orientation") == "portrait" and
              manifest.get("short_name") and manifest.get("start_url"),
              "the manifest asks for a standalone portrait app")
        sizes = browser.eval("""Promise.all(%s.map(function (i) { return new Promise(function (done) {
            const img = new Image(); img.onload = function () { done(img.naturalWidth + 'x' + img.naturalHeight); };
            img.onerror = function () { done('error'); }; img.src = i.src; }); }))""" %
                             json.dumps(manifest.get("icons", [])))
        want = [i["sizes"] for i in manifest.get("icons", [])]
        check(bool(want) and sizes == want and "192x192" in want and "512x512" in want,
              "the manifest's icons load at their sizes (%s)" % sizes)
        check(any("maskable" in i.get("purpose", "") for i in manifest.get("icons", [])), "one icon is maskable")

        # Offline copy: the worker caches the build under its name and drops
        # the cache an older build left (put there before the first visit).
        first = "plumtwist-" + (build.group(1) if build else "?")
        check(browser.wait_for("caches.keys().then(function (k) { return k.join() === %r; })" % first, 30),
              "the files are cached under the build's name, an older build's cache dropped")

        # The page on a phone: the picture as wide as the screen, its shape kept.
        r = browser.eval("(function(){const r=canvas.getBoundingClientRect();return [r.width,r.height,"
                         "innerWidth,innerHeight];})()")
        check(abs(r[0] - r[2]) <= 1 and abs(r[0] / r[1] - 480 / 720) < 0.01,
              "the picture fills the phone's width, its shape kept (%s)" % r)
        browser.emulate_phone(852, 393)  # turned on its side, and back
        browser.pump(0.2)
        t = browser.eval("(function(){const r=canvas.getBoundingClientRect();return [r.width,r.height,"
                         "innerWidth,innerHeight];})()")
        browser.emulate_phone()
        browser.pump(0.2)
        back = browser.eval("canvas.getBoundingClientRect().width")
        check(abs(t[1] - t[3]) <= 1 and abs(t[0] / t[1] - 480 / 720) < 0.01 and abs(back - r[0]) <= 1,
              "a rotation refits the picture to the screen's height, and back (%s)" % t)
        check(browser.eval("getComputedStyle(document.documentElement).overscrollBehaviorY") == "none" and
              browser.eval("getComputedStyle(canvas).touchAction") == "none",
              "pull-to-refresh and the browser's touch gestures are off")
        check(page.wait_screen("home", 60), "the loading screen gives way to the home screen")
        browser.screenshot(os.path.join(shots, "web-home.png"), SMALL)

        # Touches only: Start, level 1, Play.
        check(browser.eval("Module.SDL2 ? Module.SDL2.audioContext.state : 'none'") == "suspended",
              "no sound before the first touch")
        check(page.tap_until(240, 108, "map", 60), "Start opens the map")
        check(browser.eval("Module.SDL2.audioContext.state") == "running", "the first touch starts the sound")
        page.settle(1.0)
        browser.screenshot(os.path.join(shots, "web-map.png"), SMALL)
        check(page.tap_until(336, 423, "map, entry dialog for level 1", 30), "level 1 on the map opens its entry dialog")
        check(page.tap_until(240, 176, "level 1", 30), "Play starts level 1")
        check(browser.wait_for("Module._pt_board_cols() > 0", 30), "level 1's board is dealt")
        page.settle(4.0)  # the goals banner comes and goes
        before = os.path.join(shots, "web-level-start.png")
        browser.screenshot(before, SMALL)
        check(distinct_colours(before) > 40, "the level is drawn (%s)" % before)

        # The lesson's swap is (0, 1) with (0, 2): a tap on one and then the
        # other makes it. A drag off the picture and a touch the browser
        # cancels leave no piece selected for such a tap; a second finger
        # while the first is down is no second tap.
        dealt = page.board()
        a, z = page.cell(0, 1), page.cell(0, 2)
        ax, ay = page.to_client(*a)
        zx, zy = page.to_client(*z)
        top = browser.eval("canvas.getBoundingClientRect().top")

        def selected_after(what, want):
            browser.frames(2)
            got = browser.eval("Module._pt_selected()")
            check((want is None or got == want) and page.board() == dealt,
                  "%s: selected %s (want %s), nothing swapped" % (what, got, want))

        # Each touch event gets frames of its own, as a finger's would.
        browser.touch_drag(ax, ay, ax, max(1, top - 30))
        selected_after("a drag off the picture", -1)
        browser.touch("touchStart", [(ax, ay, 0)])
        browser.frames(2)
        browser.touch("touchCancel", [])
        selected_after("a cancelled touch", -1)
        browser.touch("touchStart", [(ax, ay, 0)])
        browser.frames(2)
        browser.touch("touchStart", [(ax, ay, 0), (zx, zy, 1)])
        browser.frames(2)
        browser.touch("touchEnd", [(ax, ay, 0)])
        browser.frames(2)
        browser.touch("touchEnd", [])
        # (Which piece stays selected is not asked: a touch that lands while
        # the lesson briefly locks the board selects nothing.)
        selected_after("a second finger on (0, 2) while one holds (0, 1)", None)
        page.drag_cells(0, 1, 0, 2)
        check(browser.wait_for("Module._pt_piece_type(0, 1) !== %d" % dealt_type(dealt, page, 0, 1), 5),
              "the lesson's swap by touch changes the board")
        browser.screenshot(os.path.join(shots, "web-after-swap.png"), SMALL)

        # Pause, then leave: a life is spent and saved. The page reloads
        # 100 ms after the save's last file call, as a player's quick reload
        # would; the spent life stays spent.
        lives = browser.eval("Module._pt_lives()")
        browser.eval("""(function () {
            window.ptOldPage = true;
            const rename = FS.rename;
            FS.rename = function (from, to) {
              const r = rename.apply(FS, arguments);
              if (/PermanentData\\.xml$/.test(to)) setTimeout(function () { location.reload(); }, 100);
              return r;
            }; })()""")
        # The pause button answers once the move and the lesson are done.
        end = time.time() + 20
        try:
            while time.time() < end and browser.eval("window.ptOldPage === true"):
                page.tap(41, 662)  # the pause button
                page.settle(0.8)
                if browser.eval("window.ptOldPage === true"):
                    page.tap(240, 208)  # its Leave
                    page.settle(0.5)
        except RuntimeError as e:  # the reload came while a tap was being sent
            if "navigated" not in str(e) and "context" not in str(e):
                raise
        check(browser.wait_for("!window.ptOldPage && window.ptReady === true", 20) and page.wait_screen("home", 60),
              "leaving the level saves, and the page reloads at once")
        check(browser.wait_for("Module._pt_lives() >= 0", 30) and browser.eval("Module._pt_lives()") == lives - 1,
              "a reload right after the save keeps the spent life (%s -> %s)" % (lives, browser.eval("Module._pt_lives()")))

        # The phone's life cycle: hidden -> background callback (frames
        # stop, the game marks the return) and the saves flushed; shown ->
        # foreground callback, whose time answer resets the lives clock.
        browser.eval("""(function () {
            Object.defineProperty(document, 'hidden', { configurable: true, get: function () { return true; } });
            Object.defineProperty(document, 'visibilityState', { configurable: true, get: function () { return 'hidden'; } });
            document.dispatchEvent(new Event('visibilitychange')); })()""")
        page.settle(0.3)
        check(browser.eval("Module._pt_animating()") == 0 and browser.eval("Module._pt_go_back()") == 1,
              "hiding the page runs the background callback")
        check(browser.wait_for("window.ptSaved()", 5), "hiding the page flushes the saves to IndexedDB")
        browser.eval("""(function () { delete document.hidden; delete document.visibilityState;
            document.dispatchEvent(new Event('visibilitychange')); })()""")
        check(browser.wait_for("Module._pt_animating() === 1 && Module._pt_go_back() === 0", 5),
              "showing it again runs the foreground callback and the time answer")

        check(browser.wait_for("window.ptSaved()", 20), "the saved files reach IndexedDB")
        saved = browser.eval("Array.from(FS.readFile('/data/PermanentData.xml')).join(',')")
        check(bool(saved), "the profile is installed in the data directory")
        check(browser.wait_for("navigator.serviceWorker.controller === null ? "
                               "navigator.serviceWorker.ready.then(function () { return true; }) : true", 30),
              "the service worker is ready after the first visit")

        if reload_to_home("the page loads again after a reload"):
            kept = browser.eval("JSON.stringify(window.ptDataAtStart)") or ""
            check("PermanentData.xml" in kept, "the profile survives the reload (found %s)" % kept[:80])
            again = browser.eval("Array.from(FS.readFile('/data/PermanentData.xml')).join(',')")
            check(again == saved, "the reloaded profile is the saved one")
        check(browser.eval("navigator.serviceWorker.controller !== null"),
              "the service worker controls the page after a reload")

        # Offline: the server stopped, a visit and a reload still reach the
        # home screen.
        server.stop()
        reload_to_home("with the server stopped a reload reaches the home screen")
        browser.screenshot(os.path.join(shots, "web-offline-home.png"), SMALL)

        # A second tab on the same store plays but says it does not save.
        tab = browser.open_tab(url)
        try:
            check(tab.wait_for("window.ptReady === true", 90) and tab.eval("window.ptSavingDisabled === true"),
                  "a second tab knows another tab holds the store")
            check(tab.eval("getComputedStyle(document.getElementById('notice')).display") != "none" and
                  "another tab" in (tab.eval("document.getElementById('notice').textContent") or ""),
                  "the second tab says on the page that it does not save")
            check(any("another tab" in text for _, text in tab.console), "and says so in the log")
            tab.screenshot(os.path.join(shots, "web-second-tab.png"))
        finally:
            browser.call("Target.closeTarget", targetId=tab.target)
            tab.close()
        check(browser.eval("window.ptSavingDisabled === undefined"), "the first tab still saves")

        # A stored file beyond the bound is refused, not read: the game
        # starts as for a new player. (This page's own flush on leaving
        # would write its profile over the one put in its place.)
        browser.eval("FS.syncfs = function (populate, done) { done(null); }")
        browser.eval("""new Promise(function (done) {
            const open = indexedDB.open('/data');
            open.onsuccess = function () {
              const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
              tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188,
                contents: new Uint8Array(17 * 1024 * 1024) }, '/data/PermanentData.xml');
              tx.oncomplete = function () { open.result.close(); done(true); };
            }; })""")
        if reload_to_home("a stored profile over the size bound does not stop the start"):
            check(any("over the" in text and "PermanentData.xml" in text for _, text in browser.console),
                  "the refused file is named in the log")
            found = json.loads(browser.eval("JSON.stringify(window.ptDataAtStart)") or "[]")
            check("PermanentData.xml" not in found, "the oversized profile is not read")
        check(not browser.errors, "no console errors (%s)" % "; ".join(browser.errors[:3]))
    finally:
        if browser:
            browser.close()
        server.close()
    print("web test: %d failure(s) in %.0f s; screenshots in %s" % (len(failures), time.time() - started, shots))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
