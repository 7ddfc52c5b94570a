"""Tops: a torso with its trimmings, and the sleeves that go with it."""

from .body import ARMS, TORSO, Arm
from .pen import *

_LONG = "M-9,87Q0,92 9,87L21,92Q24,130 36,178Q0,190 -36,178Q-24,130 -21,92Z"
_TAILED = "M-9,87Q0,92 9,87L21,92Q24,130 35,176Q20,182 10,178L0,156L-10,178Q-20,182 -35,176Q-24,130 -21,92Z"


class Coat(NamedTuple):
    torso: str
    sleeve: str
    cuff: str
    glove: str = SKIN
    over: str = ""
    short_sleeves: bool = False

    def worn(self):
        return "".join(map(self._arm, ARMS)) + self.torso + self.over + "".join(map(self._hand, ARMS))

    def hung(self):
        """The top with nobody in it."""
        arm = Arm((21, 100), (35, 118), (44, 140), ())
        return both(self._arm(arm, filled=False)) + solid(oval(0, 89, 13, 5), dark(self.sleeve, .6)) + self.torso + self.over

    def _arm(self, arm, filled=True):
        if not self.short_sleeves:
            return tube(arm.path(), self.sleeve, 15) + self._cuff(arm.elbow, arm.wrist, 1)
        hem = [(a + b) / 2 for a, b in zip(arm.shoulder, arm.elbow)]
        return ((tube(arm.path(), SKIN, 11) if filled else "") + tube("M{},{}L{},{}".format(*arm.shoulder, *hem), self.sleeve, 16)
                + self._cuff(arm.shoulder, arm.elbow, .72))

    def _cuff(self, start, end, share):
        dx, dy = end[0] - start[0], end[1] - start[1]
        return at(start[0] + dx * share, start[1] + dy * share, solid(slab(-3, -10.5, 8, 21), self.cuff, depth=1.5),
                  turn=math.degrees(math.atan2(dy, dx)))

    def _hand(self, arm):
        return at(*arm.hand, solid(oval(0, 0, 9, 8.5), self.glove, line("M-3,-8v4M2,-8v4", dark(self.glove, .7), 1.2), depth=2))


def _belt(colour, buckle=GOLD, y=143):
    return inked(f"M-40,{y - 2}Q0,{y + 5} 40,{y - 2}v9Q0,{y + 14} -40,{y + 7}Z", colour, 1.5) + inked(slab(-6, y, 12, 11, 2), buckle, 1.5)


def _scarf(colour):
    return solid("M8,96L22,120L11,123L2,98Z", colour, depth=2) + solid("M-16,85Q0,92 16,85Q21,92 15,97Q0,104 -15,97Q-21,92 -16,85Z", colour)


def t_shirt(colour, trim, badge):
    return Coat(solid(TORSO, colour, line("M-11,87Q0,98 11,87M-30,154Q0,163 30,154", trim, 7), badge), colour, trim, short_sleeves=True)


def armour(metal, crest, emblem):
    tassets = both(solid("M3,150H28L34,172Q20,179 7,176Z", metal, line("M4,163Q18,166 32,160", dark(metal, .5), 1.3)))
    plate = solid(TORSO, metal, line("M-26,128Q0,142 26,128", dark(metal, .5), 1.5), shine("M-15,104Q-17,114 -15,122", 3), _belt(crest))
    shield = solid("M-10,104H10V116Q8,126 0,129Q-8,126 -10,116Z", crest, flat(emblem, "#fff"), depth=2)
    pauldron = solid("M14,92Q30,82 41,102Q38,112 28,112Q17,106 14,92Z", metal, line("M26,111Q38,111 41,101", crest, 6), shine("M22,93Q28,91 32,95"))
    return Coat(tassets + plate + shield, dark(metal, .2), crest, metal, both(pauldron))


def robe(cloth, lining):
    stars = flat(star(-17, 128, 4.5) + star(20, 166, 5) + star(-21, 164, 5.5) + star(15, 120, 3.5), GOLD)
    gown = solid(_LONG, cloth, inked("M-4,90H4L9,190H-9Z", lining, 1.3), line("M-38,175Q0,187 38,175", GOLD, 6), stars,
                 line("M-30,141Q0,149 30,141", GOLD, 3))
    cape = both(solid("M0,96L11,85Q28,88 35,106Q16,118 0,96Z", lining, line("M35,106Q16,118 0,96", GOLD, 5)))
    return Coat(gown, cloth, GOLD, over=cape + ball(0, 98, 5, TEAL))


def jacket(cloth, shirt, fur=False):
    pocket = inked(slab(11, 130, 13, 14, 2), dark(cloth, .15), 1.3) + line("M11,135h13", width=1.1) + dots(GOLD, 1.4, (17.5, 137.5))
    torso = solid(TORSO, cloth, line("M-30,153Q0,162 30,153", dark(cloth, .4), 8), inked("M-8,86H8L6,166H-6Z", shirt, 1.5), both(pocket),
                  inked(star(-15, 118, 4.5), GOLD, 1))
    collar = solid(puff(16, 95, 11, 6, 8), WHITE, depth=2) if fur else solid("M8,86L23,92L19,103L14,101L7,112Z", light(cloth, .25), depth=1.5)
    return Coat(torso, cloth, WHITE if fur else light(cloth, .25), over=both(at(0, 0, collar)))


