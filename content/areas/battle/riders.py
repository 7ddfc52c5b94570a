"""The rider in a battle vehicle, in the pieces that the battle copies in for what each player wears.

Every piece is drawn in one box of figure space, so that the body animations can stack them at a single spot.
"left" pieces face left (mirrored), "right" ones face right. A piece's a and b pictures are its back and front
layers (hair, headwear), or its calm and hurt looks (faces); a wing has five frames of each of its two wings.
"""

import math

from areas.figures import body, coats, faces, hair, headwear, legwear, wings
from areas.figures.body import BOY, GIRL
from areas.figures.pen import LINE, Box, at, draw, flipped, with_ink

SCALE = 0.36
SIDES = ("left", "right")
WING_FRAMES = 5
WING_ROOT = (14, 108)  # On the upper back, in figure space.
BOX = Box(-130, -50, 260, 310)  # Figure space: x from the middle, y down from the top of the head.
_INK = round(LINE * 0.9 / math.sqrt(SCALE), 2)


def box():
    return Box(BOX.x * SCALE, BOX.y * SCALE, round(BOX.width * SCALE), round(BOX.height * SCALE))


def piece(name, side, *art):
    """Declares one piece facing `side`."""
    drawn = with_ink(_INK, *art)
    return draw(name, box(), at(0, 0, flipped(drawn) if side == "left" else drawn, scale=SCALE))


def _flap(wing, frame, far):
    turn = 14 * math.sin(frame / WING_FRAMES * math.tau)
    x, y = WING_ROOT
    art = at(x, y, wing, turn=-turn - 8, scale=(0.8, 0.95))
    # The far wing is the mirrored one behind the body; it shows a little less.
    return flipped(at(0, 0, art, scale=(0.92, 0.92))) if far else art


def skin():
    return body.neck() + body.head()


def targets(side):
    """The names the body animations show, which the battle overwrites with the wearer's pieces."""
    return {"coat": f"{side}_b_weapon_coat.png", "shoe": f"{side}_b_weapon_shoe.png",
            "face": (f"{side}_b_weapon_face0.png", f"{side}_b_weapon_face1.png"),
            "hair": (f"{side}_b_weapon_hair0.png", f"{side}_b_weapon_hair1.png"),
            "mask": (f"{side}_b_weapon_mask0.png", f"{side}_b_weapon_mask1.png"),
            "wing": ([f"{side}_b_weapon_wing_a_{i}.png" for i in range(WING_FRAMES)],
                     [f"{side}_b_weapon_wing_b_{i}.png" for i in range(WING_FRAMES)])}


def _wearables(side):
    for tid, coat in coats.COATS.items():
        piece(f"dz_{tid}_{side}.png", side, coat.worn())
    for tid, legs in legwear.LEGWEAR.items():
        piece(f"dz_{tid}_{side}.png", side, legs.worn())
    for tid, face in faces.FACES.items():
        piece(f"dz_{tid}a_{side}.png", side, face.calm())
        piece(f"dz_{tid}b_{side}.png", side, face.hurt())
    for tid, style in hair.HAIR.items():
        piece(f"dz_{tid}a_{side}.png", side, style.back)
        piece(f"dz_{tid}b_{side}.png", side, style.front)
    for tid, hat in headwear.HEADWEAR.items():
        piece(f"dz_{tid}a_{side}.png", side, "")
        piece(f"dz_{tid}b_{side}.png", side, hat.art)
    for tid, wing in wings.WINGS.items():
        for frame in range(WING_FRAMES):
            piece(f"dz_{tid}_a{frame + 1}_{side}.png", side, _flap(wing, frame, far=True))
            piece(f"dz_{tid}_b{frame + 1}_{side}.png", side, _flap(wing, frame, far=False))


def _defaults(side):
    """What each sex wears with nothing on a slot, and the packaged looks of the names the animations show."""
    for sex, coat, legs, face, style in ((GIRL, coats.GIRL, legwear.GIRL, faces.GIRL, hair.GIRL),
                                         (BOY, coats.BOY, legwear.BOY, faces.BOY, hair.BOY)):
        piece(f"dz_{sex}_0_{side}.png", side, coat.worn())
        piece(f"dz_{sex}_00_{side}.png", side, legs.worn())
        piece(f"dz_{sex}_0000_a_{side}.png", side, face.calm())
        piece(f"dz_{sex}_0000_b_{side}.png", side, face.hurt())
        piece(f"dz_{sex}_000_a_{side}.png", side, style.back)
        piece(f"dz_{sex}_000_b_{side}.png", side, style.front)
    names = targets(side)
    piece(names["coat"], side, coats.BOY.worn())
    piece(names["shoe"], side, legwear.BOY.worn())
    piece(names["face"][0], side, faces.BOY.calm())
    piece(names["face"][1], side, faces.BOY.hurt())
    piece(names["hair"][0], side, hair.BOY.back)
    piece(names["hair"][1], side, hair.BOY.front)
    for name in (*names["mask"], *names["wing"][0], *names["wing"][1]):
        piece(name, side, "")
    piece(f"b_weapon_skin_{side}.png", side, skin())


for _side in SIDES:
    _wearables(_side)
    _defaults(_side)
