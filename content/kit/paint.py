"""Colours and gradients."""

from baker.svg import define

INK = "#2b1d3a"
WHITE = "#ffffff"
BROWN = "#5c3a1e"  # For lettering on cream.
LINE = 3

PALETTE = {
    "gold": ("#ffe27a", "#f59b23"),
    "orange": ("#ffbe6b", "#f0641e"),
    "green": ("#a8ee62", "#3aa63a"),
    "teal": ("#7ff0dc", "#1c9fa6"),
    "blue": ("#7fd6ff", "#2a7be0"),
    "red": ("#ff9a86", "#dd3b3b"),
    "pink": ("#ffb9dc", "#ec5a9f"),
    "violet": ("#d2a6ff", "#7c45d6"),
    "cream": ("#fff6df", "#f3dcae"),
    "sand": ("#e9d1a0", "#dcbe85"),
    "wood": ("#cf9457", "#8c542b"),
    "bronze": ("#f5bd8a", "#b0622f"),
    "silver": ("#f6f9ff", "#a3b0cb"),
    "steel": ("#a9b3cf", "#5b6486"),
    "grey": ("#cfcfd6", "#8b8b98"),
    "navy": ("#4a5aa8", "#28306b"),
    "night": ("#272c62", "#1a1c45"),
    "white": ("#ffffff", "#e6ecfa"),
}


def _channels(color):
    digits = color[1:] if len(color) == 7 else "".join(digit * 2 for digit in color[1:])
    return bytes.fromhex(digits)


def mix(first, second, share=0.5):
    """The "#rrggbb" that lies `share` of the way from the first to the second."""
    return "#" + bytes(round(a + (b - a) * share) for a, b in zip(_channels(first), _channels(second))).hex()


def lighten(color, share=0.3):
    return mix(color, WHITE, share)


def darken(color, share=0.3):
    """Shades towards the ink, which keeps shadows from turning muddy."""
    return mix(color, INK, share)


def shades(color):
    """The (top, bottom) pair of a colour."""
    if not isinstance(color, str):
        return tuple(color)
    return (lighten(color, 0.3), darken(color, 0.1)) if color.startswith("#") else PALETTE[color]


def _stops(colors):
    """A stop is "#rrggbb", "#rrggbbaa", or (offset, colour); plain ones are spread evenly."""
    stops = [color if isinstance(color, tuple) else (index / max(len(colors) - 1, 1), color)
             for index, color in enumerate(colors)]
    return "".join(f'<stop offset="{offset:.3f}" stop-color="{color}"/>' for offset, color in stops)


def gradient(*colors, to=(0, 1), span=None):
    """A linear gradient across a shape, downwards unless `to` says otherwise; `span` fixes it to (y1, y2)."""
    if span:
        return define("linearGradient", f'gradientUnits="userSpaceOnUse" x2="0" y1="{span[0]}" y2="{span[1]}"',
                      _stops(colors))
    return define("linearGradient", f'x2="{to[0]}" y2="{to[1]}"', _stops(colors))


def radial(*colors, centre=(0.5, 0.5), radius=0.5):
    return define("radialGradient", f'cx="{centre[0]}" cy="{centre[1]}" r="{radius}"', _stops(colors))


def paint(color):
    """An SVG fill: palette names and pairs become gradients; "#rrggbb", gradients and "none" stand as they are."""
    if color is None:
        return "none"
    return gradient(*shades(color)) if not isinstance(color, str) or color in PALETTE else color


def stripes(color="#ffffff10", width=14, angle=45):
    """A fill of slanted stripes, to lay over a surface."""
    return define("pattern", f'patternUnits="userSpaceOnUse" width="{2 * width}" height="{2 * width}" '
                             f'patternTransform="rotate({angle})"',
                  f'<rect width="{width}" height="{2 * width}" fill="{color}"/>')
