"""SVG to pixels. librsvg is called in-process: starting rsvg-convert costs ten times what drawing a button does."""

import base64
import ctypes
import functools
import io
import os
import re
from ctypes import POINTER, byref, c_char_p, c_double, c_int, c_size_t, c_void_p

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from . import svg
from .catalogue import ContentError
from .tools import font_file

_CAIRO_ARGB32 = 0
_EMOJI_FONT_SIZE = 109  # The only size at which the font holds bitmaps.
_EMOJI_CANVAS = 160
_EMOJI = re.compile(r'"emoji:([^:"]+):(\d+):(#\w+)"')

_enabled = False


class _GError(ctypes.Structure):
    _fields_ = [("domain", ctypes.c_uint32), ("code", c_int), ("message", c_char_p)]


def enable():
    """Allows drawing in this process. librsvg starts threads, so a process that will still fork must not draw."""
    global _enabled
    _enabled = True
    os.environ["RAYON_NUM_THREADS"] = "1"


@functools.cache
def _library():
    # Its own dependencies, cairo and GObject, are reached through the same handle.
    library = ctypes.CDLL("librsvg-2.so.2")
    error = POINTER(POINTER(_GError))
    for name, result, arguments in [
        ("rsvg_handle_new_from_data", c_void_p, [c_char_p, c_size_t, error]),
        ("rsvg_handle_render_document", c_int, [c_void_p, c_void_p, c_double * 4, error]),
        ("cairo_image_surface_create_for_data", c_void_p, [c_void_p, c_int, c_int, c_int, c_int]),
        ("cairo_create", c_void_p, [c_void_p]),
        ("cairo_destroy", None, [c_void_p]),
        ("cairo_surface_destroy", None, [c_void_p]),
        ("g_object_unref", None, [c_void_p]),
    ]:
        function = getattr(library, name)
        function.restype, function.argtypes = result, arguments
    return library


def emoji_link(glyph, outline_percent, outline_color):
    """An image address for a colour emoji. librsvg draws none, so its bitmap is put in when the picture is made."""
    return f"emoji:{glyph}:{outline_percent}:{outline_color}"


@functools.cache
def _emoji_font():
    return ImageFont.truetype(str(font_file("Noto Color Emoji")[0]), _EMOJI_FONT_SIZE)


@functools.cache
def _emoji_data(glyph, outline_percent, outline_color):
    image = Image.new("RGBA", (_EMOJI_CANVAS, _EMOJI_CANVAS))
    ImageDraw.Draw(image).text((0, 0), glyph, font=_emoji_font(), embedded_color=True)
    box = image.getchannel("A").getbbox()
    if not box:
        raise ContentError(f"there is no emoji {glyph!r}")
    image = image.crop(box)
    side = round(max(image.size) / (1 - 2 * (outline_percent + 1) / 100))
    square = Image.new("RGBA", (side, side))
    square.paste(image, ((side - image.width) // 2, (side - image.height) // 2))
    if outline_percent:
        # A blurred silhouette, cut off low, is the silhouette grown with round corners.
        solid = square.getchannel("A").point(lambda alpha: 255 if alpha > 96 else 0)
        spread = solid.filter(ImageFilter.GaussianBlur(side * outline_percent / 100 / 1.5))
        backing = Image.new("RGBA", square.size, outline_color)
        backing.putalpha(spread.point(lambda alpha: min(255, max(0, alpha - 10) * 16)))
        square = Image.alpha_composite(backing, square)
    encoded = io.BytesIO()
    square.save(encoded, "PNG", compress_level=1)
    return f'"data:image/png;base64,{base64.b64encode(encoded.getvalue()).decode()}"'


def render(document, width, height):
    """Draws a whole SVG document into an RGBA image."""
    if not _enabled:
        raise ContentError("rasterize() works only inside a function given to painted()")
    data = _EMOJI.sub(lambda match: _emoji_data(match[1], int(match[2]), match[3]), document).encode()
    library, error = _library(), POINTER(_GError)()
    handle = library.rsvg_handle_new_from_data(data, len(data), byref(error))
    if handle:
        pixels = ctypes.create_string_buffer(width * height * 4)
        surface = library.cairo_image_surface_create_for_data(pixels, _CAIRO_ARGB32, width, height, width * 4)
        context = library.cairo_create(surface)
        library.rsvg_handle_render_document(handle, context, (c_double * 4)(0, 0, width, height), byref(error))
        library.cairo_destroy(context)
        library.cairo_surface_destroy(surface)
        library.g_object_unref(handle)
    if error:
        raise ContentError(error.contents.message.decode().strip())
    return Image.frombytes("RGBA", (width, height), pixels.raw, "raw", "BGRa")


def rasterize(width, height, *art):
    """Art as a Pillow image, for `painted` pictures that go on to work on pixels."""
    return render(svg.document(width, height, svg.join(art)), width, height)
