"""The ten weapons' vehicles, facing right, with the origin on the ground under their middle.

A gun is drawn along the x axis from its mount and is GUN_LENGTH long; a wheel is drawn about its hub.
"""

from typing import NamedTuple

from .pen import *

GUN_MOUNT = (13, -33)
GUN_TILT = 32
GUN_LENGTH = 28


class Vehicle(NamedTuple):
    hull: str
    gun: str
    wheel: str = ""
    hubs: tuple = ()
    hovers: bool = False


def _tyre(r, rim, rubber=BLACK):
    bolts = dots(INK, r * .09, *ring_points(0, 0, r * .36, r * .36, 3))
    return inked(puff(0, 0, r - 1, r - 1, 12), rubber) + inked(oval(0, 0, r * .6), rim, 1.2) + bolts


def _cartwheel(r, colour, spoke):
    spokes = "".join(f"M0,0L{x},{y}" for x, y in ring_points(0, 0, r - 2, r - 2, 6))
    return (inked(oval(0, 0, r), colour) + inked(oval(0, 0, r - 3.4), dark(colour, .6), 1) + line(spokes, spoke, 2)
            + inked(oval(0, 0, 2.6), GOLD, 1.2))


def _roller(colour):
    return inked(oval(0, 0, 5), colour, 1.3) + dots(INK, .9, *ring_points(0, 0, 2.4, 2.4, 3))


_TRACK = solid(slab(-38, -17, 74, 16, 8), BLACK, line("M-34,-3H34", IRON, 1.5))
_TRACK_HUBS = tuple((x, -9) for x in (-29, -15, -1, 13, 27))


def _cannon():
    hull = solid("M-37,-15L-35,-29Q-34,-34 -28,-34H14Q28,-33 36,-15Z", BLUE, flat("M-40,-20H40V-14H-40Z", GOLD),
                 line("M-40,-20H40", width=1.2), shine("M-30,-30H12"), dots(NAVY, 1, (-31, -24), (27, -23)))
    exhaust = tube("M-34,-25H-40V-35", STEEL, 3, 1.6)
    gun = (solid("M-4,-7L24,-5.5V5.5L-4,7Q-11,0 -4,-7Z", IRON, shine("M-2,-3.5L20,-2.6"), flat("M7,-8h3v16h-3Z", GOLD))
           + solid(slab(22, -8, 7, 16, 2.5), GOLD, depth=2))
    return Vehicle(exhaust + _TRACK + hull + inked(star(14, -26, 5), WHITE, 1), gun, _roller(STEEL), _TRACK_HUBS)


def _rocket():
    fin = solid("M-38,-26L-44,-44H-35L-26,-28Z", WHITE, flat("M-46,-46h20v6h-20Z", RED))
    hull = solid("M-39,-10V-27Q-39,-32 -33,-32H16Q36,-30 39,-16V-10Z", RED, flat("M-40,-24H40v4H-40Z", WHITE),
                 shine("M-33,-28.5H14"))
    lamp = inked(oval(35, -21, 3, 3.6), GOLD, 1.2) + solid(slab(30, -14, 12, 5, 2), STEEL, depth=1)
    gun = (solid("M18,-6Q27,-5 32,0Q27,5 18,6Z", RED, depth=2)
           + solid(slab(-8, -8, 27, 16), WHITE, flat("M10,-9h4v18h-4Z", RED), flat("M-4,-3l6,3l-6,3Z", ORANGE)))
    return Vehicle(fin + hull + lamp, gun, _tyre(10.5, STEEL), ((-25, -10), (21, -10)))


def _frost():
    runner = tube("M-22,-4V-13M14,-4V-13", STEEL, 2.5, 1.6) + tube("M-38,-3H28Q42,-4 39,-15Q36,-19 33,-14", GOLD, 3, 1.6)
    hull = solid("M-41,-44Q-29,-46 -28,-31H14Q22,-38 32,-34Q32,-12 16,-11H-26Q-40,-14 -41,-44Z", "#6cc8ff",
                 line("M-39,-43Q-30,-44 -28,-30H14Q22,-37 32,-33", "#fff", 6),
                 line("M12,-26v11M7,-23l10,5M7,-18l10,-5", "#fff", 1.5))
    gun = (solid("M-6,-5L24,-8V8L-6,5Z", ICE, shine("M0,-2L20,-4"), line("M5,-7l3,14M14,-8l3,16", BLUE, 1.2))
           + solid(puff(25, 0, 3.5, 8, 7), WHITE, depth=2))
    return Vehicle(runner + hull, gun)


