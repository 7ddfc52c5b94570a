"""The shells: each pid's picture in flight ("p%d.png", pointing right), its loaded look beside the gun
("b_bullte_%d_1.png" facing right, "_2" facing left), its trail ("g%d.plist") and its three blasts ("%dbz%d.plist"),
plus the dust of every blast ("st.plist") and the flash where a shell turns at a side of the map ("b_ft1.plist")."""

from typing import NamedTuple

from baker import particles
from areas.figures.pen import (BLACK, BROWN, FOREST, GOLD, GREEN, ICE, INK, IRON, ORANGE, PINK, RED, STEEL, TEAL,
                               VIOLET, WHITE, Box, at, ball, bolt, dark, dots, draw, flat, flipped, glow, heart, inked,
                               line, oval, puff, shine, solid, sparkle, star, tube)

SHELL_BOX = Box(-24, -24, 48, 48)
BIG_BOX = Box(-30, -30, 60, 60)
AIM_BOX = Box(-24, -24, 48, 48)


def _finned(body, fin, tip, length=16):
    fins = solid(f"M-{length - 4},-4L-{length + 4},-11L-{length + 1},0L-{length + 4},11L-{length - 4},4Z", fin, depth=1)
    return fins + solid(f"M-{length},-6H{length - 6}Q{length + 4},-5 {length + 6},0Q{length + 4},5 {length - 6},6H-{length}Z", body,
                        shine(f"M-{length - 3},-3H{length - 6}", 1.6)) + flat(f"M{length - 2},-5.4Q{length + 4},-4 {length + 6},0Q{length + 4},4 {length - 2},5.4Z", tip)


def _drill(colour, size=14):
    return (solid(f"M-{size},-8H-{size - 8}V8H-{size}Z", IRON, depth=1)
            + solid(f"M-{size - 8},-10L{size + 4},0L-{size - 8},10Z", colour,
                    line(f"M-{size - 5},9L-{size - 2},-8M-{size - 10 + 10},6L-{size - 10 + 13},-5M{size - 8},3l2,-5", dark(colour, .5), 1.6)))


def _flame(colour, core):
    return (glow(0, 0, 19, colour, 0.7) + solid("M14,0Q4,-12 -16,-10Q-8,-5 -14,-2Q-6,0 -14,3Q-8,5 -16,10Q4,12 14,0Z", colour, depth=2)
            + flat("M11,0Q3,-6 -6,-5Q-2,-2 -6,0Q-2,2 -6,5Q3,6 11,0Z", core))


def _star_shell(colour, tail):
    return (flat("M-4,-5Q-20,-5 -24,0Q-20,5 -4,5Z", tail, .8) + glow(2, 0, 16, colour, .6)
            + solid(star(3, 0, 11, waist=.5), colour, depth=1.5) + dots(INK, 1.2, (1, -1), (6, -1)))


