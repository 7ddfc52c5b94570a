"""Declares sound effects and music. All are brought to a common loudness."""

import io
import tempfile
import wave
from pathlib import Path

import numpy as np

from .catalogue import ContentError, code_digest, current, declaring_module
from .synth import RATE, looped
from .tools import run

_SOUND_FONTS = [Path(folder, "TimGM6mb.sf2") for folder in ("/usr/share/sounds/sf2", "/usr/share/soundfonts")]
_EFFECT_DECIBELS = -16
_MUSIC_DECIBELS = -19
_EFFECT_WINDOW = RATE // 5
_KNEE, _CEILING = 0.6, 0.89
_SILENCE = 0.002


def _limit(signal):
    """Rounds off the peaks above the knee."""
    room = _CEILING - _KNEE
    level = np.abs(signal)
    return np.where(level > _KNEE, np.sign(signal) * (_KNEE + room * np.tanh((level - _KNEE) / room)), signal)


def _levelled(signal, decibels, window):
    """Scales the signal so that its loudest `window` samples have the given mean power."""
    power = (signal ** 2).reshape(len(signal), -1).mean(axis=1)
    total = np.cumsum(np.pad(power, (1, window)))
    loudest = np.sqrt((total[window:] - total[:-window]).max() / window)
    if loudest == 0:
        raise ContentError("the sound is silent")
    return _limit(signal * min(10 ** (decibels / 20) / loudest, 1.4 / np.abs(signal).max()))


def _encode(name, signal):
    encoded = io.BytesIO()
    with wave.open(encoded, "wb") as file:
        file.setparams((signal.ndim, 2, RATE, len(signal), "NONE", ""))
        file.writeframes((signal * 32767).astype("<i2").tobytes())
    if name.endswith(".wav"):
        return encoded.getvalue()
    with tempfile.TemporaryDirectory() as folder:
        # Only into a file does lame write the header from which a decoder trims the padding, and loops stay gapless.
        target = Path(folder, "sound.mp3")
        run("lame", "--quiet", "--noreplaygain", "-q", 7, "-V", 3, "-", target, stdin=encoded.getvalue())
        return target.read_bytes()


def _perform(midi):
    """The stereo samples of a MIDI file."""
    font = next((path for path in _SOUND_FONTS if path.exists()), None)
    if not font:
        raise ContentError("the sound font TimGM6mb is not installed (see packages.txt)")
    with tempfile.TemporaryDirectory() as folder:
        source, target = Path(folder, "score.mid"), Path(folder, "score.raw")
        source.write_bytes(midi)
        run("fluidsynth", "-niq", "-C", 0, "-r", RATE, "-o", "synth.reverb.room-size=0.55", "-T", "raw", "-O", "float",
            "-F", target, font, source)
        return np.fromfile(target, np.float32).reshape(-1, 2)


def _trimmed(signal):
    level = np.abs(signal).max(axis=1)
    return signal[:np.flatnonzero(level > level.max() * _SILENCE)[-1]]


def effect(name, gain=0):
    """Decorates a function that gives the samples of the effect `name`; `gain` is in decibels."""
    def declare(make):
        current().add(name, [name, code_digest(declaring_module())],
                      lambda: _encode(name, _levelled(make(), _EFFECT_DECIBELS + gain, _EFFECT_WINDOW)))
        return make

    return declare


def music(name, loop=True):
    """Decorates a function that gives a Score: a looping track, or else a jingle at the loudness of an effect."""
    def declare(compose):
        def make():
            score = compose()
            signal = _perform(score.midi())
            if not loop:
                return _encode(name, _levelled(_trimmed(signal), _EFFECT_DECIBELS, _EFFECT_WINDOW))
            signal = looped(signal, score.seconds)
            return _encode(name, _levelled(signal, _MUSIC_DECIBELS, len(signal)))

        current().add(name, [name, code_digest(declaring_module())], make, slow=True)
        return compose

    return declare
