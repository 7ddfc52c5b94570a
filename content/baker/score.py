"""A small notation for music, and its MIDI form.

A line is bars between "|". A bar's tokens share its time equally: a note ("F#4"), "-" to hold or "." to rest.
"""

import re
import struct

from .catalogue import ContentError

_TICKS = 480
_DRUM_CHANNEL = 9
_TAIL_BEATS = 8
_NOTE_ON, _NOTE_OFF, _CONTROL, _PROGRAM = 0x90, 0x80, 0xB0, 0xC0
_PAN, _REVERB = 10, 91
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11)}
_DRUMS = {"kick": 36, "rim": 37, "snare": 38, "hat": 42, "tom": 45, "crash": 49, "tambourine": 54, "bongo": 60,
          "conga": 64, "shaker": 70, "block": 76, "triangle": 81, "sleigh": 83}
_HITS = {"X": 1.0, "x": 0.72, "o": 0.45}


def _split_root(token):
    match = re.fullmatch(r"([A-G])([#b]?)(.*)", token)
    if not match:
        raise ContentError(f'"{token}" is neither a note nor a chord')
    return _STEPS[match[1]] + {"#": 1, "b": -1, "": 0}[match[2]], match[3]


def pitch(note):
    """The MIDI number of a note such as "C4" (60)."""
    step, octave = _split_root(note)
    return step + 12 * (int(octave) + 1)


def _variable_length(number):
    groups = [number & 0x7F]
    while number := number >> 7:
        groups.append(number & 0x7F | 0x80)
    return bytes(reversed(groups))


class Score:
    """A piece under construction. Voices enter at bar `at`; instruments are General MIDI programs, from 0."""

    def __init__(self, tempo, bars, beats=4):
        self.tempo, self.bars, self.beats = tempo, bars, beats
        self._channels = {}
        self._events = []

    @property
    def seconds(self):
        return self.bars * self.beats * 60 / self.tempo

    def melody(self, instrument, line, at=0, volume=90, octave=0, pan=0):
        channel = self._channel(instrument, pan)
        for token, start, length in self._timed(line.split("|"), at):
            self._note(channel, pitch(token) + 12 * octave, start, length, volume)

    def backing(self, instrument, chords, figure, low, at=0, volume=64, pan=0):
        """Plays the one-bar `figure` on `chords` (bars of chord names), with no root or chord note under `low`.

        A figure's tokens are "x" for the whole chord, or 1, 3, 5, 8 and 10 for its notes from the root up.
        """
        channel, floor, bars = self._channel(instrument, pan), pitch(low), chords.split("|")
        changes = self._timed(bars, at)
        for token, start, length in self._timed([figure] * len(bars), at):
            step, kind = _split_root([name for name, since, _ in changes if since <= start + 1e-6][-1])
            root, intervals = floor + (step - floor) % 12, _CHORDS[kind]
            if token == "x":
                notes = [floor + (step + interval - floor) % 12 for interval in intervals]
            else:
                notes = [root + {"1": 0, "3": intervals[1], "5": intervals[2], "8": 12, "10": 12 + intervals[1]}[token]]
            for note in notes:
                self._note(channel, note, start, length, volume)

    def drums(self, at=0, bars=None, volume=80, **patterns):
        """Repeats one-bar patterns by drum name: "X" is a hard hit, "x" a plain one, "o" a soft one, "." none."""
        for bar in range(at, at + bars if bars else self.bars):
            for drum, pattern in patterns.items():
                for index, hit in enumerate(pattern):
                    if hit != ".":
                        self._note(_DRUM_CHANNEL, _DRUMS[drum], bar + index / len(pattern), 1 / len(pattern),
                                   volume * _HITS[hit])

    def midi(self):
        track, now = b"\x00\xff\x51\x03" + round(60e6 / self.tempo).to_bytes(3, "big"), 0
        # The closing event keeps the synthesiser running while the last notes ring out.
        closing = ((self.bars * self.beats + _TAIL_BEATS) * _TICKS, 0, bytes([_CONTROL, _PAN, 64]))
        for tick, _, message in [*sorted(self._events), closing]:
            track += _variable_length(tick - now) + message
            now = tick
        track += b"\x00\xff\x2f\x00"
        return b"MThd" + struct.pack(">IHHH", 6, 0, 1, _TICKS) + b"MTrk" + struct.pack(">I", len(track)) + track

    def _timed(self, bars, at):
        """[token, start, length] of each sounding token, in bars."""
        if at + len(bars) > self.bars:
            raise ContentError(f"a voice runs past bar {self.bars}")
        notes, sounding = [], False
        for number, bar in enumerate(bars):
            tokens = bar.split()
            for index, token in enumerate(tokens):
                if token not in ("-", "."):
                    notes.append([token, at + number + index / len(tokens), 0])
                sounding = sounding if token == "-" else token != "."
                if sounding:
                    notes[-1][2] += 1 / len(tokens)
        return notes

    def _channel(self, instrument, pan):
        if instrument not in self._channels:
            channel = len(self._channels) + (len(self._channels) >= _DRUM_CHANNEL)
            self._channels[instrument] = channel
            setup = [[_PROGRAM | channel, instrument], [_CONTROL | channel, _PAN, round(64 + 63 * pan)],
                     [_CONTROL | channel, _REVERB, 56]]
            self._events += [(0, 0, bytes(message)) for message in setup]
        return self._channels[instrument]

    def _note(self, channel, note, start, length, volume):
        ticks = self.beats * _TICKS
        begin = round(start * ticks)
        accent = 1 if begin % _TICKS == 0 else 0.9
        self._events += [(begin, 2, bytes([_NOTE_ON | channel, note, round(volume * accent)])),
                         (round((start + length * 0.94) * ticks), 1, bytes([_NOTE_OFF | channel, note, 0]))]
