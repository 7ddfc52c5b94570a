"""Trousers, skirts and footwear. A shoe points right, with the origin on the ground under the ankle."""

from .body import SOLE
from .pen import *

_TROUSERS = "M-26,148H26Q30,185 28,222Q16,227 4,222L0,182L-4,222Q-16,227 -28,222Q-30,185 -26,148Z"
_SHORTS = "M-26,148H26L31,190Q17,196 3,192L0,178L-3,192Q-17,196 -31,190Z"
_SKIRT = "M-25,148H25Q34,166 42,186Q0,203 -42,186Q-34,166 -25,148Z"


class Legwear(NamedTuple):
    garment: str
    shoe: str
    thigh: str
    shin: str

    def worn(self):
        legs = both(tube("M13,170L15,228", self.shin, 15))
        return legs + self.garment + both(at(15, SOLE, self.shoe))


def trainer(colour, sole=WHITE):
    return solid("M-11,-23Q0,-20 10,-23Q12,-17 19,-15Q28,-12 26,0H-12Z", colour, inked(oval(24, -4, 10, 9), sole, 1.3),
                 inked("M-14,-5H30V2H-14Z", sole, 1.3), line("M5,-16l5,-2M8,-12l5,-3", "#fff", 1.8))


def boot(colour, cuff):
    return (solid("M-11,-38H11L11,-19Q28,-16 26,0H-12Z", colour, flat("M-14,-4H30V2H-14Z", INK, .6), shine("M13,-14q6,1 8,5"),
                  line("M-12,-17H11", dark(colour, .6), 3), inked(slab(0, -20, 6, 6, 1), GOLD, 1))
            + solid("M-13,-43H14L13,-32H-12Z", cuff, depth=2))


def strap_shoe(colour):
    sock = solid("M-9,-36H9V-12H-9Z", WHITE, line("M-9,-31H9", colour, 2.4), depth=2)
    return sock + solid("M-11,-17Q2,-10 11,-16Q25,-13 23,0H-11Z", colour, flat("M-14,-3H30V2H-14Z", INK, .5), shine("M12,-11q5,0 7,4")) + ball(9, -15, 2.8, GOLD)


def greave(metal, trim):
    return (solid("M-12,-42H13L11,-20Q26,-16 28,0H-13Z", metal, line("M-12,-19H11M10,-19Q5,-10 7,0M18,-15Q14,-8 16,0", dark(metal, .6), 1.3),
                  flat("M-14,-4H30V2H-14Z", trim), shine("M-6,-34v10", 2.5))
            + solid("M0,-56L13,-47L10,-36L0,-32L-10,-36L-13,-47Z", metal, depth=2) + ball(0, -44, 4, trim))


def trousers(cloth, shoe):
    seams = both(line("M14,158Q17,168 27,169M9,203q6,3 12,0", dark(cloth, .5), 1.3)) + line("M0,160V182", dark(cloth, .5), 1.3)
    return Legwear(solid(_TROUSERS, cloth, seams), shoe, cloth, cloth)


def shorts(cloth, shoe):
    hems = both(inked("M2,186Q17,190 32,184V198H2Z", light(cloth, .35), 1.3), line("M14,158Q17,168 28,169", dark(cloth, .5), 1.3))
    return Legwear(solid(_SHORTS, cloth, hems), shoe, cloth, SKIN)


def skirt(cloth, trim, shoe=None):
    pleats = both(line("M6,160L9,196M17,160L26,193", dark(cloth, .5), 1.3))
    frill = solid(puff(0, 187, 39, 9, 16), WHITE, depth=1.5)
    return Legwear(frill + solid(_SKIRT, cloth, pleats, line("M-42,181Q0,197 42,181", trim, 3)), shoe or strap_shoe(trim), cloth, SKIN)


def greaves(metal, trim):
    return trousers(dark(metal, .25), greave(metal, trim))


_DENIM = "#4f7fd0"
_KHAKI = "#c9b078"
_PLUM = "#9a3f86"

BOY = shorts("#3f7fe0", trainer(RED))
GIRL = skirt("#ff7fa8", WHITE, strap_shoe(RED))

LEGWEAR = {
    21: greaves(STEEL, BLUE), 22: greaves("#e3e9f7", "#f56c9c"), 23: trousers(NAVY, boot(NAVY, GOLD)), 24: skirt(VIOLET, GOLD),
    25: shorts(_KHAKI, trainer(FOREST)), 26: shorts(TAN, trainer("#ff7f6b")), 27: trousers(_DENIM, trainer(ORANGE)),
    28: skirt(_DENIM, PINK), 29: trousers(WHITE, trainer(NAVY)), 30: skirt(NAVY, RED),
    170: trousers(FOREST, boot(BLACK, IRON)), 171: trousers(BLACK, trainer(BLACK, RED)), 172: trousers(BLACK, boot(BROWN, TAN)),
    173: trousers(_KHAKI, boot(BROWN, WHITE)), 174: skirt("#25aaa5", BLACK), 175: skirt(_PLUM, "#ffcfe0"),
    176: trousers(WHITE, boot("#8447c9", GOLD)), 177: trousers(CREAM, boot(RED, WHITE)),
    305: greaves(GOLD, RED), 306: greaves("#fff3dc", "#38d5ee"), 307: greaves(WHITE, ORANGE), 308: greaves("#6140ad", "#38d5ee"),
}
