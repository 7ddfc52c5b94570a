"""The distant scenery behind each battle map ("bg%dyy.jpg"), pale enough that the terrain stands out in front."""

import random

from baker import picture
from kit import *

WIDTH, HEIGHT = 1136, 640


def haze(level, color, seed, swell=26, humps=4):
    return hills(WIDTH, HEIGHT, level, swell, color, seed, humps)


def clouds(seed, count=4, top=40, bottom=260, color=WHITE, shade="#d6e6fb", opacity=0.95):
    dice = random.Random(seed)
    return [cloud(dice.uniform(60, WIDTH - 60), dice.uniform(top, bottom), dice.uniform(120, 230), dice.randint(1, 9),
                  color, shade, opacity) for _ in range(count)]


def pyramid(x, foot, size, color=("#ffd98a", "#d9964a")):
    half = size * 0.9
    return [polygon([(x - half, foot), (x, foot - size), (x + half, foot)], color),
            polygon([(x, foot - size), (x + half, foot), (x + half * 0.35, foot)], "#b8703a", opacity=0.45),
            [stroke(f"M{x - half * s} {foot - size * (1 - s)}H{x + half * s}", "#c98a48", 1.5, opacity=0.5)
             for s in (0.3, 0.5, 0.7, 0.9)]]


def volcano(x, foot, size):
    body = f"M{x - size * 1.6} {foot}L{x - size * 0.28} {foot - size}H{x + size * 0.28}L{x + size * 1.6} {foot}Z"
    lava = (f"M{x - size * 0.24} {foot - size}Q{x - size * 0.1} {foot - size * 0.6} {x - size * 0.3} {foot - size * 0.25}"
            f"L{x - size * 0.18} {foot - size * 0.25}Q{x} {foot - size * 0.6} {x + size * 0.1} {foot - size}Z")
    smoke = [circle(x + dx, foot - size - 30 - dy, r, "#8a7a94", opacity=0.55)
             for dx, dy, r in ((0, 10, 36), (30, 60, 44), (-20, 110, 40), (50, 150, 52))]
    return [smoke, glow(x, foot - size, 220, "#ff7a2a", 0.6), path(body, ("#6a5470", "#3a2c48")),
            path(lava, ("#ffd060", "#ff5a1a"))]


def ship(x, y, size):
    hull = path("M-60 0H60L46 22H-48Z", ("#9a5f36", "#5c3a1e"), 2.5)
    canvas = ("#fff6df", "#f3dcae")
    sails = [path("M-4-8V-96Q34-60 30-10Z", canvas, 2.5), path("M-10-8V-80Q-46-50-42-12Z", canvas, 2.5),
             stroke("M-6 0V-108", "#5c3a1e", 3), path("M-6-108l24 6l-24 6Z", "red", 1.5)]
    return group(sails, hull, [circle(cx, 9, 3.5, INK) for cx in (-30, -12, 6, 24)], x=x, y=y, scale=size / 100)


def lollipop(x, foot, height, color):
    top = foot - height
    swirl = stroke(f"M{x} {top}m-6 0a6 6 0 1 1 12 0a12 12 0 1 1-24 0a18 18 0 1 1 36 0", WHITE, 5, opacity=0.8)
    return [rect(x - 4, top, 8, height, "#fff6df", 4, 2), circle(x, top, 30, color, 3), swirl]


def mushroom(x, foot, size, color):
    cap = f"M{x - size} {foot - size * 0.9}Q{x} {foot - size * 2.1} {x + size} {foot - size * 0.9}Z"
    stem = rect(x - size * 0.22, foot - size * 0.95, size * 0.44, size * 0.95, "#f3e6d0", 4)
    spots = [circle(x + dx * size, foot - size * dy, size * 0.12, WHITE, opacity=0.8)
             for dx, dy in ((-0.5, 1.05), (0.1, 1.35), (0.55, 1.05))]
    return [glow(x, foot - size, size * 3.2, color, 0.45), stem, path(cap, shades(color)), spots]


def floating_isle(x, y, size, seed):
    dice = random.Random(seed)
    rocks = "".join(f"L{x + size * (dx - 0.5) * 2:.0f} {y + size * dy:.0f}" for dx, dy in
                    ((0.9, 0.4), (0.7, 0.8), (0.55, 1.3), (0.4, 0.7), (0.25, 0.9), (0.1, 0.3)))
    body = f"M{x - size} {y}H{x + size}{rocks}Z"
    turf = f"M{x - size - 4} {y + 2}Q{x} {y - size * 0.35} {x + size + 4} {y + 2}Z"
    return [path(body, ("#c9a184", "#8f86b8")), path(turf, ("#b4ee7c", "#62bd68")),
            tree(x + dice.uniform(-0.4, 0.4) * size, y - 4, size * 0.9, ("#a8ee62", "#3aa63a"), 0)]


