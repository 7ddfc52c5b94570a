"""The layered portrait: a body, and a picture for every piece, centred where RoleViewSprite puts that piece."""

from baker import Clip, Part, animation, wave

from . import body, coats, faces, hair, headwear, legwear, pets, wings
from .body import BOY, GIRL
from .pen import *

# Per sex, girl first. The widths of the bodies and the size of a girl's hair are fixed by the head portrait's crops.
_BODY = (Box(-58.5, 0, 117, 332), Box(-58.5, 0, 117, 330))
_LEGWEAR = (Box.around(0, 230, 101, 176), Box.around(0, 237, 101, 186))
_COAT = (Box.around(0, 110, 141, 170), Box.around(0, 103, 141, 184))
_FACE = (Box.around(0, 81, 81, 100), Box.around(0, 48, 81, 80))
_HAIR = (Box.around(0, 81, 173, 185), Box.around(0, 48, 121, 156))
_HEADWEAR = (Box.around(0, 81, 131, 246), Box.around(0, 48, 131, 180))
_PET = Box.around(0, 44, 80, 160)
_WING_ROOT = (10, 22)


def layered_hair(style):
    """Hair lies over the body's picture, so what belongs behind the head is cut away."""
    return behind(body.SILHOUETTE, style.back) + style.front


def _slot(name, boxes, defaults, items, art):
    for sex in (GIRL, BOY) if defaults else ():
        draw(f"eqb_{sex}_{name}.png", boxes[sex], art(defaults[sex]))
    for tid, item in items.items():
        draw(f"eqb{tid}.png", boxes[body.sex_of(tid)], art(item))


def _flapping(tid, wing):
    box = wings.EXTENT
    right = draw(f"eqb{tid}_right.png", box, wing)
    left = draw(f"eqb{tid}_left.png", box.mirrored(), flipped(wing))
    x, y = _WING_ROOT
    root_x, root_y = box.pivot(0, 0)
    animation(f"eqb{tid}.scml", Clip("flap", 1.8, [Part(right, x, y, wave(8, 3), (root_x, root_y)),
                                                    Part(left, -x, y, wave(-8, -3), (1 - root_x, root_y))]))


def _bust(style, face):
    return style.back + body.head() + face.calm() + style.front


def _guide():
    """The instructor of the tutorial and the first-play guide."""
    style = hair.twin_tails("#ffb545", TEAL)
    wink = faces.Face(faces.eyes(TEAL, lashes=True, wink=True) + faces.brows(), faces.LAUGH, faces.cheeks(1.1))
    coat = coats.uniform(NAVY, WHITE)
    pointer = tube("M-50,106L-64,52", BROWN, 3) + solid(star(-66, 44, 11, waist=.55), GOLD, depth=2)
    figure = (flipped(pointer, legwear.skirt(NAVY, GOLD, legwear.boot(WHITE, GOLD)).worn(), body.neck(), coat.worn()))

    def enlarged(*parts):
        return at(0, -21, *parts, scale=1.28)

    head = enlarged(body.head(), wink.calm(), style.front, headwear.cap(WHITE, inked(star(0, 11, 10), GOLD, 1.4)).art)
    return enlarged(style.back) + figure + head


draw("eqb_girl.png", _BODY[GIRL], body.bare_figure())
draw("eqb_boy.png", _BODY[BOY], body.bare_figure())
_slot("shoe", _LEGWEAR, (legwear.GIRL, legwear.BOY), legwear.LEGWEAR, legwear.Legwear.worn)
_slot("coat", _COAT, (coats.GIRL, coats.BOY), coats.COATS, coats.Coat.worn)
_slot("face", _FACE, (faces.GIRL, faces.BOY), faces.FACES, faces.Face.calm)
_slot("hair", _HAIR, (hair.GIRL, hair.BOY), hair.HAIR, layered_hair)
_slot("headwear", _HEADWEAR, None, headwear.HEADWEAR, lambda hat: hat.art)
for tid, wing in wings.WINGS.items():
    _flapping(tid, wing)
for tid, pet in pets.PETS.items():
    draw(f"eqb{tid}.png", _PET, flat(oval(0, 26, 22, 5), INK, .2), pet.body, pet.wing)

draw_fitted("b_ui_boy.png", 40, Box.around(0, 37, 106, 106), _bust(hair.BOY, faces.BOY))
draw_fitted("b_ui_girl.png", 40, Box.around(0, 37, 106, 106), _bust(hair.buns("#ff8fb4", GOLD), faces.GIRL))
draw("role_temp.png", Box.around(0, 165, 140, 370),
     faded(.4, darkened(1, body.bare_figure(), legwear.BOY.worn(), coats.BOY.worn(), hair.BOY.front)))
draw("fresh_girl.png", Box(-110, -46, 220, 300), _guide())
