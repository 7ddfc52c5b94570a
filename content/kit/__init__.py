"""The game's look. Every function gives an SVG fragment for `baker.picture`; x runs right and y DOWN.

Boxes are (x, y, width, height) and hold the whole shape, outline and shadow included, so a shape can fill its
picture. Round things and icons are (centre x, centre y, size). A colour is a name in PALETTE, "#rrggbb" or a
(top, bottom) pair. Words are a string or (English, Chinese, Vietnamese).
"""

from .icons import *
from .lettering import *
from .logo import *
from .paint import *
from .scenery import *
from .shapes import *
from .widgets import *
