"""The item icons of weapons and wearables."""

from . import body, coats, faces, hair, headwear, legwear, pets, vehicles, wings
from .pen import *

SIZE = 76
_DUMMY = "#ece4f5"
_FACE_TILE = slab(-38, 12, 76, 75, 26)
_FRINGES = (hair.GIRL, hair.BOY)


def _icon(tid, box, *parts):
    draw_fitted(f"eqs{tid}.png", SIZE, box, *parts)


def _wig_stand():
    return solid(body.SKULL, _DUMMY)


for tid, vehicle in vehicles.VEHICLES.items():
    _icon(tid, Box.around(-7, -29, 92, 92), at(0, 0, vehicles.parked(vehicle, gun_scale=1.3), turn=-10))
for tid, coat in coats.COATS.items():
    _icon(tid, Box.around(0, 130, 118, 118), coat.hung())
for tid, legs in legwear.LEGWEAR.items():
    _icon(tid, Box.around(0, 197, 106, 106), legs.worn())
for tid, style in hair.HAIR.items():
    box = Box.around(0, 66, 160, 160) if tid in hair.LONG_STYLES else Box.around(0, 32, 118, 118)
    _icon(tid, box, at(0, 0, style.back, scale=(1, .88 if tid in hair.LONG_STYLES else 1)), _wig_stand(), style.front)
for tid, face in faces.FACES.items():
    _icon(tid, Box.around(0, 48, 84, 84), solid(_FACE_TILE, SKIN, face.calm(), at(0, -5, _FRINGES[body.sex_of(tid)].front)))
for tid, hat in headwear.HEADWEAR.items():
    _icon(tid, hat.bounds, hat.art)
for tid, wing in wings.WINGS.items():
    _icon(tid, Box.around(0, -14, 176, 176), both(at(0, 0, wing, scale=(.84, 1.05), turn=-6)))
for tid, pet in pets.PETS.items():
    _icon(tid, Box.around(-2, -2, 66, 66), pet.body, pet.wing)
