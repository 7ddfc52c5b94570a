"""Terrain masks drawn pixel by pixel.

The game reads these pictures as data: air is (0, 0, 0, 0), ground is opaque with a red above 0, and nothing is
smoothed or blended at the edges. Heights here are the game's: y runs up from the bottom row.
"""

import math
import random
from typing import NamedTuple

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from baker import rasterize
from kit.paint import INK
from kit.shapes import group

WALKABLE = math.tan(math.radians(28))  # Combatants cannot climb past about 33 degrees.
OUTLINE = 3


def rgb(colour):
    colour = colour.lstrip("#")
    return np.array([int(colour[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float32)


class Theme(NamedTuple):
    crust: tuple  # The top band, light to dark: grass, snow, sand, frosting.
    soil: tuple  # The body, near the surface and deep down.
    stones: tuple  # Colours of the pebbles set into the body.
    crust_depth: int = 16
    scallops: int = 7  # How far the crust's lower edge dips between its drips.
    pattern: str = ""  # "strata", "bricks", "lava", "sprinkles", "furrows", "glow", "craters".
    accent: str = "#ffffff"  # The pattern's colour.
    stone_count: int = 260
    relics: tuple = ()  # Things buried here and there, as (art, width, height).


def surface(width, points, bumps=(), slope=WALKABLE):
    """The ground's top height at every column: a smooth curve through the points, worn down to a walkable slope."""
    xs = np.arange(width, dtype=np.float64)
    px, py = (np.array(values, dtype=np.float64) for values in zip(*sorted(points)))
    # Catmull-Rom through the points, with the ends held flat.
    tangents = np.gradient(py, px)
    tangents[0] = tangents[-1] = 0
    index = np.clip(np.searchsorted(px, xs, side="right") - 1, 0, len(px) - 2)
    span = px[index + 1] - px[index]
    t = np.clip((xs - px[index]) / span, 0, 1)
    heights = ((2 * t ** 3 - 3 * t ** 2 + 1) * py[index] + (t ** 3 - 2 * t ** 2 + t) * span * tangents[index]
               + (-2 * t ** 3 + 3 * t ** 2) * py[index + 1] + (t ** 3 - t ** 2) * span * tangents[index + 1])
    for amplitude, period, phase in bumps:
        heights += amplitude * np.sin(xs / period * math.tau + phase)
    return limit_slope(heights, slope)


def limit_slope(heights, slope, soften=14):
    """Cuts peaks down until no column rises above its neighbour by more than `slope`, then rounds the cuts.

    Averaging keeps the slope bound, so the rounding never makes a hill steeper.
    """
    heights = heights.copy()
    for index in range(1, len(heights)):
        heights[index] = min(heights[index], heights[index - 1] + slope)
    for index in range(len(heights) - 2, -1, -1):
        heights[index] = min(heights[index], heights[index + 1] + slope)
    kernel = np.exp(-np.linspace(-2.5, 2.5, 6 * soften + 1) ** 2)
    kernel /= kernel.sum()
    return np.convolve(np.pad(heights, 3 * soften, mode="edge"), kernel, mode="valid")


class Field:
    """A terrain under construction: a mask of ground and a place to paint it."""

    def __init__(self, width, height, seed):
        self.width, self.height = width, height
        self.dice = random.Random(seed)
        self.rows = np.arange(height)[:, None]  # Row 0 is the top, at y = height.
        self.columns = np.arange(width)[None, :]
        self.ground = np.zeros((height, width), dtype=bool)
        self.built = np.zeros((height, width), dtype=bool)  # Masonry: the theme's pattern is laid only here.

    def y(self):
        return self.height - self.rows

    def fill_below(self, heights):
        self.ground |= self.y() <= np.asarray(heights)[None, :]

    def ellipse(self, x, y, rx, ry):
        return ((self.columns - x) / rx) ** 2 + ((self.y() - y) / ry) ** 2 <= 1

    def add(self, shape):
        self.ground |= shape

    def carve(self, shape):
        self.ground &= ~shape

    def island(self, left, right, top, depth, seed=0, slope=WALKABLE):
        """A floating piece of ground with a gently rounded top and a jagged underside that narrows to a point."""
        dice = random.Random(seed)
        middle, half = (left + right) / 2, (right - left) / 2
        xs = np.arange(self.width)
        share = np.clip(np.abs(xs - middle) / half, 0, 1)
        crown = top - 18 * share ** 2
        lumps = sum(dice.uniform(4, 10) * np.sin(xs / dice.uniform(14, 30) + dice.uniform(0, 6)) for _ in range(3))
        underside = top - depth * (1 - share ** 1.6) ** 0.8 - 12 + lumps
        inside = (np.abs(xs - middle) < half)[None, :]
        y = self.y()
        self.ground |= inside & (y <= crown[None, :]) & (y >= underside[None, :])

    def block(self, left, right, bottom, top, built=False):
        y = self.y()
        shape = (self.columns >= left) & (self.columns < right) & (y >= bottom) & (y <= top)
        self.ground |= shape
        if built:
            self.built |= shape

    def paint(self, theme):
        return paint(self.ground, theme, self.dice, self.built if self.built.any() else None)


def _depths(ground):
    """For every pixel, how many rows of ground lie between it and the air above it."""
    depth = np.zeros(ground.shape, dtype=np.int32)
    running = np.zeros(ground.shape[1], dtype=np.int32)
    for row in range(ground.shape[0]):
        running = np.where(ground[row], running + 1, 0)
        depth[row] = running
    return depth


def _noise(dice, shape, cell):
    """Smooth value noise in 0..1, `cell` pixels across a feature."""
    height, width = shape
    small = (max(2, width // cell + 2), max(2, height // cell + 2))
    values = np.array([dice.random() for _ in range(small[0] * small[1])], dtype=np.float32).reshape(small[1], small[0])
    image = Image.fromarray((values * 255).astype(np.uint8)).resize((width, height), Image.BICUBIC)
    return np.asarray(image, dtype=np.float32) / 255


def _near_air(ground, reach):
    """Ground pixels within `reach` of air, the edge of the map not counting as air."""
    air = Image.fromarray(np.where(ground, 0, 255).astype(np.uint8))
    grown = np.asarray(air.filter(ImageFilter.MaxFilter(2 * reach + 1))) > 0
    return ground & grown


def _bury(image, depth, relics, dice, below):
    """Sets a few drawn things into the body, each wholly inside the ground."""
    if not relics:
        return image
    height, width = depth.shape
    for index in range(width // 150):
        art, w, h = relics[index % len(relics)]
        turned = group(group(art, x=-w / 2, y=-h / 2), x=w / 2, y=h / 2, angle=dice.uniform(-35, 35), scale=0.8)
        drawn = np.asarray(rasterize(w, h, turned).convert("RGBA"), dtype=np.float32)
        for _ in range(20):
            x, y = int(dice.uniform(0, width - w)), int(dice.uniform(0, height - h))
            if (depth[y:y + h, x:x + w] > below).all():
                share = drawn[..., 3:] / 255
                image[y:y + h, x:x + w] = image[y:y + h, x:x + w] * (1 - share) + drawn[..., :3] * share
                break
    return image


def _tint(image, where, colour, share):
    """Mixes `colour` into the pixels where the mask is set."""
    return np.where(where[..., None], image + (rgb(colour) - image) * share, image)


def _blend(base, colour, share):
    return base + (rgb(colour) - base) * share[..., None]


def paint(ground, theme, dice, built=None):
    """`built` limits the theme's pattern to masonry; the rest is plain ground with stones."""
    height, width = ground.shape
    depth = _depths(ground)
    mottle = _noise(dice, ground.shape, 48)
    grain = _noise(dice, ground.shape, 9)

    # Shaded by the depth below the air, blurred so that caves and islands cast no hard stripes down the body.
    capped = Image.fromarray((np.clip(depth / 420, 0, 1) * 255).astype(np.uint8))
    deep = np.asarray(capped.filter(ImageFilter.GaussianBlur(40)), dtype=np.float32) / 255
    image = _blend(np.broadcast_to(rgb(theme.soil[0]), (height, width, 3)).copy(), theme.soil[1], deep)
    image = _blend(image, "#000000", (mottle - 0.5) * 0.22 + (grain - 0.5) * 0.08)

    pattern = theme.pattern
    rows, columns = np.mgrid[0:height, 0:width]
    laid = np.ones((height, width), dtype=bool) if built is None else built & ground
    if pattern == "strata":
        band = ((rows + np.sin(columns / 140 + mottle * 3) * 14) % 46) < 7
        image = _tint(image, band & (depth > theme.crust_depth + 10), theme.accent, 0.45)
    elif pattern == "bricks":
        course = 26
        offset = np.where((rows // course) % 2 == 0, 0, 29)
        mortar = ((rows % course) < 3) | (((columns + offset) % 58) < 3)
        lit = ((rows % course) >= 3) & ((rows % course) < 6)
        image = _tint(image, lit & ~mortar & laid, "#ffffff", 0.12)
        image = _tint(image, mortar & laid, theme.accent, 0.8)
    elif pattern == "furrows":
        furrow = ((rows + np.sin(columns / 60) * 5) % 22) < 5
        image = _tint(image, furrow & (depth > theme.crust_depth), theme.accent, 0.5)
    elif pattern == "lava":
        cracks = np.abs(_noise(dice, ground.shape, 120) - 0.5)
        vein = (cracks < 0.014) & (depth > 40)
        image = _tint(image, vein, theme.accent, 0.95)
        image = _tint(image, (cracks < 0.045) & ~vein & (depth > 60), theme.accent, 0.25)

    # Pebbles, shells, sprinkles or crystals, drawn on their own layer and set into the body.
    layer = Image.new("RGBA", (width, height))
    pen = ImageDraw.Draw(layer)
    for _ in range(theme.stone_count):
        x, y = dice.uniform(0, width), dice.uniform(0, height)
        colour = dice.choice(theme.stones)
        if pattern == "sprinkles":
            length, turn = dice.uniform(6, 11), dice.uniform(0, math.pi)
            dx, dy = math.cos(turn) * length / 2, math.sin(turn) * length / 2
            pen.line([(x - dx, y - dy), (x + dx, y + dy)], fill=colour, width=4)
            continue
        if pattern == "glow" and dice.random() < 0.35:
            r = dice.uniform(7, 13)
            pen.pieslice([x - r, y - r, x + r, y + r], 180, 360, fill=colour, outline=INK, width=2)
            pen.rectangle([x - r * 0.28, y, x + r * 0.28, y + r * 0.9], fill="#f3e6d0", outline=INK, width=2)
            continue
        if pattern == "craters" and dice.random() < 0.3:
            r = dice.uniform(8, 22)
            pen.ellipse([x - r, y - r * 0.5, x + r, y + r * 0.5], fill=colour, outline=theme.accent, width=2)
            continue
        size = dice.uniform(4, 15)
        squash = dice.uniform(0.5, 0.8)
        pen.ellipse([x - size, y - size * squash, x + size, y + size * squash], fill=colour)
        pen.ellipse([x - size * 0.6, y - size * squash * 0.8, x + size * 0.2, y - size * squash * 0.2],
                    fill=tuple(min(255, c + 34) for c in Image.new("RGB", (1, 1), colour).getpixel((0, 0))))
    stones = np.asarray(layer, dtype=np.float32)
    inset = (stones[..., 3] > 0) & (depth > theme.crust_depth + 8) & (built is None or ~laid)
    image = np.where(inset[..., None], stones[..., :3], image)
    image = _bury(image, depth, theme.relics, dice, theme.crust_depth + 40)

    # The crust: a lit band over the top of every piece of ground, with drips along its lower edge.
    columns_1d = np.arange(width)
    drips = theme.scallops * np.abs(np.sin(columns_1d / dice.uniform(9, 13))) + 3 * np.sin(columns_1d / 37)
    reach = theme.crust_depth + drips[None, :]
    crust = (depth > 0) & (depth <= reach)
    share = np.clip(depth / reach, 0, 1)
    crust_colour = _blend(np.broadcast_to(rgb(theme.crust[0]), (height, width, 3)).copy(), theme.crust[1], share)
    shine = (depth > OUTLINE + 1) & (depth <= OUTLINE + 4)
    crust_colour = _tint(crust_colour, shine, "#ffffff", 0.35)
    image = np.where(crust[..., None], crust_colour, image)
    rim = (depth > reach) & (depth <= reach + 2)
    image = np.where(rim[..., None], (image + (rgb(theme.crust[1]) - image) * 0.7) * 0.8, image)  # A shaded lip.

    # The ink outline round every piece of ground, as the rest of the game's art has.
    edge = _near_air(ground, OUTLINE - 1) | (depth > 0) & (depth <= OUTLINE)
    image = np.where(edge[..., None], rgb(INK), image)

    pixels = np.zeros((height, width, 4), dtype=np.uint8)
    colours = np.clip(image, 0, 255).astype(np.uint8)
    colours[..., 0] = np.maximum(colours[..., 0], 1)  # Red 0 would read as air to the older pixel test.
    pixels[..., :3] = colours
    pixels[..., 3] = 255
    pixels[~ground] = 0
    return Image.fromarray(pixels, "RGBA")
