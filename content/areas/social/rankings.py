"""The rankings window: the panel with the list well and the player's stand, rows and medals."""

from baker import picture, texts
from kit import *

WIDTH, HEIGHT = 900, 560
# Parts of the panel, from its top-left corner; the game places its labels to match.
LIST = (402, 178, 456, 316)
HEADERS = (402, 140, 456, 38)
FOOTER = (402, 500, 456, 40)
STAND = (36, 96, 334, 440)
POWER = (76, 398, 262, 44)


def _panel():
    stand_x, stand_y, stand_w, stand_h = STAND
    return [window(0, 0, WIDTH, HEIGHT, "", color="navy", trim="gold"),
            inset(*STAND, "night"),
            ellipse(stand_x + stand_w / 2, stand_y + 250, 120, 22, INK, opacity=0.35),
            rays(stand_x + stand_w / 2, stand_y + 150, 250, "#ffe27a", opacity=0.18),
            rect(*HEADERS, ("#7c45d6", "#4a2a8c"), 14, 3, INK),
            inset(*LIST, "night"),
            pill(*FOOTER, INK, 0.45),
            pill(*POWER, "#fff6df", 0.95), rect(POWER[0] + 2, POWER[1] + 2, POWER[2] - 4, POWER[3] - 4, None, 18, 3, INK)]


# The backdrop "max_layer_bg1136.jpg" is the bag window's.
picture("top_panel_960.png", WIDTH, HEIGHT, _panel())
picture("top_label.png", 436, 64, card(2, 2, 432, 60, "cream"),
        rect(76, 12, 2, 40, "#c9a66b"), rect(318, 12, 2, 40, "#c9a66b"))
for _name, _ring, _colour, _number in (("fir_icon.png", "gold", "red", "1"), ("sec_icon.png", "silver", "blue", "2"),
                                       ("thr_icon.png", "bronze", "green", "3")):
    picture(_name, 72, 72, badge(36, 36, 68, _colour, _number, ring=_ring))
picture("name_bg.png", 220, 46, pill(0, 0, 220, 46, "#fff6df", 0.92), rect(2, 2, 216, 42, None, 21, 3, INK))
picture("level_bg.png", 56, 56, badge(28, 28, 54, "blue"))
button_pictures(["cat_info_1.png", "cat_info_2.png"], 96, 72, "violet", icon="🔍")

texts(
    TOP_TOP=("Rankings", "排行榜", "Bảng xếp hạng"),
    TOP_SCORES=("Merit", "军功", "Quân công"),
    TOP_POWER=("Power", "战斗力", "Lực chiến"),
    TOP_LEVEL=("Level", "等级", "Cấp"),
    TOP_WEALTH=("Gold", "财富", "Tài phú"),
    TOP_MY_SCORES=("My merit", "我的军功", "Quân công"),
    TOP_MY_POWER=("My power", "我的战斗力", "Lực chiến"),
    TOP_MY_LEVEL=("My level", "我的等级", "Cấp của tôi"),
    TOP_MY_WEALTH=("My gold", "我的财富", "Vàng của tôi"),
    T_RANKING=("Ranking", "排名", "Xếp hạng"),
    T_NICKNAME=("Name", "昵称", "Tên"),
    T_MY_RANKING=("My place", "我的排名", "Hạng của tôi"),
)
