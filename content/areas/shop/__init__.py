"""The shop: its two panels, tabs, categories, rows and money bars."""

from baker import picture, texts
from kit import *

# Both panels run the screen's full height: the balances stand 27 and 78 above its bottom edge.
HEIGHT = 640
# The balances' rows: their middles from the top, and where the game starts their figures from the left panel's left.
MONEY_ROWS, MONEY_TEXT_X = (562, 613), 77
picture("shop_bg_1.png", 300, HEIGHT, panel(0, 0, 300, HEIGHT, "navy", 26, trim="gold"),
        ellipse(150, 440, 110, 20, "#00000055"), inset(14, 528, 272, 102, "night"),
        [pill(24, _y - 17, 258, 34, INK, 0.6) for _y in MONEY_ROWS],
        coin(MONEY_TEXT_X - 27, MONEY_ROWS[0], 28), gem(MONEY_TEXT_X - 27, MONEY_ROWS[1], 28))
picture("shop_bg_2.png", 664, HEIGHT, panel(0, 0, 664, HEIGHT, "navy", 26, trim="gold"),
        inset(14, 176, 636, 440, "night", opacity=0.6))
for _index, _state in ((1, "normal"), (2, "pressed")):
    picture(f"shop_close_{_index}.png", 70, 70, close_button(35, 35, 66, _state))
    # The top-up sign at the right end of each balance's row.
    picture(f"shop_money_button_{_index}.png", 48, 48, round_button(24, 24, 40, "green", plus(0, 0, 20), _state))
picture("shop_link_corner.png", 100, 20, polygon([(36, 2), (64, 2), (50, 18)], shades("gold"), 3))
# The tabs stand 110 apart, so they take nearly all of it for their captions.
picture("button_1_96_70.png", 104, 70, tab(0, 0, 104, 70))
picture("button_2_96_70.png", 104, 70, tab(0, 0, 104, 70, selected=True))
picture("shop_second_menu_1.png", 120, 50, button(0, 0, 120, 50, ("#7f9be8", "#3d54b0")))
picture("shop_second_menu_2.png", 120, 50, button(0, 0, 120, 50, "orange", state="pressed"))
# A light row, for the dark names, captions and descriptions written on it.
picture("shop_item_bar.png", 630, 106, card(4, 3, 622, 100, "cream", 18), slot(12, 10, 86, 86, "navy"),
        rect(460, 14, 2, 78, "#c9a86a"))
picture("button_1_136_88.png", 136, 88, button(6, 10, 124, 68, "green"))

texts(
    SHOP_RECOMM=("Picks", "推荐", "Đề cử"),
    SHOP_ITEMS=("Gear", "装备", "Trang bị"),
    SHOP_ADORN=("Style", "装饰", "Trang trí"),
    SHOP_PROPS=("Items", "道具", "Đạo cụ"),
    SHOP_GCOIN=("Coins", "金币区", "Khu vàng"),
    SHOP_ATK=("ATK", "攻", "CÔNG"),
    SHOP_DEF=("DEF", "防", "THỦ"),
    SHOP_HP=("HP", "血", "MÁU"),
    SHOP_CP=("CRT", "暴", "BẠO"),
)

# The top-up notice, and the pack columns that no screen opens.
picture("iap_bg.jpg", 900, 560, sky(900, 560, ("#2a3478", "#4a5aa8")), window(20, 20, 860, 520, "", "navy", "gold"),
        # The plate names the two currencies without words, as the notice is one picture for every language.
        coin(416, 52, 44), gem(484, 52, 44), emoji("🚧", 450, 170, 96))
picture("iap_list_bg.png", 230, 190, card(0, 0, 230, 190, "cream", 20))
picture("iap_money1.png", 90, 70, coin(45, 35, 60))
picture("iap_money2.png", 90, 70, gem(45, 35, 60))

# Discount seals for the packs, by the share of the price that is paid. Numerals and a per cent sign read alike in
# every language, so each is one picture.
for _name, _off, _color in (("95zhe.png", 5, "gold"), ("9zhe.png", 10, "orange"), ("85zhe.png", 15, "orange"),
                            ("8zhe.png", 20, "red"), ("7zhe.png", 30, "violet")):
    picture(_name, 96, 96, group(burst(0, 0, 88, _color, 14), circle(0, 0, 31, None, 2.5, "#ffe9a8", opacity=0.9),
                                 text(f"-{_off}%", 0, 1, 28, width=54), x=48, y=48, angle=-12))

texts(IAP_SUCCEED=("Payment received!", "充值成功！", "Nạp thành công!"))
