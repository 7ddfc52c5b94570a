"""The objects that item icons and badges are composed of. Each fills a box from -50 to 50; `at` places one."""

import math

from kit import *

EDGE = 3.6


def at(x, y, size, *art, angle=0):
    return group(art, x=x, y=y, scale=size / 100, angle=angle)


def shine(outline, width=4):
    return stroke(outline, WHITE, width, opacity=0.7)


def label(words, x, y, size, color=WHITE, width=None):
    return text(words, x, y, size, color, width=width, line=size * 0.14)


def _faceted(points, color):
    """A cut stone with the given girdle, lit from the top left."""
    top, bottom = shades(color)
    table = [(x * 0.52, y * 0.52 - 2) for x, y in points]
    facets = []
    for index, point in enumerate(points):
        x, y = (a + b for a, b in zip(point, points[index - 1]))
        light = (-0.5 * x - 0.87 * y) / math.hypot(x, y)
        fill = mix(darken(bottom, 0.25), lighten(top, 0.45), (light + 1) / 2)
        facets.append(polygon([points[index - 1], point, table[index], table[index - 1]], fill, 0.6, fill))
    return [facets, polygon(table, (top, bottom), 1.4, lighten(top, 0.6)), polygon(points, None, EDGE),
            sparkle(-11, -13, 24)]


def _ring(sides, radius, turn=0):
    return [polar(0, 0, radius, turn + 360 * index / sides) for index in range(sides)]


def jewel(color, grade):
    """Each grade is larger than the last and has a cut of its own."""
    if grade == 1:
        return group(_faceted(_ring(3, 36), color), y=8)
    if grade == 2:
        return _faceted([(0, -39), (31, 0), (0, 39), (-31, 0)], color)
    if grade == 3:
        return _faceted(_ring(6, 41), color)
    if grade == 4:
        return [polygon(_ring(8, 48, 22.5), "silver", EDGE), _faceted(_ring(8, 38, 22.5), color)]
    return [polygon(star_points(0, 0, 50, 40, 10), "gold", EDGE), _faceted(_ring(10, 35), color), sparkle(33, -33, 30),
            sparkle(-35, 31, 22)]


def sword():
    return group(polygon([(0, -58), (12, -42), (12, 18), (-12, 18), (-12, -42)], "silver", 6),
                 stroke("M0-40V14", "#8d99b8", 3), rect(-7, 22, 14, 28, "wood", 4, 6),
                 rect(-26, 14, 52, 14, "gold", 7, 6), angle=40)


SHIELD = "M0-46Q20-34 40-36Q46 24 0 48Q-46 24-40-36Q-20-34 0-46Z"


def shield(color="silver"):
    return [path(SHIELD, color, 7), path("M0-40Q18-30 36-32Q40 21 0 43Z", INK, opacity=0.18)]


def bolt():
    return polygon([(14, -48), (-32, 8), (-4, 8), (-14, 48), (32, -12), (4, -12)], "white", 7)


def cannon(color="steel"):
    return [group(path("M-30-17L38-12V12L-30 17A17 17 0 0 1-30-17Z", color, 6), rect(32, -18, 14, 36, "gold", 5, 6),
                  shine("M-28-8L24-5"), angle=-28, y=-6),
            circle(-10, 24, 20, "wood", 6), circle(-10, 24, 6, "gold", 4)]


def shirt(color="blue"):
    return path("M-14-38Q0-24 14-38L34-32L48-4L30 5L25-4V40H-25V-4L-30 5L-48-4L-34-32Z", color, 7)


def boot(color="wood"):
    return [path("M-30-40H8V2Q42 6 42 30H-30Z", color, 7), rect(-34, 28, 80, 14, "cream", 6, 7),
            rect(-36, -44, 50, 18, "cream", 6, 7)]


def clover(color="green"):
    leaf = path("M0 0C-40-22-22-56 0-38C22-56 40-22 0 0Z", color, 5)
    return [stroke("M0 0Q4 34 20 46", "#3aa63a", 6, 3), [group(leaf, angle=45 + 90 * turn) for turn in range(4)]]


