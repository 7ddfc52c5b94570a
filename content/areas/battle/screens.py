"""The battle's loading screen and its result board."""

import math

from baker import Clip, Part, animation, frames, particles, picture
from kit import *
from areas.figures import coats, faces, hair, vehicles
from areas.figures.body import head, neck
from areas.figures.pen import at as pen_at, with_ink

from .backdrops import BACKDROPS, HEIGHT, WIDTH

VICTORY = ("Victory!", "胜利！", "Chiến thắng!")
DEFEAT = ("Defeat", "失败", "Thất bại")
CARD = (164, 200)


def crew(number, coat, face, style, scale, turn=0):
    """A weapon's vehicle with its rider, in the art's own style, standing on (0, 0)."""
    vehicle = vehicles.VEHICLES[number]
    rider = pen_at(-10, -78, with_ink(3.5, neck(), head(), coat.worn(), face.calm(), style.front), scale=0.36)
    gun = pen_at(6, -36, vehicle.gun, turn=-20 - turn, scale=1.3)
    wheels = "".join(pen_at(*hub, vehicle.wheel) for hub in vehicle.hubs)
    return pen_at(0, 0, rider, gun, vehicle.hull, wheels, scale=scale)


def arc(x0, y0, x1, y1, rise, count=14):
    spots = []
    for index in range(1, count):
        t = index / count
        spots.append(circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - rise * 4 * t * (1 - t), 6, WHITE, 2.5))
    return spots


def splash(number):
    if number == 1:
        scene = [BACKDROPS[1], hills(WIDTH, HEIGHT, 520, 24, ("#a8ee62", "#3aa63a"), 31, 3, 3),
                 crew(1, coats.BOY, faces.BOY, hair.BOY, 2.2, 12), arc(300, 330, 880, 430, 260),
                 bomb(880, 420, 70), group(crew(4, coats.GIRL, faces.GIRL, hair.GIRL, 2, 0), x=0, y=0)]
        return [scene[0], scene[1], group(crew(1, coats.BOY, faces.BOY, hair.BOY, 2.4, 12), x=230, y=548), scene[3], scene[4],
                group(crew(4, coats.GIRL, faces.GIRL, hair.GIRL, 2.2), x=930, y=540, flip=True)]
    return [BACKDROPS[4], hills(WIDTH, HEIGHT, 540, 20, ("#6a5470", "#3a2c48"), 32, 3, 3),
            group(crew(9, coats.GIRL, faces.GIRL, hair.GIRL, 2.3, 8), x=250, y=560), arc(320, 330, 860, 360, 230),
            glow(860, 380, 200, "#ffd060", 0.8), burst(860, 380, 120, "orange", 12),
            group(crew(7, coats.BOY, faces.BOY, hair.BOY, 2.2), x=920, y=566, flip=True)]


def loading_frame():
    return [rect(0, 0, WIDTH, HEIGHT, radial("#00000000", "#1c2150a0", centre=(0.5, 0.45), radius=0.8)),
            rect(0, HEIGHT - 136, WIDTH, 136, gradient("#1c215000", (0.3, "#1c2150b0"), "#1c2150e0")),
            bar_track(WIDTH / 2 - 360, HEIGHT / 2 + 286 - 16, 720, 32)]  # Under the progress bar.


def board():
    width, height = 960, 640
    # The centre of the board is the centre of the screen; rows are at these heights above it.
    rows = (222, 165, 108, 51, -6, -64)
    table = [rect(80, 20, 850, 404, ("#fff6df", "#f3dcae"), 16, 3)]
    for index, row in enumerate(rows):
        y = height / 2 - row
        table.append(index % 2 and rect(84, y - 26, 842, 52, "#e8c98a60"))
    table.append(rect(80, 20, 210, 404, ("#4a5aa8", "#28306b"), 16, 3))
    cards = [rect(480 + i * 182 - 366 - CARD[0] / 2 - 4, height / 2 + 211 - CARD[1] / 2 - 4, CARD[0] + 8, CARD[1] + 8, "#1c2150", 14)
             for i in range(5)]
    return [window(0, 0, width, height, None, "navy", "gold"), table, cards]


def card_back():
    w, h = CARD
    return [rect(2, 2, w - 4, h - 4, ("#d2a6ff", "#7c45d6"), 16, 3), rect(12, 12, w - 24, h - 24, None, 10, 2.5, "#ffffff80"),
            rect(12, 12, w - 24, h - 24, stripes("#ffffff18", 10), 10), star(w / 2, h / 2 - 6, 70), title("?", w / 2, h / 2 + 54, 36, "gold")]


def card_face():
    w, h = CARD
    return [rect(2, 2, w - 4, h - 4, ("#fff6df", "#f3dcae"), 16, 3), rays(w / 2, h / 2 - 20, 200, "#ffe27a", 12, 0.45),
            circle(w / 2, h / 2 - 20, 48, ("#ffffff", "#ffe9b8"), 3)]


def flip(t):
    """A card turning over: the back narrows to its edge, then the face widens."""
    w, h = CARD
    share = abs(math.cos(math.pi * t))
    face = card_face() if t > 0.5 else card_back()
    return [group(face, x=w / 2 * (1 - share), scale=(max(share, 0.04), 1))]


picture("loading_bomb_1.jpg", WIDTH, HEIGHT, splash(1))
picture("loading_bomb_2.jpg", WIDTH, HEIGHT, splash(2))
picture("load_kuang.png", WIDTH, HEIGHT, loading_frame())
picture("loading_progress.png", 712, 24, bar(0, 0, 712, 24, "gold"))
picture("loading_light.png", 56, 56, glow(28, 28, 56, "#fff3b0", 1), sparkle(28, 28, 40))

picture("gameover.png", 960, 640, board())
# Low enough to clear the first row's title below it.
picture("over_win.png", 240, 62, ribbon(0, 0, 240, 62, VICTORY, "gold"))
picture("over_lose.png", 240, 62, ribbon(0, 0, 240, 62, DEFEAT, "navy"))
picture("over_card_1.png", *CARD, card_back())
picture("over_vip.png", 44, 30, emoji("👑", 22, 15, 28))
picture("over_expvip.png", 40, 28, pill(0, 0, 40, 28, "#dd3b3b", 0.9), arrow(20, 14, 18, "up", "gold"))
picture("b_go_prize.png", 76, 76, emoji("🎁", 38, 38, 64))
_turns = frames("b_go_prize_flip", 8, *CARD, flip)
_face = picture("b_go_prize_face.png", *CARD, card_face())
animation("b_go_prize.scml", Clip("flip", 0.7, [Part({**{i / 8 * 0.6: name for i, name in enumerate(_turns)}, 0.6: _face}),
                                                  Part({0: None, 0.6: "b_go_prize.png"}, y=20)], loop=False), read_cache=True)
particles("b_cardsstar.plist", "fx_star.png", additive=True, maxParticles=30, duration=0.2, emissionRate=150, life=(0.9, 0.3),
          angle=(90, 180), speed=(160, 60), gravityY=-200, startSize=(24, 8), endSize=6, startSpin=(0, 180), endSpin=(360, 180),
          startColor="#fff3b0ff", endColor="#ffd06000")
