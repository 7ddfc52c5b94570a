"""The icon of every item that is not worn. Kinds differ in outline, grades in size, cut and metal."""

import tables
from baker import ContentError, picture
from kit import *
from tables.rules import WORN

from .things import *

SIZE = 76
NO_WEAPON = 0
# The first gem of each kind, its colour, and its pouch and box.
GEMS = [(92, ("#ff8f8f", "#d81f3d"), 132, 137), (97, ("#8fb8ff", "#2447d8"), 133, 138),
        (102, ("#fff08a", "#f5a300"), 134, 139), (107, ("#8ff5a8", "#12a150"), 135, 140)]
GRADES = ("I", "II", "III", "IV", "V")
LEVEL_PACKS = {190: "blue", 201: "pink"}
LEVEL_PACK_COUNT = 9


def _number(words):
    return label(str(words), 0, -2, 74, width=120)


def _gems():
    for first, color, pouch, box in GEMS:
        for grade, numeral in enumerate(GRADES, 1):
            yield first + grade - 1, [jewel(color, grade), text(numeral, -46, -36, 24, anchor="start", line=3.6)]
        yield pouch, sack("cream", at(0, -6, 140, jewel(color, 1)))
        yield box, crate("navy", at(0, 0, 120, jewel(color, 2)))


def _supplies():
    experience = label("EXP", 0, 0, 50, "gold", 112)
    life, attack = flask("green", heart(0, 0, 100, "white")), flask("red", sword())
    return {
        112: at(0, 3, 84, book("green", experience, 5)), 113: at(0, 1, 96, book("blue", experience, 9)),
        114: [book("violet", experience, 14), sparkle(36, -36, 28, "#ffe27a"), sparkle(-40, 30, 20, "#ffe27a")],
        115: life, 116: attack, 117: flask("blue", shield()), 118: flask("gold", bolt()),
        119: at(0, 4, 76, boulder("grey", "green")), 120: at(0, 2, 92, boulder("teal", "green")),
        121: [boulder("violet", "gold"), sparkle(36, -34, 30), sparkle(-38, 34, 22)],
        122: loudspeaker(), 136: at(0, 0, 98, ticket(), angle=-18),
        123: bonus_card("violet", experience), 124: bonus_card("orange", coin(0, 0, 96)),
        129: bonus_card("red", cannon("silver")), 130: bonus_card("blue", shirt("white")),
        131: bonus_card("green", boot()),
        126: crate("white", [at(-26, 0, 90, life), at(26, 0, 90, attack)]),
        127: crate("violet", label("×2", 0, 0, 76, "gold")), 128: crate("red", cannon("silver")),
        144: crate("teal", clover()), 188: crate(("#a9b86a", "#5f7436"), plus(0, 4, 84)), 187: parcel(),
        216: [at(x, y, 86, ticket(color), angle=-18)
              for x, y, color in [(-4, -14, "gold"), (0, 0, "orange"), (4, 14, "red")]]}


def _money():
    return {
        152: coin(0, 0, 84), 153: gem(0, 0, 92), 125: coins((4, -18), (-21, 16), (21, 18), size=50),
        145: at(0, 4, 82, sack("red", coin(0, 0, 92))),
        146: [at(-3, 0, 100, sack("wood", coin(0, 0, 96))), coins((34, 33), size=30)],
        159: [at(0, 4, 104, ingot(), angle=-12), sparkle(26, -22, 30)],
        160: [[at(x, y, 58, ingot()) for x, y in [(-23, 26), (23, 26), (-12, 5), (14, 5), (0, -17)]],
              sparkle(26, -28, 30)],
        161: cauldron()}


def _packs():
    # Item 143 also stands for every pack in the bag, so it carries no mark of its own.
    packs = {141: present("green", "gold"), 142: present("blue", "gold"), 143: present("red", "gold"),
             154: present("violet", "gold", gem(0, 0, 96)),
             155: crate("steel", shirt("silver")), 156: crate("pink", shirt("silver")),
             157: crate("navy", shirt("blue")), 158: crate("violet", shirt("pink"))}
    for tid, (wins, color) in enumerate(zip((5, 10, 20, 35, 50), ("green", "blue", "violet", "red", "night")), 147):
        packs[tid] = [rect(-44, -44, 88, 88, color, 18, EDGE), at(0, 0, 84, cup()), label(str(wins), 0, -13, 30)]
    for first, color in LEVEL_PACKS.items():
        packs[first - 1] = present(color, "white", star(0, 0, 96))
        packs.update({first + step: present(color, "white", _number(5 * step + 5)) for step in range(LEVEL_PACK_COUNT)})
    packs.update({210 + level: present("navy", "gold", label(f"V{level}", 0, 0, 66, "gold")) for level in range(1, 6)})
    for tid, (color, trim) in enumerate([("wood", "steel"), ("green", "bronze"), ("blue", "silver"), ("red", "gold")], 221):
        packs[tid] = chest(color, trim, keyhole(trim))
    packs[225] = [chest("violet", "gold", star(0, 0, 130)), sparkle(38, -38, 26)]
    return packs


_icons = {**dict(_gems()), **_supplies(), **_money(), **_packs()}
if _odd := _icons.keys() ^ {item["tid"] for item in tables.read("item") if item["t_type"] not in WORN}:
    raise ContentError(f"the icons and the item table disagree on {sorted(_odd)}")
_icons[NO_WEAPON] = [group(greyed(cannon()), opacity=0.75), label("?", 26, 22, 46)]

for _tid, _art in _icons.items():
    picture(f"eqs{_tid}.png", SIZE, SIZE, at(SIZE / 2, SIZE / 2, SIZE - 4, _art))
