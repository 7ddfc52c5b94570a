"""Things buried in the ground of a map, drawn small: each is (art, width, height), centred in its box."""

from kit import *


def bone(size=44):
    knob = [circle(x, y, 5, "#fff6df", 2) for x in (6, size - 6) for y in (7, 15)]
    return [knob, rect(6, 7, size - 12, 8, "#fff6df", 4, 2), rect(8, 9, size - 16, 4, "#fff6df")], size, 22


def fossil(size=40):
    spiral = "M20 20m-2 0a2 2 0 1 1 4 0a5 5 0 1 1-9 0a8 8 0 1 1 15 0a12 12 0 1 1-22 0"
    return [circle(20, 20, 17, ("#d9c4a0", "#a8906a"), 2.5), stroke(spiral, "#6e5a40", 2.4)], size, size


def fish_bones():
    ribs = [stroke(f"M{x} 8V24", "#fff6df", 2.5) for x in range(14, 44, 6)]
    return [ribs, stroke("M6 16H46", "#fff6df", 3), path("M46 16L56 6V26Z", "#fff6df", 2), circle(8, 16, 5, "#fff6df", 2),
            circle(7, 15, 1.5, INK)], 60, 32


def crystal(color):
    return [polygon([(14, 2), (24, 14), (20, 40), (8, 40), (4, 14)], shades(color), 2.5),
            polygon([(14, 2), (17, 14), (14, 40), (8, 40), (4, 14)], "#ffffff50")], 28, 42


def shell():
    return [path("M4 30Q0 10 20 4Q40 10 36 30Z", ("#ffd6e6", "#f59aa8"), 2.5),
            stroke("M20 30V8M12 30L10 12M28 30L30 12", "#c96a80", 2)], 40, 34


def starfish():
    return [polygon(star_points(20, 20, 18, 8), ("#ffb07a", "#f0703a"), 2.5), circle(20, 20, 3, "#fff6df")], 40, 40


def chest():
    return [rect(2, 12, 52, 30, ("#b9783f", "#6b3d22"), 4, 2.5), path("M2 20Q2 2 28 2Q54 2 54 20Z", ("#c98a48", "#8a5230"), 2.5),
            rect(24, 16, 8, 10, "gold", 2, 2), stroke("M2 24H54", "gold", 3)], 56, 44


def candy_cane():
    return [stroke("M10 46V16Q10 4 20 4Q30 4 30 14", WHITE, 8, 2),
            stroke("M10 46V16Q10 4 20 4Q30 4 30 14", "#ff5f8f", 8, stroke_dasharray="5 6")], 40, 50


def sweet(color):
    return [path("M2 10L10 16L2 22Z", shades(color), 2), path("M42 10L34 16L42 22Z", shades(color), 2),
            ellipse(22, 16, 13, 10, shades(color), 2.5), ellipse(18, 12, 4, 2.5, "#ffffff90")], 44, 32


def acorn():
    return [ellipse(16, 26, 11, 13, ("#c98a48", "#8a5230"), 2.5), path("M3 20Q16 4 29 20Z", ("#8a6a4a", "#5a3a2a"), 2.5),
            stroke("M16 10V4", "#5a3a2a", 3)], 32, 42


def carrot():
    return [path("M12 6L22 6L17 48Z", ("#ff9a4a", "#e0601a"), 2.5), stroke("M14 16h5M15 26h4", "#b84a10", 1.6),
            path("M17 6Q10 -2 8 4M17 6Q24 -2 26 4M17 6V-2", None, 3, "#3aa63a")], 34, 50


def potato():
    return [ellipse(20, 14, 18, 12, ("#e0b878", "#a8804a"), 2.5), circle(12, 12, 1.6, "#7a5a30"), circle(24, 18, 1.6, "#7a5a30")], 40, 28


def skull():
    return [path("M6 18Q6 2 20 2Q34 2 34 18Q34 26 28 28V34H12V28Q6 26 6 18Z", "#fff6df", 2.5), circle(14, 17, 4, INK),
            circle(26, 17, 4, INK), stroke("M17 30v4M23 30v4", INK, 1.6)], 40, 38


def sword():
    return [path("M6 40L34 12L38 8L36 16L10 44Z", ("#dfe8ff", "#9aa4c8"), 2), stroke("M4 34L14 44", "gold", 4, 1.5),
            stroke("M2 46L6 42", "#6b3d22", 4)], 44, 48


def bolt_part():
    return [circle(20, 20, 14, ("#c4c8da", "#7c819e"), 2.5), circle(20, 20, 5, "#5a5f80", 2),
            [rect(18, 2, 4, 8, "#9ea3bd", 1) for _ in range(1)]], 40, 40


RELICS = {
    "meadow": (bone(), fossil(), bone(36), fossil(32)),
    "dunes": (fish_bones(), fossil(), crystal("teal"), bone()),
    "peaks": (crystal("#bfeeff"), crystal("blue"), fossil(36)),
    "crater": (crystal("orange"), crystal("red"), skull()),
    "cove": (shell(), starfish(), chest(), shell()),
    "candy": (candy_cane(), sweet("red"), sweet("green"), sweet("violet")),
    "forest": (acorn(), bone(), acorn()),
    "sky": (crystal("violet"), crystal("pink")),
    "farm": (carrot(), potato(), carrot(), potato()),
    "moon": (crystal("#bfeeff"), bolt_part()),
    "keep": (skull(), sword(), bone()),
}
