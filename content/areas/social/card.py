"""Another player's card: the frame with its item sockets and the statistics well."""

from baker import picture
from kit import *

WIDTH, HEIGHT = 540, 620
SLOT = 88
# Socket centres, from the top-left corner; the game's are from the bottom left.
LEFT_X, RIGHT_X = WIDTH / 2 - 177, WIDTH / 2 + 185
SOCKETS = [(LEFT_X, HEIGHT - y) for y in (480, 390, 300, 207)] + [(RIGHT_X, HEIGHT - y) for y in (480, 385, 298, 207)]


def _card():
    return [window(0, 0, WIDTH, HEIGHT, color="navy", trim="gold"),
            pill(112, 28, 316, 54, "#fff6df", 0.95), rect(114, 30, 312, 50, None, 24, 3, INK),
            inset(126, 110, 288, 330, "night"),
            rays(WIDTH / 2, 270, 260, "#ffe27a", opacity=0.15),
            ellipse(WIDTH / 2 - 8, HEIGHT - 262, 90, 16, INK, opacity=0.4),
            [frame(x - SLOT / 2 - 4, y - SLOT / 2 - 4, SLOT + 8, SLOT + 8, "gold", 14, 4) for x, y in SOCKETS],
            pill(184, 430, 226, 38, INK, 0.5),
            inset(24, 472, WIDTH - 48, 132, "night")]


picture("role_tips.png", WIDTH, HEIGHT, _card())
# The empty sockets and the experience bar are the bag window's.
