"""Wings, each the one on the picture's right, drawn from its root."""

from .pen import *

EXTENT = Box(-8, -84, 116, 148)


def _fan(blade, colours, spread):
    """Blades along the x axis, fanned out as (turn, scale) pairs."""
    return "".join(at(0, 0, blade(colour), turn=turn, scale=(size, 1)) for colour, (turn, size) in zip(colours, spread))


def feathered(inner, outer):
    def feather(x, y, turn, size, colour):
        return at(x, y, solid(f"M0,-8Q{size * .7},-13 {size},0Q{size * .6},13 0,8Z", colour, line(f"M4,0H{size * .7}", dark(colour), 1.2)), turn=turn)

    quills = "".join(feather(*place, outer) for place in ((14, -2, 66, 40), (24, -10, 48, 48), (32, -20, 28, 54), (38, -30, 7, 57),
                                                           (42, -40, -14, 58), (44, -47, -35, 56)))
    return quills + solid("M0,6Q2,-40 40,-56Q64,-62 62,-46Q70,-34 56,-29Q60,-15 44,-14Q44,0 30,-1Q24,14 12,8Z", inner, shine("M14,-24Q24,-42 42,-49"))


def bat(skin, bone):
    web = solid("M0,0L46,-58Q84,-58 102,-18Q84,-26 78,4Q60,-8 50,22Q30,4 4,18Z", skin, line("M46,-56Q72,-34 78,4M46,-56Q54,-20 50,22", dark(bone), 2.4))
    return web + solid("M41,-58L45,-75L53,-58Z", CREAM, depth=1) + tube("M2,0Q20,-22 46,-57Q84,-58 101,-20", bone, 4.5)


def butterfly(upper, lower, rim):
    def lobe(path, colour, veins, *spots):
        return solid(path, colour, line(veins, dark(colour, .4), 1.4), line(path, rim, 13), dots("#fff", 2.4, *spots))

    return (lobe("M0,0Q50,-10 70,16Q80,48 52,54Q18,50 0,0Z", lower, "M0,0L64,28M0,0L46,46", (68, 26), (64, 44), (48, 50))
            + lobe("M0,0Q18,-66 80,-74Q104,-70 94,-36Q80,6 0,0Z", upper, "M0,0L76,-66M0,0L88,-42M0,0L70,-14", (78, -70), (92, -58), (89, -38), (77, -21))
            + inked(oval(60, -40, 9), light(upper, .6), 1.3) + dots(rim, 4, (60, -40)))


def blades(metal, edge, aura=""):
    def blade(colour):
        return solid("M10,-5L66,-11L104,-3L74,9L10,5Z", colour, line("M26,0L88,-2", edge, 3))

    return aura + _fan(blade, [metal] * 4, ((34, .68), (9, .84), (-17, .97), (-43, 1.02))) + ball(14, -3, 11, IRON) + ball(14, -3, 5, edge)


WINGS = {
    81: feathered(WHITE, "#e9f0ff"), 82: bat("#6b47a8", BLACK), 83: butterfly(ORANGE, GOLD, BLACK),
    84: butterfly("#9ff0ff", "#ffb8e0", "#c49bff"), 85: blades(STEEL, ORANGE), 86: bat("#ff8a55", "#d63440"),
    87: blades("#5eeaff", "#fff", glow(54, -16, 54, "#5eeaff", .6)), 88: feathered(GOLD, "#ff6a33"),
}
