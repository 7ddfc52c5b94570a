"""Icons and light effects, each centred on (x, y) and `size` across."""

from baker.raster import emoji_link

from .paint import INK, LINE, WHITE, darken, gradient, lighten, mix, radial, shades
from .shapes import circle, element, ellipse, group, path, polar, polygon, star_points, stroke

_TURNS = {"right": 0, "down": 90, "left": 180, "up": 270}


def _line(size):
    return min(LINE, max(1.4, size / 16))


def _icon(x, y, size, draw):
    """Places `draw(line)`, which works in a box from -50 to 50, keeping the outline's width in pixels."""
    return group(draw(_line(size) * 100 / size), x=x, y=y, scale=size / 100)


def emoji(glyph, x, y, size, outline=INK, line=None):
    """A colour emoji with an outline (None for none). Sharp up to about 140 px."""
    percent = min(12, round(100 * (line or _line(size) * 0.85) / size)) if outline else 0
    return element("image", x=x - size / 2, y=y - size / 2, width=size, height=size,
                   href=emoji_link(glyph, percent, outline or INK))


def star(x, y, size, color="gold"):
    """A faceted star; "night" or "grey" makes an unearned one."""
    top, bottom = shades(color)
    points = star_points(0, 4, 44, 23)
    facets = [polygon([(0, 4), points[index], points[index + 1]], darken(bottom, 0.15), opacity=0.3)
              for index in range(0, 10, 2)]
    face = gradient(lighten(top), top, bottom, span=(-44, 44))
    return _icon(x, y, size, lambda line: [
        polygon(points, INK, 5 + 2 * line), polygon(points, face, 5, face), facets,
        ellipse(-9, -9, 7, 3.5, WHITE, opacity=0.75, transform="rotate(-40 -9 -9)")])


def sparkle(x, y, size, color=WHITE, opacity=None):
    return group(path("M0-50Q6-6 50 0Q6 6 0 50Q-6 6-50 0Q-6-6 0-50Z", color), x=x, y=y, scale=size / 100,
                 opacity=opacity)


def coin(x, y, size, color="gold"):
    top, bottom = shades(color)
    rim = darken(bottom, 0.2)
    return _icon(x, y, size, lambda line: [
        circle(0, 0, 49 - line / 2, rim, line), ellipse(0, -3, 48 - line, 46 - line, (lighten(top, 0.4), bottom)),
        circle(0, -2, 31, (bottom, top), 3, rim),
        polygon(star_points(0, 2, 21, 10), rim, 4, rim), polygon(star_points(0, -1, 21, 10), lighten(top, 0.6), 3,
                                                                 lighten(top, 0.6)),
        stroke("M-34-17A38 38 0 0 1-14-37", WHITE, 4, opacity=0.85)])


def gem(x, y, size, color="blue"):
    top, bottom = shades(color)
    a, b, c, d, tip = (-25, -35), (25, -35), (46, -9), (-46, -9), (0, 43)
    left, right, crown = (-19, -9), (19, -9), (0, -35)
    facets = [([a, left, d], top), ([a, crown, left], lighten(top, 0.7)), ([crown, right, left], lighten(top, 0.35)),
              ([crown, b, right], top), ([b, c, right], mix(top, bottom)), ([d, left, tip], mix(top, bottom, 0.7)),
              ([left, right, tip], (top, mix(top, bottom, 0.6))), ([right, c, tip], darken(bottom, 0.12))]
    return _icon(x, y, size, lambda line: [
        polygon([a, b, c, tip, d], top), [polygon(points, fill) for points, fill in facets],
        polygon([a, b, c, tip, d], None, line), sparkle(-20, -18, 30)])


def heart(x, y, size, color="red"):
    return _icon(x, y, size, lambda line: [
        path("M0 42C-70-6-38-62 0-24C38-62 70-6 0 42Z", shades(color), line),
        stroke("M-33-12Q-32-27-19-27", WHITE, 6, opacity=0.75)])


def arrow(x, y, size, direction="right", color="gold"):
    """A block arrow pointing "left", "right", "up" or "down"."""
    outline = "M-40-16H-2V-38L41 0L-2 38V16H-40Z"
    return _pointer(x, y, size, direction, color, outline, "M-36-11H3V-27")


def triangle(x, y, size, direction="right", color="white"):
    return _pointer(x, y, size, direction, color, "M-26-36L36 0L-26 36Z", "M-22 2V-27L4-12")


def _pointer(x, y, size, direction, color, outline, shine):
    face = gradient(*shades(color), span=(-36, 36))
    angle = 0 if direction == "left" else _TURNS[direction]
    return _icon(x, y, size, lambda line: group(
        path(outline, INK, 6 + 2 * line), path(outline, face, 6, face), stroke(shine, WHITE, 4, opacity=0.6),
        angle=angle, flip=direction == "left"))


def _mark(outline, x, y, size, color):
    return _icon(x, y, size, lambda line: stroke(outline, gradient(*shades(color), span=(-35, 35)), 21, line))


def cross(x, y, size, color="white"):
    return _mark("M-28-28L28 28M28-28L-28 28", x, y, size, color)


def tick(x, y, size, color="green"):
    return _mark("M-32 2L-10 26L32-26", x, y, size, color)


def plus(x, y, size, color="white"):
    return _mark("M-32 0H32M0-32V32", x, y, size, color)


def minus(x, y, size, color="white"):
    return _mark("M-32 0H32", x, y, size, color)


def padlock(x, y, size, color="gold"):
    return _icon(x, y, size, lambda line: [
        stroke("M-20 0V-17A20 20 0 0 1 20-17V0", "silver", 11, line),
        path("M-26-8H26Q35-8 35 1V36Q35 45 26 45H-26Q-35 45-35 36V1Q-35-8-26-8Z", shades(color), line),
        circle(0, 13, 7, INK), stroke("M0 14V29", INK, 7), stroke("M-26 2V16", WHITE, 4, opacity=0.6)])


def glow(x, y, size, color="#ffe27a", opacity=1):
    """A soft round light; `color` is "#rrggbb"."""
    return circle(x, y, size / 2, radial(color, (0.3, color + "b0"), (0.65, color + "38"), color + "00"),
                  opacity=opacity)


def rays(x, y, size, color="#fff3b0", count=12, opacity=0.8, angle=0):
    """A sunburst that fades outwards; `color` is "#rrggbb"."""
    step = 360 / count
    wedges = "".join("M0 0L{:.1f} {:.1f}L{:.1f} {:.1f}Z".format(*polar(0, 0, 50, index * step - step / 4),
                                                               *polar(0, 0, 50, index * step + step / 4))
                     for index in range(count))
    return group(path(wedges, radial(color, (0.45, color + "90"), (0.97, color + "00")), opacity=opacity),
                 x=x, y=y, scale=size / 100, angle=angle)


def burst(x, y, size, color="red", points=12):
    """A spiky seal, for "new" and "sale" marks."""
    return _icon(x, y, size, lambda line: [polygon(star_points(0, 0, 47, 37, points), shades(color), line),
                                           circle(0, 0, 30, None, 2, WHITE, opacity=0.45)])
