"""The campaign: the world map with its 25 stages, the stage pop-up and the result card."""

import math

from baker import data_file, picture, texts
from kit import *

MAP_WIDTH, MAP_HEIGHT = 2600, 482
STAGES = 25
CHAPTER = 1
BOSSES = {5, 10, 15, 20, 25}
POINT = 84


def _place(stage):
    """The centre of a stage on the map, origin at the bottom left: a road that winds to the right."""
    x = 130 + (stage - 1) * 97
    y = 240 + 120 * math.sin((stage - 1) * 0.9)
    return round(x), round(y)


def _points_file():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<campaign>",
             '  <chapter id="1" name="Pumpkin Valley">']
    for stage in range(1, STAGES + 1):
        x, y = _place(stage)
        if stage == 1:
            path = 'pathPic="0" pathPosx="0" pathPosy="0"'
        else:
            px, py = _place(stage - 1)
            path = f'pathPic="1" pathPosx="{(x + px) / 2:.1f}" pathPosy="{(y + py) / 2:.1f}"'
        lines.append(f'    <point id="{stage}" posx="{x}" posy="{y}" {path}/>')
    lines += ["  </chapter>", "</campaign>", ""]
    return "\n".join(lines)


data_file("pve_points.xml", _points_file())


def _road():
    points = [_place(stage) for stage in range(1, STAGES + 1)]
    # Map y runs up; the picture's runs down.
    return " ".join(f"{'M' if index == 0 else 'L'}{x} {MAP_HEIGHT - y}" for index, (x, y) in enumerate(points))


def _map():
    return [sky(MAP_WIDTH, MAP_HEIGHT, ("#7fd6ff", "#d8f3ff")),
            [cloud(x, 50 + (x // 7) % 40, 170, seed=x) for x in range(80, MAP_WIDTH, 420)],
            mountains(MAP_WIDTH, 260, 110, seed=4, count=12),
            hills(MAP_WIDTH, MAP_HEIGHT, 250, 30, ("#a8ee62", "#4fae62"), seed=3, humps=9, line=3),
            stroke(_road(), "#f3dcae", 34, opacity=0.9), stroke(_road(), "#d9b77c", 4, dash="14 12"),
            [pine(x, 300 + (x * 13) % 120, 54, line=2) for x in range(60, MAP_WIDTH, 230)],
            [bush(x, 440, 60) for x in range(150, MAP_WIDTH, 310)],
            [flower(x, 420 - (x * 7) % 60, 16, "#ffb9dc") for x in range(100, MAP_WIDTH, 170)]]


picture("pve_map_bg.png", MAP_WIDTH, MAP_HEIGHT, _map())
# Seen above and below the map's strip: its sky over it, its meadow on under it.
picture("pve_home_bg.jpg", 1136, 640, sky(1136, 640, ("#4aa8e8", "#7fd6ff")),
        rect(0, 520, 1136, 120, ("#4fae62", "#2f7a45")),
        [grass_tuft(x, 606 + (x * 7) % 24, 22) for x in range(40, 1136, 96)],
        [flower(x, 590 + (x * 11) % 36, 14, "#ffb9dc") for x in range(90, 1136, 170)])


def _point(stage, unlocked):
    size = POINT + (16 if stage in BOSSES else 0)
    middle = size / 2
    color = ("red" if stage in BOSSES else "gold") if unlocked else "grey"
    art = [ellipse(middle, size - 8, middle * 0.8, 7, INK, opacity=0.3),
           circle(middle, middle - 4, middle - 8, color, 3),
           circle(middle, middle - 4, middle - 20, "#ffffff", opacity=0.25),
           text(str(stage), middle, middle - 4, 30 if stage < 10 else 26, WHITE)]
    if stage in BOSSES:
        art.append(emoji("👑", middle, 16, 26))
    picture(f"pve_p_{CHAPTER}_{stage}_{1 if unlocked else 2}.png", size, size, art if unlocked else greyed(art))


for _stage in range(1, STAGES + 1):
    _point(_stage, True)
    _point(_stage, False)

picture("pve_pathPic_1_1.png", 30, 30, circle(15, 15, 7, "#ffffff", 2, "#d9b77c"))
for index, lift in ((1, 0), (2, 8)):
    picture(f"pve_select_current_{index}.png", 56, 72, group(emoji("👇", 28, 28, 48), y=lift))
picture("pve_star_small.png", 24, 24, star(12, 12, 22))
picture("pve_lock.png", 40, 40, padlock(20, 20, 36, "silver"))
picture("pve_title_bg.png", 360, 64, ribbon(0, 0, 360, 64, None, "violet"))
for name, state in (("close_31.png", "normal"), ("close_32.png", "pressed")):
    picture(name, 78, 78, close_button(39, 39, 74, state))

# The stage pop-up.
picture("pve_point_bg.png", 960, 560, window(0, 0, 960, 560, None, "cream"), inset(40, 160, 430, 160, "sand"),
        inset(508, 96, 440, 322, "sand"), inset(40, 330, 430, 110, "cream"))
picture("pve_skill_bt.png", 92, 92, slot(2, 2, 88, 88, "violet"), plus(46, 46, 30, "#ffffff"))
picture("pve_point_select_bt_1.png", 150, 70, button(0, 0, 150, 70, "blue"))
picture("pve_point_select_bt_2.png", 150, 70, greyed(button(0, 0, 150, 70, "blue")))
picture("pve_star_1.png", 30, 30, star(15, 15, 28))
picture("pve_star_2.png", 30, 30, greyed(star(15, 15, 28)))
picture("pve_bt_selected.png", 150, 70, rect(4, 4, 142, 62, None, 16, 5, "#ffe27a"))
picture("pve_reward_bg.png", 96, 96, slot(2, 2, 92, 92, "navy"))
picture("pve_point_weapon_bt.png", 130, 130, round_button(65, 65, 124, "orange"))
picture("pve_point_start_bt.png", 230, 100, button(0, 0, 230, 100, "green", ("Start", "开始", "Bắt đầu"), "⚔️"))
picture("pve_point_cost.png", 170, 90, text(("Vitality", "体力", "Thể lực"), 160, 25, 26, "#ffe27a", anchor="end"),
        text(("Level", "等级", "Cấp"), 160, 70, 26, "#7fd6ff", anchor="end"))


# The old stage list, which nothing opens.
# Its frame "militaryrank_bg.png" is the mail window's.
picture("pve_bg.png", 900, 480, inset(20, 60, 350, 330, "night"), inset(470, 40, 400, 170, "cream"))
for _rank in (1, 2, 3):
    picture(f"pve_{_rank}_1.png", 140, 64, button(0, 0, 140, 64, "blue", None, "⭐" * _rank))
    picture(f"pve_{_rank}_2.png", 140, 64, button(0, 0, 140, 64, "gold", None, "⭐" * _rank))
picture("militaryrank_hk.png", 84, 84, slot(2, 2, 80, 80, "navy"))
picture("pve_list_1.png", 326, 86, card(4, 4, 318, 78, "cream"))
picture("pve_list_2.png", 326, 86, card(4, 4, 318, 78, "cream", selected=True))

texts(
    PVE_NAME_1=("Pumpkin Valley", "南瓜谷", "Thung Lũng Bí Ngô"),
    PVE_ERROR_1=("Beat a boss of the first rank first.", "请先击败第一阶的首领。", "Hãy hạ trùm của bậc một trước."),
    PVE_ERROR_2=("Beat a boss of the second rank first.", "请先击败第二阶的首领。", "Hãy hạ trùm của bậc hai trước."),
)
