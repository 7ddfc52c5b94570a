"""What a content module can declare. Sounds are in `baker.audio`, which loads numpy."""

from .animations import Clip, Part, animation, flip_book, wave
from .catalogue import LANGUAGES, ContentError
from .files import data_file, database, particles, sql_insert
from .pictures import frames, painted, picture
from .raster import rasterize
from .texts import texts

__all__ = ["LANGUAGES", "Clip", "ContentError", "Part", "animation", "data_file", "database", "flip_book", "frames",
           "painted", "particles", "picture", "rasterize", "sql_insert", "texts", "wave"]
