#!/usr/bin/env python3
"""Writes the takes of every event in assets/Sounds/events.json, or of the events named. Needs oggenc.

All files are equally loud; the table's volumes do the mixing.
"""

import json
import subprocess
import sys
import zlib
from pathlib import Path

import numpy as np

import effects
import loops
import music
from synth import RATE, loudness

OUTPUT = Path(__file__).resolve().parents[2] / "assets" / "Sounds"
LOUDNESS_DB = -20
HIGHEST_PEAK = 0.7


def _levelled(sound):
    return sound * min(10 ** ((LOUDNESS_DB - loudness(sound)) / 20), HIGHEST_PEAK / np.abs(sound).max())


def _encode(sound, path):
    command = ["oggenc", "--quiet", "--raw", f"--raw-chan={sound.ndim}", f"--raw-rate={RATE}", "--quality=3",
               "--serial=1", f"--output={path}", "-"]
    subprocess.run(command, input=(sound * 32767).round().astype("<i2").tobytes(), check=True)


def main(names):
    makers = vars(effects) | vars(loops) | vars(music)
    for name, event in json.loads((OUTPUT / "events.json").read_text()).items():
        if names and name not in names:
            continue
        for take in range(event.get("takes", 1)):
            random = np.random.default_rng([zlib.crc32(name.encode()), take])
            _encode(_levelled(makers[name](random, take)), OUTPUT / f"{name}_{take}.ogg")


if __name__ == "__main__":
    main(sys.argv[1:])
