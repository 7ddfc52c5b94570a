"""Declares pictures."""

import io
import os

from PIL import Image

from . import raster, svg
from .catalogue import LANGUAGES, ContentError, code_digest, current, declaring_module, file_digest

_JPEG_QUALITY = 92
_SLOW_AREA = 400_000


def _encode(name, image, exact):
    if exact and image.mode == "RGBA":
        solid = image.getchannel("A").point(lambda alpha: 255 if alpha >= 128 else 0)
        image = Image.composite(image.convert("RGB").convert("RGBA"), Image.new("RGBA", image.size), solid)
    encoded = io.BytesIO()
    if name.endswith(".jpg"):
        image.convert("RGB").save(encoded, "JPEG", quality=_JPEG_QUALITY, subsampling=0)
    else:
        image.save(encoded, "PNG", compress_level=3)
    return encoded.getvalue()


def _add(name, inputs, draw, exact, slow):
    if not name.endswith((".png", ".jpg")):
        raise ContentError(f'{declaring_module()}: the picture "{name}" must be a .png or a .jpg')
    inputs = [file_digest(__file__), file_digest(raster.__file__), exact, *inputs]
    current().add(name, inputs, lambda: _encode(name, draw(), exact), slow=slow)


def _add_drawing(name, width, height, fragment, exact):
    if exact:
        fragment = f'<g shape-rendering="crispEdges">{fragment}</g>'
    document = svg.document(width, height, fragment)
    _add(name, [document], lambda: raster.render(document, width, height), exact, width * height > _SLOW_AREA)


def picture(name, width, height, *art, exact=False):
    """Declares a picture drawn from SVG art, and gives its name.

    Art that holds words in three languages makes name-en, name-zh and name-vi instead of the plain name.
    `exact` turns smoothing off: every pixel is either solid or wholly clear.
    """
    fragment, width, height = svg.join(art), round(width), round(height)
    if svg.has_languages(fragment):
        stem, extension = os.path.splitext(name)
        for language in LANGUAGES:
            _add_drawing(f"{stem}-{language}{extension}", width, height, svg.in_language(fragment, language), exact)
    else:
        _add_drawing(name, width, height, fragment, exact)
    return name


def painted(name, image, exact=False):
    """Declares a picture from a Pillow image or, better, from a function that makes one, and gives its name.

    The function runs in a worker, and only when its module, or content code which that imports, has changed.
    """
    if callable(image):
        _add(name, [name, code_digest(declaring_module())], image, exact, slow=True)
    else:
        _add(name, [image.size, image.convert("RGBA").tobytes()], lambda: image, exact, slow=False)
    return name


def frames(stem, count, width, height, draw):
    """Declares stem_0.png and so on from `draw(t)`, for t = 0, 1/count, 2/count...; gives their names."""
    return [picture(f"{stem}_{index}.png", width, height, draw(index / count)) for index in range(count)]
