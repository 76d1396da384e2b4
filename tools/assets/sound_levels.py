"""Levels of the shipped sounds, measured on the decoded samples (lame --decode):
peak and RMS in dBFS per file (RMS over the part louder than -50 dBFS, so an
effect's tail of silence does not hide how loud it is), and for the two music
loops the seam: the step between the last and the first sample against the
largest step inside the loop, and the quiet run at each end. Last, how alike
the effects are: the cosine of their coarse spectrograms (16 bands from 100 Hz
to 10 kHz, 12 slices of 80 ms), closest pairs first (1 is the same sound).

    python3 tools/assets/sound_levels.py [ASSETS_DIR]
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
MUSIC = ("001.mp3", "002.mp3")


def decode(path):
    with tempfile.TemporaryDirectory() as td:
        out = os.path.join(td, "x.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, out], check=True)
        with wave.open(out) as w:
            n, ch, sr = w.getnframes(), w.getnchannels(), w.getframerate()
            x = np.frombuffer(w.readframes(n), dtype=np.int16).astype(np.float64) / 32768.0
    if ch > 1:
        x = x.reshape(-1, ch).mean(axis=1)
    return x, sr


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def quiet_run(x, sr, from_end):
    y = x[::-1] if from_end else x
    loud = np.nonzero(np.abs(y) > 10 ** (-50 / 20))[0]
    return 1000.0 * (loud[0] if len(loud) else len(y)) / sr


def print_closest(effects, sr, count=5):
    edges = np.geomspace(100, 10000, 17)
    feats = {}
    for name, x in effects.items():
        hop = int(0.08 * sr)
        x = np.pad(x, (0, max(0, 12 * hop - len(x))))[:12 * hop]
        f = np.fft.rfftfreq(hop, 1 / sr)
        rows = []
        for k in range(12):
            mag = np.abs(np.fft.rfft(x[k * hop:(k + 1) * hop] * np.hanning(hop)))
            rows.append([mag[(f >= lo) & (f < hi)].sum() for lo, hi in zip(edges[:-1], edges[1:])])
        v = np.sqrt(np.asarray(rows)).ravel()
        feats[name] = v / (np.linalg.norm(v) or 1)
    names = sorted(feats)
    pairs = sorted(((float(feats[a] @ feats[b]), a, b) for i, a in enumerate(names) for b in names[i + 1:]),
                   reverse=True)
    print("closest effects: " + ", ".join("%s~%s %.2f" % (a, b, c) for c, a, b in pairs[:count]))


def main(argv):
    assets = argv[1] if len(argv) > 1 else ASSETS
    folder = os.path.join(assets, "sound")
    print("file     peak_dBFS  rms_dBFS  seconds")
    rows = []
    effects = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".mp3"):
            continue
        x, sr = decode(os.path.join(folder, name))
        active = x[np.abs(x) > 10 ** (-50 / 20)]
        rms = np.sqrt(np.mean(active ** 2)) if len(active) else 0.0
        rows.append((name, db(np.max(np.abs(x))), db(rms), len(x) / sr))
        print("%-8s %9.1f %9.1f %8.2f" % rows[-1])
        if name not in MUSIC:
            effects[name] = x
        if name in MUSIC:
            steps = np.abs(np.diff(x))
            seam = abs(x[0] - x[-1])
            print("         seam step %.4f, largest step inside %.4f, 99.9th percentile %.4f;"
                  " quiet %.0f ms at the start, %.0f ms at the end"
                  % (seam, steps.max(), np.percentile(steps, 99.9), quiet_run(x, sr, False),
                     quiet_run(x, sr, True)))
    print_closest(effects, sr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
