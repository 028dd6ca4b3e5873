"""The two pieces of music, written out bar by bar.

A tune is a row of bars; a note is "pitch:beats" and "-" is a rest.
"""

from functools import cache

import numpy as np

from synth import Loop, bell, hz, kalimba, marimba, pluck, puff, struck, times

_CHORDS = {  # the bass note, then four notes to pick from
    "C": "C2 G3 C4 E4 G4", "Dm": "D2 A3 D4 F4 A4", "Em": "E2 G3 B3 E4 G4", "F": "F2 A3 C4 F4 A4",
    "G": "G2 G3 B3 D4 G4", "Am": "A2 A3 C4 E4 A4",
}

_MORNING = ("C Am F G C Em F C",
            "E5:1 G5:.5 E5:.5 D5:1 C5:1 | A4:1.5 C5:.5 E5:2 | -:.5 A4:.5 C5:.5 D5:.5 A5:1 G5:1 | D5:3 -:1 |"
            "E5:1 G5:.5 A5:.5 C6:1 G5:1 | G5:1.5 E5:.5 B4:2 | A4:.5 C5:.5 F5:1 E5:1 D5:1 | C5:3 -:1")
_FURROWS = ("F G Em Am Dm Am F G",
            "A5:1.5 G5:.5 F5:1 C5:1 | D5:.5 E5:.5 G5:2 D5:1 | E5:1.5 G5:.5 B5:1 G5:1 | A5:3 -:1 |"
            "F5:1 A5:.5 F5:.5 E5:1 D5:1 | C5:.5 D5:.5 E5:2 A4:1 | C5:1.5 D5:.5 F5:1 A5:1 | G5:2 D5:1 -:1")
_CLOUDS = ("Am F C G Am F Dm G",
           "-:1 E5:1 A5:2 | -:1 C6:1 A5:2 | G5:3 E5:1 | D5:4 | -:1 C5:1 E5:2 | -:1 A5:1 F5:2 | E5:2 D5:2 | B4:2 D5:2")
_RESTING = ("C F C F Am Em F G", "")
_WELCOME = ("C Em F C Am F Dm G",
            "G5:2 E5:1 | B5:2 G5:1 | A5:1 C6:1 A5:1 | G5:3 | E5:1 A5:1.5 G5:.5 | F5:2 C5:1 | D5:1 F5:1 E5:1 | D5:3")
_GATE = ("F C Dm Am F C G C",
         "A5:1.5 G5:.5 A5:1 | E5:2 G5:1 | F5:1.5 E5:.5 D5:1 | E5:3 | C5:1 F5:1 A5:1 | C6:2 G5:1 | D5:1 G5:1 B4:1 | C5:3")


@cache
def _pad(note, seconds):
    t = times(seconds)
    voices = sum(np.sin(2 * np.pi * hz(note) * detune * t) + 0.2 * np.sin(4 * np.pi * hz(note) * detune * t)
                 for detune in (0.9985, 1.0015))
    return voices * np.sin(np.pi * t / seconds) ** 1.5


@cache
def _bass(note, seconds):
    return struck(hz(note), seconds, ((1, 1, 1), (2, 0.6, 0.8), (3, 0.25, 0.5), (4, 0.1, 0.3)), 0.012)


_picked = cache(pluck)


class _Band:
    """Plays sections one after another into a loop, a little unevenly, as people do."""

    def __init__(self, random, tempo, beats_per_bar, bars):
        self.random, self.beat, self.beats_per_bar = random, 60 / tempo, beats_per_bar
        self.loop = Loop(bars * beats_per_bar * self.beat)
        self.position = 0

    def _play(self, beat, sound, level, pan):
        swing = 0.06 if beat % 1 else 0
        start = (self.position + beat + swing) * self.beat + self.random.normal(0, 0.004)
        self.loop.add(start, sound * level * self.random.uniform(0.85, 1.1), pan)

    def _tune(self, tune, instrument):
        beat = 0
        for note, length in (token.split(":") for token in tune.replace("|", " ").split()):
            if note != "-":
                self._play(beat, instrument(note, 0.9 + 0.5 * float(length)), 0.42, 0.2)
            beat += float(length)

    def _accompany(self, chord, picking, shaker):
        bass, *notes = _CHORDS[chord].split()
        bar = self.beats_per_bar * self.beat
        self._play(0, _bass(bass, bar), 0.34, 0)
        for note, pan in zip(notes[:3], (-0.6, 0.6, 0)):
            self._play(0, _pad(note, bar * 1.35), 0.022, pan)
        for eighth, string in enumerate(picking):
            if string != ".":
                self._play(eighth / 2, _picked(notes[int(string)], 1.8), 0.25, -0.35)
        if shaker:
            self._play(2.5, _bass(bass, bar / 3), 0.2, 0)
            for eighth in range(2 * self.beats_per_bar):
                self._play(eighth / 2, puff(self.random, 0.08, 4000, 8000, 0.012), 0.07 if eighth % 2 else 0.035, 0.5)

    def section(self, part, picking, lead=None, shaker=False):
        """`picking` names the chord's note for each eighth of a bar."""
        chords, tune = part
        if lead:
            self._tune(tune, lead)
        for chord in chords.split():
            self._accompany(chord, picking, shaker)
            self.position += self.beats_per_bar

    def recording(self):
        return self.loop.with_reverb(self.random, 2.4, 0.33)


def main_music(random, take):
    band = _Band(random, tempo=84, beats_per_bar=4, bars=72)
    band.section(_RESTING, "0.12.3.1")
    band.section(_MORNING, "0.12.3.1", kalimba)
    band.section(_FURROWS, "01213121", kalimba, shaker=True)
    band.section(_MORNING, "01213121", marimba, shaker=True)
    band.section(_CLOUDS, "0..1..2.", bell)
    band.section(_RESTING, "0123.21.")
    band.section(_FURROWS, "0.12.3.1", marimba)
    band.section(_MORNING, "01232131", kalimba, shaker=True)
    band.section(_CLOUDS, "0.1.2.1.", kalimba)
    return band.recording()


def menu_music(random, take):
    band = _Band(random, tempo=76, beats_per_bar=3, bars=48)
    band.section(_WELCOME, "0.1.2.", bell)
    band.section(_GATE, "0.1.2.", bell)
    band.section(_RESTING, "012321")
    band.section(_WELCOME, "012321", kalimba)
    band.section(_GATE, "012131", kalimba)
    band.section(_RESTING, "0..2.1")
    return band.recording()
