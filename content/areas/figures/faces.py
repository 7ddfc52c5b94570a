"""Eyes, brows and mouths. An eye is drawn about its own middle, as the one on the picture's right."""

from .pen import *

MOUTH = "#a02a48"


class Face(NamedTuple):
    eyes: str
    mouth: str
    marks: str = ""

    def calm(self):
        return self.marks + self.eyes + self.mouth

    def hurt(self):
        return self.marks + pair(line("M8,-7L-6,0L8,6", width=4)) + _open_mouth("M-8,80Q-8,69 0,69Q8,69 8,80Z")


def pair(right, left=None):
    return at(17, 59, right) + (at(-17, 59, left) if left else flipped(at(17, 59, right)))


def eyes(colour, lashes=False, lid=None, pupil=None, wink=False):
    """Glossy eyes; lid is how far the upper lid hangs at the (inner, outer) corner."""
    white = oval(0, 0, 9, 10)
    iris = (flat(oval(-.8, .5, 7, 9.3), dark(colour, .55)) + flat(oval(-.8, 4.5, 5.6, 5), light(colour, .15))
            + (pupil or flat(oval(-.8, 0, 3.4, 4.6), INK)))
    lash = line("M-9,-3Q-7,-10.5 1,-10Q8,-9.5 10,-2", width=3)
    cover, corner = "", (9, -5)
    if lid:
        inner, outer = lid[0] - 10, lid[1] - 10
        cover, corner = flat(f"M-11,-12H11V{outer}L-11,{inner}Z", SKIN), (9, outer)
        lash = line(f"M-9,{inner}L10,{outer}", width=3)
    if lashes:
        lash += line("M{0},{1}l4.5,-2.5M{0},{1}m-2,-2l3,-3.5".format(*corner), width=2)

    def eye(side):
        glints = dots("#fff", 2.7, (-3.2 * side - .8, -3.5)) + dots("#fff", 1.3, (2.6 * side - .8, 4.5))
        return flat(white, "#fff") + inside(white, iris, "" if pupil else glints) + cover + lash

    return at(17, 59, line("M9,-5L-7,1L9,4", width=3) if wink else eye(1)) + flipped(at(17, 59, eye(-1)))


def brows(slant=0):
    return both(line(f"M10,{45 + slant}Q17,{42} 25,{45 - slant}", "#5b3540", 2.2))


def _open_mouth(path, *decor):
    return flat(path, MOUTH) + inside(path, flat(oval(0, 81, 5.5, 4.5), BLUSH), *decor) + line(path, width=1.6)


def cheeks(size=1):
    return both(flat(oval(25, 71, 6 * size, 3.6 * size), BLUSH, .6)) + dots(dark(SKIN, .6), 1, (0, 67))


SMILE = line("M-5,73Q0,78 5,73", width=1.9)
LAUGH = _open_mouth("M-7,72Q0,73 7,72Q6,81 0,81Q-6,81 -7,72Z")
GRIN = inked("M-12,71Q0,73 12,71Q9,81 0,81Q-9,81 -12,71Z", "#fff", 1.6) + line("M-4,72v8M4,72v8", width=.9)
GRIT = inked(slab(-9, 72, 18, 7), "#fff", 1.6) + line("M-3,72v7M3,72v7", width=.9)
SMIRK = line("M-4,76Q4,78 9,71", width=1.9)
GASP = _open_mouth(oval(0, 76, 3.4, 4))
TONGUE = inked("M-1,75v3a3.8,3.8 0 0 0 7.6,0v-4Z", "#ff6f8c", 1.4) + line("M-7,73Q0,77 8,73", width=1.9)
CAT_MOUTH = line("M-7,73q3.5,5 7,0q3.5,5 7,0", width=1.9)

BOY = Face(eyes("#c77b35") + brows(1), LAUGH, cheeks())
GIRL = Face(eyes("#a566f0", lashes=True) + brows(), SMILE, cheeks())

FACES = {
    41: Face(eyes(BLUE, pupil=flat(star(-.8, .5, 6.8), "#fff07a")) + brows(-1), LAUGH, cheeks()),
    42: Face(pair(inked(heart(0, 0, 9), "#ff4f86", 1.6) + dots("#fff", 2, (-4, -3))) + brows(-1), LAUGH, cheeks(1.2)),
    43: Face(eyes(RED, lid=(7, 1)) + brows(4), GRIT, cheeks(.6)),
    44: Face(eyes("#5fd0ff", lashes=True, lid=(6, 5)) + brows(1), inked("M-4,75q2,-2 4,-.5q2,-1.5 4,.5q-4,4 -8,0Z", PINK, 1),
             cheeks(.7) + sparkle(27, 72, 3.5, BLUE)),
    45: Face(eyes(FOREST) + brows(), GRIN, cheeks()),
    46: Face(eyes(ORANGE, lashes=True, wink=True) + brows(), LAUGH, cheeks()),
    47: Face(eyes(IRON, lid=(8, 10)) + brows(-2), GASP, cheeks(.8)),
    48: Face(eyes(GREEN, lashes=True) + brows(), SMILE, cheeks() + both(dots("#c47a4a", 1, (19, 72), (24, 74), (28, 71), (23, 70.5)))),
    49: Face(eyes(TEAL, lid=(5, 4)) + line("M-25,46L-10,47M10,45Q17,38 25,43", "#5b3540"), SMIRK, cheeks(.7)),
    50: Face(eyes(PINK, lashes=True) + brows(-2), line("M-3,75q3,3 6,0", width=1.9),
             cheeks(1.5) + both(line("M21,74l2,-4M26,74l2,-4", RED, 1))),
    71: Face(eyes(BLUE, wink=True) + brows(1), TONGUE, cheeks()),
    72: Face(eyes(GOLD, lashes=True, pupil=flat(oval(-.8, 0, 1.9, 7), INK) + dots("#fff", 2, (-4, -4))), CAT_MOUTH,
             cheeks() + both(line("M22,71l11,-2M22,74l9,2", width=1.2)) + flat("M-3,67h6l-3,3.5Z", "#e85f84")),
    73: Face(pair(inked(oval(0, 0, 9), "#fff", 2) + dots(INK, 2.8, (-1, 0))) + brows(-2), _open_mouth(oval(0, 76, 5.5)), cheeks(.7)),
    74: Face(pair(line("M-8,3Q0,-10 9,3l3,-3", width=3)) + brows(-1), LAUGH, cheeks(1.3) + both(sparkle(29, 68, 3.5))),
    75: Face(eyes(GOLD, lid=(4, 1)) + brows(3), line("M-5,76H5", width=1.9), both(flat("M15,70L35,66L34,70ZM16,74L33,72L30,76Z", RED))),
}
