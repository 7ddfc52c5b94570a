"""The battle chat window and the emote picker. Chat lines and typed text are light, so both sit on navy."""

from baker import picture
from kit import *

picture("chat_bg.png", 226, 150, rect(1.5, 1.5, 223, 147, "#1c2150b8", 14, 3, "#ffffff50"))
picture("chat_input.png", 226, 32, rect(1.5, 1.5, 223, 29, ("#28306b", "#1c2150"), 10, 3, INK),
        rect(6, 5, 214, 6, "#ffffff14", 3))
picture("chat_send.png", 62, 40, button(0, 0, 62, 40, "green", icon=triangle(0, 0, 22, "right")))
picture("expression_bg.png", 296, 208, panel(0, 0, 296, 208, "navy", 18))