def _dragon():
    tail = solid("M-32,-16Q-48,-20 -44,-38L-48,-39L-41,-49L-35,-39L-39,-38Q-39,-29 -30,-29Z", ORANGE, depth=2)
    scales = line("".join(f"M{x},-27q3,5 6,0" for x in range(-32, 26, 7)), dark(ORANGE, .4), 1.2)
    hull = solid("M-36,-22Q-36,-34 -22,-34H14Q32,-34 32,-21Q31,-9 16,-9H-22Q-36,-9 -36,-22Z", ORANGE, scales,
                 flat("M-40,-18H40V0H-40Z", CREAM))
    gun = (solid("M8,-8L0,-18L15,-10Z", CREAM, depth=1) + flat("M15,-2H27V5H15Z", GOLD)
           + solid("M-6,-6H4Q10,-14 18,-8L28,-7Q32,-4 29,-1L17,1L27,4Q28,9 21,9L-6,7Z", RED)
           + inked(oval(13, -5, 3.2), WHITE, 1) + dots(INK, 1.5, (14, -5)) + flat("M22,0l2,3l2,-4Z", "#fff"))
    return Vehicle(tail + hull, gun, _cartwheel(10, BROWN, TAN), ((-24, -10.5), (19, -10.5)))


def _laser():
    beam = glow(0, -9, 13, "#8ffff0") + glow(-17, -9, 10, "#8ffff0") + glow(17, -9, 10, "#8ffff0")
    belly = solid(oval(0, -16, 24, 8), IRON)
    hull = (solid("M-28,-26Q-26,-36 -14,-35H12Q26,-35 28,-26Z", STEEL)
            + solid(oval(0, -22, 42, 9), TEAL, shine("M-30,-26Q-10,-30 14,-28")))
    lamps = "".join(inked(oval(x, y, 2.6), GOLD, 1) for x, y in ((-31, -21), (-17, -19), (1, -18), (17, -19), (31, -21)))
    gun = (tube("M10,0H25", STEEL, 3, 1.6) + solid(oval(3, 0, 11, 7), WHITE, flat("M-10,-1.5H14v3H-10Z", TEAL))
           + inked(oval(16, 0, 2, 7), TEAL) + inked(oval(21, 0, 1.8, 5), TEAL) + glow(27, 0, 8, PINK) + ball(27, 0, 3.4, PINK))
    return Vehicle(beam + belly + hull + lamps, gun, hovers=True)


def _circus():
    flag = line("M-37,-30V-58", width=1.8) + inked("M-37,-58L-49,-53L-37,-48Z", BLUE, 1.4)
    stripes = flat("".join(f"M{x},-36h7v30h-7Z" for x in range(-30, 30, 14)), "#ffe262")
    valance = "".join(inked(f"M{x},-32a5,6 0 0 0 10,0Z", WHITE, 1) for x in range(-38, 30, 10))
    hull = solid("M-38,-33H32L27,-11H-33Z", PINK, stripes, valance) + tube("M-38,-33H32", RED, 2.5, 1.5)
    gun = (solid("M-6,-6H14Q21,-6 27,-11V11Q21,6 14,6H-6Q-11,0 -6,-6Z", RED, line("M-2,-8l5,16M8,-8l5,16", "#fff", 4))
           + solid(oval(27, 0, 3, 11), GOLD, depth=1))
    wheel = inked(oval(0, 0, 10), BLUE) + flat(star(0, 0, 8), "#fff") + dots(RED, 2, (0, 0))
    return Vehicle(flag + hull, gun, wheel, ((-25, -10.5), (19, -10.5)))