def barn(x, foot):
    roof = polygon([(x - 70, foot - 78), (x, foot - 130), (x + 70, foot - 78)], ("#8c4a3a", "#5c2f26"), 2.5)
    return [rect(x - 60, foot - 80, 120, 80, ("#ee5b4b", "#b83232"), 0, 2.5), roof,
            rect(x - 22, foot - 54, 44, 54, "#fff6df", 0, 2.5), stroke(f"M{x - 22} {foot - 54}l44 54m0-54l-44 54", "#b83232", 3)]


def windmill(x, foot, turn):
    blades = [group(rect(-5, -80, 10, 80, "#fff6df", 2, 2), angle=turn + a) for a in (0, 90, 180, 270)]
    return [polygon([(x - 20, foot), (x - 10, foot - 120), (x + 10, foot - 120), (x + 20, foot)], ("#f3dcae", "#c9a070"), 2.5),
            group(blades, circle(0, 0, 8, "gold", 2), x=x, y=foot - 120)]


def planet(x, y, size):
    land = (f"M{x - size * 0.6} {y - size * 0.3}q{size * 0.4} -{size * 0.4} {size * 0.7} 0t{size * 0.3} {size * 0.5}"
            f"q-{size * 0.5} {size * 0.2} -{size} -{size * 0.5}Z")
    return [glow(x, y, size * 3, "#7fd6ff", 0.5), circle(x, y, size, ("#7fd6ff", "#2a7be0")), path(land, "#6ed46a", opacity=0.9),
            ellipse(x + size * 0.2, y + size * 0.45, size * 0.35, size * 0.18, "#6ed46a", opacity=0.9)]


def castle_ruin(x, foot, color):
    towers = ((-120, 230), (0, 300), (120, 200))
    return [rect(x - 150, foot - 120, 300, 120, color), [rect(x + dx - 24, foot - h, 48, h, color) for dx, h in towers],
            [rect(x + dx - 24 + i * 14, foot - h - 12, 9, 14, color) for dx, h in towers for i in range(4)],
            [rect(x + dx - 6, foot - h + 40, 12, 22, "#ffe27a", 6, opacity=0.85) for dx, h in towers]]


def base(x, foot):
    """A little dome with its mast and beacon."""
    return group(rect(-30, -40, 60, 40, "#b9c4dc", 20, 2.5), rect(-6, -70, 12, 30, "steel", 3, 2), circle(0, -72, 10, "red", 2),
                 x=x, y=foot)


def backdrop(mood, *art):
    return [sky(WIDTH, HEIGHT, mood), *art]


