"""The battle maps: the terrain that shells cut ("bg%djj.png"); their backdrops are in the module beside this one.

Every campaign stage puts its computers at (408, 721), (722, 641) and (1498, 651), measured up from the bottom,
whatever its map; those are the middles of the combatants' boxes, so on every map the box (taller for a boss) is
in the air with ground a short fall below it.
"""

from typing import NamedTuple

from baker import painted

from .ground import Field, Theme, surface
from .relics import RELICS

TUTORIAL = 99

MEADOW = Theme(("#b4f26c", "#3aa63a"), ("#b9783f", "#5e3520"), ("#d39c63", "#8a5230", "#6b3d22"),
               relics=RELICS["meadow"])
DUNES = Theme(("#fff6cf", "#f7d27a"), ("#dd9650", "#8a4a26"), ("#f7d49a", "#b87038"), crust_depth=16, scallops=4,
              pattern="strata", accent="#c4723a", stone_count=120, relics=RELICS["dunes"])
PEAKS = Theme(("#ffffff", "#bfe2ff"), ("#9aa8d0", "#474c84"), ("#b7c2e2", "#6c74a8", "#dff3ff"), crust_depth=22,
              scallops=10, pattern="strata", accent="#aebbe2", stone_count=180, relics=RELICS["peaks"])
CRATER = Theme(("#a8a3b8", "#625c78"), ("#4d3f5e", "#2c2238"), ("#6a5a7e", "#3a2e4a"), crust_depth=12, scallops=4,
               pattern="lava", accent="#ff8a2a", stone_count=160, relics=RELICS["crater"])
COVE = Theme(("#fffbe6", "#f3d58c"), ("#c49a6c", "#5e4a5c"), ("#fff6df", "#f59aa8", "#c7a06a"), crust_depth=18,
             scallops=4, stone_count=200, relics=RELICS["cove"])
CANDY = Theme(("#fff0f8", "#ff9ccc"), ("#a8643e", "#5e3018"), ("#ff5f8f", "#7fd6ff", "#ffe27a", "#a8ee62", "#ffffff"),
              crust_depth=20, scallops=14, pattern="sprinkles", stone_count=1400, relics=RELICS["candy"])
FOREST = Theme(("#8ee07a", "#2f8f5a"), ("#5a4a6e", "#2c2440"), ("#ff8fc0", "#7fd6ff", "#c8f27a"), crust_depth=14,
               scallops=8, pattern="glow", stone_count=260, relics=RELICS["forest"])
SKY = Theme(("#c8f78a", "#55b84a"), ("#c9a184", "#7a6aa8"), ("#e0c2a8", "#9a86c0"), crust_depth=16, scallops=8,
            relics=RELICS["sky"])
FARM = Theme(("#c0ec6a", "#6cb23a"), ("#a8683a", "#5a3218"), ("#c88a52", "#7a4424"), crust_depth=14, scallops=5,
             pattern="furrows", accent="#6e3c1c", stone_count=140, relics=RELICS["farm"])
MOON = Theme(("#e9ecf6", "#b3b8d0"), ("#9ea3bd", "#5a5f80"), ("#7c819e", "#c4c8da"), crust_depth=10, scallops=2,
             pattern="craters", accent="#6a6f90", stone_count=220, relics=RELICS["moon"])
KEEP = Theme(("#b59cf0", "#6a4fb0"), ("#7a6a8a", "#3c3450"), ("#9a8aa8", "#5a4a6a"), crust_depth=12, scallops=6,
             pattern="bricks", accent="#3a3454", stone_count=200, relics=RELICS["keep"])


class Map(NamedTuple):
    number: int
    width: int
    height: int
    theme: Theme
    build: object  # Makes the ground in a Field.


def _meadow(field):
    heights = surface(field.width, [(0, 460), (200, 520), (408, 600), (600, 580), (722, 535), (900, 470), (1060, 400),
                                    (1200, 420), (1350, 480), (1498, 545), (1650, 550), (1800, 500)],
                      bumps=[(4, 130, 0)])
    field.fill_below(heights)
    field.island(980, 1140, 560, 70, seed=1)
    field.carve(field.ellipse(250, 330, 90, 50))


def _dunes(field):
    heights = surface(field.width, [(0, 420), (250, 500), (408, 560), (560, 540), (722, 500), (900, 420), (1050, 380),
                                    (1250, 400), (1400, 480), (1498, 540), (1700, 520), (1900, 440)],
                      bumps=[(8, 210, 0.5)])
    field.fill_below(heights)
    # The ruins of a gate half sunk in the sand, and a buried tomb.
    base = int(heights[1100])
    for left in (1080, 1200):
        field.block(left, left + 44, base - 20, base + 130)
    field.block(1064, 1260, base + 130, base + 156)
    field.carve(field.ellipse(600, 300, 110, 56))


def _peaks(field):
    heights = surface(field.width, [(0, 560), (200, 600), (408, 640), (560, 600), (722, 560), (850, 520), (1000, 600),
                                    (1120, 720), (1260, 620), (1400, 560), (1498, 580), (1620, 620), (1700, 600)],
                      bumps=[(5, 70, 0)])
    field.fill_below(heights)
    # An ice shelf over the valley.
    field.island(760, 930, 640, 50, seed=3)


