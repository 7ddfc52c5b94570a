"""Hats, helmets, glasses and ribbons."""

from .pen import *


class Hat(NamedTuple):
    art: str
    bounds: Box
    over_eyes: bool = False


def helm(metal, plume):
    feather = solid("M-4,-4Q-10,-30 14,-30Q34,-28 36,-6Q29,-14 24,-13L25,-6Q16,-16 6,-4Z", plume, line("M1,-8Q4,-24 22,-22", light(plume), 1.6))
    shell = solid("M-35,70Q-48,62 -46,36C-45,8 -28,-7 0,-7C28,-7 45,8 46,36Q48,62 35,70L33,38H-33Z", metal, shine("M-35,18Q-28,4 -14,1", 3.5))
    visor = solid("M-46,26Q-20,22 0,14Q20,22 46,26L44,39Q20,36 0,43Q-20,36 -44,39Z", light(metal, .25),
                  both(line("M10,26v7M18,27v6M26,29v4", dark(metal, .7), 2)))
    return Hat(feather + shell + visor + both(ball(43, 34, 4.5, plume)), Box.around(0, 20, 108, 108))


def pointed_hat(cloth, band, trinket):
    cone = solid("M-31,20Q-20,-10 -6,-30Q10,-44 36,-26Q20,-26 17,-20Q22,0 31,20Q0,30 -31,20Z", cloth,
                 inked("M-36,9Q0,20 36,9V32H-36Z", band, 1.5), flat(star(-6, -4, 6) + star(7, -18, 4) + star(12, 3, 3.5), GOLD))
    return Hat(solid("M-58,28Q-42,8 0,8Q42,8 58,28Q36,39 0,37Q-36,39 -58,28Z", cloth) + cone + trinket, Box.around(0, 0, 122, 122))


def tricorn():
    skull = (line("M-11,23L11,11M11,23L-11,11", "#fff", 2.6) + inked(slab(-4, 13, 8, 8, 2), WHITE, 1) + inked(oval(0, 10, 7.5, 6.5), WHITE, 1)
             + dots(INK, 1.8, (-3, 10), (3, 10)))
    brim = "M-58,20Q-40,20 -31,2Q0,-24 31,2Q40,20 58,20Q48,42 26,35Q0,29 -26,35Q-48,42 -58,20Z"
    return Hat(solid(brim, BLACK, line("M-58,22Q-39,22 -30,4Q0,-21 30,4Q39,22 58,22", GOLD, 6)) + skull, Box.around(0, 14, 122, 122))


def goggles(frame, glass, strap):
    lens = solid(oval(16, 23, 14, 12), frame) + solid(oval(16, 23, 9.5, 7.5), glass, shine("M11,25l6,-7M17,27l4,-5"))
    return Hat(tube("M-41,32Q0,16 41,32", strap, 8) + at(-32, 0, lens) + lens, Box.around(0, 24, 98, 98))


def headphones(colour):
    cup = solid(slab(31, 44, 9, 30, 4), BLACK) + solid(slab(37, 46, 12, 26, 6), colour, flat(star(43, 59, 4), "#fff"))
    return Hat(tube("M-42,50C-50,-18 50,-18 42,50", colour, 6) + both(cup), Box.around(0, 35, 104, 104))


def ears(fur, inner, height):
    ear = solid(f"M11,6Q20,{-height + 6} 36,{-height}Q45,2 37,22Z", fur, flat(f"M19,7Q25,{-height + 13} 33,{-height + 9}Q38,4 34,15Z", inner))
    return Hat(tube("M-39,32C-36,-4 36,-4 39,32", fur, 3.5) + both(ear), Box.around(0, 8, 92, 92))


def crown(metal, gem):
    band = solid("M-27,16L-34,-13L-16,0L0,-21L16,0L34,-13L27,16Q0,23 -27,16Z", metal, line("M-30,9Q0,16 30,9", dark(metal, .5), 1.4))
    velvet = solid("M-26,8Q-26,-14 0,-14Q26,-14 26,8Z", gem)
    return Hat(velvet + band + both(ball(34, -14, 4, WHITE), ball(17, 8, 3.2, BLUE)) + ball(0, -22, 4.5, WHITE) + ball(0, 5, 5.5, gem), Box.around(0, -3, 82, 82))


