// The page around the web build: checks for WebGL, shows the package's
// download progress, mounts the data directory on IndexedDB, answers the
// game's host requests, and scales the canvas to the window.
(function () {
  'use strict';
  const kWidth = 480, kHeight = 720;
  const canvas = document.getElementById('canvas');
  const panel = document.getElementById('panel');
  const message = document.getElementById('message');
  const fill = document.getElementById('fill');

  function say(text) { message.textContent = text; }

  function fit() {
    const scale = Math.min(window.innerWidth / kWidth, window.innerHeight / kHeight);
    canvas.style.width = Math.floor(kWidth * scale) + 'px';
    canvas.style.height = Math.floor(kHeight * scale) + 'px';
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

  let syncing = false, syncAgain = false;
  // Saves land in the in-memory file system first; copy them to IndexedDB
  // soon after every change under /data, one copy at a time.
  function persist() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('plumtwist: saving to IndexedDB failed: ' + err);
      window.ptLastSync = Date.now();
      if (syncAgain) { syncAgain = false; persist(); }
    });
  }
  let persistTimer = 0;
  function persistSoon(path) {
    if (typeof path !== 'string' || path.indexOf('/data/') !== 0) return;
    clearTimeout(persistTimer);
    persistTimer = setTimeout(function () { persistTimer = 0; persist(); }, 50);
  }
  function persistTimer_pending() { return persistTimer !== 0 || syncAgain; }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    // The game's log lines are the system log, not page errors.
    printErr: function (text) { console.info('plumtwist: ' + text); },
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    },
    preRun: [function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('plumtwist-data');
      FS.syncfs(true, function (err) {
        if (err) console.warn('plumtwist: reading IndexedDB failed: ' + err);
        // What an earlier visit left, for the page's tests.
        window.ptDataAtStart = FS.readdir('/data').filter(function (n) { return n[0] !== '.'; });
        // The game's saves end in a rename (or a close, or an unlink): watch
        // those file system calls for paths under /data.
        const rename = FS.rename, close = FS.close, unlink = FS.unlink;
        FS.rename = function (from, to) { const r = rename.apply(FS, arguments); persistSoon(to); return r; };
        FS.close = function (stream) { const p = stream && stream.path; const r = close.apply(FS, arguments); persistSoon(p); return r; };
        FS.unlink = function (path) { const r = unlink.apply(FS, arguments); persistSoon(path); return r; };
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
  // Sized before the game opens its window, and again before SDL's own
  // resize handler (registered later) reads the new size.
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('pagehide', function () { if (window.FS) persist(); });
  // For tests: true once every save so far has reached IndexedDB.
  window.ptSaved = function () { return !syncing && !persistTimer_pending(); };

  const script = document.createElement('script');
  script.src = 'plumtwist.js';
  script.onerror = function () { say('The game could not be downloaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
