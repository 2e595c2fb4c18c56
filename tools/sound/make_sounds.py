"""Synthesises the game's sounds into assets/Audios.

  /usr/bin/python3 tools/sound/make_sounds.py      (needs python3-numpy; oggenc for the OGG clips)

Effects are mono 44.1 kHz (WAV, the longer ones OGG) with peaks at or below -6 dBFS, so several
one-shots can overlap without clipping; the music loop is a mono OGG whose end joins its start
seamlessly.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
ASSETS = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets"))


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def note_hz(name):
    """'C6', 'F#4', 'Bb3' -> frequency."""
    base = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((base + 12 * (int(rest) - 4)) / 12)


def env_perc(n, attack, decay):
    """Fast attack, exponential decay (time constant decay seconds)."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-t / decay)


def fade_out(x, seconds):
    n = min(len(x), int(seconds * RATE))
    x[-n:] *= np.linspace(1, 0, n) ** 2
    return x


def tone(freq, seconds, partials=((1, 1.0),), phase_mod=None):
    """Additive tone; freq may be a number or an array (a glide)."""
    t = t_axis(seconds)
    f = np.broadcast_to(np.asarray(freq, dtype=float), t.shape)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    if phase_mod is not None:
        phase = phase + phase_mod
    top = float(np.max(f))
    # partials above the audible band would fold back as whistles: leave them out
    return sum(a * np.sin(k * phase) for k, a in partials if k * top < 18000) + np.zeros_like(t)


