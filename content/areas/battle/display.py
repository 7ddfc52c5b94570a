"""The battle's display: the bottom bar and its buttons, the life panels, the turn timer and list, markers and
banners. Sizes follow where the display puts each picture on a 1136 by 640 screen."""

from baker import Clip, Part, animation, frames, picture
from kit import *

BAR_HEIGHT = 110
POWER_CENTRE = (568 + 53, BAR_HEIGHT - 60)  # Where the energy ring sits on the bottom bar.
POWER_SIZE = 104
PANEL = (228, 52)  # Narrow enough to leave the turn timer room between the two sides.
LIFE = (92, 10)
TIMER = 68
SKILL = 72
SKILLS = ("👻", "❄️", "💗", "💣", "🌀")  # Stealth, freeze, first aid, double shot, blink.
ALLY, ENEMY = "red", "blue"
STATUS_ICONS = {1: "💔", 2: "🤐", 3: "🌿", 4: "🔰", 5: "🔥", 6: "💰", 7: "💫", 8: "⚡", 9: "🔄", 10: "💞", 997: "🧊"}

YOUR_TURN = ("Your turn!", "轮到你了！", "Đến lượt bạn!")
ROUND = ("Round", "回合", "Hiệp")
TURN_ORDER = ("Turn order", "出手顺序", "Thứ tự lượt")


def bottom_bar():
    x, y = POWER_CENTRE
    return [rect(0, 0, 1136, BAR_HEIGHT, gradient("#28306b00", (0.45, "#28306b70"), "#1c2150d0")),
            rect(0, BAR_HEIGHT - 3, 1136, 3, "#1c2150"),
            circle(x, y, POWER_SIZE / 2 - 1, INK), circle(x, y, POWER_SIZE / 2 - 4, ("#3a3f7a", "#1c2150")),
            circle(x, y, POWER_SIZE / 2 - 15, INK)]


def power_ring():
    """The energy bar, drawn whole; the display shows a growing sector of it."""
    r = POWER_SIZE / 2
    return [circle(r, r, r - 9.5, None, 11, gradient("#ffe27a", "#ff7a2a")),
            circle(r, r, r - 9.5, None, 3, "#ffffff60", stroke_dasharray="4 9")]


def power_button(state):
    r = POWER_SIZE / 2
    color = "violet" if state == "normal" else "grey"
    return [round_button(r, r, POWER_SIZE - 34, color, "⚡")]


def shell_icon(count):
    spots = [(0, 0)] if count == 1 else [(-13, 8), (13, 8), (0, -10)]
    return [bomb(x, y, 40 if count == 1 else 28) for x, y in spots]


def life_panel():
    width, height = PANEL
    # Cream, as the nickname on it is written in black.
    return [panel(0, 0, width, height, "cream", 16), circle(24, height / 2, 19, ("#7f9be8", "#3d54b0"), 2),
            bar_track(77, height - 14 - 8, LIFE[0] + 6, LIFE[1] + 6)]


def life_bar(color):
    return [bar(0, 0, LIFE[0], LIFE[1], color)]


def small_digit(character):
    return [text(character, 5, 7.5, 14, WHITE, line=2)]


def timer(seconds):
    color = "red" if seconds <= 5 else "gold"
    r = TIMER / 2
    return [circle(r, r + 2, r - 2, INK, opacity=0.3), badge(r, r, TIMER - 4, color, None, None),
            title(str(seconds), r, r - 2, 30, "white")]


def marker(color):
    return [path("M16 34L2 14Q0 10 4 8H28Q32 10 30 14Z", shades(color), 3), circle(16, 10, 5, WHITE, opacity=0.7)]


def turn_list(words):
    return [panel(0, 0, 230, 140, "navy", 14), rect(8, 30, 214, 102, ("#fff6df", "#f3dcae"), 10, 2),
            ribbon(20, 2, 190, 36, words, "gold")]


def banner(words, color, width, height):
    return [ribbon(0, 0, width, height, words, color)]


