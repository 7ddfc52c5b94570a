"""Weather columns ("weather.png" with "b_weather_%d.scml" and its particles, ids 1 and 2), the trail of a shell that
passed through one ("b_weather_cg%d.plist"), and what a boss attack does to its victim ("tx_boss_%d.scml")."""

import math
import random

from baker import animation, flip_book, frames, particles, picture
from kit import *

COLUMN_WIDTH, COLUMN_HEIGHT = 72, 1600  # Centred 800 px up, it reaches from the bottom to above any map.
WEATHERS = {1: ("🔥", "#ff9a2a", "fx_spark.png", -1), 2: ("❄️", "#7fd6ff", "fx_flake.png", 1)}

picture("weather.png", COLUMN_WIDTH, COLUMN_HEIGHT,
        rect(0, 0, COLUMN_WIDTH, COLUMN_HEIGHT, gradient("#ffffff00", (0.2, "#ffffff40"), (0.8, "#ffffff40"), "#ffffff00")),
        rect(COLUMN_WIDTH / 2 - 10, 0, 20, COLUMN_HEIGHT, gradient("#ffffff00", (0.3, "#ffffff60"), (0.7, "#ffffff60"), "#ffffff00")))

for _id, (_glyph, _colour, _texture, _fall) in WEATHERS.items():
    def _sign(t, glyph=_glyph, colour=_colour):
        return [glow(60, 60, 110, colour, 0.6 + 0.2 * math.sin(math.tau * t)),
                badge(60, 60 - 4 * math.sin(math.tau * t), 70, "navy", None), emoji(glyph, 60, 60 - 4 * math.sin(math.tau * t), 44)]
    animation(f"b_weather_{_id}.scml", flip_book(frames(f"b_weather_{_id}", 6, 120, 120, _sign), fps=8))
    particles(f"b_weather_{_id}.plist", _texture, additive=_id == 1, maxParticles=30, duration=-1, emissionRate=12,
              life=(2.2, 0.5), angle=(90 * -_fall if _fall else 90, 10), speed=(50, 15), x=(0, 22), startSize=(18, 6),
              endSize=6, startSpin=(0, 180), endSpin=(180, 180), startColor=_colour + "e0", endColor=_colour + "00")
    particles(f"b_weather_cg{_id}.plist", _texture, additive=_id == 1, maxParticles=30, duration=-1, emissionRate=40,
              life=(0.5, 0.15), angle=(180, 30), speed=(30, 10), startSize=(16, 5), endSize=4, startSpin=(0, 180),
              endSpin=(360, 180), startColor=_colour + "ff", endColor=_colour + "00")


def stomp(t):
    spread = 40 + 100 * t
    return [ellipse(100, 150, spread, spread * 0.22, None, 8 * (1 - t) + 1, "#c9a184"),
            [group(path("M-9 4L-4-9L8-7L10 5Z", "#9a7a5a", 2), x=100 + side * (20 + 70 * t), y=150 - 60 * t + 90 * t * t,
                   angle=200 * t * side) for side in (-1, 1)],
            t < 0.3 and glow(100, 150, 90, "#fff3b0", 0.7)]


def rock_fall(t):
    dice = random.Random(3)
    rocks = []
    for index in range(4):
        start = index * 0.15
        share = min(1, max(0, (t - start) / 0.45))
        x = 60 + dice.uniform(0, 80)
        rocks.append(share < 1 and group(path("M-16-10L-4-18L14-12L18 6L4 16L-14 10Z", ("#b9a48a", "#7a6450"), 3),
                                        x=x, y=-10 + 160 * share, angle=90 * share))
        rocks.append(share >= 1 and t - start < 0.8 and glow(x, 150, 60, "#e8d8c0", 0.6))
    return rocks


def fire_storm(t):
    return [[emoji("🔥", 40 + 40 * index, 150 - 30 * abs(math.sin(math.pi * (t * 2 + index / 3))), 44 + 8 * (index % 2))
             for index in range(4)], glow(100, 130, 160, "#ff7a2a", 0.4)]


def thunder(t):
    strike = (round(t * 8) % 3) != 2
    return [strike and path("M110 0L80 70H104L76 150L132 60H106L126 0Z", ("#fff6c0", "#ffd060"), 3),
            strike and glow(100, 150, 120, "#fff59a", 0.7), emoji("⛈️", 100, 10, 60)]


for _pid, _draw, _length in ((1000, stomp, 0.8), (1001, rock_fall, 1.2), (1002, fire_storm, 1.0), (1003, thunder, 1.0)):
    _count = 10
    _pictures = frames(f"tx_boss_{_pid}", _count, 240, 190, lambda t, draw=_draw: group(draw(t), x=20, y=0))
    animation(f"tx_boss_{_pid}.scml", flip_book(_pictures, fps=_count / _length, loop=False, y=190 / 2 - 40))
