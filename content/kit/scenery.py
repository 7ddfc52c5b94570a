"""Pieces of landscape. Things that stand are placed by the middle of their foot; `seed` picks a variant."""

import math
import random

from baker.svg import join

from .icons import glow, rays, sparkle
from .paint import INK, WHITE, darken, gradient, lighten, mix, shades
from .shapes import circle, clip, ellipse, group, path, polygon, rect, smooth, stroke

SKIES = {
    "day": ("#3b97ee", "#86d0ff", "#e2f6ff"),
    "dawn": ("#5d8fe8", "#f5b9cf", "#ffeab8"),
    "dusk": ("#33307e", "#b65c9e", "#ffb36b"),
    "night": ("#0f1236", "#262c6e", "#56519f"),
}


def sky(width, height, mood="day"):
    """`mood` is a name in SKIES, or colours from the zenith down."""
    return rect(0, 0, width, height, gradient(*SKIES.get(mood, mood)))


def sun(x, y, size, color="#fff3b0"):
    return join(rays(x, y, size * 7, color, 14, 0.35), glow(x, y, size * 3.4, color),
                circle(x, y, size / 2, (WHITE, lighten(color, 0.4))))


def starfield(width, height, count=80, seed=1):
    dice = random.Random(seed)
    spots = [(dice.uniform(0, width), dice.uniform(0, height), dice.random()) for _ in range(count)]
    return join(sparkle(x, y, 14 * size) if size > 0.85 else circle(x, y, 0.7 + size, WHITE, opacity=0.35 + size * 0.6)
                for x, y, size in spots)


def cloud(x, y, width, seed=1, color=WHITE, shade="#cfe3fb", opacity=None):
    dice = random.Random(seed)
    puffs = [(across + dice.uniform(-3, 3), radius * dice.uniform(0.85, 1.15))
             for across, radius in [(-37, 11), (-21, 16), (0, 21), (20, 16), (37, 11)]]
    shape = [rect(-50, -13, 100, 13, shade, 6.5), *(circle(at, -radius - 1, radius, shade) for at, radius in puffs)]
    light = [circle(at - 2, -radius - 5, radius * 1.02, color) for at, radius in puffs]
    return group(shape, clip(shape, light), x=x, y=y, scale=width / 100, opacity=opacity)


def ridge(width, level, swell, seed=1, humps=3):
    """The height of a rolling skyline as a function of x, to stand things on the `hills` of the same arguments."""
    dice = random.Random(seed)
    first, second = dice.uniform(0, math.tau), dice.uniform(0, math.tau)
    return lambda x: level + swell * (0.72 * math.sin(first + x / width * humps * math.pi * 1.3)
                                      + 0.28 * math.sin(second + x / width * humps * math.pi * 2.9))


def hills(width, height, level, swell, color="green", seed=1, humps=3, line=0):
    """Rolling ground from about `level` down to `height`, with a lit crest."""
    skyline = ridge(width, level, swell, seed, humps)
    crest = smooth([(x, skyline(x)) for x in range(-40, round(width) + 80, 40)])
    ground = f"{crest}V{height + 9}H-40Z"
    top, bottom = shades(color)
    return join(path(ground, (top, bottom)), clip(path(ground), stroke(crest, lighten(top, 0.3), 14, opacity=0.7)),
                line and stroke(crest, INK, line))


def mountains(width, foot, rise, color="#8fa9e0", seed=1, count=5, snow=True):
    """A range of peaks, lit from the left, that fades into haze at its foot; `color` is "#rrggbb"."""
    dice = random.Random(seed)
    peaks = [((index + dice.uniform(0.2, 0.8)) * width / count, rise * dice.uniform(0.6, 1)) for index in range(count)]
    body = "M-125 0L-62-52L-46-58L-8-97Q0-103 8-97L44-60L58-56L125 0Z"
    peak = [path(body, (color, lighten(color, 0.45))),
            snow and clip(path(body), path("M-60-110H60V-62L34-60L22-70L10-56L-4-70L-20-58L-28-70L-60-64Z", "#f6faff")),
            path("M0-100Q4-100 8-97L44-60L58-56L125 0H24L4-30L16-54L-2-76Z", gradient("#3a3f9040", "#3a3f9000"))]
    return join(group(peak, x=x, y=foot, scale=size / 100) for x, size in sorted(peaks, key=lambda one: -one[1]))


def _foliage(blobs, color, line):
    top, bottom = shades(color)
    shape = [circle(*blob, bottom) for blob in blobs]
    return [line and [circle(x, y, radius + line, INK) for x, y, radius in blobs], shape,
            clip(shape, [circle(x - 3, y - 6, radius * 0.92, mix(top, bottom, 0.5)) for x, y, radius in blobs],
                 [circle(x - radius * 0.3, y - radius * 0.45, radius * 0.45, top, opacity=0.7) for x, y, radius in blobs])]


def tree(x, y, height, color="green", line=2.5):
    line *= 100 / height
    crown = [(-22, -50, 19), (22, -50, 19), (0, -48, 18), (-13, -72, 19), (12, -76, 22)]
    return group(ellipse(0, 0, 28, 5, INK, opacity=0.18), path("M-10 0Q-4-14-5-42H5Q4-14 10 0Q0 3-10 0Z", "wood", line),
                 _foliage(crown, color, line), x=x, y=y, scale=height / 100)


def pine(x, y, height, color=("#5fcf7a", "#1f7f55"), line=2.5):
    line *= 100 / height
    tiers = [path(f"M0 {foot - 42}Q{half * 0.4} {foot - 16} {half} {foot}Q0 {foot + 10} {-half} {foot}"
                  f"Q{-half * 0.4} {foot - 16} 0 {foot - 42}Z", shades(color), line)
             for foot, half in [(-17, 32), (-38, 26), (-57, 19)]]
    return group(ellipse(0, 0, 24, 4, INK, opacity=0.18), rect(-5, -18, 10, 18, "wood", 2, line), tiers,
                 x=x, y=y, scale=height / 100)


def bush(x, y, width, color="green", line=2.5):
    blobs = [(-30, -17, 18), (30, -16, 17), (-4, -30, 24), (8, -16, 17), (-10, -15, 16)]
    return group(_foliage(blobs, color, line * 100 / width), x=x, y=y, scale=width / 100)


def rock(x, y, width, color="steel", line=2.5):
    top, bottom = shades(color)
    outline = [(-48, 0), (-40, -34), (-14, -56), (22, -50), (44, -24), (49, 0)]
    return group(polygon(outline, (top, bottom)), polygon([(-40, -34), (-14, -56), (22, -50), (4, -30)], lighten(top)),
                 polygon([(22, -50), (44, -24), (49, 0), (14, 0), (4, -30)], darken(bottom, 0.2), opacity=0.5),
                 polygon(outline, None, line * 100 / width), x=x, y=y, scale=width / 100)


def grass_tuft(x, y, height, color="#3aa63a"):
    return group(path("M-40 0Q-44-40-66-66Q-26-52-16-22Q-16-70 2-100Q18-64 16-22Q30-54 64-70Q42-40 40 0Z", color),
                 x=x, y=y, scale=height / 100)


def flower(x, y, height, color="#ffffff"):
    petals = [group(circle(0, -20, 15, color), angle=turn) for turn in range(0, 360, 72)]
    return group(stroke("M0 0Q-6-30 0-60", "#2f8f3a", 8), group(petals, circle(0, 0, 12, "#ffc93c"), y=-68),
                 x=x, y=y, scale=height / 100)
