"""The item card, the frames that show an item's upgrade level, its rarity shine, and the bag's texts."""

import math

from baker import Clip, Part, animation, picture, texts
from kit import *

TIP_WIDTH, TIP_HEIGHT = 520, 600
ICON_FRAME = 88
CARDS = {"tips_bg": (("Item", "物品", "Vật phẩm"), "navy"), "tips_bg_wq": (("Weapon", "武器", "Vũ khí"), "violet")}

for _stem, (_words, _color) in CARDS.items():
    picture(f"{_stem}.png", TIP_WIDTH, TIP_HEIGHT,
            window(0, 0, TIP_WIDTH, TIP_HEIGHT, _words, _color, "gold"),
            # The icon's well at the upper left, and the sunk middle for sockets and statistics.
            slot(32, 66, 96, 96, "night"), inset(24, 270, TIP_WIDTH - 48, 204, "night", opacity=0.55))

_CAPTIONS = (("Attack", "攻击", "Tấn công"), ("Defence", "防御", "Phòng thủ"),
             ("Critical", "暴击", "Bạo kích"), ("Health", "生命", "Sinh lực"))
_GLYPHS = ("⚔️", "🛡️", "💥", "❤️")


def _captions():
    art = []
    for index, (words, glyph) in enumerate(zip(_CAPTIONS, _GLYPHS)):
        x, y = 6 + 220 * (index % 2), 18 + 32 * (index // 2)
        art += [emoji(glyph, x + 12, y, 24), text(words, x + 28, y + 1, 19, "#fff6df", anchor="start", width=80)]
    return art


picture("tips_sx.png", 460, 68, _captions())
picture("bag_tips_kbg.png", 66, 66, slot(0, 0, 66, 66, "navy"), circle(33, 33, 18, None, 2, "#7fd6ff", opacity=0.45))
picture("bag_lv.png", 64, 44, pill(0, 0, 64, 44, INK, 0.7), text("Lv", 32, 23, 26, "gold"))
picture("bag_eq_exp_bg.png", 300, 30, bar_track(0, 0, 300, 30))
picture("bag_eq_exp.png", 300, 30, bar(3, 3, 294, 24, "gold"))
for _index, _state in ((1, "normal"), (2, "pressed")):
    picture(f"bagClose_{_index}.png", 64, 64, close_button(32, 32, 60, _state))
button_pictures(["button_1_112_70.png", "button_2_112_70.png"], 112, 70, "blue")
picture("overdue.png", 44, 44, circle(22, 22, 19, shades("red"), 3), emoji("⌛", 22, 22, 24))

# The frame around an icon grows richer with its upgrade level; the number sits on its lower-left badge.
_FRAME_METALS = ("bronze", "silver", "teal", "violet", "gold")


def _level_frame(metal, level):
    art = [frame(2, 2, ICON_FRAME - 4, ICON_FRAME - 4, metal, 14, 5)]
    if level >= 3:
        art += [sparkle(ICON_FRAME - 12, 12, 14 + 2 * level, "#fff6c0")]
    if level >= 5:
        art += [star(ICON_FRAME / 2, 6, 16, "gold")]
    # Under the number, which the game draws at (13, 12) from the lower left.
    art += [circle(13, ICON_FRAME - 12, 11, shades(metal), 2.5)]
    return art


for _level, _metal in enumerate(_FRAME_METALS, 1):
    picture(f"bag_lattice_bg{_level}.png", ICON_FRAME, ICON_FRAME, _level_frame(_metal, _level))

# The shine of fine and legendary items: a sparkle that circles the icon.
for _name, _color in (("b_rarea", "#e2c6ff"), ("b_rareb", "#ffc07a")):
    picture(f"{_name}_spark.png", 28, 28, sparkle(14, 14, 26, _color))
    animation(f"{_name}.scml", Clip("shine", 2.4, [
        Part(f"{_name}_spark.png", x=lambda t: 34 * math.cos(2 * math.pi * t), y=lambda t: 34 * math.sin(2 * math.pi * t)),
        Part(f"{_name}_spark.png", x=lambda t: -34 * math.cos(2 * math.pi * t), y=lambda t: -34 * math.sin(2 * math.pi * t))]))

texts(
    EQ_TYPE1=("Weapon", "武器", "Vũ khí"),
    EQ_TYPE2=("Coat", "衣服", "Áo"),
    EQ_TYPE3=("Shoes", "鞋子", "Giày"),
    EQ_TYPE4=("Hair", "发型", "Tóc"),
    EQ_TYPE5=("Face", "脸型", "Khuôn mặt"),
    EQ_TYPE6=("Headwear", "头饰", "Mũ"),
    EQ_TYPE7=("Item", "道具", "Đạo cụ"),
    EQ_TYPE8=("Potion", "药水", "Thuốc"),
    EQ_TYPE9=("Gem", "宝石", "Đá quý"),
    EQ_TYPE18=("Wings", "翅膀", "Cánh"),
    EQ_TYPE19=("Pet", "宠物", "Thú cưng"),
    EQ_QUALITY1=("Common", "普通", "Thường"),
    EQ_QUALITY2=("Epic", "史诗", "Sử thi"),
    EQ_QUALITY3=("Legendary", "传说", "Huyền thoại"),
    EQ_QUALITY4=("Fine", "精良", "Tinh xảo"),
    BAG_FOREVER=("Permanent", "永久", "Vĩnh viễn"),
    BAG_HOUR=(" hours left", "小时", " giờ còn lại"),
    BAG_WEAR=("Wear", "装备", "Trang bị"),
    BAG_UPGRADE=("Upgrade", "强化", "Cường hóa"),
    BAG_RENEW=("Renew", "续费", "Gia hạn"),
    BAG_SELL=("Sell", "出售", "Bán"),
    BAG_USE=("Use", "使用", "Dùng"),
)

# The bag grid: three by three cells on a panel, three tab buttons above and the page strip below.
GRID_WIDTH, GRID_HEIGHT = 388, 450
picture("bag_eq_bg.png", GRID_WIDTH, GRID_HEIGHT, panel(0, 0, GRID_WIDTH, GRID_HEIGHT - 10, "navy", 22, trim="gold"))
picture("bag_lattice_bg.png", 112, 100, slot(0, 0, 112, 100, "night", 16))
picture("page_bg.png", 150, 44, pill(0, 0, 150, 44, INK, 0.7))
for _index, _state in ((1, "normal"), (2, "pressed")):
    picture(f"bag_left_{_index}.png", 56, 56, round_button(28, 28, 52, "gold", arrow(0, 0, 26, "left", "white"), _state))
    picture(f"bag_right_{_index}.png", 56, 56, round_button(28, 28, 52, "gold", arrow(0, 0, 26, "right", "white"), _state))
# Shared by the grid's tabs, where the chosen one shows pressed, and small OK buttons.
picture("button_1_120_80.png", 120, 80, button(0, 4, 120, 72, "blue"))
picture("button_2_120_80.png", 120, 80, button(0, 4, 120, 72, "gold", state="pressed"))

texts(
    BAG_ITEMS=("Equipment", "装备", "Trang bị"),
    BAG_ADORN=("Looks", "装扮", "Trang phục"),
    BAG_PROPS=("Items", "道具", "Đạo cụ"),
)
