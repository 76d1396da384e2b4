#!/usr/bin/env python3
"""The web build's frame times in headless Chromium (software GL), as a new
player's first visit to the home screen: when the first frame runs after the
navigation began, and how long each animation frame's work takes on the main
thread (the game's whole frame: update, drawing, the GL calls), by screen.
Usage: tools/web/frame-times.py [build/web] [--runs N]"""
import os
import socket
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import cdp  # noqa: E402

# Each animation-frame callback timed, with the screen it left behind.
PROBE = """(function () {
  window.ptFrames = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (cb) {
    return raf(function (t) {
      const start = performance.now();
      cb(t);
      const end = performance.now();
      let screen = 'none';
      try { screen = Module.UTF8ToString(Module._pt_screen()); } catch (e) {}
      window.ptFrames.push([start, end - start, screen]);
    });
  };
})();"""


def one_run(web):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), web, str(port)])
    browser = None
    try:
        time.sleep(0.3)
        browser = cdp.Browser()
        browser.emulate_phone()
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        browser.goto("http://127.0.0.1:%d/index.html" % port)
        if not browser.wait_for("window.ptFrames && window.ptFrames.some(function (f) { return f[2] === 'home'; })", 90):
            raise RuntimeError("the home screen never came")
        browser.pump(1.0)
        return browser.eval("window.ptFrames")
    finally:
        if browser:
            browser.close()
        server.terminate()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    web = os.path.abspath(args[0] if args else "build/web")
    runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 3
    for i in range(runs):
        frames = [f for f in one_run(web) if f[2] != "none"]
        first = frames[0]
        later = frames[1:]
        loading = [f[1] for f in later if f[2] == "loading"]
        home = [f[1] for f in later if f[2] == "home"]
        worst = max(later, key=lambda f: f[1])
        print("run %d: first frame %.0f ms after navigation (its work %.1f ms); loading screen: %d frames, "
              "worst %.1f ms; home: %d frames, worst %.1f ms; worst after the first: %.1f ms (%s); "
              "frames over 16.7 ms after the first: %d" %
              (i + 1, first[0], first[1], len(loading), max(loading or [0]), len(home), max(home or [0]),
               worst[1], worst[2], sum(1 for f in later if f[1] > 16.7)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
