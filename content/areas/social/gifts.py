"""The consecutive-login gift with its boxes, bunny and contents dialog; the first top-up gift."""

from baker import picture, texts
from kit import *


def _backdrop():
    return [sky(1136, 640, ("#7c45d6", "#d2a6ff")), rays(568, 300, 900, "#fff3b0", 16, 0.3),
            [sparkle(x, y, 18, "#ffe27a") for x, y in ((120, 90), (980, 140), (260, 520), (900, 560), (560, 60))]]


def _box(size, ribbon):
    half = size / 2
    return [ellipse(half, size - 8, half * 0.8, 8, INK, opacity=0.3),
            rect(size * 0.12, size * 0.38, size * 0.76, size * 0.54, shades("red"), 10, 3, INK),
            rect(size * 0.06, size * 0.24, size * 0.88, size * 0.2, shades("red"), 8, 3, INK),
            rect(half - size * 0.07, size * 0.24, size * 0.14, size * 0.68, shades(ribbon), 0, 3, INK),
            emoji("🎀", half, size * 0.2, size * 0.42)]


def _bunny():
    return [ellipse(90, 226, 70, 12, INK, opacity=0.3), emoji("🐰", 90, 120, 170)]


picture("gift_bg.jpg", 1136, 640, _backdrop())
picture("gift_contains.png", 840, 560, window(0, 0, 840, 560, "", color="navy", trim="gold"),
        inset(150, 150, 660, 300, "night"))
picture("gift_one.png", 130, 130, _box(130, "gold"))
picture("gift_two.png", 150, 150, _box(150, "green"))
picture("gift_three.png", 170, 170, _box(170, "blue"))
picture("gift_Bunny.png", 180, 240, _bunny())
button_pictures(["button_1_140_90.png", "button_2_140_90.png", "button_3_140_90.png"], 140, 90, "green", states=3)
picture("get_gift_bg.png", 700, 460, window(0, 0, 700, 460, color="navy", trim="gold"))
picture("get_gift_item_bg.png", 270, 110, card(0, 0, 270, 110, "cream"), slot(8, 10, 86, 90, "blue"))

picture("first_recharge_bg.png", 760, 440,
        window(0, 0, 760, 440, ("First top-up gift", "首充礼包", "Quà nạp lần đầu"), color="violet", trim="gold"),
        inset(40, 110, 680, 230, "night"))
picture("first_recharge_equ.png", 112, 96, slot(0, 0, 112, 96, "violet"))

texts(
    GIFT_CONTINUOUS_LANDING_GIFT=("Login gifts", "连续登录礼包", "Quà đăng nhập"),
    GIFT_LOGIN_TIPS=("Log in day after day for ever bigger gifts!",
                     "连续登录天数越多，礼包越丰厚！", "Đăng nhập liên tục càng lâu, quà càng lớn!"),
    COMMEN_DAY1=("1 day", "1天", "1 ngày"),
    COMMEN_DAY5=("5 days", "5天", "5 ngày"),
    GIFT_RECEIVE_REWARDS=("Today's gift", "领取奖励", "Quà hôm nay"),
    GIFT_VIP=("VIP", "VIP特权", "VIP"),
    GIFT_GET_GIFT=("Claim", "领取", "Nhận"),
    GIFT_RECHARGE=("Top up", "充值", "Nạp tiền"),
)
