"""The lucky draw: its table, buttons and the cards that turn over, show a prize and turn back."""

import math

from baker import Clip, Part, animation, frames, picture, texts
from kit import *
from areas.battle.screens import CARD, card_back

WIDTH, HEIGHT = 900, 440
TITLE = ("Lucky Draw", "幸运抽奖", "Rút Thăm May Mắn")


def _table():
    """A felt for the five cards under a header for the title, and a band for the buttons."""
    felt = [rect(30, 124, WIDTH - 60, 236, ("#3aa63a", "#1f6b2c"), 26, 3),
            rect(44, 138, WIDTH - 88, 208, None, 20, 2.5, "#ffffff50", **{"stroke-dasharray": "10 8"}),
            rect(30, 124, WIDTH - 60, 236, stripes("#ffffff0c", 14), 26)]
    band = [rect(30, 366, WIDTH - 60, 60, ("#4a5aa8", "#28306b"), 20, 3)]
    lights = [circle(x, 90, 7, ("#fff3b0", "#f59b23"), 2) for x in (60, 100, 140, 800, 840)]
    clover = [glow(200, 88, 100, "#fff3b0", 0.7), emoji("🍀", 200, 88, 56)]
    return [window(0, 0, WIDTH, HEIGHT, None, "violet", "gold"), felt, band, lights, clover]


def _plain_face():
    w, h = CARD
    return [rect(2, 2, w - 4, h - 4, ("#fff6df", "#f3dcae"), 16, 3), rect(12, 12, w - 24, h - 24, None, 10, 2, "#c9a66b"),
            circle(w / 2, h / 2 - 20, 46, ("#ffffff", "#f3e4c4"), 2.5, "#c9a66b")]


def _bright_face():
    w, h = CARD
    return [rect(2, 2, w - 4, h - 4, ("#ffe27a", "#f59b23"), 16, 3), rays(w / 2, h / 2 - 20, 150, "#fff6df", 12, 0.55),
            rect(12, 12, w - 24, h - 24, None, 10, 2.5, "#ffffffa0"),
            circle(w / 2, h / 2 - 20, 48, ("#ffffff", "#ffe9b8"), 3), sparkle(28, 30, 22), sparkle(w - 26, h - 34, 18)]


def _turning(first, second):
    """A card turning from one side to the other: it narrows to its edge, then widens."""
    def draw(t):
        w, _ = CARD
        share = abs(math.cos(math.pi * t))
        side = second() if t > 0.5 else first()
        return [group(side, x=w / 2 * (1 - share), scale=(max(share, 0.04), 1))]
    return draw


def _face_animation(name, face):
    """Turns face up in 0.42 s and keeps the prize's picture, which the game copies over "b_go_prize.png"."""
    turns = frames(name.removesuffix(".scml") + "_up", 8, *CARD, _turning(card_back, face))
    still = picture(name.removesuffix(".scml") + "_face.png", *CARD, face())
    animation(name, Clip("open", 0.7, [Part({**{i / 8 * 0.6: turns[i] for i in range(8)}, 0.6: still}),
                                       Part({0: None, 0.6: "b_go_prize.png"}, y=20)], loop=False), read_cache=True)


def _closing_animation(name, face):
    """Shows the prize for a moment, then turns face down within 0.9 s."""
    turns = frames(name.removesuffix(".scml") + "_down", 8, *CARD, _turning(face, card_back))
    back = picture(name.removesuffix(".scml") + "_back.png", *CARD, card_back())
    animation(name, Clip("close", 0.9, [Part({0: turns[0], **{0.3 + i / 8 * 0.6: turns[i] for i in range(1, 8)}, 0.9: back}),
                                        Part({0: "b_go_prize.png", 0.32: None}, y=20)], loop=False), read_cache=True)


picture("luck_bg.png", WIDTH, HEIGHT, _table())
# "luck_bg1.png" is the small star of the area list.
button_pictures(["luck_bt1.png", "luck_bt2.png"], 154, 72, "gold")
# "luck_money1.png" and "luck_money2.png" are the bag's coin and diamond.
_face_animation("b_go_nprize.scml", _plain_face)
_closing_animation("weapon_nprizez.scml", _plain_face)
_closing_animation("weapon_prizez.scml", _bright_face)

texts(
    LUCK_TITLE=("Lucky Draw: five prizes, pick a card!", "幸运抽奖：五份奖品，翻开一张！", "Rút thăm: năm phần quà, chọn một lá!"),
    LUCK_FREE=("Free draws", "免费抽奖", "Lượt miễn phí"),
)
