"""The win-streak contest: its sign-up, the prize records and the military rank panel's boxes."""

from baker import picture, texts
from kit import *

# The sign-up: a prize table of two columns and three rows on the left, the contest's clock on the right.
SIGN_W, SIGN_H = 920, 580
CELL_W, CELL_H = 290, 116
CELL_XS = (15, 315)
CELL_YS = (102, 227, 352)


def _sign_up():
    cells = [inset(x, y, CELL_W, CELL_H, "night") for x in CELL_XS for y in CELL_YS]
    # The top-left cell holds the introduction; its trophy shines behind the words.
    cup = [glow(CELL_XS[0] + 244, CELL_YS[0] + 58, 96, "#ffe27a", 0.4), emoji("🏆", CELL_XS[0] + 246, CELL_YS[0] + 60, 60)]
    clock = [inset(625, 70, 280, 410, "navy"), emoji("⏰", 646, 92, 26),
             divider(645, 232, 240, "#ffe27a"), emoji("🔥", 668, 318, 40)]
    return [window(0, 0, SIGN_W, SIGN_H, "", "navy", plate_width=380), cells, cup, clock]


picture("room_baom_bg.png", SIGN_W, SIGN_H, _sign_up())

# The well under the prize records, which the records frame draws beneath its table.
picture("room_baom_re_well.png", 474, 304, inset(0, 0, 474, 304, "night"))

# Under the contest room's own streak.
picture("room_streak_plate.png", 130, 50, card(0, 0, 130, 50, "cream", 16), emoji("🔥", 22, 25, 26))

# One prize record: the pack's icon in its socket at the left, the text on the navy.
# The round arrow at its right says that touching it claims the pack.
picture("room_baom_re_bg.png", 450, 81, card(1, 1, 448, 79, "navy"), slot(12, 6, 80, 69, "violet"),
        circle(400, 40, 24, shades("green"), 3), arrow(402, 40, 26, "right", "gold"))

# A rank box under its heading's strip: the badge's holder stands at its left, the black lines on cream. Stacked
# boxes meet, so that the frame shows only their strips between them.
BOX_W, STRIP_H, CARD_H = 660, 38, 202
picture("militaryrank_k.png", BOX_W, STRIP_H + CARD_H, inset(0, 2, BOX_W, STRIP_H - 4, "night"),
        divider(20, STRIP_H - 3, BOX_W - 40, "#ffe27a"),
        card(0, STRIP_H, BOX_W, CARD_H, "cream", 20),
        [rect(x, STRIP_H + 24, 2, CARD_H - 48, "#d9b77c") for x in (108, 360)])

texts(
    ROOM_BAOMING_R1=("Win in a row to earn these packs!", "连续获胜，赢取礼包！", "Thắng liên tiếp để nhận quà!"),
    ROOM_BAOMING_R2=("50 wins in a row", "50连胜", "50 trận thắng liền"),
    ROOM_BAOMING_R3=("35 wins in a row", "35连胜", "35 trận thắng liền"),
    ROOM_BAOMING_R4=("20 wins in a row", "20连胜", "20 trận thắng liền"),
    ROOM_BAOMING_R5=("10 wins in a row", "10连胜", "10 trận thắng liền"),
    ROOM_BAOMING_R6=("5 wins in a row", "5连胜", "5 trận thắng liền"),
    T_ROOM_FIRST_HALF_COUNTDOWN=("Noon round opens in", "上半场开始倒计时", "Vòng trưa mở sau"),
    T_ROOM_FIRST_HALF_LEFT=("Noon round ends in", "上半场剩余时间", "Vòng trưa còn"),
    T_ROOM_SECOND_HALF_COUNTDOWN=("Evening round opens in", "下半场开始倒计时", "Vòng tối mở sau"),
    T_ROOM_SECOND_HALF_LEFT=("Evening round ends in", "下半场剩余时间", "Vòng tối còn"),
    T_CLOSED=("Closed for today", "今日已结束", "Hôm nay đã đóng"),
    T_ROOM_MAX_WIN_STREAK=("Best streak", "最高连胜", "Chuỗi thắng cao nhất"),
    T_ROOM_MY_WIN_STREAK=("My streak", "我的连胜", "Chuỗi thắng của tôi"),
    T_JOIN=("Join", "报名", "Tham gia"),
    T_REWARD=("Prizes", "领奖", "Quà"),
    T_ROOM_TIMES=("Wins", "连胜", "Trận thắng"),
    T_ROOM_RANK_RENEW=("Refreshed 8:30-10:00 and 20:30-22:00", "每日8:30-10:00与20:30-22:00刷新",
                       "Làm mới lúc 8:30-10:00 và 20:30-22:00"),
    T_RECORD=("Prizes won", "获奖记录", "Quà đã thắng"),
    ROOM_STREAK_REWARD=("The prize pack is in your bag!", "礼包已放入背包！", "Gói quà đã vào túi của bạn!"),
    ROOM_JUNXIAN_TITLE=("Your rank", "当前军衔", "Quân hàm"),
    ROOM_JUNXIAN_NEXT=("Next rank", "下一军衔", "Bậc kế tiếp"),
    ROOM_JUNXIAN_REWARDS=("Collect pay", "领取俸禄", "Nhận lương"),
    ROOM_JUNXIAN_BAOJI=("Critical hits +", "暴击 +", "Chí mạng +"),
    ROOM_JUNXIAN_JINGLI=("Vitality +", "体力 +", "Thể lực +"),
    ROOM_JUNXIAN_JIFEN=("Score: ", "积分：", "Điểm: "),
    ROOM_JUNXIAN_XUYAOJIFEN=("Needs score: ", "需要积分：", "Cần điểm: "),
    ROOM_JUNXIAN_MEIRIJINBI=("Daily gold: ", "每日金币：", "Vàng/ngày: "),
    ROOM_JUNXIAN_MEIRIZUANSHI=("Daily diamonds: ", "每日钻石：", "Kim cương/ngày: "),
    BAG_DIAMONDS=("diamonds", "钻石", "kim cương"),
)