def tiara(metal, gem):
    band = solid("M-31,21L-28,6L-19,11L-14,-1L-8,5L0,-12L8,5L14,-1L19,11L28,6L31,21Q0,11 -31,21Z", metal)
    return Hat(band + both(ball(16, 11, 2.8, gem)) + solid(drop(0, 8, 4.5), gem, depth=1) + sparkle(7, -9, 6), Box.around(0, 4, 70, 70))


def cap(colour, badge):
    dome = solid("M-43,34C-44,6 -28,-6 0,-6C28,-6 44,6 43,34Z", colour, both(line("M4,-6Q24,4 25,32", dark(colour, .45), 1.3)))
    peak = solid("M-43,33Q-6,18 34,27Q52,31 58,40Q34,44 12,36Q-14,30 -43,37Z", dark(colour, .15), shine("M4,28Q26,28 42,34", 1.6, .5))
    return Hat(ball(0, -7, 3.5, colour) + dome + badge + peak, Box.around(7, 16, 108, 108))


def round_glasses():
    lens = flat(oval(17, 59, 13), ICE, .25) + tube(oval(17, 59, 13), RED, 1.8, .9) + line("M30,57L37,54") + shine("M21,67l5,-6", 1.5)
    return Hat(both(lens) + line("M-4,57Q0,54 4,57"), Box.around(0, 59, 80, 80), over_eyes=True)


def sunglasses():
    lens = inked("M3,50H34Q34,70 18,70Q4,70 3,50Z", BLACK) + flat("M7,62H30Q27,68 18,68Q10,68 7,62Z", VIOLET, .7)
    return Hat(both(lens) + tube("M-37,50H37", GOLD, 1.8, 1.1) + shine("M-26,62l7,-8M-19,63l4,-5M11,62l7,-8M18,63l4,-5"), Box.around(0, 59, 82, 82), over_eyes=True)


def big_bow(colour):
    spots = both(dots("#fff", 2, (14, -6), (22, 2), (13, 6), (22, -9)))
    return Hat(at(-6, 2, bow(0, 0, 22, colour), spots, turn=-12), Box.around(-6, 2, 68, 68))


def headband(colour, badge):
    knot = solid("M40,32Q52,16 62,22Q56,32 40,35ZM40,34Q58,36 60,50Q46,50 40,36Z", colour, depth=2)
    return Hat(knot + solid("M-41,27Q0,17 41,27L41,39Q0,29 -41,39Z", colour) + badge, Box.around(10, 33, 110, 110))


_PLATE = solid(slab(-16, 20, 32, 15), STEEL, flat(star(0, 27.5, 6, 4, .35), INK), dots(IRON, 1, (-12, 27), (12, 27)))

HEADWEAR = {
    51: helm(STEEL, BLUE), 52: pointed_hat(NAVY, GOLD, inked(star(37, -23, 7), GOLD, 1.5)),
    53: pointed_hat(VIOLET, BLACK, bow(18, 17, 9, ORANGE)), 54: tricorn(), 55: goggles(GOLD, ICE, BROWN), 56: headphones(RED),
    57: ears(BLACK, PINK, 13), 58: tiara("#e3e9f7", BLUE), 59: goggles(BLACK, "#4ff5ff", TEAL), 60: helm(GOLD, RED),
    178: cap(RED, inked(oval(0, 11, 8), WHITE, 1.2) + flat(bolt(0, 11, 6.5), RED)), 179: cap("#869445", inked(star(0, 11, 9), WHITE, 1.2)),
    180: round_glasses(), 181: sunglasses(), 182: big_bow(RED), 183: big_bow("#6cc8ff"),
    184: headband(RED, line("M-40,33Q0,23 40,33", "#fff", 2.4)), 185: headband(BLACK, _PLATE), 186: ears(ORANGE, WHITE, 22),
    309: crown(GOLD, RED),
}
