"""The character artist's pen: inked, cel-shaded SVG shapes. Coordinates are SVG's, y down."""

import math
import zlib
from typing import NamedTuple

from baker import picture
from baker.svg import define
from kit.paint import INK, mix

WHITE = "#fdfbff"
SKIN = "#ffdcb8"
BLUSH = "#ff8c94"
GOLD = "#ffc93c"
ORANGE = "#ff9236"
RED = "#ee4b4b"
PINK = "#ff8fc0"
VIOLET = "#9a62e8"
NAVY = "#3d4a9c"
BLUE = "#42a0f5"
ICE = "#b4ecff"
TEAL = "#2fcfc0"
GREEN = "#62c84a"
FOREST = "#37905a"
BROWN = "#9a5f36"
TAN = "#dfb578"
CREAM = "#fff1d0"
STEEL = "#b9c4dc"
IRON = "#666487"
BLACK = "#433a5c"

LINE = 2.3
_SHADOW_HUE = "#4a2380"
_SHEEN = ('<linearGradient id="sheen" x1="0" y1="0" x2=".25" y2="1"><stop stop-color="#fff" stop-opacity=".34"/>'
          '<stop offset=".6" stop-color="#fff" stop-opacity="0"/></linearGradient>')


class Box(NamedTuple):
    """The part of a drawing that a picture shows."""
    x: float
    y: float
    width: int
    height: int

    @staticmethod
    def around(x, y, width, height):
        return Box(x - width / 2, y - height / 2, width, height)

    def mirrored(self):
        return self._replace(x=-self.x - self.width)

    def pivot(self, x, y):
        """A point as shares of the picture's size, from its bottom left."""
        return (x - self.x) / self.width, 1 - (y - self.y) / self.height


def draw(name, box, *parts, ink=LINE):
    """Declares the picture of what lies in the box, and gives its name."""
    return picture(name, box.width, box.height, f"<defs>{_SHEEN}</defs>", at(-box.x, -box.y, with_ink(ink, *parts)))


def draw_fitted(name, size, box, *parts):
    """Declares a square picture with the box scaled to fill it; the ink keeps its weight."""
    scale = size / max(box.width, box.height)
    centred = at(-box.x - box.width / 2, -box.y - box.height / 2, *parts)
    return draw(name, Box.around(0, 0, size, size), at(0, 0, centred, scale=scale), ink=round(LINE * .9 / math.sqrt(scale), 2))


def dark(colour, share=0.26):
    return mix(colour, "#d0605a" if colour == SKIN else _SHADOW_HUE, share)


def light(colour, share=0.45):
    return mix(colour, "#ffffff", share)


def _id(kind, text):
    return f"{kind}{zlib.crc32(text.encode()):x}"


# Outlines, as path data.

def oval(x, y, rx, ry=None):
    ry = ry or rx
    return f"M{x - rx},{y}a{rx},{ry} 0 1 0 {2 * rx},0a{rx},{ry} 0 1 0 {-2 * rx},0Z"


def slab(x, y, width, height, r=3):
    across, down = width - 2 * r, height - 2 * r
    return (f"M{x + r},{y}h{across}q{r},0 {r},{r}v{down}q0,{r} {-r},{r}h{-across}"
            f"q{-r},0 {-r},{-r}v{-down}q0,{-r} {r},{-r}Z")


def ring_points(x, y, rx, ry, count):
    """Evenly spread points of an ellipse, clockwise from its top."""
    return [(round(x + rx * math.sin(math.tau * i / count), 2), round(y - ry * math.cos(math.tau * i / count), 2))
            for i in range(count)]


def star(x, y, r, points=5, waist=0.5):
    outer, inner = ring_points(x, y, r, r, 2 * points), ring_points(x, y, r * waist, r * waist, 2 * points)
    return "M" + " ".join("{},{}".format(*(inner if i % 2 else outer)[i]) for i in range(2 * points)) + "Z"


def puff(x, y, rx, ry, bumps=9):
    """A cloud-like scalloped ellipse."""
    corners = ring_points(x, y, rx, ry, bumps)
    path = "M{},{}".format(*corners[0])
    for start, end in zip(corners, corners[1:] + corners[:1]):
        r = round(math.dist(start, end) * 0.58, 2)
        path += f"A{r},{r} 0 0 1 {end[0]},{end[1]}"
    return path + "Z"


def heart(x, y, r):
    return (f"M{x},{y + r}C{x - 1.9 * r},{y - .3 * r} {x - .6 * r},{y - 1.5 * r} {x},{y - .45 * r}"
            f"C{x + .6 * r},{y - 1.5 * r} {x + 1.9 * r},{y - .3 * r} {x},{y + r}Z")


