#!/usr/bin/env python3
"""Writes the program's sounds under ui/resources/sounds/ (or the folder given).

Each sound is one loopable period of 16-bit mono PCM: tone bursts with smooth
attack and release (no clicks), peaks at most -3 dBFS, silence to the end of
the period. The output depends on nothing but this script, so running it again
rewrites every file byte for byte.

    python3 scripts/make-sounds.py [output folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
# Every sound peaks at 0.6 of full scale (about -4.4 dBFS).
PEAK = 0.6
FADE_MS = 12


def note(name):
    """The frequency of a note such as "A4" or "C#5" (equal temperament)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


class Voice:
    """A timbre: partials (multiple of the fundamental, weight), a tremolo
    (rate in Hz, depth 0..1) and a decay per second (0 keeps the level)."""

    def __init__(self, partials, tremolo=(0.0, 0.0), decay=0.0):
        self.partials = partials
        self.tremolo = tremolo
        self.decay = decay

    def sample(self, freqs, t):
        value = 0.0
        for freq in freqs:
            for multiple, weight in self.partials:
                value += weight * math.sin(2 * math.pi * freq * multiple * t)
        rate, depth = self.tremolo
        if depth:
            value *= 1 - depth * (0.5 + 0.5 * math.cos(2 * math.pi * rate * t))
        if self.decay:
            value *= math.exp(-self.decay * t)
        return value


def burst(voice, freqs, ms):
    """One tone burst, faded in and out with raised-cosine edges."""
    count = int(RATE * ms / 1000)
    fade = min(int(RATE * FADE_MS / 1000), count // 2)
    out = []
    for i in range(count):
        level = 1.0
        if i < fade:
            level = 0.5 - 0.5 * math.cos(math.pi * i / fade)
        elif i >= count - fade:
            level = 0.5 - 0.5 * math.cos(math.pi * (count - 1 - i) / fade)
        out.append(level * voice.sample(freqs, i / RATE))
    return out


def silence(ms):
    return [0.0] * int(RATE * ms / 1000)


def sequence(voice, steps, total_ms):
    """Bursts given as (frequencies or None for a pause, ms), padded with
    silence to the period's length."""
    samples = []
    for freqs, ms in steps:
        samples += silence(ms) if freqs is None else burst(voice, freqs, ms)
    pad = int(RATE * total_ms / 1000) - len(samples)
    if pad < 0:
        raise ValueError("steps are longer than the period")
    return samples + [0.0] * pad


def cadence(voice, freqs, pattern, total_ms):
    """A ring cadence: alternating on and off times, all with the same tone."""
    steps = [(freqs if i % 2 == 0 else None, ms) for i, ms in enumerate(pattern)]
    return sequence(voice, steps, total_ms)


def melody(voice, notes, gap_ms, total_ms):
    steps = []
    for name, ms in notes:
        steps.append(([note(n) for n in name.split("+")], ms))
        steps.append((None, gap_ms))
    return sequence(voice, steps, total_ms)


WARM = Voice([(1, 1.0), (2, 0.35), (3, 0.12)], tremolo=(16.0, 0.35))
BELL = Voice([(1, 1.0), (2.76, 0.3), (5.4, 0.1)], decay=3.0)
SOFT = Voice([(1, 1.0), (2, 0.15)])
DIGITAL = Voice([(1, 1.0), (3, 0.2), (5, 0.08)])
MOOG = Voice([(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.18), (5, 0.1)], tremolo=(5.0, 0.2))
PHONE = Voice([(1, 1.0), (2, 0.2)], tremolo=(25.0, 0.8))
MARIMBA = Voice([(1, 1.0), (4, 0.25), (10, 0.05)], decay=6.0)


def dual(a, b):
    return [note(a), note(b)]


SOUNDS = {
    # Two warm rings, then a pause: the default ring of incoming calls.
    "ringing": cadence(WARM, dual("E5", "G#5"), [900, 250, 900], 5000),
    "digital1": melody(DIGITAL, [("A5", 120), ("E6", 120)] * 4, 60, 4000),
    "digital2": melody(DIGITAL, [("C6", 90)] * 3 + [("G5", 90)] * 3, 70, 3500),
    "mobile1": melody(MARIMBA, [("C5", 180), ("E5", 180), ("G5", 180), ("C6", 360)], 40, 3500),
    "mobile2": melody(MARIMBA, [("G5", 160), ("D5", 160), ("B4", 160), ("D5", 160), ("G5", 320)], 40, 3500),
    "mobile3": melody(BELL, [("A4", 250), ("C#5", 250), ("E5", 250), ("A5", 500)], 60, 4000),
    "moog": melody(MOOG, [("A3", 300), ("C4", 300), ("E4", 300), ("A4", 600)], 50, 4000),
    "moogdualtone": melody(MOOG, [("D4+A4", 500), ("F4+C5", 500)] * 2, 80, 4500),
    "phone": cadence(PHONE, dual("A4", "C#5"), [1000, 300, 1000], 5000),
    "tune": melody(SOFT, [("E5", 200), ("D5", 200), ("F#4", 400), ("G#4", 400),
                          ("C#5", 200), ("B4", 200), ("D4", 400), ("E4", 400)], 30, 5000),
    # During another call: two soft beeps, then a long pause.
    "call_waiting": cadence(SOFT, [note("A4")], [250, 150, 250], 4000),
    "incoming_message": melody(BELL, [("E5", 140), ("B5", 260)], 20, 700),
    # The ring-back while the other side is alerted.
    "calling": cadence(SOFT, [425.0], [1000], 5000),
    # Distinctive ring cadences.
    "dr2_LongLong": cadence(WARM, dual("E5", "G#5"), [800, 400, 800], 6000),
    "dr3_ShortShortLong": cadence(WARM, dual("E5", "G#5"), [400, 200, 400, 200, 800], 6000),
    "dr4_ShortLongShort": cadence(WARM, dual("E5", "G#5"), [300, 200, 1000, 200, 300], 6000),
    "dr5_Ringsplash": cadence(WARM, dual("E5", "G#5"), [500], 5000),
    "contact_online": melody(MARIMBA, [("G5", 110), ("C6", 220)], 20, 500),
}


def write(path, samples):
    top = max(abs(s) for s in samples) or 1.0
    scale = PEAK * 32767 / top
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "ui", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), samples)


if __name__ == "__main__":
    main()
