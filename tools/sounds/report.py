#!/usr/bin/env python3
"""Measures the shipped sounds and draws their spectrograms: report.py OUT.png. Needs oggdec."""

import io
import subprocess
import sys
import wave

import numpy as np
from PIL import Image, ImageDraw

from build import OUTPUT
from synth import RATE, loudness

WIDTH, HEIGHT, COLUMNS, WINDOW = 220, 130, 8, 1024
# A sound with much of its energy above this grates when a program repeats it for hours.
BRIGHT_HZ = 5000


def _decode(path):
    data = subprocess.run(["oggdec", "--quiet", "--output=-", path], capture_output=True, check=True).stdout
    with wave.open(io.BytesIO(data)) as file:
        return np.frombuffer(file.readframes(file.getnframes()), "<i2").reshape(-1, file.getnchannels()) / 32768


def _spectrogram(sound):
    mono = np.pad(sound.mean(axis=1), WINDOW // 2)
    starts = np.linspace(0, len(mono) - WINDOW, WIDTH - 4).astype(int)
    spectra = np.abs(np.fft.rfft(mono[starts[:, None] + np.arange(WINDOW)] * np.hanning(WINDOW), 4 * WINDOW))
    rows = (np.geomspace(12000, 60, HEIGHT - 14) * 4 * WINDOW / RATE).astype(int)
    decibels = 20 * np.log10(spectra[:, rows].T / (WINDOW / 4) + 1e-9)
    return Image.fromarray(np.interp(decibels, (-75, -10), (0, 255)).astype(np.uint8))


def _brightness(sound):
    """The share of the energy that lies above BRIGHT_HZ."""
    energy = np.abs(np.fft.rfft(sound.mean(axis=1))) ** 2
    return energy[np.fft.rfftfreq(len(sound), 1 / RATE) > BRIGHT_HZ].sum() / energy.sum()


def main(output):
    paths = sorted(OUTPUT.glob("*_0.ogg"))
    sheet = Image.new("L", (COLUMNS * WIDTH, -(-len(paths) // COLUMNS) * HEIGHT))
    for index, path in enumerate(paths):
        sound = _decode(path)
        seam = np.abs(sound[0] - sound[-1]).max()
        print(f"{path.stem:26}{len(sound) / RATE:7.2f} s{loudness(sound):7.1f} dB  peak {np.abs(sound).max():.2f}  "
              f"seam {seam:.3f}  bright {_brightness(sound):4.0%}")
        x, y = index % COLUMNS * WIDTH, index // COLUMNS * HEIGHT
        sheet.paste(_spectrogram(sound), (x, y + 14))
        ImageDraw.Draw(sheet).text((x, y + 2), path.stem, fill=255)
    sheet.save(output)


if __name__ == "__main__":
    main(sys.argv[1])
