"""The banner that announces a reached achievement."""

from baker import picture
from kit import *

picture("achieFinish.png", 600, 150, panel(0, 0, 600, 150, "cream", 30, trim="gold"),
        [sparkle(x, 24, 16, "#f59b23") for x in (40, 560)],
        rect(112, 96, 450, 2, "#c9a66b"))