def hoodie(cloth, badge):
    pouch = inked("M-13,134H13L19,151Q0,155 -19,151Z", light(cloth, .22), 1.4)
    hood = solid("M-14,84Q0,94 14,84Q28,85 25,95Q14,106 0,102Q-14,106 -25,95Q-28,85 -14,84Z", light(cloth, .22), line("M0,92v10", width=1.4))
    strings = both(line("M9,103q2,6 1,12", "#fff", 1.8), dots("#fff", 2, (10, 116)))
    return Coat(solid(TORSO, cloth, pouch, flat(badge, "#fff")), cloth, light(cloth), over=hood + strings)


def sailor(collar, tie):
    flap = solid("M9,86L28,94L24,105L0,116Z", collar, line("M25,95L22,101L3,110", "#fff", 1.4), depth=1.5)
    torso = solid(TORSO, WHITE, line("M-30,146Q0,155 30,146M-30,153Q0,162 30,153", collar, 3), line("M-8,96H8M-6,102H6", collar, 2))
    ends = both(solid("M0,116L10,134L2,137Z", tie, depth=1))
    return Coat(torso, WHITE, collar, over=both(flap) + ends + bow(0, 116, 7, tie), short_sleeves=True)


def uniform(cloth, trim, tails=False):
    front = both(*(line(f"M0,{y}H9", trim, 1.6) + inked(oval(9, y, 2.4), GOLD, 1) for y in (110, 121, 132)))
    hem = both(line("M35,175Q20,181 10,177L0,155", trim, 6)) if tails else ""
    torso = solid(_TAILED if tails else TORSO, cloth, hem, front, _belt(BLACK if tails else BROWN))
    epaulette = inked("M21,96l12,3l1,8l-12,-3Z", GOLD, 1.2) + solid("M15,89Q30,88 35,99L19,98Z", GOLD, depth=1)
    neck = solid(puff(0, 98, 6, 8, 7), WHITE, depth=1.5) if tails else both(inked("M0,93L10,86L14,92L6,101Z", trim, 1.5))
    return Coat(torso, cloth, trim, over=both(epaulette) + neck)


def wrap(cloth, sash, pattern="", scarf=""):
    lapel = tube("M-11,87L4,112", sash, 3, 1.2) + tube("M11,87L-15,136", sash, 3, 1.2)
    torso = solid(TORSO, cloth, pattern, lapel, inked("M-30,133Q0,139 30,133v14Q0,153 -30,147Z", sash, 1.5))
    knot = solid("M-10,144L-22,170L-13,172L-9,152L-5,170L3,166Z", sash, depth=1.5) + bow(-9, 143, 6, sash)
    return Coat(torso + knot, cloth, sash, over=scarf)


def space_suit(cloth, panel):
    controls = solid(slab(-14, 108, 28, 22, 4), panel, inked(slab(-10, 112, 20, 7, 1), NAVY, 1), line("M-8,116h4l2,-2l3,4l2,-2h5", ICE, 1),
                     dots("#fff", 2, (-7, 124), (0, 124), (7, 124)), depth=2)
    torso = solid(TORSO, cloth, _belt(IRON, panel)) + tube("M13,123Q24,128 19,141", STEEL, 3, 1.3) + controls
    ring = solid("M-19,85Q0,95 19,85L22,93Q0,107 -22,93Z", STEEL, depth=2)
    return Coat(torso, cloth, panel, STEEL, both(ball(27, 99, 7, panel)) + ring)


BOY = t_shirt(GOLD, ORANGE, inked(star(0, 124, 13), WHITE, 1.5))
GIRL = t_shirt(WHITE, PINK, inked(heart(0, 124, 10), "#ff5f8f", 1.5))

_BLOSSOMS = flower(15, 120, 6, WHITE, PINK) + flower(-16, 112, 5, WHITE, PINK) + flower(14, 155, 5, WHITE, PINK)

COATS = {
    11: armour(STEEL, BLUE, star(0, 115, 8, 4, .35)), 12: armour("#e3e9f7", "#f56c9c", heart(0, 115, 5)),
    13: robe(NAVY, BLUE), 14: robe(VIOLET, BLACK), 15: jacket("#869445", CREAM), 16: jacket("#ff7f6b", WHITE),
    17: hoodie(BLUE, bolt(0, 121, 9)), 18: hoodie(PINK, heart(0, 123, 6)), 19: sailor(NAVY, BLUE), 20: sailor(RED, GOLD),
    162: uniform(FOREST, CREAM), 163: wrap(BLACK, RED, scarf=_scarf(RED)), 164: uniform("#cc2f48", GOLD, tails=True),
    165: jacket(BROWN, CREAM, fur=True), 166: uniform("#25aaa5", WHITE), 167: wrap("#ffcfe0", "#9a3f86", _BLOSSOMS),
    168: uniform("#8447c9", GOLD, tails=True), 169: jacket(RED, CREAM, fur=True),
    301: armour(GOLD, RED, star(0, 115, 8, 8, .6)), 302: armour("#fff3dc", "#38d5ee", "M3,108a7.5,7.5 0 1 0 3,12a7,7 0 0 1 -3,-12Z"),
    303: space_suit(WHITE, ORANGE), 304: space_suit("#6140ad", "#38d5ee"),
}