SHELLS = {
    1: (SHELL_BOX, ball(0, 0, 10, IRON)),
    2: (SHELL_BOX, ball(-4, -3, 6, IRON) + ball(5, 4, 6, IRON)),
    3: (BIG_BOX, tube("M8,-12q4,-6 10,-5", BROWN, 2) + ball(0, 1, 15, BLACK) + solid(oval(0, 1, 15, 4), GOLD, depth=1)
        + flat(star(19, -17, 5, 6), GOLD)),
    4: (SHELL_BOX, _finned(RED, WHITE, WHITE)),
    5: (SHELL_BOX, solid("M-14,-8H6Q16,-8 16,0Q16,8 6,8H-14Z", STEEL, flat("M-6,-8h4v16h-4Z", RED)) + dots(RED, 2, (9, 0))),
    6: (BIG_BOX, solid("M-18,-10H8Q20,-10 20,0Q20,10 8,10H-18Z", STEEL, flat("M-8,-10h4v20h-4ZM0,-10h4v20h-4Z", ORANGE))
        + dots(ORANGE, 2.5, (12, 0))),
    7: (SHELL_BOX, ball(0, 0, 11, WHITE) + dots(ICE, 2, (-4, 4), (4, 6), (6, -2))),
    8: (SHELL_BOX, glow(0, 0, 18, ICE, .7) + ball(0, 0, 10, "#8fdcff") + flat(star(0, 0, 6, 6, .3), WHITE)),
    9: (SHELL_BOX, solid("M16,0L-4,-8L-14,-3L-12,4L-4,8Z", "#9fe6ff", shine("M-8,-3L10,-1"))),
    10: (SHELL_BOX, _flame(ORANGE, "#fff07a")),
    11: (SHELL_BOX, glow(0, 0, 17, ORANGE, .5) + solid(oval(0, 0, 12, 9), "#ffb04a", dots(RED, 2.2, (-4, -3), (3, 3), (6, -4)))),
    12: (SHELL_BOX, _flame(RED, ORANGE)),
    13: (SHELL_BOX, glow(0, 0, 19, TEAL, .8) + ball(0, 0, 9, "#6ff5e4") + sparkle(0, 0, 5)),
    14: (SHELL_BOX, glow(0, 0, 18, PINK, .7) + solid("M16,0Q6,-6 -16,-3Q-10,0 -16,3Q6,6 16,0Z", "#ff9ad0")),
    15: (SHELL_BOX, glow(0, 0, 17, VIOLET, .6) + solid("M12,0L-8,-11L-8,11Z", "#c9a6ff", flat("M12,0L-8,-11L-2,0Z", "#ffe27a", .8),
                                                       flat("M12,0L-8,11L-2,0Z", "#7fd6ff", .8))),
    16: (SHELL_BOX, solid("M-15,-3Q-9,-4 -6,-6Q4,-11 12,-4Q15,0 12,4Q4,11 -6,6Q-9,4 -15,3Z", WHITE, flat("M-2,-8h4v16h-4Z", RED))),
    17: (SHELL_BOX, ball(0, 0, 11, "#ff6a8a") + flat("M-3,-10.5Q3,0 -3,10.5h5Q8,0 2,-10.5Z", "#ffe27a") + line(oval(0, 0, 11))),
    18: (BIG_BOX, solid(oval(0, 3, 15, 11), GREEN, flat(oval(2, 8, 9, 5), "#c8f27a"))
         + inked(oval(-5, -8, 5), GREEN) + inked(oval(7, -8, 5), GREEN) + dots(INK, 2, (-5, -8), (7, -8))
         + line("M-5,4Q1,9 7,4", width=1.6) + solid("M-6,-13L1,-24L8,-13Z", VIOLET, depth=1) + flat(star(1, -24, 3), GOLD)),
    19: (SHELL_BOX, _drill(STEEL)),
    20: (BIG_BOX, at(2, 0, solid("M-18,-7H8Q20,-7 20,0Q20,7 8,7H-18Z", "#9a6a4a", shine("M-14,-4H8", 1.6))
                     + solid("M-18,-6L-23,-11V11L-18,6Z", GOLD, depth=1) + dots(INK, 1.6, (12, -2)) + dots(PINK, 2.4, (19, 0)))),
    21: (BIG_BOX, glow(4, 0, 22, ORANGE, .4) + _drill(GOLD, 18)),
    22: (SHELL_BOX, glow(0, 0, 19, "#fff07a", .6) + solid(puff(0, 0, 11, 11, 8), "#ffe27a") + dots(ORANGE, 1.6, (-3, -2), (4, 3), (2, -5))),
    23: (SHELL_BOX, solid(oval(0, 0, 12, 10), GREEN, line("M-6,-9Q-2,0 -6,9M0,-10Q4,0 0,10M6,-9Q10,0 6,9", FOREST, 2))),
    24: (SHELL_BOX, solid(oval(0, 0, 10, 8), "#7a5a3a", flat("M-2,-8l2,-6l2,6ZM-2,8l2,6l2,-6ZM8,-3l7,3l-7,3Z", FOREST))
         + line("M-4,-2q4,-3 8,0", GREEN, 2)),
    25: (SHELL_BOX, glow(0, 0, 19, "#fff59a", .8) + ball(0, 0, 9, "#fff07a") + line("M-12,-6l6,3l-3,3l8,4M6,-12l-2,6l4,1l-1,7", "#8a6aff", 1.6)),
    26: (BIG_BOX, solid(puff(0, 0, 18, 10, 7), "#9aa4c8") + flat(bolt(2, 14, 7), GOLD)),
    27: (SHELL_BOX, tube("M-8,-10H2Q12,-10 12,0Q12,10 2,10H-8", RED, 7) + flat("M-12,-13.5h6v7h-6ZM-12,6.5h6v7h-6Z", STEEL)),
    28: (SHELL_BOX, _star_shell(GOLD, "#fff6c0")),
    29: (SHELL_BOX, glow(0, 0, 18, GOLD, .6) + ball(0, 0, 9, "#ffe27a") + flat(star(0, 0, 6), WHITE)),
    30: (BIG_BOX, flat("M-2,-8Q-26,-8 -30,0Q-26,8 -2,8Z", "#bfe8ff", .7) + glow(4, 0, 18, ICE, .7) + ball(5, 0, 9, "#e6f8ff")),
    31: (SHELL_BOX, _finned(STEEL, RED, RED, 12)),
    32: (SHELL_BOX, _finned(ORANGE, STEEL, GOLD, 11)),
    33: (SHELL_BOX, solid("M16,0L-10,-6Q-14,0 -10,6Z", "#c8f0ff", shine("M-8,-2L8,0"))),
    34: (SHELL_BOX, _flame(ORANGE, GOLD)),
    35: (SHELL_BOX, _flame(ORANGE, GOLD)),
    36: (SHELL_BOX, glow(0, 0, 14, GOLD, .7) + solid(star(0, 0, 8), "#fff07a", depth=1)),
    37: (BIG_BOX, flat("M0,-10Q-20,-12 -28,0Q-20,12 0,10Z", ORANGE, .75) + solid(puff(4, 0, 12, 11, 7), "#8a6a5a", dots(dark("#8a6a5a"), 2.5, (0, -3), (7, 4)))),
    38: (SHELL_BOX, _drill(TEAL)),
    39: (SHELL_BOX, glow(0, 0, 18, "#fff59a", .7) + at(0, 0, inked(bolt(0, 0, 14), "#fff07a", 1.6), turn=90)),
    41: (BIG_BOX, glow(0, 0, 22, PINK, .5) + "".join(at(0, 0, inked(oval(0, -9, 6, 9), "#ffb8e0", 1.4), turn=turn) for turn in range(0, 360, 72))
         + inked(oval(0, 0, 5), GOLD, 1.4)),
    997: (SHELL_BOX, glow(0, 0, 19, ICE, .8) + ball(0, 0, 10, "#bfeeff") + line("M0,-8V8M-7,-4L7,4M-7,4L7,-4", WHITE, 2)),
    998: (SHELL_BOX, glow(0, 0, 19, "#a8ee62", .6) + solid(heart(0, 1, 11), "#ff6a8a") + flat("M-2,-4h4v3h3v4h-3v3h-4v-3h-3v-4h3Z", WHITE)),
    999: (BIG_BOX, solid("M-8,-2Q-20,-18 -4,-14Q4,-8 0,0Z", WHITE, depth=1) + solid(oval(2, 2, 13, 9), "#7fd6ff", shine("M-6,-2Q0,-6 8,-4"))
          + solid("M-6,4Q-22,12 -8,14Q2,12 2,6Z", WHITE, depth=1)),
}