def crown(color="gold"):
    return [polygon([(-36, 30), (-44, -22), (-20, 0), (0, -34), (20, 0), (44, -22), (36, 30)], color, 6),
            [circle(x, y, 7, "white", 5) for x, y in [(-43, -25), (0, -36), (43, -25)]], circle(0, 13, 7, "red", 4)]


def cup():
    return [stroke("M-24-28H-40Q-42 2-16 6M24-28H40Q42 2 16 6", "#f9b93f", 6, EDGE), rect(-7, 8, 14, 26, "gold", 0, EDGE),
            path("M-29-42H29Q31 16 0 18Q-31 16-29-42Z", "gold", EDGE), rect(-24, 31, 48, 15, "wood", 4, EDGE),
            shine("M-20-33Q-20-12-15-3")]


def flask(color, emblem):
    glass = "M-10-34H10V-17A32 32 0 1 1-10-17Z"
    return [rect(-9, -48, 18, 16, "wood", 4, EDGE), path(glass, "#e4f4ff"),
            clip(path(glass, WHITE), path("M-36-4Q-18-12 0-5T36-6V50H-36Z", color)), path(glass, None, EDGE),
            rect(-15, -37, 30, 9, "white", 4, EDGE), shine("M-25 12Q-25-2-15-8"), at(1, 17, 38, emblem)]


def bonus_card(color, emblem):
    return [group(rect(-31, -42, 62, 84, "white", 8, EDGE), rect(-25, -36, 50, 72, color, 5), at(0, -13, 42, emblem),
                  label("×2", 0, 22, 30), angle=-9)]


def book(color, emblem, pages):
    """`pages` is its thickness."""
    return group(rect(-32, -30, 64, 62 + pages, darken(shades(color)[1], 0.2), 7, EDGE),
                 rect(-27, 22, 58, pages + 5, "cream", 3, 2), rect(-32, -42, 64, 70, color, 7, EDGE),
                 stroke("M-22-40V26", INK, 3, opacity=0.35), at(5, -7, 42, emblem), angle=-7)


def boulder(color, leaf_color):
    return [path(smooth([(-44, 12), (-33, -26), (2, -42), (37, -24), (45, 16), (22, 39), (-24, 38)], True), color, EDGE),
            shine("M-33-2Q-29-24-8-32"), at(2, 0, 56, clover(leaf_color))]


def loudspeaker():
    return group(rect(-24, 8, 14, 30, "steel", 5, EDGE), rect(-44, -14, 26, 28, "red", 9, EDGE),
                 path("M-22-13Q4-16 22-33V33Q4 16-22 13Z", "white", EDGE), ellipse(23, 0, 11, 34, "red", EDGE),
                 ellipse(25, 0, 5, 23, "#7a2030"), stroke("M40-20L47-25M42 0H49M40 20L47 25", "#ffe27a", 4, 2),
                 angle=-14, x=-3)


def ticket(color="red"):
    return [path("M-44-26H44V-9A9 9 0 0 0 44 9V26H-44V9A9 9 0 0 0-44-9Z", color, EDGE),
            stroke("M20-20V20", WHITE, 2.5, stroke_dasharray="3 6"), at(-8, 0, 42, cup())]


def coins(*places, size=44):
    return [coin(x, y, size) for x, y in places]


def ingot():
    return [polygon([(-44, 20), (-34, -6), (34, -6), (44, 20)], ("#ffd04a", "#e8861a"), EDGE),
            polygon([(-34, -6), (-24, -22), (24, -22), (34, -6)], "#fff0a8", EDGE), shine("M-29 2L-33 12")]


def sack(color, emblem):
    return [path("M-12-22L-24-42Q-12-48-6-41Q0-50 7-41Q14-48 24-42L12-22Z", color, EDGE),
            path("M-12-24C-48-4-54 45 0 45C54 45 48-4 12-24Z", color, EDGE), rect(-17, -28, 34, 9, "gold", 4, 3),
            shine("M-31 12Q-28-3-18-11"), at(1, 14, 44, emblem)]