def _crater(field):
    heights = surface(field.width, [(0, 440), (200, 480), (408, 560), (600, 540), (722, 520), (850, 560), (980, 680),
                                    (1060, 700), (1120, 640), (1180, 700), (1260, 680), (1380, 580), (1498, 560),
                                    (1650, 500), (1800, 460)])
    field.fill_below(heights)
    field.carve(field.ellipse(1120, 430, 90, 70))


def _cove(field):
    heights = surface(field.width, [(0, 600), (250, 620), (408, 600), (560, 540), (722, 480), (880, 380), (1050, 300),
                                    (1250, 300), (1400, 400), (1498, 480), (1650, 560), (1800, 600), (2000, 580)],
                      bumps=[(4, 70, 0)])
    field.fill_below(heights)
    field.carve(field.ellipse(1760, 470, 58, 46))
    field.island(1100, 1220, 420, 60, seed=5)


def _candy(field):
    heights = surface(field.width, [(0, 460), (200, 560), (408, 630), (560, 550), (722, 570), (900, 460), (1100, 520),
                                    (1300, 420), (1498, 580), (1650, 610), (1800, 500)], bumps=[(8, 120, 2)])
    field.fill_below(heights)
    field.island(980, 1160, 700, 80, seed=6)
    field.island(1230, 1330, 600, 50, seed=16)


def _forest(field):
    heights = surface(field.width, [(0, 500), (220, 580), (408, 640), (560, 570), (722, 560), (880, 610), (1050, 650),
                                    (1200, 570), (1350, 480), (1498, 590), (1700, 610), (1900, 520)],
                      bumps=[(7, 55, 0), (5, 23, 2)])
    field.fill_below(heights)
    field.carve(field.ellipse(1050, 430, 150, 80))
    field.carve(field.ellipse(300, 380, 80, 50))


def _sky(field):
    for left, right, top, depth, seed in ((60, 640, 650, 280, 8), (670, 1010, 585, 230, 18), (1050, 1300, 700, 150, 28),
                                          (1360, 1840, 610, 260, 38), (1110, 1230, 420, 80, 48)):
        field.island(left, right, top, depth, seed)


def _farm(field):
    heights = surface(field.width, [(0, 520), (200, 580), (408, 660), (560, 640), (722, 590), (900, 520), (1050, 480),
                                    (1200, 540), (1350, 580), (1498, 595), (1600, 590), (1700, 560)],
                      bumps=[(3, 80, 0)])
    field.fill_below(heights)
    field.island(1000, 1130, 650, 60, seed=9)  # A clod over the dip, to shelter behind.


def _moon(field):
    width = field.width
    import numpy as np
    heights = surface(width, [(0, 480), (300, 560), (408, 610), (722, 530), (1000, 540), (1300, 560), (1498, 600),
                              (1800, 500)], slope=1)
    xs = np.arange(width)
    for centre, radius, depth in ((560, 80, 60), (1000, 140, 120), (1250, 60, 40), (1690, 80, 70)):
        d = (xs - centre) / radius
        heights = heights - depth * np.clip(1 - d ** 2, 0, 1) + depth * 0.3 * np.exp(-((np.abs(d) - 1) * 3.2) ** 2)
    from .ground import WALKABLE, limit_slope
    field.fill_below(limit_slope(heights, WALKABLE))


def _keep(field):
    heights = surface(field.width, [(0, 500), (250, 560), (408, 610), (600, 570), (722, 540), (900, 560), (1100, 560),
                                    (1300, 570), (1498, 545), (1650, 540), (1800, 520)])
    field.fill_below(heights)
    # Two towers and the wall between them, with a gate that runs through all three at ground level.
    field.block(940, 1040, 0, 760, built=True)
    field.block(1180, 1280, 0, 730, built=True)
    field.block(1040, 1180, 0, 670, built=True)
    floor = int(heights[940:1280].min())
    gate = field.ellipse(1110, floor + 40, 150, 70) | ((abs(field.columns - 1110) < 150) & (field.y() < floor + 40))
    field.carve(gate)
    field.fill_below(heights)
    field.built &= field.y() > heights[None, :] - 30  # The masonry stands on the hill, with shallow footings.


def _tutorial(field):
    heights = surface(field.width, [(0, 360), (200, 390), (432, 430), (600, 400), (700, 330), (780, 350), (887, 410),
                                    (1100, 380), (1400, 340)], bumps=[(4, 80, 0)])
    field.fill_below(heights)


MAPS = [Map(1, 1800, 900, MEADOW, _meadow), Map(2, 1900, 920, DUNES, _dunes), Map(3, 1700, 960, PEAKS, _peaks),
        Map(4, 1800, 940, CRATER, _crater), Map(5, 2000, 880, COVE, _cove), Map(6, 1800, 900, CANDY, _candy),
        Map(7, 1900, 920, FOREST, _forest), Map(8, 1900, 960, SKY, _sky), Map(9, 1700, 880, FARM, _farm),
        Map(10, 1800, 900, MOON, _moon), Map(11, 1800, 960, KEEP, _keep), Map(TUTORIAL, 1400, 760, MEADOW, _tutorial)]


def terrain(plan):
    def make():
        field = Field(plan.width, plan.height, seed=plan.number)
        plan.build(field)
        return field.paint(plan.theme)
    return make


for plan in MAPS:
    painted(f"bg{plan.number}jj.png", terrain(plan), exact=True)
