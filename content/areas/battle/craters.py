"""Crater brushes ("keng%d.png") and the storm's brush ("storm_destroy.png").

These are data as much as pictures, and are read byte for byte: red 255 leaves the ground as it is, (0, 0, 0, 0)
cuts a hole, and any other pixel scorches the ground with its colour at its alpha. So every size is even and the
corners are keep pixels; nothing here may be smoothed or premultiplied.
"""

import math
import random

import numpy as np
from PIL import Image

from baker import painted

KEEP = (255, 255, 255, 255)
HOLE = (0, 0, 0, 0)
SCORCH = np.array([58, 34, 44], dtype=np.float32)  # Soot, close to the ink of the outlines.
RIM = 4  # The dark burnt edge, as wide as a drawn outline.

# Crater id: (width, height, outline). Sizes follow the widest blast of the shells that use each crater.
CRATERS = {
    1: (80, 76, "star"), 2: (64, 60, "round"), 3: (74, 70, "round"), 4: (60, 60, "shard"), 5: (84, 80, "round"),
    6: (48, 48, "round"), 7: (60, 58, "round"), 8: (76, 72, "round"), 9: (100, 94, "round"), 10: (60, 70, "bolt"),
    11: (70, 66, "round"), 12: (110, 100, "round"), 13: (96, 90, "round"), 14: (90, 86, "round"),
    15: (64, 60, "round"), 16: (70, 84, "shaft"), 17: (80, 80, "round"), 18: (90, 86, "round"), 19: (76, 72, "star"),
}
STORM_WIDTH, STORM_HEIGHT = 192, 88
STORM_HOLE_ROWS = 44  # Rows at the bottom that are wholly cut, so that the empty band grows with every storm.


def _radius(kind, angle, dice_terms):
    """The crater's edge as a share of its half size, in the direction `angle` (radians, y down)."""
    wobble = sum(amplitude * math.sin(count * angle + phase) for amplitude, count, phase in dice_terms)
    if kind == "star":
        return 0.78 + 0.14 * math.cos(5 * (angle + math.pi / 2)) + wobble
    if kind == "shard":
        return 0.8 + 0.1 * abs(math.sin(3 * angle)) + wobble
    return 0.9 + wobble


def crater(width, height, kind, seed):
    def make():
        dice = random.Random(seed)
        terms = [(dice.uniform(0.015, 0.04), count, dice.uniform(0, math.tau)) for count in (3, 5, 7, 11)]
        rows, columns = np.mgrid[0:height, 0:width].astype(np.float32)
        cx, cy = (width - 1) / 2, (height - 1) / 2
        dx, dy = (columns - cx) / (width / 2), (rows - cy) / (height / 2)
        distance = np.hypot(dx, dy)
        angles = np.arctan2(dy, dx)
        edge = np.vectorize(lambda a: _radius(kind, a, terms))(angles).astype(np.float32)
        if kind == "shaft":  # A drill bores deeper than it is wide.
            edge = np.where(dy > 0, edge * (1 + 0.05 * dy), edge)
        if kind == "bolt":  # A lightning strike splits the ground in a narrow forked slot.
            edge = edge * (0.75 + 0.2 * np.abs(np.sin(angles * 2)))
        edge *= min(1, 0.96 / edge.max())  # The border stays untouched ground.
        hole = distance <= edge * 0.86
        rim_width = RIM / (min(width, height) / 2)
        rim = ~hole & (distance <= edge * 0.86 + rim_width)
        soot = ~hole & ~rim & (distance <= edge)
        pixels = np.empty((height, width, 4), dtype=np.uint8)
        pixels[:] = KEEP
        pixels[hole] = HOLE
        pixels[rim] = (*SCORCH.astype(np.uint8), 235)
        # The soot fades outward, and is speckled so that it reads as burnt ground rather than a ring.
        fade = np.clip((edge - distance) / np.maximum(edge * 0.14, 1e-3), 0, 1)
        speckle = np.array([dice.random() for _ in range(width * height)], dtype=np.float32).reshape(height, width)
        alpha = (40 + 150 * fade * (0.7 + 0.3 * speckle)).astype(np.uint8)
        pixels[soot, :3] = (SCORCH * 1.25).astype(np.uint8)
        pixels[soot, 3] = alpha[soot]
        return Image.fromarray(pixels, "RGBA")
    return make


def storm():
    dice = random.Random(7)
    width, height = STORM_WIDTH, STORM_HEIGHT
    # A ragged top edge that starts and ends at one height, so that the stamps meet without a seam.
    columns = np.arange(width)
    edge = STORM_HOLE_ROWS + 10 + 6 * np.sin(columns / width * math.tau * 3) + 3 * np.sin(columns / width * math.tau * 7 + 1)
    edge += np.array([dice.uniform(-1.5, 1.5) for _ in columns])
    rows = np.arange(height)[:, None]
    up = height - 1 - rows  # Rows counted up from the bottom.
    pixels = np.empty((height, width, 4), dtype=np.uint8)
    pixels[:] = KEEP
    hole = up < edge[None, :]
    rim = ~hole & (up < edge[None, :] + RIM)
    soot = ~hole & ~rim & (up < edge[None, :] + RIM + 8)
    pixels[hole] = HOLE
    pixels[rim] = (*SCORCH.astype(np.uint8), 235)
    pixels[soot] = (*(SCORCH * 1.25).astype(np.uint8), 90)
    pixels[up[:, 0] < STORM_HOLE_ROWS] = HOLE
    return Image.fromarray(pixels, "RGBA")


for number, (width, height, kind) in CRATERS.items():
    painted(f"keng{number}.png", crater(width, height, kind, number))
painted("storm_destroy.png", storm)
