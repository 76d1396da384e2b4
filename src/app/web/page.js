// The page around the web build: checks for WebGL, shows the package's
// download progress, mounts the data directory on IndexedDB, answers the
// game's host requests, and scales the canvas to the window.
//
//   one copy      a Web Lock: a second tab plays but never saves
//   storage       each save reaches IndexedDB at once; oversized files refused
//   phone         safe area, rotation, the browser's own gestures blocked,
//                 a cancelled touch told to the game, audio on the first touch
//   offline       the service worker (sw.js) and the manifest
(function () {
  'use strict';
  const kWidth = 480, kHeight = 720;
  // No file of the data directory is near this; a bigger one is damage or
  // an attack, and reading it would take the page's memory.
  const kMaxStoredBytes = 16 * 1024 * 1024;
  const canvas = document.getElementById('canvas');
  const panel = document.getElementById('panel');
  const message = document.getElementById('message');
  const fill = document.getElementById('fill');
  const notice = document.getElementById('notice');

  function say(text) { message.textContent = text; }
  function logLine(text) { console.info('plumtwist: ' + text); }

  // The safe area (a notch, rounded corners) as CSS resolves it.
  const safe = document.createElement('div');
  safe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(safe);

  // The picture as large as the safe area allows, its shape kept, centred
  // in it; the rest is black. Run again on every resize and rotation.
  function fit() {
    const s = getComputedStyle(safe);
    const top = parseFloat(s.paddingTop) || 0, right = parseFloat(s.paddingRight) || 0;
    const bottom = parseFloat(s.paddingBottom) || 0, left = parseFloat(s.paddingLeft) || 0;
    const w = Math.max(1, window.innerWidth - left - right), h = Math.max(1, window.innerHeight - top - bottom);
    const scale = Math.min(w / kWidth, h / kHeight);
    const cw = Math.floor(kWidth * scale), ch = Math.floor(kHeight * scale);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor(left + (w - cw) / 2) + 'px';
    canvas.style.top = Math.floor(top + (h - ch) / 2) + 'px';
  }

  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
    say('Plum Twist needs WebGL, which this browser has switched off or does not offer. ' +
        'Try another browser, or turn on hardware acceleration.');
    document.getElementById('bar').style.display = 'none';
    return;
  }

  // ?level=N opens a level straight away; ?seed=S fixes the clock and deal.
  const query = new URLSearchParams(window.location.search);
  const args = ['--data-dir', '/data'];
  for (const [key, flag] of [['level', '--level'], ['seed', '--seed'], ['store', '--store']]) {
    const v = query.get(key);
    if (v !== null && /^[A-Za-z0-9]+$/.test(v)) args.push(flag, v);
  }
  if (query.has('fixed-step')) args.push('--fixed-step');

  // --- storage: one tab saves; each save reaches IndexedDB at once
  let mayPersist = true;
  let syncing = false, syncAgain = false, flushQueued = false;
  // Copies the in-memory data directory to IndexedDB, one copy at a time.
  function persist() {
    if (!mayPersist || !window.FS) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) logLine('saving to IndexedDB failed: ' + err);
      window.ptLastSync = Date.now();
      if (syncAgain) { syncAgain = false; persist(); }
    });
  }
  // A save ends by renaming its new file into place. That one file goes
  // to IndexedDB in the same task, in a transaction committed at once: a
  // whole-directory copy takes several turns of the event loop, and a
  // reload a moment later would drop it (a spent life would come back).
  function writeThrough(path) {
    const db = mayPersist && IDBFS.dbs['/data'];
    if (!db || typeof path !== 'string' || path.indexOf('/data/') !== 0) return;
    IDBFS.loadLocalEntry(path, function (err, entry) {
      if (err) return;
      try {
        const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        tx.objectStore(IDBFS.DB_STORE_NAME).put(entry, path);
        if (tx.commit) tx.commit();
      } catch (e) {
        logLine('saving ' + path + ' to IndexedDB failed: ' + e);
      }
    });
  }
  // The whole directory follows right after the file system call returns.
  function persistNow(path) {
    if (typeof path !== 'string' || path.indexOf('/data/') !== 0 || flushQueued) return;
    flushQueued = true;
    Promise.resolve().then(function () { flushQueued = false; persist(); });
  }

  // IndexedDB's files are copied into memory before the game starts; one
  // beyond the bound is left out (and so replaced by the game's next save)
  // rather than read.
  function guardStoredSizes() {
    const store = IDBFS.storeLocalEntry;
    IDBFS.storeLocalEntry = function (path, entry, callback) {
      const n = entry && entry.contents ? entry.contents.length : 0;
      if (n > kMaxStoredBytes) {
        logLine(path + ' in the browser\'s storage is ' + n + ' bytes, over the ' + kMaxStoredBytes +
                '-byte bound: not read; the game starts without it');
        callback(null);
        return;
      }
      return store.apply(IDBFS, arguments);
    };
  }

  function startGame() {
    window.Module = {
      canvas: canvas,
      arguments: args,
      print: function (text) { console.log(text); },
      // The game's log lines are the system log, not page errors.
      printErr: function (text) { logLine(text); },
      setStatus: function (text) {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
      },
      preRun: [function () {
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        guardStoredSizes();
        addRunDependency('plumtwist-data');
        FS.syncfs(true, function (err) {
          if (err) logLine('reading IndexedDB failed: ' + err);
          // What an earlier visit left, for the page's tests.
          window.ptDataAtStart = FS.readdir('/data').filter(function (n) { return n[0] !== '.'; });
          // The game's saves end in a rename (or a close, or an unlink): watch
          // those file system calls for paths under /data.
          const rename = FS.rename, close = FS.close, unlink = FS.unlink;
          FS.rename = function (from, to) { const r = rename.apply(FS, arguments); writeThrough(to); persistNow(to); return r; };
          FS.close = function (stream) { const p = stream && stream.path; const r = close.apply(FS, arguments); persistNow(p); return r; };
          FS.unlink = function (path) { const r = unlink.apply(FS, arguments); persistNow(path); return r; };
          removeRunDependency('plumtwist-data');
        });
      }],
      onRuntimeInitialized: function () {
        panel.style.display = 'none';
        canvas.focus();
        window.ptReady = true;
      },
      onGameEnded: function (code) {
        canvas.style.visibility = 'hidden';
        panel.style.display = 'block';
        document.getElementById('bar').style.display = 'none';
        say(code === 0 ? 'Thanks for playing Plum Twist.' : 'Plum Twist stopped (code ' + code + '). Reload the page to play again.');
        window.ptEnded = code;
      },
    };
    const script = document.createElement('script');
    script.src = 'plumtwist.js';
    script.onerror = function () { say('The game could not be downloaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }

  // Sized before the game opens its window, and again before SDL's own
  // resize handler (registered later) reads the new size.
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);

  // --- the phone's life cycle. The game's own background and foreground
  // callbacks come through SDL's visibility events; the page makes sure
  // what the game saved is in IndexedDB before the page may be dropped.
  document.addEventListener('visibilitychange', function () { if (document.hidden) persist(); });
  window.addEventListener('pagehide', persist);
  // For tests: true once every save so far has reached IndexedDB.
  window.ptSaved = function () { return !syncing && !syncAgain && !flushQueued; };

  // --- touch as a phone sends it. A cancelled touch (the browser took the
  // gesture, a call came in) is a cancel for the game, not a lift: SDL
  // would report a lift (and try to cancel the uncancellable event), so the
  // page takes the event before it reaches SDL's handler on the canvas.
  window.addEventListener('touchcancel', function (e) {
    if (!window.ptReady || !Module._pt_touch_cancelled) return;
    e.stopPropagation();
    const r = canvas.getBoundingClientRect();
    for (const t of e.changedTouches)
      Module._pt_touch_cancelled(t.identifier, (t.clientX - r.left) / r.width, (t.clientY - r.top) / r.height);
  }, { capture: true, passive: true });
  // The long-press menu, text selection and the browser's zoom and pull
  // gestures stay off the game (touch-action and overscroll in index.html).
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); }, { passive: false });
  // Browsers start sound only after a touch; SDL's audio context waits for it.
  function wakeAudio() {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const kind of ['touchstart', 'touchend', 'pointerdown', 'keydown'])
    document.addEventListener(kind, wakeAudio, { capture: true, passive: true });

  // --- offline and installed
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) { window.ptPersisted = granted; },
                                     function () { window.ptPersisted = false; });
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      logLine('no offline copy: the service worker did not register (' + err + ')');
    });
  }

  // --- one copy: the tab holding the lock saves; it holds it until it closes.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('plumtwist-store', { ifAvailable: true }, function (lock) {
      if (!lock) {
        mayPersist = false;
        window.ptSavingDisabled = true;
        notice.textContent = 'Plum Twist is open in another tab: this tab does not save.';
        notice.style.display = 'block';
        logLine('the game is open in another tab; this tab plays without saving');
        startGame();
        return undefined;
      }
      startGame();
      return new Promise(function () {});
    });
  } else {
    startGame();
  }
})();
