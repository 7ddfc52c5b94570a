"""Words inside pictures."""

import functools
import re
from xml.sax.saxutils import escape

from PIL import ImageFont

from baker.svg import join, per_language
from baker.tools import font_file

from .paint import BROWN, INK, PALETTE, WHITE, darken, gradient, lighten, shades
from .shapes import element, group

_FAMILY = "Noto Sans CJK SC"
_EM = 100  # Letters are laid out at this size and scaled, so that their widths do not depend on hinting.
_BASELINE = 37
_LEADING = 1.25
_MAX_SQUEEZE = 0.84
_ANCHORS = {"start": 0, "middle": 0.5, "end": 1}
_HAN = re.compile(r"[\u2e80-\u9fff]")
_UNBREAKABLE = re.compile(r"\n|[\u2e80-\u9fff][，。！？、：；）]*|[^\s\u2e80-\u9fff]+ *| +")


@functools.cache
def _font():
    file, index = font_file(_FAMILY, "Bold")
    return ImageFont.truetype(str(file), _EM, index)


@functools.cache
def text_width(words, size):
    return max(_font().getlength(line) for line in words.split("\n")) * size / _EM


def by_language(words, draw):
    """`draw(words)` for a string, or for each language of (English, Chinese, Vietnamese)."""
    return join(draw(words)) if isinstance(words, str) else per_language(map(draw, words))


def _letters(words, x, y, size, width, anchor, margin, layers):
    """Stacks `layers` (SVG attributes each) of the words, squeezed and then shrunk to fit `width`."""
    fit = min(1, width / (text_width(words, size) + 2 * margin)) if width else 1
    shrink = min(1, fit / _MAX_SQUEEZE)
    lines = words.split("\n")
    # Anchored by hand: librsvg misplaces anchored text that is squeezed.
    art = [group(element("text", escape(line), **layer), x=-text_width(line, _EM) * _ANCHORS[anchor],
                 y=(row - (len(lines) - 1) / 2) * _EM * _LEADING + _BASELINE)
           for layer in layers for row, line in enumerate(lines)]
    return group(art, x=x, y=y, scale=(size * fit / _EM, size * shrink / _EM), font_family=_FAMILY, font_size=_EM,
                 font_weight="bold")


def _face(color):
    if isinstance(color, str) and color not in PALETTE:
        return color
    return gradient(*shades(color), span=(-62, -4))


def text(words, x, y, size, color=WHITE, outline=INK, width=None, anchor="middle", line=None):
    """Outlined words whose middle is at height y, fitted to `width`. `anchor` is "start", "middle" or "end"."""
    line = 0 if not outline else max(1.6, size * 0.115) if line is None else line
    edge = {"fill": outline, "stroke": outline, "stroke_width": 2 * line * _EM / size}
    layers = [dict(edge, y=5), edge] if line else []
    return by_language(words, lambda one: _letters(one, x, y, size, width, anchor, line,
                                                   [*layers, {"fill": _face(color)}]))


def title(words, x, y, size, color="gold", width=None, anchor="middle"):
    """Heavy, raised display lettering. It needs a height of about 1.4 times its size."""
    top, bottom = shades(color)
    face = gradient(lighten(top, 0.7), (0.4, top), bottom, span=(-76, 2))
    side = darken(bottom, 0.62)

    def draw(one):
        # Thickening would close up the strokes of Chinese characters.
        bold = 0 if _HAN.search(one) else 3
        layers = [{"fill": fill, "stroke": fill, "stroke_width": weight, "y": drop} for fill, weight, drop in
                  [(INK, 19 + bold, 5), (INK, 19 + bold, -2), (side, bold, 3), (face, bold, -2)]]
        return _letters(one, x, y, size, width, anchor, size * 0.11, layers)

    return by_language(words, draw)


def wrap(words, size, width):
    """The lines that the words take within `width`."""
    lines = [""]
    for piece in _UNBREAKABLE.findall(words):
        if piece == "\n" or (lines[-1] and text_width(lines[-1] + piece.rstrip(), size) > width):
            lines.append("")
        lines[-1] += piece.strip("\n")
    return [line.rstrip() for line in lines]


def paragraph(words, x, y, width, size, color=BROWN, outline=None, anchor="start", height=None):
    """Wrapped words in the box whose top left is (x, y); they shrink until they fit `height`, if given."""
    def draw(one):
        fitted = size
        while height and fitted > 8 and len(wrap(one, fitted, width)) * fitted * 1.35 > height:
            fitted -= 1
        left = x + width * _ANCHORS[anchor]
        return [text(line, left, y + (row + 0.5) * fitted * 1.35, fitted, color, outline, anchor=anchor)
                for row, line in enumerate(wrap(one, fitted, width))]

    return by_language(words, draw)
