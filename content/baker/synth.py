"""Building blocks of sound effects. A signal is a numpy array of mono samples; times are in seconds."""

import numpy as np

from .score import pitch

RATE = 44100


def clock(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def hertz(note):
    return 440 * 2 ** ((pitch(note) - 69) / 12)


def glide(seconds, *values):
    """A curve through evenly spaced positive values, even to the ear."""
    times = clock(seconds)
    return np.exp(np.interp(times, np.linspace(0, seconds, len(values)), np.log(values)))


def tone(seconds, frequency, harmonics=(1,)):
    """A tone at a fixed frequency or along a curve; `harmonics` are the strengths of its overtones."""
    phase = 2 * np.pi * np.cumsum(np.broadcast_to(frequency, clock(seconds).shape)) / RATE
    return sum(strength * np.sin(phase * (index + 1)) for index, strength in enumerate(harmonics))


def noise(seconds, low, high, seed=1):
    """Noise between two frequencies, about as strong as a tone. It loops without a seam."""
    count = len(clock(seconds))
    frequencies = np.maximum(np.fft.rfftfreq(count, 1 / RATE), 1)
    response = 1 / np.sqrt((1 + (low / frequencies) ** 6) * (1 + (frequencies / high) ** 6))
    signal = np.fft.irfft(np.fft.rfft(np.random.default_rng(seed).normal(size=count)) * response, count)
    return signal / signal.std() / 2


def whoosh(seconds, *centres):
    """Noise whose band moves through the given frequencies."""
    path = np.log2(glide(seconds, *centres))
    bands = np.arange(path.min() - 0.5, path.max() + 0.6, 0.5)
    return sum(noise(seconds, 2 ** (band - 0.3), 2 ** (band + 0.3), seed) * np.exp(-((path - band) / 0.45) ** 2)
               for seed, band in enumerate(bands))


def decay(signal, half_life, attack=0.002):
    times = np.arange(len(signal)) / RATE
    ending = np.minimum(1, times[::-1] / 0.02)
    return signal * np.minimum(1, times / attack) * 0.5 ** (times / half_life) * ending


def swell(signal, peak=0.5):
    """Fades in until `peak` of the way through, then out."""
    return signal * np.interp(np.linspace(0, 1, len(signal)), [0, peak, 1], [0, 1, 0]) ** 1.5


def bell(note, half_life=0.12, partials=((1, 1), (2, 0.3), (4.2, 0.12))):
    """A struck sound; `partials` are (ratio, strength), and the higher ones die first."""
    frequency = hertz(note) if isinstance(note, str) else note
    return sum(strength * decay(tone(half_life * 7, frequency * ratio), half_life / ratio ** 0.5)
               for ratio, strength in partials if frequency * ratio < RATE / 2)


def layer(*parts):
    """Mixes signals; a part may be (start time, signal)."""
    placed = [(round(part[0] * RATE), part[1]) if isinstance(part, tuple) else (0, part) for part in parts]
    mixed = np.zeros(max(start + len(signal) for start, signal in placed))
    for start, signal in placed:
        mixed[start:start + len(signal)] += signal
    return mixed


def chimes(notes, gap, half_life=0.12):
    return layer(*((index * gap, bell(note, half_life)) for index, note in enumerate(notes.split())))


def echo(signal, delay=0.09, strength=0.3):
    return layer(*((repeat * delay, signal * strength ** repeat) for repeat in range(4)))


def looped(signal, seconds):
    """Cuts a signal to a loop, with whatever rang on past the end folded over the start."""
    count = round(seconds * RATE)
    loop = np.zeros((count, *signal.shape[1:]))
    for start in range(0, len(signal), count):
        piece = signal[start:start + count]
        loop[:len(piece)] += piece
    return loop
