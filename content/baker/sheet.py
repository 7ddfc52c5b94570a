"""Contact sheets, for looking at many baked pictures at once."""

from PIL import Image, ImageDraw, ImageFont

from .catalogue import ContentError
from .tools import font_file

_WIDTH = 1500
_GAP = 10
_CAPTION_HEIGHT = 16


def draw(paths, zoom, ground):
    """Lays the pictures out in rows, each above its name and size."""
    if not paths:
        raise ContentError("no picture matches")
    font = ImageFont.truetype(str(font_file("Noto Sans CJK SC")[0]), 11)
    placed, x, y, row_height = [], _GAP, _GAP, 0
    for path in paths:
        image = Image.open(path).convert("RGBA")
        caption = f"{path.stem} {image.width}x{image.height}"
        scale = min(zoom, (_WIDTH - 2 * _GAP) / image.width)
        image = image.resize([max(1, round(side * scale)) for side in image.size], Image.LANCZOS)
        width = max(image.width, round(font.getlength(caption)))
        if x + width + _GAP > _WIDTH:
            x, y, row_height = _GAP, y + row_height, 0
        placed.append((image, caption, x, y))
        x += width + _GAP
        row_height = max(row_height, image.height + _CAPTION_HEIGHT + _GAP)

    sheet = Image.new("RGB", (_WIDTH, y + row_height), ground)
    pen = ImageDraw.Draw(sheet)
    for image, caption, x, y in placed:
        sheet.paste(image, (x, y), image)
        pen.text((x, y + image.height), caption, "white", font, stroke_width=1, stroke_fill="#222222")
    return sheet