def place(buf, x, at):
    i = int(at * RATE)
    j = min(len(buf), i + len(x))
    buf[i:j] += x[: j - i]
    return buf


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def lowpass(x, cutoff):
    """One-pole low-pass, enough to round off bright partials."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def write_pcm(x, path):
    data = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def write_wav(x, rel):
    path = os.path.join(ASSETS, rel + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_pcm(x, path)
    return path


# ---------------------------------------------------------------- effects

def tap():
    """A short wooden tap: a falling sine blip with a tiny click."""
    n = int(0.09 * RATE)
    f = np.geomspace(1250, 650, n)
    x = tone(f, 0.09, ((1, 1.0), (2, 0.18))) * env_perc(n, 0.001, 0.018)
    rng = np.random.default_rng(1)
    click = rng.standard_normal(n) * env_perc(n, 0.0002, 0.002) * 0.25
    x = x + np.diff(np.concatenate([[0], click]))  # a high-passed click
    return normalise(fade_out(x, 0.01), 0.42)


def refuse():
    """A short dull knock for a refused tap: a low falling thump, muffled, no ring."""
    n = int(0.16 * RATE)
    f = np.geomspace(210, 120, n)
    x = tone(f, 0.16, ((1, 1.0), (1.5, 0.25))) * env_perc(n, 0.002, 0.04)
    rng = np.random.default_rng(7)
    thud = lowpass(rng.standard_normal(n), 500) * env_perc(n, 0.001, 0.012) * 0.6
    return normalise(fade_out(x + thud, 0.03), 0.4)


def bell(freq, seconds, decay, bright=1.0):
    n = int(seconds * RATE)
    partials = ((1, 1.0), (2, 0.35 * bright), (3, 0.12 * bright), (4.2, 0.06 * bright))
    x = tone(freq, seconds, partials) * env_perc(n, 0.002, decay)
    # the upper partials die away faster than the fundamental
    x += 0.2 * bright * tone(freq * 5.4, seconds) * env_perc(n, 0.001, decay * 0.25)
    return x


def tile_clean():
    """A bright chime: three quick rising bell notes and a shimmer."""
    buf = np.zeros(int(0.85 * RATE))
    for i, (name, gain) in enumerate([("E6", 0.7), ("G6", 0.8), ("C7", 1.0)]):
        place(buf, gain * bell(note_hz(name), 0.75 - 0.05 * i, 0.22), 0.055 * i)
    place(buf, 0.25 * bell(note_hz("G7"), 0.5, 0.12, bright=0.5), 0.17)
    return normalise(fade_out(buf, 0.08), 0.45)


def brass(freq, seconds, vibrato=0.0):
    """A soft brassy note: harmonics rolled off, a swell and a gentle release."""
    n = int(seconds * RATE)
    t = t_axis(seconds)
    vib = 1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.25, 0, 1)
    x = tone(freq * vib, seconds, [(k, 1.0 / k ** 1.3) for k in range(1, 9)])
    env = np.clip(t / 0.025, 0, 1) * (0.75 + 0.25 * np.exp(-t / 0.08))
    r = int(min(0.12, seconds / 3) * RATE)
    env[-r:] *= np.linspace(1, 0, r)
    return x * env


def win_fanfare():
    """A short victory fanfare: a rising arpeggio into a held major chord with sparkles."""
    buf = np.zeros(int(1.7 * RATE))
    step = 0.11
    for i, name in enumerate(["G4", "C5", "E5", "G5"]):
        place(buf, 0.55 * brass(note_hz(name), 0.2), i * step)
    chord_at = 4 * step
    for name, g in [("C5", 0.45), ("E5", 0.4), ("G5", 0.4), ("C6", 0.35)]:
        place(buf, g * brass(note_hz(name), 1.1, vibrato=0.004), chord_at)
    for k, name in enumerate(["C7", "E7", "G7", "C8"]):
        place(buf, 0.12 * bell(note_hz(name), 0.5, 0.1, bright=0.3), chord_at + 0.05 + 0.08 * k)
    buf = lowpass(buf, 5200)
    return normalise(fade_out(buf, 0.2), 0.45)


def lose_sting():
    """A falling 'wah-wah-wahh': three sad notes, the last sliding down with a wobble."""
    buf = np.zeros(int(1.65 * RATE))
    notes = [("G4", 0.0, 0.26), ("F#4", 0.3, 0.26), ("F4", 0.6, 1.0)]
    for name, at, dur in notes:
        f0 = note_hz(name)
        n = int(dur * RATE)
        t = t_axis(dur)
        slide = 1.0 if dur < 0.5 else np.geomspace(1.0, 0.84, n)
        wob = 1 + (0.012 * np.sin(2 * np.pi * 6 * t) if dur > 0.5 else 0)
        x = tone(f0 * slide * wob, dur, [(k, 1.0 / k ** 1.6) for k in range(1, 7)])
        env = np.clip(t / 0.03, 0, 1)
        r = int(0.1 * RATE)
        env[-r:] *= np.linspace(1, 0, r)
        # a muted-trumpet 'wah': the tone opens up after its attack
        x = x * env * (0.6 + 0.4 * np.clip(t / 0.12, 0, 1))
        place(buf, x, at)
    buf = lowpass(buf, 2600)
    return normalise(fade_out(buf, 0.15), 0.36)


# ---------------------------------------------------------------- music

def calm_loop():
    """A calm 8-bar loop at 84 bpm: soft pad chords, a marimba arpeggio and a round bass.
    Tails that run past the end are folded back onto the start, so the loop is seamless."""
    bpm = 84
    beat = 60.0 / bpm
    bars = 8
    length = bars * 4 * beat
    n = int(length * RATE)
    buf = np.zeros(n + int(3 * RATE))
    chords = [["C4", "E4", "G4", "B4"], ["A3", "C4", "E4", "G4"], ["F3", "A3", "C4", "E4"], ["G3", "B3", "D4", "F4"]] * 2
    basses = ["C3", "A2", "F2", "G2"] * 2
    arp = [0, 1, 2, 3, 2, 1, 2, 3]
    rng = np.random.default_rng(5)
    for b, (chord, bass) in enumerate(zip(chords, basses)):
        at = b * 4 * beat
        # pad: detuned soft sines with a slow swell
        dur = 4 * beat + 0.6
        t = t_axis(dur)
        env = np.clip(t / 0.8, 0, 1) * np.clip((dur - t) / 0.9, 0, 1)
        for name in chord:
            f = note_hz(name)
            pad = tone(f, dur, ((1, 1.0), (2, 0.15))) + tone(f * 1.004, dur, ((1, 0.7),))
            place(buf, 0.05 * pad * env, at)
        # bass: two soft notes per bar
        for k in range(2):
            bn = int(1.9 * beat * RATE)
            x = tone(note_hz(bass), 1.9 * beat, ((1, 1.0), (2, 0.25))) * env_perc(bn, 0.01, 0.5)
            place(buf, 0.16 * x, at + k * 2 * beat)
        # marimba: eighth notes over the chord, an octave up, lightly varied
        for k, idx in enumerate(arp):
            name = chord[idx]
            f = note_hz(name) * 2
            mn = int(0.6 * RATE)
            x = (tone(f, 0.6, ((1, 1.0), (4, 0.08))) * env_perc(mn, 0.002, 0.16))
            gain = 0.1 * (1.0 if k % 2 == 0 else 0.75) * rng.uniform(0.85, 1.0)
            place(buf, gain * x, at + k * beat / 2)
        # a chime at the start of every other bar
        if b % 2 == 0:
            place(buf, 0.03 * bell(note_hz(chord[-1]) * 2, 1.2, 0.4, bright=0.4), at + 3 * beat)
    out = buf[:n].copy()
    tail = buf[n:]
    out[: len(tail)] += tail          # fold the overhang onto the start
    out = lowpass(out, 4500)
    return normalise(out, 0.32)


def write_ogg(x, rel, quality):
    path = os.path.join(ASSETS, rel + ".ogg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "clip.wav")
        write_pcm(x, wav)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "20261223", "-o", path, wav], check=True)
    return path


def main():
    out = [
        write_wav(tap(), "Audios/Effect/ss_taptile"),
        # the longer clips of the first download as OGG at a high quality: a fifth of the
        # bytes, no audible loss; the tap stays WAV, its click too short to gain and too sharp
        write_ogg(refuse(), "Audios/Effect/ss_refuse", 6),
        write_ogg(tile_clean(), "Audios/Effect/ss_tile_clean", 6),
        write_wav(win_fanfare(), "Audios/Effect/eff_connect_finish"),
        write_wav(lose_sting(), "Audios/Effect/lose"),
        write_ogg(calm_loop(), "Audios/Music/bgm_calm", 2),
    ]
    for p in out:
        print(p, os.path.getsize(p))


if __name__ == "__main__":
    main()
