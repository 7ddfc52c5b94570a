"""The game's name as a logo, and the bomb that is its emblem."""

from baker.svg import join

from .icons import glow, sparkle, star
from .paint import INK, WHITE, gradient, radial
from .shapes import circle, ellipse, group, path, polygon, rect, star_points, stroke

LOGO_ASPECT = 720 / 270

# Each letter is its width and the centre line of its strokes, on a baseline at y = 0. The bomb stands for the O.
_LETTERS = [
    (96, "M0-92C-46-92-46 0 0 0C46 0 46-92 0-92ZM12-20L38 12"),
    (82, "M-24-76V-28C-24 9 24 9 24-28V-76"),
    (92, None),
    (78, "M-22 0V-76H-2C32-76 32-33-2-33H-20M2-31L24 0"),
    (74, "M-26-76L0 0L26-76"),
    (80, "M-28 0L0-76L28 0M-18-17H18"),
    (80, "M-23 0V-76L23 0V-76"),
    (76, "M-25-76H25M0-76V0"),
]
_WEIGHT = 25
_DEPTH = 11


def bomb(x, y, size, lit=True):
    """A round bomb, `size` across; its fuse reaches about half that again up and to the right."""
    flame = [glow(0, 0, 90, "#ffd24a"), polygon(star_points(0, 0, 23, 10, 8), "#ff7a1e", 2.5),
             polygon(star_points(0, 0, 14, 7, 8), "#fff3a0")]
    return group(stroke("M22-48Q28-72 46-68", "#f3dcae", 6, 3.5),
                 group(rect(-14, -59, 28, 20, "gold", 5, 4), angle=24),
                 circle(0, 0, 48, radial("#8a8fd0", (0.5, "#414278"), "#231d45", centre=(0.35, 0.3), radius=0.75), 4),
                 stroke("M38 12A40 40 0 0 1 4 40", "#8fc8ff", 3.5, opacity=0.6),
                 ellipse(-20, -24, 14, 7.5, WHITE, opacity=0.9, transform="rotate(-40 -20 -24)"),
                 circle(-34, -4, 3.5, WHITE, opacity=0.7), lit and group(flame, x=50, y=-69),
                 x=x, y=y, scale=size / 100)


def _along_arch(draw):
    """`draw(outline)` for each letter, set along an arch."""
    left = -sum(width for width, _ in _LETTERS) / 2
    for index, (width, outline) in enumerate(_LETTERS):
        middle = left + width / 2
        left += width
        yield group(draw(outline), x=middle, y=22 + middle ** 2 / 3400, angle=middle / 42 + (-2, 2)[index % 2])


def _backing(color, grow):
    def draw(outline):
        if not outline:
            return circle(0, -34, 46 + grow, color)
        return [group(stroke(outline, color, _WEIGHT + 2 * grow), y=drop) for drop in (0, _DEPTH / 2, _DEPTH)]

    return _along_arch(draw)


def _letter(outline):
    if not outline:
        return None
    face = gradient("#fff7b8", (0.45, "#ffd43b"), (0.5, "#ffbb24"), "#f7851b", span=(-92, 12))
    return [[group(stroke(outline, INK, _WEIGHT + 8), y=drop) for drop in (0, _DEPTH)],
            [group(stroke(outline, "#b8430f", _WEIGHT), y=drop) for drop in (_DEPTH, _DEPTH / 2)],
            stroke(outline, "#fffbe0", _WEIGHT), group(stroke(outline, face, _WEIGHT - 3), y=1.5)]


def _barrel():
    metal = gradient("#39406f", (0.3, "#c3cdf0"), (0.55, "#7b86b8"), "#2c3059", to=(1, 0))
    brass = gradient("#c9741a", (0.3, "#fff0a0"), (0.6, "#ffc233"), "#b8600f", to=(1, 0))
    return [path("M-26 130L-21-160H21L26 130Q0 160-26 130Z", metal, 5), rect(-26, -138, 52, 12, brass, 5, 4),
            rect(-30, -186, 60, 28, brass, 9, 5)]


def logo(x, y, width):
    """The logo centred on (x, y); it is `width` / LOGO_ASPECT high."""
    shield = "M0-122Q44-98 92-100V20Q88 92 0 126Q-88 92-92 20V-100Q-44-98 0-122Z"
    crest = [group(_barrel(), y=-6, angle=58), group(_barrel(), y=-6, angle=-58), path(shield, "gold", 5),
             group(path(shield, ("#ff7a66", "#b81f35"), 4), scale=0.88), star(0, 82, 50)]
    sparks = [sparkle(*spot) for spot in ((-318, -46, 34), (92, -60, 24), (306, -34, 30))]
    return group(crest, _backing(INK, 17), _backing(WHITE, 13.5), _backing("#3049b5", 9), _along_arch(_letter),
                 _along_arch(lambda outline: not outline and join(bomb(0, -35, 98), star(0, -32, 44))), sparks,
                 x=x, y=y, scale=width / 720)