def storm_banner(now, width=420, height=130):
    color = "red" if now else "violet"
    return [ribbon(0, 12, width, height - 12, None, color),
            emoji("🌪️" if now else "⚠️", width / 2 - 60, height / 2 + 2, 64), emoji("⛈️", width / 2 + 30, height / 2 + 2, 64),
            now and emoji("❗", width / 2 + 100, height / 2, 48)]


def win_banner(width=440):
    return [rays(width / 2, 120, 460, "#fff3b0", 14, 0.6), glow(width / 2, 120, 300, "#ffe27a", 0.7),
            ribbon(20, 140, width - 40, 84, None, "gold"), emoji("🏆", width / 2, 100, 150),
            star(70, 60, 56), star(width - 70, 60, 56), star(width / 2, 206, 40, "white")]


def lose_banner(width=440):
    return [ribbon(20, 140, width - 40, 84, None, "navy"), emoji("🏳️", width / 2 - 40, 100, 120), emoji("🌧️", width / 2 + 70, 70, 90),
            star(70, 80, 44, "grey"), star(width - 70, 80, 44, "grey")]


def level_up(width=320):
    return [rays(width / 2, 100, 360, "#fff3b0", 12, 0.5), glow(width / 2, 100, 240, "#a8ee62", 0.6),
            badge(width / 2, 96, 150, "green", None), arrow(width / 2, 92, 80, "up", "gold"),
            sparkle(60, 40, 30), sparkle(width - 56, 70, 24)]


def miss():
    return [text("MISS", 60, 24, 34, ("#e8f4ff", "#9ab4e0"), line=4), path("M8 44Q60 30 112 44", None, 3, "#ffffffa0")]


picture("gn_bg.png", 1136, BAR_HEIGHT, bottom_bar())
picture("b_ui_pow.png", POWER_SIZE, POWER_SIZE, power_ring())
picture("gn_power_2.png", POWER_SIZE, POWER_SIZE, power_button("normal"))
picture("gn_move_left1.png", 96, 80, button(0, 0, 96, 80, "blue", icon=triangle(0, 0, 40, "left")))
picture("gn_move_right1.png", 96, 80, button(0, 0, 96, 80, "blue", icon=triangle(0, 0, 40, "right")))
for _number in (1, 2):
    picture(f"gn_bt{_number}_1.png", 100, 84, button(0, 0, 100, 84, "green", icon=shell_icon(_number)))
    picture(f"gn_bt{_number}_2.png", 100, 84, glow(50, 42, 120, "#fff3b0", 0.8),
            button(4, 4, 92, 76, "gold", icon=shell_icon(_number)), rect(3, 3, 94, 78, None, 22, 3, WHITE))
picture("gn_fx_1.png", 92, 84, button(0, 0, 92, 84, "blue", icon="🕊️"))
picture("gn_fx_2.png", 92, 84, glow(46, 42, 112, "#fff3b0", 0.8), button(4, 4, 84, 76, "gold", icon="🕊️"),
        rect(3, 3, 86, 78, None, 22, 3, WHITE))
button_pictures("gn_close", 64, 64, "red", icon=cross(0, 0, 30), radius=32)
button_pictures("pass", 128, 60, "teal", icon="⏭️")
picture("gameui_expression_bt_1.png", 70, 70, round_button(35, 35, 68, "gold", "😀"))
for _skill, _glyph in enumerate(SKILLS):
    picture(f"ui_skill{_skill}_s1.png", SKILL, SKILL, round_button(SKILL / 2, SKILL / 2, SKILL - 2, "violet", _glyph))
    picture(f"ui_skill{_skill}_s2.png", SKILL, SKILL, round_button(SKILL / 2, SKILL / 2, SKILL - 2, "violet", _glyph, "disabled"))
    picture(f"room_skill{_skill}.png", 76, 76, round_button(38, 38, 74, "violet", _glyph))