BACKDROPS = {
    1: backdrop("day", sun(900, 120, 70), clouds(1), mountains(WIDTH, 430, 230, seed=2, count=6),
                haze(420, ("#b5e6a8", "#86cca0"), 3),
                [tree(x, 430, s, ("#a8e07a", "#58a866"), 0) for x, s in ((160, 90), (220, 70), (820, 80))],
                haze(500, ("#9ad88a", "#6cb86e"), 5)),
    2: backdrop(("#5cb0f0", "#a8dcff", "#ffe7b0"), sun(220, 110, 80, "#fff0a0"), clouds(2, 2, 60, 160),
                pyramid(760, 440, 240), pyramid(980, 450, 150), pyramid(560, 450, 110),
                haze(440, ("#ffe0a0", "#f0b870"), 4, 18), haze(520, ("#f4c47e", "#d99a5a"), 6, 22)),
    3: backdrop(("#3b7fd8", "#8cc4ff", "#e8f4ff"), clouds(3, 3, 40, 200),
                mountains(WIDTH, 470, 330, "#9fb4e8", seed=4, count=5), mountains(WIDTH, 520, 220, "#c4d2f2", seed=7, count=7),
                [pine(x, 520, s, ("#8fd0b0", "#4a8a8a"), 0) for x, s in ((80, 90), (140, 70), (980, 100), (1060, 76))],
                haze(540, ("#eef6ff", "#c4dcf4"), 8, 14), starfield(WIDTH, 300, 24, 3)),
    4: backdrop(("#2a1b3d", "#7a3a5a", "#ff9a5a"), volcano(560, 470, 230),
                clouds(4, 3, 40, 180, "#8a6a8a", "#5a4a6a", 0.7),
                haze(450, ("#6a4a6a", "#4a3050"), 9, 20), haze(530, ("#4a3050", "#2e1f3a"), 10, 16),
                [circle(x, y, 3, "#ffb060", opacity=0.8) for x, y in ((300, 200), (700, 120), (820, 260), (420, 90), (980, 180))]),
    5: backdrop(("#3aa0f0", "#8fd8ff", "#e6f8ff"), sun(180, 120, 60), clouds(5, 3),
                rect(0, 380, WIDTH, 260, ("#5cc8f0", "#2a7be0")),
                [stroke(f"M{x} {y}h{w}", WHITE, 3, opacity=0.6)
                 for x, y, w in ((100, 420, 60), (400, 460, 90), (760, 410, 50), (900, 500, 80), (240, 520, 70))],
                ship(820, 392, 110), path("M0 380Q120 300 260 330Q330 350 360 380Z", ("#9ad88a", "#5aa860")),
                [tree(x, 345, 80, ("#a8ee62", "#3aa63a"), 0) for x in (120, 200)]),
    6: backdrop(("#ffb0d8", "#ffd6ec", "#fff4fa"), clouds(6, 4, 40, 220, WHITE, "#ffd0ea"),
                haze(400, ("#ffc4e4", "#f49ac8"), 11, 40, 3),
                [lollipop(x, 430, h, c)
                 for x, h, c in ((180, 180, "#ff6a9a"), (420, 220, "#7fd6ff"), (760, 160, "#a8ee62"), (980, 210, "#ffd060"))],
                haze(480, ("#c88a5a", "#8a5030"), 12, 24), haze(470, ("#fff0f8", "#ffd6ec"), 12, 24)),
    7: backdrop(("#1c1a48", "#3a3a7a", "#5a6aa8"), starfield(WIDTH, 300, 40, 7), circle(900, 110, 44, ("#fff6df", "#f3dcae")),
                haze(380, ("#3a4a7a", "#2a3060"), 13, 40),
                [pine(x, 470, s, ("#3a6a7a", "#1f3f55"), 0)
                 for x, s in ((60, 260), (200, 300), (330, 240), (860, 280), (1000, 320), (1100, 250))],
                [mushroom(x, 520, s, c)
                 for x, s, c in ((430, 40, "#ff8fc0"), (560, 60, "#7fd6ff"), (700, 34, "#c8f27a"), (780, 50, "#ffb0e0"))],
                haze(520, ("#2a3060", "#1a1e44"), 14, 18)),
    8: backdrop(("#4aa8ff", "#9ad8ff", "#ffffff"), sun(560, 100, 60), clouds(8, 6, 60, 420),
                [floating_isle(x, y, s, x) for x, y, s in ((180, 260, 70), (520, 330, 50), (900, 220, 90), (1040, 420, 40))],
                [cloud(x, 600, 420, x, opacity=0.95) for x in (80, 400, 700, 1040)]),
    9: backdrop(("#4a9ef0", "#9ad4ff", "#fff2c8"), sun(920, 110, 70), clouds(9),
                haze(420, ("#d4ec8a", "#a8d060"), 15, 30), barn(300, 430), windmill(760, 440, 20),
                [tree(x, 440, 70, ("#a8ee62", "#3aa63a"), 0) for x in (120, 460, 1000)],
                haze(500, ("#e8c060", "#c89a40"), 16, 20),
                [stroke(f"M0 {y}Q568 {y - 30} {WIDTH} {y}", "#b88a30", 3, opacity=0.5) for y in (540, 580, 620)]),
    10: backdrop(("#05061a", "#14183a", "#2a2e5e"), starfield(WIDTH, HEIGHT, 140, 10), planet(300, 160, 70),
                 haze(460, ("#7c819e", "#4c5070"), 17, 30),
                 [ellipse(x, 480, r, r * 0.3, "#3a3e5e", opacity=0.6) for x, r in ((200, 60), (640, 90), (960, 50))],
                 haze(540, ("#5a5f80", "#3a3e5e"), 18, 14), base(860, 470)),
    11: backdrop(("#1a1238", "#3a2a6a", "#7a5aa8"), starfield(WIDTH, 300, 50, 11), circle(820, 130, 70, ("#fff6df", "#d8c8f0")),
                 clouds(11, 3, 80, 200, "#8a7ab0", "#5a4a80", 0.6), haze(430, ("#4a3a7a", "#2e2458"), 19, 30),
                 castle_ruin(500, 470, "#2e2458"), haze(520, ("#3a2e64", "#221a44"), 20, 16)),
    99: backdrop("day", sun(200, 110, 60), clouds(99), mountains(WIDTH, 440, 200, seed=9, count=6),
                 haze(430, ("#b5e6a8", "#86cca0"), 21), haze(510, ("#9ad88a", "#6cb86e"), 22)),
}

for number, art in BACKDROPS.items():
    picture(f"bg{number}yy.jpg", WIDTH, HEIGHT, art)
