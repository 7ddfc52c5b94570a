"""Pets, about 56 across, drawn about their middle and looking right."""

from .pen import *


class Pet(NamedTuple):
    body: str
    wing: str = ""


def _face(x, y, mouth=True):
    eyes = "".join(flat(oval(x + dx, y, 3, 4.2), INK) + dots("#fff", 1.3, (x + dx - .8, y - 1.6)) for dx in (-8, 8))
    smile = line(f"M{x - 3},{y + 5}q3,4 6,0", width=1.6) if mouth else ""
    return dots(BLUSH, 3.2, (x - 13, y + 6), (x + 13, y + 6), opacity=.7) + eyes + smile


def bird(colour, tuft):
    body = (tube("M-6,20v5h3M7,20v5h3", ORANGE, 1.6, 1.3) + solid("M-18,4L-30,-4L-27,5L-30,10L-17,13Z", tuft, depth=1)
            + solid("M-3,-19Q-9,-31 0,-28L2,-23Q8,-33 10,-25L5,-18Z", tuft, depth=1)
            + solid(oval(0, 0, 22, 21), colour, flat(oval(4, 16, 14, 10), light(colour, .6))) + _face(5, -4, mouth=False)
            + inked("M1,0Q6,-4 12,1Q6,7 1,0Z", ORANGE, 1.4))
    return Pet(body, solid("M-11,4Q-20,-4 -29,2Q-24,16 -11,10Z", light(colour, .2), depth=2))


def slime(colour, topping):
    return Pet(solid("M0,-20Q8,-14 16,-8Q28,4 25,16Q22,25 0,25Q-22,25 -25,16Q-28,2 -14,-9Q-4,-14 0,-20Z", colour, shine("M-17,4Q-15,-3 -8,-7", 3.5),
                     dots(light(colour), 2, (-14, 17), (16, 19))) + topping + _face(4, 6))


def ghost(colour, aura=""):
    veil = solid("M-20,0Q-20,-23 1,-23Q22,-23 22,0Q22,14 18,23L10,18L3,25L-5,18Q-16,28 -28,20Q-20,14 -20,0Z", colour)
    return Pet(aura + veil + _face(4, -4), solid("M-14,4Q-24,-3 -28,2Q-24,12 -14,11", colour, depth=1))


def drake(colour):
    body = (solid("M-8,22Q-28,24 -29,8Q-20,15 -10,10Z", colour, depth=2) + solid(oval(0, 13, 14, 12), colour, flat(oval(5, 15, 7, 9), CREAM))
            + inked(oval(-6, 24, 5, 3), colour) + inked(oval(9, 24, 5, 3), colour)
            + solid("M-9,-18L-13,-30L-1,-22ZM9,-22L16,-31L17,-17Z", CREAM, depth=1)
            + solid(oval(4, -8, 20, 16), colour, flat(oval(8, 3, 12, 7), light(colour))) + _face(7, -9))
    return Pet(body, solid("M-11,8L-22,-12Q-31,-6 -32,4Q-26,1 -24,9Q-19,6 -11,13Z", GOLD, depth=1.5))


_LEAF = solid("M0,-19Q2,-32 15,-28Q12,-17 0,-19Z", FOREST, depth=1)
_CHERRY = line("M1,-22q1,-7 7,-8", FOREST) + ball(0, -19, 5.5, RED)

PETS = {
    311: bird("#ffdf4f", ORANGE), 312: bird("#5fb4ff", NAVY), 313: slime("#8fe052", _LEAF), 314: slime(PINK, _CHERRY),
    315: ghost(WHITE), 316: ghost("#8fe3ff", glow(0, 0, 34, "#5eeaff") + sparkle(23, -22, 6)), 317: drake("#4cc98a"), 318: drake("#f25a48"),
}
