"""Plain shapes, and ways to place and recolour art. Extra keywords are SVG attributes (stroke_dasharray=...)."""

import math

from baker.svg import define, join

from .paint import INK, LINE, paint


def element(tag, *art, **attributes):
    written = "".join(f' {key.replace("_", "-")}="{round(value, 3) if isinstance(value, float) else value}"'
                      for key, value in attributes.items() if value is not None)
    return f"<{tag}{written}>{join(art)}</{tag}>"


def _shape(tag, fill, line, stroke, attributes):
    """`line` is the outline's width, centred on the edge; 0 draws none."""
    outline = {"stroke": paint(stroke), "stroke_width": line} if line else {}
    return element(tag, fill=paint(fill), **outline, **attributes)


def rect(x, y, width, height, fill, radius=0, line=0, stroke=INK, **attributes):
    width, height = max(width, 0), max(height, 0)
    radius = max(0, min(radius, width / 2, height / 2))
    return _shape("rect", fill, line, stroke, dict(attributes, x=x, y=y, width=width, height=height, rx=radius))


def circle(x, y, radius, fill, line=0, stroke=INK, **attributes):
    return ellipse(x, y, radius, radius, fill, line, stroke, **attributes)


def ellipse(x, y, radius_x, radius_y, fill, line=0, stroke=INK, **attributes):
    return _shape("ellipse", fill, line, stroke, dict(attributes, cx=x, cy=y, rx=max(radius_x, 0), ry=max(radius_y, 0)))


def path(outline, fill=None, line=0, stroke=INK, **attributes):
    return _shape("path", fill, line, stroke, dict(attributes, d=outline))


def polygon(points, fill, line=0, stroke=INK, **attributes):
    return path("M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "Z", fill, line, stroke, **attributes)


def stroke(outline, color=INK, width=LINE, line=0, **attributes):
    """A drawn line along a path; `line` gives it an ink outline of its own."""
    return join(line and path(outline, None, width + 2 * line), path(outline, None, width, color, **attributes))


def smooth(points, closed=False):
    """The outline of a curve through the points, for `path` or `stroke`."""
    ends = [points[-1], *points, *points[:2]] if closed else [points[0], *points, points[-1]]
    curves = (f"C{b[0] + (c[0] - a[0]) / 6:.1f} {b[1] + (c[1] - a[1]) / 6:.1f} "
              f"{c[0] - (d[0] - b[0]) / 6:.1f} {c[1] - (d[1] - b[1]) / 6:.1f} {c[0]:.1f} {c[1]:.1f}"
              for a, b, c, d in zip(ends, ends[1:], ends[2:], ends[3:]))
    return f"M{points[0][0]:.1f} {points[0][1]:.1f}" + "".join(curves) + ("Z" if closed else "")


def polar(x, y, radius, degrees):
    """The point at `radius` from (x, y), `degrees` clockwise from straight up."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


def star_points(x, y, outer, inner, count=5):
    return [polar(x, y, inner if index % 2 else outer, index * 180 / count) for index in range(2 * count)]


def group(*art, x=0, y=0, scale=1, angle=0, flip=False, opacity=None, **attributes):
    """Mirrors, scales and turns (clockwise) art about its origin, then moves that to (x, y)."""
    across, down = scale if isinstance(scale, tuple) else (scale, scale)
    transform = f"translate({x:.2f} {y:.2f}) rotate({angle:.2f}) scale({-across if flip else across:.4f} {down:.4f})"
    return element("g", art, transform=transform, opacity=opacity, **attributes)


def clip(shape, *art):
    """The art, cut to a plain shape (or several, but not a group)."""
    return element("g", art, clip_path=define("clipPath", "", join(shape)))


def _filtered(steps, art):
    return element("g", art, filter=define("filter", 'x="-50%" y="-50%" width="200%" height="200%"', steps))


def blur(amount, *art):
    return _filtered(f'<feGaussianBlur stdDeviation="{amount}"/>', art)


def _behind(steps, color, art):
    return _filtered(f'{steps}<feFlood flood-color="{color}"/><feComposite in2="shape" operator="in"/>'
                     '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>', art)


def shadowed(*art, drop=3, soft=2, color=INK + "80"):
    """The art over its soft shadow; with drop=0 and a bright colour, in a halo."""
    return _behind(f'<feGaussianBlur in="SourceAlpha" stdDeviation="{soft}"/><feOffset dy="{drop}" result="shape"/>',
                   color, art)


def outlined(*art, width=LINE, color=INK):
    """The art with one outline round its whole silhouette."""
    return _behind(f'<feGaussianBlur in="SourceAlpha" stdDeviation="{width / 1.4:.2f}"/>'
                   '<feComponentTransfer result="shape"><feFuncA type="linear" slope="12" intercept="-0.45"/>'
                   '</feComponentTransfer>', color, art)


def greyed(*art):
    """The disabled look of any art."""
    return _filtered('<feColorMatrix values=".24 .45 .1 0 .1  .24 .45 .1 0 .1  .24 .45 .1 0 .13  0 0 0 1 0"/>', art)


def dimmed(*art, level=0.8):
    """The pressed look of any art; a level above 1 brightens."""
    return _filtered(f'<feColorMatrix values="{level} 0 0 0 0  0 {level} 0 0 0  0 0 {level} 0 0  0 0 0 1 0"/>', art)
