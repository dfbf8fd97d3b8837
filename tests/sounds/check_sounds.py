#!/usr/bin/env python3
"""The committed sounds are what scripts/make-sounds.py writes, byte for byte,
and each is a clean loopable period: 16-bit mono PCM, under 7 s, peaks at most
-3 dBFS, silent at both ends (no click at the loop's seam), all different."""

import hashlib
import os
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COMMITTED = os.path.join(ROOT, "ui", "resources", "sounds")
NAMES = ["ringing", "digital1", "digital2", "mobile1", "mobile2", "mobile3", "moog",
         "moogdualtone", "phone", "tune", "call_waiting", "incoming_message", "calling",
         "dr2_LongLong", "dr3_ShortShortLong", "dr4_ShortLongShort", "dr5_Ringsplash",
         "contact_online"]
PEAK_LIMIT = int(32767 * 10 ** (-3 / 20))
EDGE_LIMIT = 200


def check(name, path, failures):
    with wave.open(path, "rb") as sound:
        params = sound.getparams()
        frames = sound.readframes(params.nframes)
    if (params.nchannels, params.sampwidth) != (1, 2):
        failures.append(f"{name}: not 16-bit mono")
        return
    samples = struct.unpack(f"<{params.nframes}h", frames)
    seconds = params.nframes / params.framerate
    if not 0 < seconds < 7:
        failures.append(f"{name}: lasts {seconds:.2f} s")
    if max(abs(s) for s in samples) > PEAK_LIMIT:
        failures.append(f"{name}: peak above -3 dBFS")
    if abs(samples[0]) > EDGE_LIMIT or abs(samples[-1]) > EDGE_LIMIT:
        failures.append(f"{name}: does not start and end in silence")
    if max(abs(s) for s in samples) < PEAK_LIMIT // 4:
        failures.append(f"{name}: nearly silent")


def main():
    failures = []
    digests = {}
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "make-sounds.py"), folder],
                       check=True)
        written = sorted(os.listdir(folder))
        if written != sorted(n + ".wav" for n in NAMES):
            failures.append(f"the script writes {written}")
        for name in NAMES:
            fresh = os.path.join(folder, name + ".wav")
            committed = os.path.join(COMMITTED, name + ".wav")
            with open(fresh, "rb") as a, open(committed, "rb") as b:
                data = a.read()
                if data != b.read():
                    failures.append(f"{name}: the committed file differs from the script's")
            digests.setdefault(hashlib.sha256(data).hexdigest(), []).append(name)
            check(name, committed, failures)
    for names in digests.values():
        if len(names) > 1:
            failures.append(f"identical sounds: {names}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(NAMES)} sounds checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
