"""The player's panel at the top left of the lobby: portrait well, level, vitality bar and the refill button."""

from baker import picture, texts
from kit import *

WIDTH, HEIGHT = 378, 142
# Where the game puts each part, from the panel's top-left corner (its positions are from the bottom left).
HEAD = (63, HEIGHT - 65)
BAR = (269, HEIGHT - 94)
BAR_WIDTH, BAR_HEIGHT = 168, 24
STAMINA = ("Stamina", "体力", "Thể lực")
# The game writes the coins and the diamonds from these x, their line's middle this far from the bottom.
MONEY1_X, MONEY2_X, MONEY_Y = 160, 290, HEIGHT - 26


def _back():
    head_x, head_y = HEAD
    bar_x, bar_y = BAR
    return [panel(14, 2, WIDTH - 16, HEIGHT - 4, "navy", 24),
            rect(20, 8, WIDTH - 28, HEIGHT - 18, None, 18, 2, "#ffe27a", opacity=0.6),
            pill(190, 8, 176, 30, INK, 0.35), divider(150, 66, 216, "#ffe27a"),
            circle(head_x, head_y + 2, 62, INK, opacity=0.25), circle(head_x, head_y, 60, shades("gold"), LINE),
            bar_track(bar_x - BAR_WIDTH / 2 - 3, bar_y - BAR_HEIGHT / 2 - 3, BAR_WIDTH + 6, BAR_HEIGHT + 6),
            text(STAMINA, 157, bar_y, 14, "#ffe27a", width=48),
            pill(MONEY1_X - 30, MONEY_Y - 14, 124, 28, INK, 0.35), coin(MONEY1_X - 14, MONEY_Y, 22),
            pill(MONEY2_X - 30, MONEY_Y - 14, 106, 28, INK, 0.35), gem(MONEY2_X - 14, MONEY_Y, 22)]


picture("user_info_back.png", WIDTH, HEIGHT, _back())
picture("user_info_head_back.png", 104, 104, circle(52, 52, 49, radial("#fff6df", "#f3dcae"), LINE),
        circle(52, 52, 41, None, 2, "#ffffff", opacity=0.7))
picture("user_info_level_bg.png", 50, 50, badge(25, 25, 48, "blue"))
picture("user_info_exp_bar.png", BAR_WIDTH, BAR_HEIGHT, bar(0, 0, BAR_WIDTH, BAR_HEIGHT, "green"))
button_pictures(["user_info_buy_1.png", "user_info_buy_2.png"], 74, 38, "orange", radius=14)

# The level's digits, fourteen apart on the badge.
for digit in range(10):
    picture(f"grade_num_{digit}.png", 16, 24, title(str(digit), 8, 12, 21, "white", width=15))

texts(
    COMMEN_BUY=("Buy", "购买", "Mua"),
    HALL_USER_BUY_VIM_TIPS=("Refill your stamina to full for coins?", "花费金币将体力恢复满？",
                            "Dùng xu để hồi đầy thể lực?"),
    HALL_USER_HEAD_VIM_RESRORATION=("+1 in %s", "%s后+1", "+1 sau %s"),
)