for _seconds in range(16):
    picture(f"time{_seconds}.png", TIMER, TIMER + 4, timer(_seconds))
picture("b_ui_tp_bg.png", 236, 24, bar_track(0, 0, 236, 24))  # Fits right of the skills at 960 wide.
picture("b_ui_tp.png", 228, 16, bar(0, 0, 228, 16, "teal"))
picture("b_ui_open.png", *PANEL, life_panel())
picture("b_ui_redblood.png", *LIFE, life_bar(ALLY))
picture("b_ui_blueblood.png", *LIFE, life_bar(ENEMY))
picture("b_ui_wing.png", 44, 26, path("M22 20Q8 22 2 6Q14 10 22 14Q30 10 42 6Q36 22 22 20Z", "gold", 2))
for _digit in range(10):
    picture(f"b_ui_{_digit}.png", 10, 15, small_digit(str(_digit)))
picture("b_ui_heart.png", 26, 24, heart(13, 12, 24))
picture("b_ui_red.png", 32, 36, marker(ALLY))
picture("b_ui_blue.png", 32, 36, marker(ENEMY))
picture("cd_order.png", 230, 140, turn_list(TURN_ORDER))
picture("cd_red.png", 20, 20, circle(10, 10, 8, shades(ALLY), 2))
picture("cd_blue.png", 20, 20, circle(10, 10, 8, shades(ENEMY), 2))
# Shown together at a round's start, 60 px apart: these heights keep the round's number clear of the turn's ribbon.
picture("b_your_turn.png", 440, 76, banner(YOUR_TURN, "green", 440, 76))
picture("b_round.png", 260, 56, banner(ROUND, "blue", 260, 56))
picture("b_storm.png", 420, 130, storm_banner(False))
picture("b_storm_now.png", 420, 130, storm_banner(True))
picture("b_win.png", 440, 240, win_banner())
picture("b_lose.png", 440, 240, lose_banner())
picture("levelup.png", 320, 220, level_up())
picture("b_miss.png", 120, 52, miss())
picture("blood_bg.png", 64, 12, rect(0, 0, 64, 12, INK, 6), rect(2, 2, 60, 8, "#1c2150", 4))
picture("blood_1.png", 60, 8, bar(0, 0, 60, 8, ALLY))
picture("blood_2.png", 60, 8, bar(0, 0, 60, 8, ENEMY))
for _effect, _glyph in STATUS_ICONS.items():
    picture(f"bullte_effect_{_effect}.png", 26, 26, circle(13, 13, 12, ("#4a5aa8", "#28306b"), 2), emoji(_glyph, 13, 13, 18))

# The glow over a full energy ring: its middle is 32 px below where the display puts it.
_glows = frames("b_ui_pow_glow", 6, 150, 150, lambda t: [glow(75, 75, 120 + 24 * abs(1 - 2 * t), "#ffe27a", 0.9),
                                                          rays(75, 75, 150, "#fff3b0", 10, 0.5, angle=60 * t)])
animation("b_ui_pow.scml", Clip("glow", 0.6, [Part(_glows, y=-32)]))


def rating(stars, width=300, height=84):
    """A banner the server can award after a shot: one to three stars."""
    return [ribbon(0, 4, width, height - 4, None, ("violet", "blue", "gold")[stars - 1]),
            [star(width / 2 + (index - (stars - 1) / 2) * 52, height / 2 - 2, 46) for index in range(stars)]]


for _stars in (1, 2, 3):
    picture(f"ui_sd_type1_{_stars}.png", 300, 84, rating(_stars))
picture("ui_sd_type2_4.png", 300, 84, ribbon(0, 4, 300, 80, None, "red"), emoji("💥", 120, 40, 54), emoji("💥", 180, 40, 54))
picture("ui_sd_type3_5.png", 300, 84, ribbon(0, 4, 300, 80, None, "orange"), emoji("🔥", 110, 40, 50), emoji("🏆", 150, 40, 50),
        emoji("🔥", 190, 40, 50))