class Burst(NamedTuple):
    """How a pid's blasts and trail look."""
    flash: str
    spark: str
    smoke: str
    texture: str = "fx_spark.png"  # The flying bits.
    trail: str = "fx_puff.png"


FIRE = Burst("#ffd060", "#ff7a2a", "#6a5a6a")
ICY = Burst("#e6f8ff", "#8fdcff", "#c8e0f4", "fx_flake.png", "fx_flake.png")
ZAP = Burst("#fff59a", "#a88aff", "#7a7ab0", "fx_bolt.png", "fx_glow.png")
GLOW = Burst("#c8fff4", "#6ff5e4", "#5a8aa8", "fx_glow.png", "fx_glow.png")
STARRY = Burst("#fff6c0", "#ffd060", "#8a7ab0", "fx_star.png", "fx_star.png")
GREENERY = Burst("#fff6c0", "#a8ee62", "#8a9a6a", "fx_leaf.png", "fx_leaf.png")
EARTH = Burst("#ffe2a0", "#c98a48", "#9a7a5a", "fx_rock.png")
CIRCUS = Burst("#fff6c0", "#ff6a8a", "#a88aa8", "fx_confetti.png", "fx_confetti.png")
HEALING = Burst("#e6ffd0", "#a8ee62", "#c8f0b0", "fx_heart.png", "fx_heart.png")
PINKISH = Burst("#ffe6f4", "#ff9ad0", "#b08ab0", "fx_petal.png", "fx_petal.png")

BURSTS = {**{pid: FIRE for pid in (1, 2, 3, 4, 5, 6, 10, 11, 12, 31, 32, 34, 35, 37)},
          **{pid: ICY for pid in (7, 8, 9, 33, 997)}, **{pid: GLOW for pid in (13, 14, 15)},
          **{pid: CIRCUS for pid in (16, 17, 18)}, **{pid: EARTH for pid in (19, 20, 21, 38)},
          **{pid: GREENERY for pid in (23, 24)}, 22: PINKISH, 41: PINKISH, **{pid: ZAP for pid in (25, 26, 27, 39)},
          **{pid: STARRY for pid in (28, 29, 30, 36)}, 998: HEALING, 999: ICY}


