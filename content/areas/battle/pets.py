"""Pets in battle ("b_pet_%d.scml"): they float beside their owner, 0 facing left and 1 facing right."""

import re

from baker import Clip, Part, animation, wave
from areas.figures import pets
from areas.figures.pen import Box, draw, flipped

BOX = Box(-34, -34, 68, 68)


def _root(wing):
    """Where a wing joins the body: the start of its outline."""
    found = re.search(r'd="M(-?[\d.]+),(-?[\d.]+)', wing)
    return (float(found.group(1)), float(found.group(2))) if found else (0, 0)


def pet_animation(tid, pet):
    clips = []
    for side in ("left", "right"):
        mirror = side == "left"
        body = draw(f"b_pet_{tid}_body_{side}.png", BOX, flipped(pet.body) if mirror else pet.body)
        parts = []
        float_y = wave(4, 0, cycles=1)
        if pet.wing:
            wing = draw(f"b_pet_{tid}_wing_{side}.png", BOX, flipped(pet.wing) if mirror else pet.wing)
            x, y = _root(pet.wing)
            x = -x if mirror else x
            pivot = ((x - BOX.x) / BOX.width, 1 - (y - BOX.y) / BOX.height)
            flap = wave(18 if mirror else -18, 0, cycles=3)
            parts.append(Part(body, y=float_y))
            parts.append(Part(wing, x=x - (BOX.x + BOX.width / 2), y=lambda t, y=y: float_y(t) - y, angle=flap, pivot=pivot))
        else:
            parts.append(Part(body, y=float_y))
        clips.append(Clip(f"float_{side}", 1.4, parts))
    return animation(f"b_pet_{tid}.scml", *clips)


for _tid, _pet in pets.PETS.items():
    pet_animation(_tid, _pet)