def cauldron():
    return [coins((-22, -17), (22, -17), (0, -27), size=36), path("M-33-8C-56 20-36 45 0 45C36 45 56 20 33-8Z", "navy", EDGE),
            rect(-41, -14, 82, 14, "steel", 7, EDGE), shine("M-33 14Q-33 27-23 33"), coin(2, 21, 30), sparkle(36, -36, 26)]


def present(color, ribbon_color, emblem=None):
    loop = path("M0-24C-14-56-46-42-24-24Z", ribbon_color, EDGE)
    return [loop, group(loop, flip=True), rect(-36, -10, 72, 55, color, 6, EDGE), rect(-34, -6, 68, 8, INK, opacity=0.25),
            rect(-8, -10, 16, 55, ribbon_color, 0, 2.5), rect(-42, -25, 84, 20, color, 6, EDGE),
            rect(-9, -25, 18, 20, ribbon_color, 0, 2.5), shine("M-35-18H-20", 3), emblem and at(0, 21, 52, emblem)]


def crate(color, emblem):
    return [stroke("M-15-24V-37H15V-24", "steel", 6, EDGE), rect(-44, -26, 88, 68, color, 10, EDGE),
            stroke("M-43-9H43", INK, 2.5), [rect(x, -15, 10, 15, "silver", 3, 2.5) for x in (-36, 26)],
            shine("M-20-19H20", 3), at(0, 14, 50, emblem)]


def chest(color, trim, lock):
    return [rect(-43, -4, 86, 45, color, 5, EDGE), path("M-43-2V-14Q-43-38-20-38H20Q43-38 43-14V-2Z", color, EDGE),
            stroke("M-41 22H41M-41-20H41", INK, 2, opacity=0.3), [rect(x, -37, 11, 78, trim, 3, 2.8) for x in (-33, 22)],
            rect(-46, -8, 92, 11, trim, 4, EDGE), shine("M-14-30H14", 3), at(0, 3, 40, lock)]


def keyhole(color):
    return [path(SHIELD, color, 8), circle(0, -8, 12, INK), stroke("M0-6V22", INK, 12)]


def parcel():
    return [polygon([(-42, -16), (-28, -36), (28, -36), (42, -16)], "#ecc48c", EDGE),
            rect(-42, -16, 84, 56, ("#dcab6a", "#b97f43"), 3, EDGE),
            polygon([(-7, -36), (7, -36), (9, -16), (9, 6), (-9, 6), (-9, -16)], "cream", 2.2),
            rect(12, 15, 23, 18, "white", 2, 2.2), stroke("M17 21H30M17 27H26", "#dd3b3b", 2.2)]


def scroll():
    return [rect(-30, -36, 60, 74, "cream", 2, EDGE), [rect(-38, y, 76, 14, "sand", 7, EDGE) for y in (-45, 31)],
            stroke("M-18-18H18M-18-6H6M-18 6H-4", "#a9825a", 4), tick(12, 12, 44)]


def anvil():
    return [path("M-48-20H42V-4Q16-2 16 16L32 30V40H-26V30L-10 16Q-10 2-20 0Q-42-4-48-20Z", "silver", EDGE),
            shine("M-28-13H32", 3), sparkle(-2, -36, 32, "#ffe27a"), sparkle(24, -38, 18, "#ffe27a")]


def flame():
    return [path("M2-48C8-24 38-14 36 14A36 33 0 0 1-36 14Q-36-6-22-20Q-20-8-13-6Q-16-30 2-48Z", "orange", EDGE),
            path("M2-6C6 8 19 12 18 26A18 16 0 0 1-18 26C-18 12-4 10 2-6Z", ("#fff6df", "#ffd04a"))]


def rain_cloud():
    return [stroke("M-20 24L-25 38M2 26L-4 44M23 24L18 38", "#7fd6ff", 6, 3),
            path("M-26 16A19 19 0 0 1-26-22A25 25 0 0 1 20-24A20 20 0 0 1 26 16Z", "silver", EDGE),
            [circle(x, -9, 3, INK) for x in (-11, 11)], stroke("M-7 6Q0-1 7 6", INK, 3)]
