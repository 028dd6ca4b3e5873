"""The few instruments and tools that every sound is made with. A sound is an array of samples."""

import numpy as np

RATE = 44100
_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(note):
    """The pitch of a note such as "A4". Everything is in C major, so there are no sharps."""
    return 440 * 2 ** ((_SEMITONES[note[0]] + 12 * int(note[1]) - 57) / 12)


def times(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def strike(seconds, attack=0.003):
    """An envelope that rises quickly and has died away after `seconds`."""
    t = times(seconds)
    return np.minimum(t / attack, 1) * np.exp(-5 * t / seconds) * np.minimum((seconds - t) / (0.2 * seconds), 1)


def swell(seconds):
    return np.sin(np.pi * times(seconds) / seconds) ** 2


def mix(*parts):
    """Each part is a sound, or (start in seconds, sound)."""
    placed = [(round(part[0] * RATE), part[1]) if isinstance(part, tuple) else (0, part) for part in parts]
    total = np.zeros(max(start + len(sound) for start, sound in placed))
    for start, sound in placed:
        total[start:start + len(sound)] += sound
    return total


def band(sound, low, high):
    """Keeps what lies between two frequencies. The filter wraps round, so a loop stays seamless."""
    f = np.maximum(np.fft.rfftfreq(len(sound), 1 / RATE), 1e-3)
    return np.fft.irfft(np.fft.rfft(sound) / np.sqrt((1 + (low / f) ** 4) * (1 + (f / high) ** 6)), len(sound))


def noise(random, seconds, low, high):
    sound = band(random.normal(size=len(times(seconds))), low, high)
    return sound / sound.std() * 0.3


def glide(frequencies, seconds, harmonics=(1,)):
    """A tone that slides through the frequencies."""
    t = times(seconds)
    phase = 2 * np.pi * np.cumsum(np.exp(np.interp(t, np.linspace(0, seconds, len(frequencies)), np.log(frequencies)))) / RATE
    return sum(level * np.sin(n * phase) for n, level in enumerate(harmonics, 1))


def struck(frequency, seconds, partials, attack=0.002):
    """`partials` are (multiple of the pitch, level, share of the ringing time)."""
    return mix(*(level * np.sin(2 * np.pi * frequency * ratio * times(seconds * share)) * strike(seconds * share, attack)
                 for ratio, level, share in partials if frequency * ratio < 12000))


def marimba(note, seconds=0.45):
    return struck(hz(note), seconds, ((1, 1, 1), (4, 0.22, 0.3), (9.2, 0.04, 0.1)))


def kalimba(note, seconds=1.0):
    return struck(hz(note), seconds, ((1, 1, 1), (2, 0.16, 0.6), (3, 0.05, 0.4), (5.4, 0.07, 0.12)))


def bell(note, seconds=0.9):
    return struck(hz(note), seconds, ((1, 1, 1), (2, 0.35, 0.7), (3.01, 0.16, 0.45), (4.2, 0.08, 0.25)))


def pluck(note, seconds=1.2):
    return struck(hz(note), seconds, [(n, abs(np.sin(0.75 * n)) / n ** 1.5, n ** -0.6) for n in range(1, 9)], 0.004)


def knock(frequency, seconds=0.12):
    """A piece of wood."""
    return struck(frequency, seconds, ((1, 1, 1), (2.3, 0.45, 0.5), (3.9, 0.2, 0.3)), 0.001)


def thud(frequency, seconds=0.16):
    # The harmonics carry it on a phone's speaker, which cannot play the fundamental.
    return glide([frequency * 1.8, frequency, frequency * 0.8], seconds, (1, 0.35, 0.12)) * strike(seconds)


def bubble(frequency, seconds=0.07):
    return glide([frequency, frequency * 1.9], seconds) * strike(seconds, 0.006)


def puff(random, seconds, low, high, attack=0.004):
    return noise(random, seconds, low, high) * strike(seconds, attack)


def grains(random, count, seconds, make):
    """`count` small sounds at random moments, the later ones quieter."""
    return mix(*((start, make() * (1 - 0.7 * start / seconds)) for start in random.uniform(0, seconds, count)))


def run(instrument, notes, step, **options):
    return mix(*((i * step, instrument(note, **options)) for i, note in enumerate(notes.split())))


def room(random, seconds):
    """The echo of a soft room, to convolve with."""
    echo = noise(random, seconds, 250, 4200) * strike(seconds, 0.025)
    return echo / np.linalg.norm(echo)


class Loop:
    """A stereo loop. What rings past its end carries on at its start, so it has no seam."""

    def __init__(self, seconds):
        self.samples = np.zeros((len(times(seconds)), 2))

    def add(self, start, sound, pan=0.0):
        angle = (pan + 1) * np.pi / 4
        places = (round(start * RATE) + np.arange(len(sound))) % len(self.samples)
        self.samples[places] += np.outer(sound, (np.cos(angle), np.sin(angle)))

    def with_reverb(self, random, seconds, level):
        count = len(self.samples)
        wet = [np.fft.irfft(np.fft.rfft(channel) * np.fft.rfft(room(random, seconds), count), count)
               for channel in self.samples.T]
        return self.samples + level * np.array(wet).T


def loudness(sound):
    """Of the loudest fifth of a second, in dB below full scale, weighted roughly as the ear does."""
    mono = np.pad(sound if sound.ndim == 1 else sound.mean(axis=1), (0, RATE // 5))
    energy = np.cumsum((band(mono, 120, 16000) + 0.5 * band(mono, 1800, 16000)) ** 2)
    window = RATE // 5
    return 10 * np.log10(max((energy[window:] - energy[:-window]).max(), energy[window]) / window)
