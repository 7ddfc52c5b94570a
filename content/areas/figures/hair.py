"""Hair styles. A girl's stays within 43 of the middle down to the chin, which is where her head portrait cuts it."""

from .pen import *


class Hair(NamedTuple):
    front: str
    back: str = ""


# A crown runs from the left temple over the top to the right one; a fringe leads back across the forehead.
_ROUND = "M-36,60C-51,28 -37,-1 0,-1C37,-1 51,28 36,60"
_JAGGED = "L32,37L27,43Q20,37 18,27Q14,39 4,45Q4,36 0,28Q-7,39 -18,42Q-19,36 -18,30Q-25,37 -32,39Z"
_SWEPT = "Q34,42 23,25Q13,46 -11,48Q-5,42 -4,36Q-17,46 -32,43Z"
_STRAIGHT = "L32,40Q24,43 17,42L15,32L12,42Q0,44 -11,42L-14,32L-17,42Q-25,43 -32,40Z"
_PARTED = "Q34,46 28,40Q13,37 7,22Q2,38 -11,43L-10,35Q-18,42 -29,42Q-34,48 -36,60Z"


def _lock(path, colour, *decor):
    return solid(path, colour, *decor, depth=3.5)


def _top(path, colour):
    gleam = flat("M-30,22Q-20,8 0,8Q16,8 27,18L24,22L20,17L16,21L11,15L6,19L0,14L-6,20L-10,15L-17,22L-20,18L-27,26Z",
                 light(colour, .5), .85)
    strands = line("M18,28Q17,23 14,20M-18,31Q-17,26 -14,22M31,38Q33,30 30,24M-32,39Q-34,32 -32,27", dark(colour, .5), 1.2)
    return _lock(path, colour, gleam, strands)


def _under(path, colour, strands=""):
    return _lock(path, dark(colour, .14), line(strands, dark(colour, .5), 1.3))


def _side_locks(colour):
    return both(_lock("M39,38Q43,62 31,80Q33,60 28,38Z", colour))


def tousled(colour):
    crown = "M-36,60L-44,48L-41,44L-49,33L-42,30Q-42,10 -24,3L-27,-4Q-16,-5 -8,-1Q-2,-13 12,-12Q7,-7 8,-2Q36,-1 42,25L49,31L42,35L46,47L40,47L36,60"
    return Hair(_top(crown + _JAGGED, colour))


def spiky(colour):
    crown = ("M-36,60L-48,44L-42,41L-54,24L-41,23L-47,2L-30,7L-28,-14L-13,-2L-2,-22L9,-3L26,-16L28,5L47,0L41,21L54,24L42,39L48,44L36,60")
    return Hair(_top(crown + _JAGGED, colour))


def swept(colour):
    crown = "M-36,60Q-44,54 -50,44Q-45,44 -43,41Q-52,36 -54,27Q-47,29 -43,25Q-34,-8 4,-5Q18,-5 24,3Q32,-4 40,1Q35,3 34,8Q52,28 36,60"
    return Hair(_top(crown + _SWEPT, colour))


def bowl(colour):
    sprout = _lock("M0,0Q-4,-14 10,-14Q4,-8 6,0Z", colour)
    return Hair(sprout + _top("M-36,56Q-46,56 -45,44C-45,12 -30,-3 0,-3C30,-3 45,12 45,44Q46,56 36,56" + _STRAIGHT, colour))


def curly(colour):
    curls = line("".join(f"M{x},{y}a4.5,4.5 0 1 1 7,3" for x, y in ((-28, 18), (-12, 6), (8, 8), (22, 20), (-4, 22))), light(colour, .4), 1.8)
    return Hair(_lock(puff(0, 17, 37, 21, 11), colour, curls), _under(puff(0, 28, 44, 35, 13), colour))


def mohawk(colour):
    stubble = solid("M-36,54C-41,20 -26,6 0,6C26,6 41,20 36,54L31,36Q0,24 -31,36Z", mix(colour, BLACK, .6))
    crest = "M0,42L-14,26L-22,8L-14,10L-20,-11L-8,-4L-2,-26L7,-7L19,-16L15,5L23,3L14,26Z"
    return Hair(stubble + _lock(crest, colour, line("M-7,20L-9,3M0,24L-1,-9M7,20L10,0", light(colour), 2)))


def bob(colour, clip=GOLD):
    back = _under("M-38,30Q-47,70 -36,81Q-26,88 -12,83H12Q26,88 36,81Q47,70 38,30Z", colour)
    return Hair(_side_locks(colour) + _top(_ROUND + _STRAIGHT, colour) + inked(star(27, 29, 7), clip, 1.4), back)


def long(colour):
    back = _under("M-38,30Q-44,60 -41,88Q-56,118 -48,140Q-46,154 -34,160L-30,150L-20,158H20L30,150L34,160Q46,154 48,140Q56,118 41,88Q44,60 38,30Z",
                  colour, "M-35,84Q-46,118 -39,144M35,84Q46,118 39,144")
    return Hair(_side_locks(colour) + _top(_ROUND + _PARTED, colour) + flower(-28, 25, 9, WHITE), back)


def buns(colour, ribbon):
    bun = _lock(oval(28, 5, 13.5), colour, line("M21,2q7,-8 14,1", light(colour), 2))
    return Hair(both(bun) + _side_locks(colour) + _top(_ROUND + _PARTED, colour) + both(at(27, 14, bow(0, 0, 7, ribbon), turn=38)))


def twin_tails(colour, ribbon):
    tail = _under("M26,70Q40,70 42,88Q66,104 60,132Q57,150 43,158Q48,144 43,134Q41,142 34,146Q38,122 24,86Z", colour, "M36,90Q54,112 52,136")
    return Hair(_side_locks(colour) + _top(_ROUND + _STRAIGHT, colour) + both(ball(35, 79, 5, ribbon)), both(tail))


def ponytail(colour, ribbon):
    tail = _under("M14,4Q24,-14 36,-6Q44,2 41,40L42,88Q64,104 58,130Q54,146 40,152Q46,138 41,128Q38,136 31,138Q36,110 22,80Z", colour,
                  "M35,84Q52,108 50,130")
    return Hair(_side_locks(colour) + _top(_ROUND + _SWEPT, colour) + at(25, 6, bow(0, 0, 10, ribbon), turn=35), tail)


BOY = tousled("#a5622f")
GIRL = twin_tails("#ff8fb4", GOLD)

HAIR = {
    31: spiky("#ff6a33"), 32: twin_tails("#7fd0ff", GOLD), 33: swept("#d5dbee"), 34: long("#ffd45a"),
    35: spiky("#4a4468"), 36: bob("#a85f3c"), 37: bowl("#e6c07a"), 38: buns("#4a4468", RED),
    39: curly("#73472f"), 40: ponytail("#e84a45", WHITE), 61: mohawk(GREEN), 62: bob("#86e8c0", PINK),
    63: swept("#3f8cf0"), 64: buns("#ffb38a", TEAL), 65: curly("#f08a3a"), 66: long("#3f4680"),
    67: bowl("#9a4f9c"), 68: twin_tails("#f2b04a", RED), 69: mohawk(GOLD), 70: ponytail("#a871f0", GOLD),
}
LONG_STYLES = (32, 34, 40, 66, 68, 70)
