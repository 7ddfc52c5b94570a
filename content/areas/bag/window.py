"""The bag and equipment window, and its sell and renew dialogs."""

from baker import picture, texts
from kit import *

WIDTH, HEIGHT = 1136, 640
PANEL_WIDTH, PANEL_HEIGHT = 470, 600


def _backdrop():
    return [sky(WIDTH, HEIGHT, ("#2a3478", "#4a5aa8", "#7c45d6")), starfield(WIDTH, 300, 60, seed=8),
            hills(WIDTH, HEIGHT, 520, 40, ("#3a2a6a", "#241a48"), seed=3),
            rect(0, 0, WIDTH, HEIGHT, INK, opacity=0.25)]


picture("max_layer_bg1136.jpg", WIDTH, HEIGHT, _backdrop())
# The title bar over the character; the game writes nothing on it, so it carries the bag itself.
picture("bag_role_bg2.png", 220, 70, plate(0, 4, 220, 60, None, "gold"), emoji("🎒", 110, 34, 44))
picture("bag_role_bg3.png", 40, 460, rect(8, 0, 24, 460, ("#ffe27a", "#f59b23"), 12, 3), [rivet(20, y) for y in (30, 230, 430)])


def _role_panel():
    return [panel(0, 0, PANEL_WIDTH, PANEL_HEIGHT, "navy", 26, trim="gold"),
            # The name plate, where the nickname is written in black.
            rect(86, 26, 300, 56, shades("cream"), 20, 3),
            # Where the character stands, between the two columns of slots.
            ellipse(240, 330, 130, 24, "#00000055"),
            inset(20, 412, PANEL_WIDTH - 40, 170, "night")]


picture("bag_role_bg.png", PANEL_WIDTH, PANEL_HEIGHT, _role_panel())
picture("money_bg.png", 220, 46, pill(0, 0, 220, 46, INK, 0.7))
picture("luck_money1.png", 44, 44, coin(22, 22, 40))
picture("luck_money2.png", 44, 44, gem(22, 22, 40))
picture("renew_money1.png", 36, 36, coin(18, 18, 32))
picture("renew_money2.png", 36, 36, gem(18, 18, 32))
for _index, _state in ((1, "normal"), (2, "pressed")):
    picture(f"close_{_index}.png", 70, 70, close_button(35, 35, 66, _state))
    picture(f"a_{_index}.png", 52, 52, round_button(26, 26, 50, "green", plus(0, 0, 26), _state))
    # The game centres it 68 in from the right edge of the narrow screen, so it is at most 128 wide.
    picture(f"bag_bm_{_index}.png", 128, 60,
            button(0, 0, 128, 60, "teal", ("Tidy up", "整理", "Sắp xếp"), state=_state))
    picture(f"tips_sell_left_{_index}.png", 64, 64, round_button(32, 32, 60, "gold", arrow(0, 0, 30, "left", "white"), _state))
    picture(f"tips_sell_right_{_index}.png", 64, 64,
            round_button(32, 32, 60, "gold", arrow(0, 0, 30, "right", "white"), _state))
picture("lv.png", 60, 40, pill(0, 0, 60, 40, INK, 0.7), text("Lv", 30, 21, 24, "gold"))
picture("bag_exp_bg.png", 170, 26, bar_track(0, 0, 170, 26))
picture("bag_exp.png", 170, 26, bar(3, 3, 164, 20, "green"))

# Placeholders of the eight slots: the outline of what belongs there.
_EMPTY = {1: "🚀", 2: "👕", 3: "👢", 4: "💇", 5: "🙂", 6: "🎩", 18: "🪽", 19: "🐣"}
for _type, _glyph in _EMPTY.items():
    picture(f"empty{_type}.png", 80, 80, slot(0, 0, 80, 80, "night"),
            group(greyed(emoji(_glyph, 40, 40, 44)), opacity=0.45))

# The nine buffs, by number.
_BUFFS = {1: ("💥", "gold"), 2: ("🛡️", "blue"), 3: ("⚔️", "red"), 4: ("❤️", "green"), 5: ("🚀", "violet"),
          6: ("📖", "teal"), 7: ("👢", "orange"), 8: ("👕", "pink"), 9: ("🪙", "gold")}
for _number, (_glyph, _color) in _BUFFS.items():
    picture(f"buff_{_number}.png", 34, 34, circle(17, 17, 15, shades(_color), 2.5), emoji(_glyph, 17, 17, 20))

# The sell dialog.
picture("tips_sell_name.png", 560, 110, inset(0, 0, 560, 110, "night"))
picture("tips_sell_num_bar.png", 240, 60, rect(2, 2, 236, 56, shades("cream"), 18, 3))
picture("tips_sell_quantity_price.png", 220, 140,
        text(("Quantity", "数量", "Số lượng"), 210, 36, 30, "#fff6df", anchor="end"),
        text(("Price", "价格", "Giá"), 210, 104, 30, "#fff6df", anchor="end"))

# The renew dialog: currencies on the left, durations on the right.
_CURRENCIES = (("Coins", "金币", "Vàng"), ("Diamonds", "钻石", "Kim cương"))
_DURATIONS = (("3 days", "3天", "3 ngày"), ("7 days", "7天", "7 ngày"), ("30 days", "30天", "30 ngày"))
# Rows in dialog coordinates: currencies at 262 and 204, durations at 275, 228 and 182; both panels end at 325.
_PANEL_HEIGHT = 190


def _row(y_in_dialog):
    return 325 - y_in_dialog


picture("green_1.png", 260, _PANEL_HEIGHT, panel(0, 0, 260, _PANEL_HEIGHT, ("#5fcf8a", "#1f7a4a"), 22),
        text(_CURRENCIES[0], 114, _row(262), 28, "#fff6df", width=150),
        text(_CURRENCIES[1], 114, _row(204), 28, "#fff6df", width=150))
picture("green_2.png", 340, _PANEL_HEIGHT, panel(0, 0, 340, _PANEL_HEIGHT, ("#5fcf8a", "#1f7a4a"), 22),
        [text(words, 45, _row(y), 22, "#fff6df", width=76) for y, words in zip((275, 228, 182), _DURATIONS)])
# Options are rows: the whole row is what a finger hits, and the chosen one is lit.
picture("blue_point.png", 240, 42, rect(2, 2, 236, 38, "#ffffff", 14, 2, "#ffffff80", fill_opacity=0.12))
picture("red_point.png", 240, 42, rect(2, 2, 236, 38, "#ffe27a", 14, 3, "#ffe27a", fill_opacity=0.28))

texts(
    UPGRADE_POWER=("Power", "战斗力", "Sức mạnh"),
    UPGRADE_AP=("Attack", "攻击", "Tấn công"),
    UPGRADE_VIT=("Stamina", "体力", "Thể lực"),
    UPGRADE_HP=("Health", "生命", "Sinh lực"),
    UPGRADE_DP=("Defence", "防御", "Phòng thủ"),
    UPGRADE_CP=("Critical", "暴击", "Bạo kích"),
    BAG_CHOOSE_HOW_TO_RECHARGE=("Renew for how long?", "选择续费方式", "Gia hạn bao lâu?"),
    T_OK=("OK", "确定", "Đồng ý"),
)