def _textures():
    """Particle pictures, white or pale so that a system's colours tint them."""
    size = Box(-16, -16, 32, 32)
    draw("fx_glow.png", size, glow(0, 0, 16, "#ffffff", 1))
    draw("fx_puff.png", size, flat(puff(0, 0, 13, 13, 7), "#ffffff", .9) + flat(puff(-3, -3, 8, 8, 6), "#ffffff"))
    draw("fx_spark.png", size, glow(0, 0, 14, "#ffffff", .8) + flat(star(0, 0, 14, 4, waist=.22), "#ffffff"))
    draw("fx_star.png", size, flat(star(0, 0, 14, 5), "#ffffff") + line(star(0, 0, 14, 5), INK, 1.4))
    draw("fx_flake.png", size, line("M0,-13V13M-11,-6.5L11,6.5M-11,6.5L11,-6.5", "#ffffff", 3.2)
         + line("M-4,-10l4,4l4,-4M-4,10l4,-4l4,4", "#ffffff", 2))
    draw("fx_bolt.png", size, flat(bolt(0, 0, 14), "#ffffff") + line(bolt(0, 0, 14), INK, 1.2))
    draw("fx_leaf.png", size, inked("M-12,8Q-10,-12 12,-8Q10,12 -12,8Z", "#ffffff", 1.4) + line("M-10,6L8,-6", INK, 1))
    draw("fx_petal.png", size, inked("M0,-12Q12,-2 0,12Q-12,-2 0,-12Z", "#ffffff", 1.4))
    draw("fx_rock.png", size, inked("M-10,-4L-4,-11L8,-9L12,2L4,11L-8,8Z", "#ffffff", 1.6))
    draw("fx_confetti.png", size, inked("M-10,-5H10V5H-10Z", "#ffffff", 1.2))
    draw("fx_heart.png", size, inked(heart(0, 1, 12), "#ffffff", 1.4))


def _systems(pid, burst):
    big = 1.4 if pid in (3, 6, 18, 20, 21, 26, 37, 41) else 1.0
    particles(f"g{pid}.plist", burst.trail, additive=burst.trail == "fx_glow.png", maxParticles=40, duration=-1,
              emissionRate=45, life=(0.45, 0.15), angle=(180, 30), speed=(20, 10), x=(0, 2), y=(0, 2),
              startSize=(16 * big, 4), endSize=4, startSpin=(0, 90), endSpin=(0, 180),
              startColor=burst.spark + "e0", endColor=burst.smoke + "00")
    particles(f"{pid}bz1.plist", "fx_glow.png", additive=True, maxParticles=12, duration=0.08, emissionRate=150,
              life=(0.35, 0.1), angle=(90, 180), speed=(40, 20), startSize=(90 * big, 20), endSize=30 * big,
              startColor=burst.flash + "ff", endColor=burst.spark + "00")
    particles(f"{pid}bz2.plist", burst.texture, maxParticles=28, duration=0.1, emissionRate=280, life=(0.8, 0.25),
              angle=(90, 70), speed=(230 * big, 80), gravityY=-520, startSize=(18, 6), endSize=(8, 4),
              startSpin=(0, 180), endSpin=(360, 360), startColor=burst.spark + "ff", endColor=burst.spark + "40")
    particles(f"{pid}bz3.plist", "fx_puff.png", maxParticles=14, duration=0.15, emissionRate=90, life=(1.3, 0.3),
              angle=(90, 50), speed=(45, 20), x=(0, 18 * big), y=(0, 8), gravityY=30, startSize=(40 * big, 12),
              endSize=(80 * big, 20), startSpin=(0, 60), endSpin=(0, 120), fadeIn=0.1,
              startColor=burst.smoke + "c0", endColor=burst.smoke + "00")


for _pid, (_box, _art) in SHELLS.items():
    draw(f"p{_pid}.png", _box, _art)
    draw(f"b_bullte_{_pid}_1.png", AIM_BOX, glow(0, 0, 23, "#fff6c0", .55), at(0, 0, _art, scale=.72))
    draw(f"b_bullte_{_pid}_2.png", AIM_BOX, glow(0, 0, 23, "#fff6c0", .55), flipped(at(0, 0, _art, scale=.72)))
    _systems(_pid, BURSTS[_pid])
_textures()
particles("st.plist", "fx_puff.png", maxParticles=18, duration=0.1, emissionRate=180, life=(0.9, 0.2), angle=(90, 80),
          speed=(90, 30), gravityY=-60, x=(0, 10), startSize=(26, 8), endSize=(50, 10), startColor="#e8d8c0c0",
          endColor="#b8a89000")
particles("b_ft1.plist", "fx_spark.png", additive=True, maxParticles=16, duration=0.12, emissionRate=140,
          life=(0.4, 0.1), angle=(90, 180), speed=(90, 30), startSize=(26, 8), endSize=4, startColor="#ffffffff",
          endColor="#7fd6ff00")
