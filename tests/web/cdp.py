"""A small DevTools-protocol client for the browser test: starts headless
Chromium on a fresh profile, drives one page, collects console errors."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket  # Debian's python3-websocket


def find_chromium():
    for name in (os.environ.get("PT_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Browser:
    def __init__(self, width=480, height=720, autoplay=True):
        exe = find_chromium()
        if not exe:
            raise RuntimeError("no chromium on PATH (set PT_CHROMIUM)")
        self.profile = tempfile.mkdtemp(prefix="pt-chromium-")
        args = [exe, "--headless", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--mute-audio",
                "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (width, height), "about:blank"]
        if autoplay:
            args.insert(1, "--autoplay-policy=no-user-gesture-required")
        # Chromium refuses to start as root with its sandbox on.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        import urllib.request
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.errors = []
        self.console = []
        for domain in ("Runtime", "Page", "Log"):
            self.call(domain + ".enable")

    def _event(self, msg):
        method = msg.get("method")
        p = msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
            self.console.append((p.get("type"), text))
            if p.get("type") == "error":
                self.errors.append(text)
        elif method == "Runtime.exceptionThrown":
            d = p.get("exceptionDetails", {})
            self.errors.append(d.get("exception", {}).get("description") or d.get("text", "exception"))
        elif method == "Log.entryAdded":
            e = p.get("entry", {})
            self.console.append(("log:" + e.get("level", ""), e.get("text", "")))
            if e.get("level") == "error" and "favicon" not in e.get("url", "") and "favicon" not in e.get("text", ""):
                self.errors.append(e.get("text", ""))

    def call(self, method, **params):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({"id": my, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self._event(msg)

    def pump(self, seconds):
        """Lets the page run, collecting events."""
        end = time.time() + seconds
        self.ws.settimeout(0.1)
        try:
            while time.time() < end:
                try:
                    self._event(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def eval(self, expr):
        r = self.call("Runtime.evaluate", expression=expr, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError("page: %s" % r["exceptionDetails"])
        return r.get("result", {}).get("value")

    def wait_for(self, expr, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            try:
                if self.eval(expr):
                    return True
            except RuntimeError as e:
                # The page navigating away under the question is no answer.
                if "navigated" not in str(e) and "context" not in str(e):
                    raise
            self.pump(0.2)
        return False

    def open_tab(self, url):
        """A second tab of the same browser, driven by its own Browser-like
        object (no browser process of its own)."""
        target = self.call("Target.createTarget", url=url)["targetId"]
        import urllib.request
        port = int(open(os.path.join(self.profile, "DevToolsActivePort")).read().split()[0])
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json" % port))
        page = next(t for t in targets if t["id"] == target)
        tab = Browser.__new__(Browser)
        tab.proc, tab.profile = None, None
        tab.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        tab.next_id, tab.errors, tab.console = 0, [], []
        for domain in ("Runtime", "Page", "Log"):
            tab.call(domain + ".enable")
        tab.target = target
        return tab

    def goto(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def screenshot(self, path, scale=None):
        """The page as a PNG; scale shrinks it (a phone's 2.75 device pixels
        per point make large pictures, slow to compare)."""
        params = {"format": "png"}
        if scale:
            w, h = self.eval("[innerWidth, innerHeight]")
            params["clip"] = {"x": 0, "y": 0, "width": w, "height": h, "scale": scale}
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=1 if kind != "mouseReleased" else 0, clickCount=1)

    def drag(self, x0, y0, x1, y1, steps=6):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x0, y=y0, button="none", buttons=0)
        self.pump(0.05)
        self.mouse("mousePressed", x0, y0)
        self.pump(0.05)
        for i in range(1, steps + 1):
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x0 + (x1 - x0) * i / steps,
                      y=y0 + (y1 - y0) * i / steps, button="left", buttons=1)
            self.pump(0.02)
        self.mouse("mouseReleased", x1, y1)

    def tap(self, x, y):
        # A real pointer arrives before it presses; SDL follows its focus.
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none", buttons=0)
        self.pump(0.05)
        self.mouse("mousePressed", x, y)
        self.pump(0.05)
        self.mouse("mouseReleased", x, y)

    # --- a phone: its viewport, and touches as it sends them

    def emulate_phone(self, width=393, height=852, scale=2.75):
        turned = width > height
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=True,
                  screenOrientation={"type": "landscapePrimary" if turned else "portraitPrimary",
                                     "angle": 90 if turned else 0})
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.call("Emulation.setEmitTouchEventsForMouse", enabled=False)

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd or touchCancel; points: the
        fingers still down (or lifted, for touchEnd) as (x, y, id)."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                               for x, y, i in points])

    def frames(self, n):
        """Waits for n of the page's animation frames (or for the page to
        go away, if it navigates meanwhile)."""
        try:
            self._frames(n)
        except RuntimeError as e:
            if "navigated" not in str(e) and "context" not in str(e):
                raise

    def _frames(self, n):
        self.eval("new Promise(function (done) { let left = %d; (function next() {"
                  " if (left-- <= 0) return done(true); requestAnimationFrame(next); })(); })" % n)

    def touch_tap(self, x, y):
        self.touch("touchStart", [(x, y, 0)])
        self.frames(2)
        self.touch("touchEnd", [])

    def touch_drag(self, x0, y0, x1, y1, steps=6, lift=True):
        self.touch("touchStart", [(x0, y0, 0)])
        self.frames(2)
        for i in range(1, steps + 1):
            self.touch("touchMove", [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, 0)])
            self.frames(1)
        if lift:
            self.touch("touchEnd", [])

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        if self.proc is None:
            return
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
