"""Military rank badges, VIP badges and the emblems of the achievement groups."""

from baker import picture
from kit import *

from .things import *

RANK_COLORS = {"green": ("#62c455", "#1f7038"), "blue": ("#529cf0", "#1f459e"), "red": ("#f0625a", "#9c1f33")}
RANK_SIZES = {"b": 64, "s": 38}
VIP_COLORS = ("bronze", "teal", "blue", "violet", "red")
PATCH = "M-34-44H34V20L0 46L-34 20Z"


def _chevrons(count, metal):
    return [stroke(f"M-18 {y + 6}L0 {y - 6}L18 {y + 6}", metal, 8, 2.5)
            for y in (17 * index - 8.5 * (count - 1) - 5 for index in range(count))]


def _bars(count, metal):
    return [rect(-21, 18 * index - 9 * count - 3, 42, 12, metal, 4, 3) for index in range(count)]


def _stars(count, metal):
    places, size = {1: ([(0, -3)], 54), 2: ([(0, -18), (0, 13)], 36), 3: ([(0, -20), (-15, 7), (15, 7)], 33),
                    4: ([(-15, -18), (15, -18), (-14, 10), (14, 10)], 30)}[count]
    return [star(x, y, size, metal) for x, y in places]


def _diamonds(count):
    places, size = {1: ([(0, -3)], 22), 2: ([(0, -18), (0, 13)], 15), 3: ([(0, -21), (-14, 5), (14, 5)], 14)}[count]
    return [polygon([(x, y - size), (x + size * 0.85, y), (x, y + size), (x - size * 0.85, y)], "silver", 3)
            for x, y in places]


def _plate(outline, color, rim):
    return [path(outline, rim, 4), group(path(outline, color, 2.5), scale=0.8)]


def _wings():
    wing = [path(f"M-20 {y}H-{reach}Q-{reach} {y + 17} -20 {y + 19}Z", "gold", 3.5)
            for y, reach in [(2, 42), (-12, 46), (-26, 48)]]
    return [wing, group(wing, flip=True)]


def _rank_badges(color):
    """The eighteen ranks: privates, sergeants, company officers, field officers and generals each have a shape."""
    badges = [[_plate(PATCH, color, "steel"), circle(0, -4, 11, "white", 3)]]
    badges += [[_plate(PATCH, color, "bronze"), marks]
               for marks in [_bars(1, "cream"), *(_chevrons(count, "#fff6df") for count in (1, 2, 3))]]
    badges += [[_plate(PATCH, color, "gold"), _chevrons(count, "#ffd84f")] for count in (1, 2, 3)]
    badges += [[_plate(SHIELD, color, "silver"), _diamonds(count)] for count in (1, 2, 3)]
    badges += [[_plate(SHIELD, color, "gold"), at(0, 1, 92, _stars(count, "white"))] for count in (1, 2, 3, 4)]
    badges += [[_wings(), at(0, 9, 82, _plate(SHIELD, color, "gold"), _stars(count, "gold")), at(0, -31, 38, crown())]
               for count in (1, 2, 3)]
    return badges


for _name, _color in RANK_COLORS.items():
    for _number, _art in enumerate(_rank_badges(_color), 1):
        for _suffix, _size in RANK_SIZES.items():
            picture(f"militaryrank_{_name}_{_suffix}{_number}.png", _size, _size, at(_size / 2, _size / 2, _size - 1, _art))

for _level, _color in enumerate(VIP_COLORS, 1):
    _tag = [rect(1.5, 2, 57, 24, _color, 9, 2.5), rect(6, 5, 48, 7, WHITE, 4, opacity=0.35),
            text(f"VIP{_level}", 30, 13.5, 18, ("#ffffff", "#ffe27a"), width=52)]
    picture(f"vip{_level}.png", 60, 28, _tag)
    picture(f"user_info_vip{_level}.png", 60, 28, _tag)
    picture(f"user_info_g_vip{_level}.png", 60, 28, greyed(_tag))
    picture(f"vip_info_v{_level}.png", 64, 64, at(32, 23, 50, crown()), group(_tag, x=2, y=33))

_EMBLEMS = [("green", [arrow(0, 0, 100, "up"), star(30, 28, 44, "white")]),
            ("violet", [coin(-14, -8, 66), gem(18, 20, 58)]),
            ("blue", _rank_badges(RANK_COLORS["red"])[-3]),
            ("red", flame()), ("navy", rain_cloud()), ("teal", scroll()), ("wood", anvil())]
for _group, (_color, _art) in enumerate(_EMBLEMS, 1):
    picture(f"av{_group}.png", 100, 100, polygon(star_points(50, 50, 48, 42.5, 16), "gold", 3),
            circle(50, 50, 36, shades(_color)[::-1], 2.5), at(50, 50, 58, _art))
