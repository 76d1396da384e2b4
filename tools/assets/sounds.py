"""The game's 24 sounds, synthesised from scratch and encoded with lame.

Sections: building blocks (oscillators, envelopes, filters, reverb), the two
music loops, the effects, encoding.

Music loops are rendered circularly: notes and reverb that ring past the end
are folded onto the start, so the loop point has no seam, and a 15 ms fade at
both ends keeps an mp3 decoder's padding from clicking.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 22050
rng = np.random.default_rng(1234)


# ---------------------------------------------------------------- building blocks

def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def tvec(dur):
    return np.arange(int(dur * SR)) / SR


def phase_of(freq):
    """Phase of a possibly swept frequency (array or scalar)."""
    return 2 * np.pi * np.cumsum(freq) / SR


def adsr(n, a=0.005, d=0.05, s=0.7, r=0.05):
    env = np.ones(n) * s
    na, nd, nr = int(a * SR), int(d * SR), int(r * SR)
    na = max(1, min(na, n))
    env[:na] = np.linspace(0, 1, na)
    end_d = min(n, na + nd)
    if end_d > na:
        env[na:end_d] = np.linspace(1, s, end_d - na)
    if nr > 0 and n > nr:
        env[-nr:] *= np.linspace(1, 0, nr)
    return env


def expdec(n, tau):
    return np.exp(-np.arange(n) / (tau * SR))


def fft_filter(x, lo=None, hi=None):
    """Zero-phase band limit: gentle roll-offs below lo and above hi (Hz)."""
    n = len(x)
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1 / SR)
    g = np.ones_like(f)
    if hi is not None:
        g *= 1 / (1 + (f / hi) ** 4)
    if lo is not None:
        g *= 1 / (1 + (lo / np.maximum(f, 1e-3)) ** 4)
    return np.fft.irfft(X * g, n)


def mx(*parts):
    """Sum of signals of different lengths, padded with silence."""
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def noise(n):
    return rng.uniform(-1, 1, n)


def pluck(freq, dur, bright=1.0):
    """Marimba-like: fundamental plus a fast-fading fourth partial."""
    t = tvec(dur)
    n = len(t)
    x = np.sin(2 * np.pi * freq * t) * expdec(n, 0.35 * dur + 0.1)
    x += 0.35 * bright * np.sin(2 * np.pi * freq * 3.98 * t) * expdec(n, 0.05)
    x += 0.15 * bright * np.sin(2 * np.pi * freq * 2.0 * t) * expdec(n, 0.12)
    x *= adsr(n, 0.002, 0.01, 1.0, 0.02)
    return x


def bell(freq, dur, index=2.5, ratio=3.5, tau=0.6):
    t = tvec(dur)
    n = len(t)
    mod = index * expdec(n, 0.3) * np.sin(2 * np.pi * freq * ratio * t)
    x = np.sin(2 * np.pi * freq * t + mod) * expdec(n, tau)
    return x * adsr(n, 0.002, 0.01, 1.0, 0.03)


def soft_square(freq, dur, vib=0.0):
    t = tvec(dur)
    f = freq * (1 + vib * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.15, 0, 1))
    ph = phase_of(f)
    x = np.tanh(2.2 * np.sin(ph)) * 0.6 + 0.25 * np.sin(2 * ph)
    return x * adsr(len(t), 0.01, 0.08, 0.7, 0.06)


def bass(freq, dur):
    t = tvec(dur)
    x = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(4 * np.pi * freq * t) + 0.08 * np.sin(6 * np.pi * freq * t)
    return x * adsr(len(t), 0.006, 0.1, 0.75, 0.04)


def pad(freqs, dur):
    t = tvec(dur)
    x = np.zeros(len(t))
    for f in freqs:
        for det in (-0.004, 0.004):
            ph = 2 * np.pi * f * (1 + det) * t
            x += np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.12 * np.sin(3 * ph)
    x /= max(1, len(freqs) * 2)
    return x * adsr(len(t), 0.3, 0.2, 0.85, 0.4)


def kick(dur=0.28):
    t = tvec(dur)
    f = 46 + 110 * np.exp(-t / 0.03)
    return np.sin(phase_of(f)) * expdec(len(t), 0.09)


def clap(dur=0.18):
    n = int(dur * SR)
    x = fft_filter(noise(n), 900, 4200)
    env = expdec(n, 0.045)
    for k in (0.0, 0.012, 0.024):
        i = int(k * SR)
        env[i:i + 60] += 0.6
    return x * env * 1.6


def hat(dur=0.05, open_=False):
    n = int((0.16 if open_ else dur) * SR)
    x = fft_filter(noise(n), 6000, None)
    return x * expdec(n, 0.05 if open_ else 0.012)


def reverb_ir(seconds=1.2, tau=0.35):
    n = int(seconds * SR)
    ir = noise(n) * expdec(n, tau)
    ir = fft_filter(ir, 200, 5000)
    ir[0] = 0
    return ir / np.sqrt(np.sum(ir ** 2))


def circular_reverb(x, wet=0.18, seconds=1.2):
    ir = np.zeros(len(x))
    r = reverb_ir(seconds)
    ir[:len(r)] = r
    y = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir), len(x))
    return x + wet * y


def linear_reverb(x, wet=0.15, seconds=0.8):
    r = reverb_ir(seconds, 0.2)
    n = len(x) + len(r)
    y = np.fft.irfft(np.fft.rfft(x, n) * np.fft.rfft(r, n), n)
    out = np.zeros(n)
    out[:len(x)] += x
    return out + wet * y


class Track:
    """A mono buffer that notes are added into; wraps circularly when looping."""

    def __init__(self, seconds, loop):
        self.n = int(round(seconds * SR))
        self.loop = loop
        self.buf = np.zeros(self.n + (0 if loop else SR * 2))

    def add(self, at, x, gain=1.0):
        i = int(round(at * SR))
        if self.loop:
            idx = (np.arange(len(x)) + i) % self.n
            np.add.at(self.buf, idx, x * gain)
        else:
            end = min(len(self.buf), i + len(x))
            self.buf[i:end] += x[:end - i] * gain

    def trimmed(self):
        if self.loop:
            return self.buf
        nz = np.nonzero(np.abs(self.buf) > 1e-4)[0]
        return self.buf[:nz[-1] + 1] if len(nz) else self.buf[:1]


def normalise(x, peak=0.89):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def trim_tail(x, floor=0.004, ms=40):
    """Cuts a reverb tail once it has faded below the floor (about -48 dBFS).

    Effects share the mixer's few channels; a long inaudible tail would keep
    one busy and make a later cue drop."""
    win = int(SR * 0.02)
    if len(x) <= win:
        return x
    power = np.convolve(x ** 2, np.ones(win) / win, mode="same")
    loud = np.nonzero(power > floor ** 2)[0]
    if not len(loud):
        return x
    end = min(len(x), loud[-1] + int(ms * SR / 1000))
    y = x[:end].copy()
    n = min(len(y), int(ms * SR / 1000))
    y[-n:] *= np.linspace(1, 0, n)
    return y


def edge_fade(x, ms=15):
    n = int(ms * SR / 1000)
    x = x.copy()
    x[:n] *= np.linspace(0, 1, n)
    x[-n:] *= np.linspace(1, 0, n)
    return x


# ---------------------------------------------------------------- music

def _chord(root, quality):
    return [root, root + (3 if quality == "m" else 4), root + 7]


def render_song(bpm, chords, melody, lead, drums, arp_gain, pad_gain, swing=0.0):
    beat = 60.0 / bpm
    bar = beat * 4
    eighth = beat / 2
    length = bar * len(chords)
    tr = Track(length, loop=True)
    for b, (root, q) in enumerate(chords):
        t0 = b * bar
        notes = _chord(root, q)
        tr.add(t0, pad([midi(m + 12) for m in notes], bar * 1.02), pad_gain)
        # Bass: root on the beat, octave bounce on the off-beats.
        for k in range(8):
            m = root - 12 if k % 2 == 0 else root
            if k in (3, 7) and drums:
                m = root - 12 + 7
            tr.add(t0 + k * eighth, bass(midi(m), eighth * 0.9), 0.42 if k % 2 == 0 else 0.3)
        # Arpeggio in sixteenths over the chord.
        pattern = [0, 1, 2, 1, 0 + 12, 2, 1, 2] * 2
        tones = notes + [notes[0] + 12, notes[1] + 12]
        for k in range(16):
            m = tones[pattern[k] % len(tones)] if pattern[k] < 12 else notes[0] + 12
            tr.add(t0 + k * eighth / 2, pluck(midi(m + 12), 0.22, 0.6), arp_gain * (1.0 if k % 4 == 0 else 0.7))
        if drums:
            for k in range(4):
                if k in (0, 2):
                    tr.add(t0 + k * beat, kick(), 0.7)
                else:
                    tr.add(t0 + k * beat, clap(), 0.28)
            if b % 4 == 3:
                tr.add(t0 + 3.5 * beat, kick(), 0.5)
            for k in range(8):
                sw = swing * eighth if k % 2 else 0.0
                tr.add(t0 + k * eighth + sw, hat(), 0.09 if k % 2 == 0 else 0.16)
        else:
            for k in range(8):
                tr.add(t0 + k * eighth + (swing * eighth if k % 2 else 0), hat(0.03), 0.05 if k % 2 == 0 else 0.09)
    # Melody: (midi or None, length in eighths), bar after bar.
    at = 0.0
    for m, ln in melody:
        if m is not None:
            tr.add(at, lead(midi(m), ln * eighth), 0.5)
        at += ln * eighth
    x = circular_reverb(tr.trimmed(), 0.14)
    return edge_fade(normalise(fft_filter(x, 35, 9000)))


def _phrase(*bars):
    out = []
    for b in bars:
        out += b
    return out


def home_music():
    F, Dm, Bb, C, Am = (53, ""), (50, "m"), (58, ""), (48, ""), (57, "m")
    chords = [F, Dm, Bb, C] * 2 + [Bb, C, Am, Dm] + [F, Dm, Bb, C]
    A = _phrase([(81, 2), (84, 2), (81, 2), (77, 2)], [(74, 2), (77, 2), (81, 4)],
                [(82, 2), (81, 2), (79, 2), (77, 2)], [(76, 2), (79, 2), (84, 4)])
    A2 = _phrase([(81, 2), (84, 2), (89, 2), (88, 2)], [(86, 4), (81, 4)],
                 [(82, 2), (86, 2), (84, 2), (82, 2)], [(81, 2), (79, 2), (76, 2), (79, 2)])
    B = _phrase([(77, 4), (82, 4)], [(79, 4), (84, 4)], [(81, 2), (84, 2), (88, 4)], [(86, 2), (84, 2), (81, 4)])

    def lead(f, d):
        return mx(0.75 * bell(f, d + 0.4, 1.6, 3.0, 0.5), 0.6 * pluck(f, d + 0.3))
    return render_song(96, chords, A + A2 + B + A, lead, drums=False, arp_gain=0.16, pad_gain=0.32, swing=0.12)


def level_music():
    C, Am, F, G, Em = (48, ""), (57, "m"), (53, ""), (55, ""), (52, "m")
    chords = [C, Am, F, G] * 2 + [F, G, Em, Am] + [C, Am, F, G]
    A = _phrase([(76, 1), (79, 1), (84, 2), (83, 1), (79, 1), (76, 2)], [(81, 2), (84, 1), (81, 1), (76, 2), (None, 2)],
                [(77, 1), (81, 1), (84, 2), (86, 1), (84, 1), (81, 2)], [(83, 2), (79, 1), (81, 1), (83, 2), (86, 2)])
    A2 = _phrase(A[:6], A[6:10], A[10:16], [(86, 2), (83, 1), (79, 1), (79, 4)])
    B = _phrase([(84, 2), (81, 2), (77, 2), (81, 2)], [(86, 2), (83, 2), (79, 2), (83, 2)],
                [(88, 3), (86, 1), (83, 2), (79, 2)], [(84, 2), (83, 1), (81, 1), (76, 4)])

    def lead(f, d):
        return mx(0.55 * soft_square(f, d * 0.95, 0.006), 0.5 * pluck(f, d + 0.2))
    return render_song(120, chords, A + A2 + B + A, lead, drums=True, arp_gain=0.14, pad_gain=0.22, swing=0.0)


# ---------------------------------------------------------------- effects

def seq(notes, step, voice, gain=1.0, tail=0.6):
    """Notes (midi) one after another every `step` seconds."""
    tr = Track(step * len(notes) + tail + 0.5, loop=False)
    for i, m in enumerate(notes):
        tr.add(i * step, voice(midi(m)), gain)
    return tr.trimmed()


def sweep(f0, f1, dur, shape="sine"):
    t = tvec(dur)
    f = f0 * (f1 / f0) ** (t / dur)
    ph = phase_of(f)
    if shape == "saw":
        return 2 * ((ph / (2 * np.pi)) % 1) - 1
    return np.sin(ph)


def fx_button():
    t = tvec(0.09)
    x = sweep(1300, 700, 0.09) * expdec(len(t), 0.025)
    return x + 0.3 * fft_filter(noise(len(t)), 2000, 8000) * expdec(len(t), 0.004)


def fx_dialog():
    n = int(0.32 * SR)
    env = np.sin(np.linspace(0, np.pi, n)) ** 2
    whoosh = fft_filter(noise(n), 500, 3000) * env * 0.5
    tone = bell(midi(79), 0.32, 1.0, 2.0, 0.15) * 0.5
    return mx(whoosh, tone)


def fx_purchase():
    return seq([83, 88, 95], 0.08, lambda f: bell(f, 0.6, 1.4, 3.5, 0.25))


def fx_won():
    a = seq([72, 76, 79, 84, 88], 0.11, lambda f: mx(bell(f, 0.9, 1.6, 3.0, 0.4), 0.6 * pluck(f, 0.6)), tail=1.2)
    ch = np.zeros(len(a))
    chord = mx(*[pluck(midi(m), 1.2) for m in (72, 76, 79, 84)]) * 0.5
    start = int(0.55 * SR)
    ch[start:start + len(chord)] += chord[:len(ch) - start]
    return linear_reverb(a + ch, 0.25, 1.0)


def fx_unlock():
    t = tvec(0.6)
    gl = sweep(600, 2400, 0.6) * adsr(len(t), 0.01, 0.1, 0.6, 0.2) * 0.3
    sp = seq([88, 91, 96], 0.12, lambda f: bell(f, 0.5, 1.2, 4.0, 0.2), tail=0.4)
    out = np.zeros(max(len(gl), len(sp)))
    out[:len(gl)] += gl
    out[:len(sp)] += sp
    return linear_reverb(out, 0.25)


def fx_failed():
    parts = []
    for m, d in ((67, 0.3), (66, 0.3), (65, 0.3), (64, 0.8)):
        t = tvec(d)
        f = midi(m) * (1 + 0.012 * np.sin(2 * np.pi * 5 * t) * (t > 0.1))
        if d > 0.5:
            f = f * (1 - 0.03 * t)
        x = 2 * ((phase_of(f) / (2 * np.pi)) % 1) - 1
        parts.append(fft_filter(x, 100, 1400) * adsr(len(t), 0.02, 0.05, 0.85, 0.08))
    return linear_reverb(np.concatenate(parts), 0.2)


def fx_down():
    t = tvec(0.2)
    return sweep(900, 300, 0.2) * adsr(len(t), 0.005, 0.05, 0.5, 0.1) * 0.8


def fx_bomb():
    n = int(1.0 * SR)
    body = sweep(130, 38, 1.0) * expdec(n, 0.28)
    burst = fft_filter(noise(n), None, 900) * expdec(n, 0.16) * 1.3
    crack = fft_filter(noise(n), 1500, None) * expdec(n, 0.02) * 0.6
    return linear_reverb(np.tanh((body + burst + crack) * 1.4), 0.2, 1.0)


def fx_ice():
    n = int(0.6 * SR)
    x = np.zeros(n)
    for k, at in enumerate((0.0, 0.03, 0.07)):
        i = int(at * SR)
        m = int(0.05 * SR)
        x[i:i + m] += fft_filter(noise(m), 2500, None) * expdec(m, 0.008) * (1 - k * 0.25)
    for j, f in enumerate((2637, 3520, 4186, 3136)):
        i = int((0.04 + j * 0.05) * SR)
        tinkle = np.sin(2 * np.pi * f * tvec(0.3)) * expdec(int(0.3 * SR), 0.07) * 0.3
        x[i:i + len(tinkle)] += tinkle[:n - i]
    return linear_reverb(x, 0.2)


def fx_line():
    n = int(0.45 * SR)
    zap = sweep(2200, 300, 0.45, "saw") * expdec(n, 0.14) * 0.45
    zap = fft_filter(zap, 200, 5000)
    env = np.sin(np.linspace(0, np.pi, n)) ** 1.5
    whoosh = fft_filter(noise(n), 1200, 6000) * env * 0.4
    return mx(zap, whoosh)


def fx_juice():
    n = int(0.5 * SR)
    x = np.zeros(n)
    for k in range(3):
        i = int(k * 0.09 * SR)
        b = sweep(300 + k * 120, 900 + k * 200, 0.08) * adsr(int(0.08 * SR), 0.005, 0.02, 0.6, 0.03)
        x[i:i + len(b)] += b * 0.6
    c = bell(midi(88), 0.3, 1.0, 2.0, 0.12) * 0.4
    i = int(0.27 * SR)
    x[i:i + len(c)] += c[:n - i]
    return x


def fx_universal():
    notes = [72, 76, 79, 84, 88, 91, 96, 100]
    a = seq(notes, 0.05, lambda f: bell(f, 0.5, 1.8, 3.5, 0.22), 0.55, tail=0.6)
    t = tvec(len(a) / SR)
    sh = sweep(400, 3000, len(a) / SR) * adsr(len(t), 0.05, 0.1, 0.5, 0.3) * 0.2
    return linear_reverb(mx(a, sh), 0.3, 1.2)


def fx_box():
    n = int(0.22 * SR)
    knock = np.sin(2 * np.pi * 190 * tvec(0.22)) * expdec(n, 0.04)
    knock += 0.5 * np.sin(2 * np.pi * 430 * tvec(0.22)) * expdec(n, 0.02)
    tap = fft_filter(noise(n), 600, 3000) * expdec(n, 0.012)
    return np.tanh((knock + tap) * 1.5)


def chime(notes, step, tail=0.5, sparkle=False, gain=1.0):
    a = seq(notes, step, lambda f: pluck(f, 0.45) * 0.8 + bell(f, 0.45, 1.0, 3.0, 0.18) * 0.5, gain, tail)
    if sparkle:
        s = seq([notes[-1] + 12, notes[-1] + 19], 0.06, lambda f: bell(f, 0.4, 1.2, 4.0, 0.15), 0.5, 0.4)
        out = np.zeros(max(len(a), len(s) + int(step * len(notes) * SR)))
        out[:len(a)] += a
        i = int(step * (len(notes) - 1) * SR)
        out[i:i + len(s)] += s
        a = out
    return linear_reverb(a, 0.2)


def _over(*parts):
    """Parts (offset seconds, samples) mixed into one buffer."""
    n = max(int(at * SR) + len(x) for at, x in parts)
    out = np.zeros(n)
    for at, x in parts:
        i = int(at * SR)
        out[i:i + len(x)] += x
    return out


# The three pieces a longer line makes each get their own voice, so the ear
# tells which was made without looking: a zip and two square-wave notes for a
# line blaster, a thump under a low plucked triad for a bomb, a rising shimmer
# and a bell chord for the universal piece.
def fx_made_line():
    zip_ = fft_filter(sweep(300, 2400, 0.16, "saw"), 200, 5000) * adsr(int(0.16 * SR), 0.005, 0.05, 0.6, 0.05)
    notes = seq([79, 86], 0.07, lambda f: soft_square(f, 0.16), 0.8, 0.3)
    return linear_reverb(_over((0.0, zip_ * 0.45), (0.1, notes)), 0.15)


def fx_made_bomb():
    notes = seq([55, 62, 67], 0.06, lambda f: pluck(f, 0.4, 1.4), 1.0, 0.4)
    return linear_reverb(_over((0.0, kick(0.3) * 1.2), (0.02, notes * 0.8)), 0.15)


def fx_made_universal():
    t = tvec(0.5)
    f = midi(72) * 2 ** (t / 0.5 * 2)  # two octaves up in half a second
    shimmer = np.sin(phase_of(f)) * np.sin(2 * np.pi * 9 * t) ** 2 * adsr(len(t), 0.02, 0.1, 0.8, 0.1)
    chord = sum(bell(midi(m), 0.7, 1.5, 2.0, 0.3) for m in (84, 88, 91)) / 3
    return linear_reverb(_over((0.0, shimmer * 0.6), (0.42, chord)), 0.25)


def fx_praise_top():
    """The top praise: a short brass-like fanfare over the praise chime's bells,
    so it is heard as the step above the two smaller praises."""
    fanfare = seq([76, 76, 83, 88], 0.09, lambda f: soft_square(f, 0.2, 0.01), 0.7, 0.5)
    bells = chime([88, 92, 95], 0.07, 0.8, True)
    return _over((0.0, fanfare), (0.27, bells * 0.7))


def fx_move_error():
    out = []
    for m in (52, 51):
        t = tvec(0.14)
        x = np.tanh(3 * np.sin(2 * np.pi * midi(m) * t)) * adsr(len(t), 0.005, 0.03, 0.7, 0.03)
        out.append(fft_filter(x, 80, 1500))
        out.append(np.zeros(int(0.03 * SR)))
    return np.concatenate(out) * 0.9


def fx_bonus():
    notes = [84, 86, 88, 91, 93, 96, 98, 100, 103]
    return linear_reverb(seq(notes, 0.07, lambda f: bell(f, 0.25, 1.0, 3.5, 0.08), 0.7, tail=0.4), 0.2)


EFFECTS = {
    "003": fx_button,
    "004": fx_dialog,
    "005": fx_purchase,
    "006": fx_won,
    "007": fx_unlock,
    "008": fx_failed,
    "009": fx_down,
    "010": fx_bomb,
    "011": fx_ice,
    "012": fx_line,
    "013": fx_juice,
    "014": fx_universal,
    "015": fx_box,
    "016": lambda: chime([72, 76, 79], 0.05, 0.35),
    "017": fx_made_line,
    "018": fx_made_bomb,
    "019": fx_made_universal,
    "020": fx_move_error,
    # Praise climbs with the move's worth: 023 < 021 < 022.
    "021": lambda: chime([76, 80, 83, 88], 0.08, 0.6, True),
    "022": fx_praise_top,
    "023": lambda: chime([76, 83], 0.09, 0.45),
    "024": fx_bonus,
}


# Loudness per effect (RMS in dBFS over the part above -50 dB). The music
# plays at half volume, about -21 dBFS: cues heard many times a move (falling
# pieces, a plain line, a box or ice hit, a button) sit at the music's level,
# where their attack still cuts through it; the others a few dB above, and the
# rare big ones (bomb, win, loss) at most 6 dB above, so none drowns the music.
# tools/assets/sound_levels.py measures the result on the decoded files.
LOUDNESS = {"003": -20, "009": -21, "011": -20, "015": -20, "016": -20,
            "010": -15, "006": -15, "008": -15}
DEFAULT_LOUDNESS = -17
PEAK_CAP = 0.89


def level_to(x, rms_db):
    m = float(np.max(np.abs(x)))
    if m <= 0:
        return x
    active = x[np.abs(x) > m * 10 ** (-50 / 20)]
    rms = float(np.sqrt(np.mean(active ** 2)))
    gain = min(10 ** (rms_db / 20) / rms, PEAK_CAP / m)
    return x * gain


# ---------------------------------------------------------------- encoding

def write_mp3(x, path, kbps):
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as td:
        wav = os.path.join(td, "s.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(kbps), "--noreplaygain", wav, path], check=True)


def build(out):
    d = os.path.join(out, "sound")
    os.makedirs(d, exist_ok=True)
    write_mp3(home_music(), os.path.join(d, "001.mp3"), 64)
    write_mp3(level_music(), os.path.join(d, "002.mp3"), 64)
    for name, fn in sorted(EFFECTS.items()):
        x = fn()
        x = level_to(edge_fade(np.asarray(x, dtype=np.float64), 3), LOUDNESS.get(name, DEFAULT_LOUDNESS))
        x = trim_tail(x)
        write_mp3(x, os.path.join(d, name + ".mp3"), 56)
    print("sounds: %d" % (2 + len(EFFECTS)))
