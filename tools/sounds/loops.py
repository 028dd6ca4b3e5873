"""The ambience and the drone's loops."""

import numpy as np

from synth import Loop, glide, mix, noise, swell, times

_DRONE_SECONDS = 4


def _cycles(seconds, count, phase=0.0):
    """A sine with a whole number of cycles, which loops without a click."""
    return np.sin(2 * np.pi * count * times(seconds) / seconds + phase)


def _hum(random, frequency, harmonics):
    count = round(frequency * _DRONE_SECONDS)
    return sum(level * _cycles(_DRONE_SECONDS, count * n, random.uniform(0, 6)) for n, level in enumerate(harmonics, 1))


def drone(random, take):
    # Two rotors a hair apart beat slowly against each other.
    rotors = _hum(random, 130.75, (1, 0.6, 0.3, 0.14, 0.05)) + 0.4 * _hum(random, 131.5, (1, 0.6, 0.3))
    air = noise(random, _DRONE_SECONDS, 400, 1800) * (1 + 0.35 * _cycles(_DRONE_SECONDS, 131))
    return 0.3 * rotors + 0.35 * air


def drone_mining(random, take):
    grind = noise(random, _DRONE_SECONDS, 250, 1700) * (1 + 0.8 * _cycles(_DRONE_SECONDS, 72))
    return grind + 0.14 * _hum(random, 196, (1, 0.5, 0.45, 0.2, 0.12)) * (1 + 0.3 * _cycles(_DRONE_SECONDS, 36))


def _bird(random):
    pitch = random.uniform(2300, 3600)
    length = random.uniform(0.05, 0.13)
    contour = pitch * random.uniform(0.8, 1.25, 3)
    return mix(*((i * length * 1.6, glide(contour * (1 - 0.02 * i), length) * swell(length))
                 for i in range(random.integers(2, 6))))


def ambience(random, take):
    """A breeze, and birds far away."""
    seconds = 48
    loop = Loop(seconds)
    for pan in (-0.8, 0.8):
        gusts = 1 + 0.4 * _cycles(seconds, 3, pan) + 0.25 * _cycles(seconds, 7, 2 * pan)
        loop.add(0, (noise(random, seconds, 150, 650) + 0.14 * gusts * noise(random, seconds, 1200, 3500)) * gusts, pan)
    for start in np.arange(0, seconds, 4) + random.uniform(0, 3, seconds // 4):
        loop.add(start, random.uniform(0.12, 0.4) * _bird(random), random.uniform(-0.9, 0.9))
    return loop.with_reverb(random, 1.5, 0.4)