def drop(x, y, r):
    return f"M{x},{y - 2 * r}Q{x + r},{y - .7 * r} {x + r},{y}a{r},{r} 0 0 1 {-2 * r},0Q{x - r},{y - .7 * r} {x},{y - 2 * r}Z"


def bolt(x, y, r):
    corners = ((.35, -1), (-.6, .15), (-.08, .15), (-.35, 1), (.6, -.2), (.08, -.2))
    return "M" + " ".join(f"{x + dx * r:.1f},{y + dy * r:.1f}" for dx, dy in corners) + "Z"


# Marks.

def flat(path, colour, opacity=1):
    return f'<path d="{path}" fill="{colour}" fill-opacity="{opacity}"/>'


def line(path, colour=INK, width=None, opacity=1):
    size = f' stroke-width="{width}"' if width else ""
    return f'<path d="{path}" fill="none" stroke="{colour}" stroke-opacity="{opacity}"{size}/>'


def inked(path, colour, width=None):
    return flat(path, colour) + line(path, width=width)


def inside(path, *parts):
    name = _id("c", path)
    return f'<clipPath id="{name}"><path d="{path}"/></clipPath><g clip-path="url(#{name})">{"".join(parts)}</g>'


def solid(path, colour, *decor, depth=3):
    """An inked shape lit from the upper left, with decor clipped to it."""
    lit = at(-depth * 0.8, -depth, flat(path, colour))
    return flat(path, dark(colour)) + inside(path, lit, flat(path, "url(#sheen)"), *decor) + line(path)


def tube(path, colour, width, ink=LINE):
    """A limb, rope or pipe: an inked thick stroke with a shaded underside."""
    shift = -width * 0.11
    return (line(path, INK, width + 2 * ink) + line(path, dark(colour), width)
            + at(shift, shift, line(path, colour, width * 0.7)))


def shine(path, width=2, opacity=0.75):
    return line(path, "#fff", width, opacity)


def ball(x, y, r, colour):
    return solid(oval(x, y, r), colour, flat(oval(x - r * .33, y - r * .38, r * .28, r * .22), "#fff", .85), depth=r * .25)


def dots(colour, r, *centres, opacity=1):
    return flat("".join(oval(x, y, r) for x, y in centres), colour, opacity)


def sparkle(x, y, r, colour="#fff"):
    return flat(f"M{x},{y - r}Q{x},{y} {x + r},{y}Q{x},{y} {x},{y + r}Q{x},{y} {x - r},{y}Q{x},{y} {x},{y - r}Z", colour)


def glow(x, y, r, colour, opacity=0.9):
    name = _id("g", f"{colour}{opacity}")
    return (f'<radialGradient id="{name}"><stop offset=".3" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>'
            + flat(oval(x, y, r), f"url(#{name})"))


def flower(x, y, r, colour, eye=GOLD):
    return inked(puff(x, y, r * .75, r * .75, 5), colour, 1.4) + inked(oval(x, y, r * .33), eye, 1)


def bow(x, y, r, colour):
    loop = solid(f"M0,0Q{r * .6},{-r} {r * 1.2},{-r * .7}Q{r * 1.5},0 {r * 1.2},{r * .7}Q{r * .6},{r} 0,0Z", colour, depth=2)
    return at(x, y, both(loop), inked(oval(0, 0, r * .33), light(colour, .2)))


def darkened(share, *parts):
    tone = f'<feColorMatrix values="{1 - share} 0 0 0 0  0 {1 - share} 0 0 0  0 0 {1 - share / 2} 0 0  0 0 0 1 0"/>'
    return f'<g filter="{define("filter", "", tone)}">{"".join(parts)}</g>'


# Placing.

def at(x, y, *parts, scale=1, turn=0):
    """Moves parts; scale is a number or an (x, y) pair, turn is clockwise."""
    sx, sy = scale if isinstance(scale, tuple) else (scale, scale)
    return f'<g transform="translate({x} {y}) rotate({turn}) scale({sx} {sy})">{"".join(parts)}</g>'


def flipped(*parts):
    return at(0, 0, *parts, scale=(-1, 1))


def both(*parts):
    return "".join(parts) + flipped(*parts)


def faded(opacity, *parts):
    return f'<g opacity="{opacity}">{"".join(parts)}</g>'


def with_ink(width, *parts):
    return f'<g stroke-width="{width}">{"".join(parts)}</g>'


def behind(silhouette, *parts):
    """Cuts a black silhouette out of parts, so that a layer on top seems to pass behind it."""
    name = _id("m", silhouette)
    area = 'x="-300" y="-300" width="600" height="700"'
    return (f'<mask id="{name}" maskUnits="userSpaceOnUse" {area}><rect {area} fill="#fff"/>{silhouette}</mask>'
            f'<g mask="url(#{name})">{"".join(parts)}</g>')
