"""Digit strips: equal cells in character order from "0", so that an eleventh cell stands for ":"."""

from baker import picture
from kit import group, text_width, title

FIGURE_HEIGHT = 1.04  # Of an outlined, raised figure, as a share of its font size.
MAX_STRETCH = 1.25


def glyph(character, width, height, color):
    """One character, as large as its cell allows without touching the next."""
    size = (height - 2) / FIGURE_HEIGHT
    stretch = min(MAX_STRETCH, (width - 1.5) / (text_width("0", size) + 0.18 * size))
    return group(title(character, 0, -0.01 * size, size, color), x=width / 2, y=height / 2, scale=(stretch, 1))


def strip(name, width, height, color, eleventh=""):
    characters = "0123456789" + eleventh
    picture(name, width * len(characters), height,
            [group(glyph(character, width, height, color), x=index * width) for index, character in enumerate(characters)])


strip("num4.png", 30, 34, "gold")  # Room number.
strip("num5.png", 90, 122, "gold")  # Seconds spent looking for a match.
strip("num7.png", 74, 85, "gold")  # Level reached.
strip("num8.png", 26, 32, "gold")  # Amount in a top-up pack.
strip("num9.png", 18, 25, "green")  # Stamina that a stage costs.
strip("num10.png", 18, 25, "gold")  # Level that a stage needs.
strip("num11.png", 21, 23, "white", ":")  # Time and rounds of a stage.
strip("num12.png", 18, 19, "gold")  # Level, experience and coins after a stage.
strip("num13.png", 28, 28, "gold")  # Score of a stage.
strip("b_round_num.png", 46, 58, "gold")
strip("b_hurtnumber.png", 30, 34, ("#ff9a86", "#f03434"), "−")
strip("b_critnumber.png", 38, 44, ("#fff04d", "#ff6a14"), "−")
strip("b_increasenumber.png", 38, 44, "green", "+")