def _drill():
    hazard = flat("M-40,-21H40v7H-40Z", INK) + line("".join(f"M{x},-14l4,-6" for x in range(-38, 36, 8)), GOLD, 3)
    hull = solid("M-37,-15V-30Q-37,-35 -31,-35H12Q32,-34 34,-15Z", GOLD, hazard, shine("M-32,-31H10"))
    mole = inked(oval(19, -26, 3.4), WHITE, 1) + dots(INK, 1.7, (20, -26)) + ball(34, -22, 3.6, PINK)
    beacon = glow(-33, -39, 8, ORANGE) + inked("M-37,-35v-4a4,4 0 0 1 8,0v4Z", RED, 1.4)
    gun = (solid(slab(-6, -6, 13, 12), IRON) + solid("M7,-10L32,0L7,10Z", STEEL, line("M9,10L14,-8M16,7L20,-5M23,4l2,-7", IRON, 1.6))
           + solid(slab(4, -11, 4, 22, 2), ORANGE, depth=1))
    return Vehicle(_TRACK + beacon + hull + mole, gun, _roller(ORANGE), _TRACK_HUBS)


def _garden():
    bush = solid(puff(-32, -35, 9, 8, 7), FOREST) + flower(-36, -41, 6, WHITE) + solid(puff(14, -32, 13, 5, 8), FOREST)
    hull = solid("M-39,-32H33L28,-11H-34Z", GREEN, line("M-40,-25H40M-40,-18H40", FOREST, 1.2)) + flower(7, -21, 6, PINK)
    gun = (tube("M-3,0H14", GREEN, 7, 1.7) + solid("M4,-3Q-2,-14 8,-15Q12,-8 4,-3Z", GREEN, depth=1)
           + solid("M12,0Q12,-11 29,-11L25,-5L31,0L25,5L29,11Q12,11 12,0Z", PINK, line("M15,0L25,-5M15,0L25,5", dark(PINK, .4), 1.1)))
    return Vehicle(bush + hull, gun, _cartwheel(10, TAN, CREAM), ((-25, -10.5), (21, -10.5)))


def _thunder():
    coil = (tube("M-36,-30V-48", STEEL, 2, 1.5) + "".join(inked(oval(-36, y, 5.5, 2), ORANGE, 1.2) for y in (-36, -41))
            + glow(-36, -51, 11, ICE) + ball(-36, -51, 4.5, ICE))
    hull = solid("M-40,-10V-26Q-40,-33 -30,-33H10Q30,-31 41,-17L39,-10Z", VIOLET, shine("M-33,-29H10"),
                 line("M-40,-14H40", ICE, 1.6)) + inked(bolt(7, -22, 8), GOLD, 1.1)
    gun = (solid(slab(-6, -4, 29, 8), IRON) + "".join(inked(oval(x, 0, 2.4, r), ORANGE, 1.4) for x, r in ((5, 9), (11, 8), (17, 6.5)))
           + glow(26, 0, 11, "#fff59a") + ball(26, 0, 5, "#fff07a"))
    return Vehicle(coil + hull, gun, _tyre(9.5, ICE), ((-27, -9.5), (24, -9.5)))


def _star():
    jet = glow(-42, -20, 11, ICE) + flat("M-38,-25Q-48,-24 -52,-20Q-48,-16 -38,-15Z", "#d9f8ff") + solid(slab(-42, -27, 8, 14), STEEL)
    fin = solid("M-36,-28L-42,-48Q-28,-46 -20,-31Z", GOLD, depth=2)
    hull = solid("M-37,-29Q-10,-38 16,-32Q36,-28 43,-18Q30,-8 0,-8Q-26,-8 -37,-12Z", NAVY, flat("M28,-34Q22,-20 28,-6H46V-34Z", GOLD),
                 shine("M-30,-28Q-10,-33 12,-30"), line("M-38,-15Q-4,-10 26,-14", GOLD, 2))
    gun = (solid("M-6,-5L22,-6.5V6.5L-6,5Z", WHITE, line("M4,-7v14M12,-7v14", NAVY, 2.5)) + glow(25, 0, 13, "#fff3a0")
           + solid(star(25, 0, 10, waist=.55), GOLD, depth=1.5))
    return Vehicle(glow(0, -8, 12, ICE, .7) + jet + fin + hull + inked(star(13, -22, 6), GOLD, 1), gun, hovers=True)


VEHICLES = dict(enumerate((_cannon(), _rocket(), _frost(), _dragon(), _laser(), _circus(), _drill(), _garden(), _thunder(),
                           _star()), start=1))


def parked(vehicle, gun_scale):
    """The whole vehicle at rest, without a rider."""
    gun = at(0, -35, vehicle.gun, turn=-GUN_TILT, scale=gun_scale)
    return gun + vehicle.hull + "".join(at(*hub, vehicle.wheel) for hub in vehicle.hubs)
