"""The banner that announces a reached achievement, and the achievement lists."""

from baker import picture, texts
from kit import *

picture("achieFinish.png", 600, 150, panel(0, 0, 600, 150, "cream", 30, trim="gold"),
        [sparkle(x, 24, 16, "#f59b23") for x in (40, 560)],
        rect(112, 96, 450, 2, "#c9a66b"))

# The achievement tab: the type rows, the achievement card, the totals plate and the stamp of a reached one.
picture("task_select_1.png", 254, 76, card(2, 2, 250, 72, "cream"))
picture("task_select_2.png", 254, 76, card(2, 2, 250, 72, "gold", selected=True))
picture("achieveInfo.png", 540, 152, card(2, 2, 536, 148, "cream"), slot(20, 22, 120, 108, "gold"))
picture("toalPoints_bg.png", 600, 56, pill(0, 0, 600, 56, "#fff6df", 0.95), rect(2, 2, 596, 52, None, 26, 3, INK))
picture("achiev_completed.png", 150, 90,
        group(rect(6, 16, 138, 58, None, 12, 5, ("#ff9a86", "#dd3b3b")),
              text(("DONE", "已完成", "XONG"), 75, 45, 30, "#dd3b3b", outline=WHITE), angle=-12, x=0, y=8))

texts(
    ACHIE_FUNCTION=("Reach achievements for points: every point adds to your hit points.",
                    "达成成就获得成就点，每一点都会增加生命值。", "Đạt thành tựu để nhận điểm: mỗi điểm tăng sinh lực."),
    ACHIE_DONE_ACHIEVEMENTS=("Reached", "已达成", "Đã đạt"),
    ACHIE_DONE_TOTALPOINTS=("Points", "成就点", "Điểm"),
    ACHIE_POINT=("Points", "成就点", "Điểm"),
    MISSION_EXP=("Exp", "经验", "Kinh nghiệm"),
)

# The tasks window.
# The well of the task list, whose rows the game lays from 50 to 310 across and 100 to 500 down.
picture("task_panel_960.png", 940, 560, window(0, 0, 940, 560, color="navy", trim="gold"),
        inset(42, 90, 274, 420, "night"))
picture("task_choose_b_2.png", 150, 64, tab(0, 0, 150, 64, selected=True), emoji("📜", 75, 34, 40))
picture("achie_choose_b_2.png", 150, 64, tab(0, 0, 150, 64, selected=True), emoji("🏆", 75, 34, 40))
picture("task_down_panel_1.png", 600, 230, card(0, 0, 600, 230, "cream"))
picture("task_down_panel_2.png", 600, 190, card(0, 0, 600, 190, "cream"))
picture("task_bw.png", 96, 96, slot(0, 0, 96, 96, "gold"))
picture("DONE.png", 84, 40, rect(2, 2, 80, 36, ("#a8ee62", "#3aa63a"), 12, 3, INK),
        text(("DONE", "完成", "XONG"), 42, 20, 20, WHITE))
picture("daily.png", 58, 26, rect(1, 1, 56, 24, ("#7fd6ff", "#2a7be0"), 10, 2, INK),
        text(("Daily", "每日", "Ngày"), 29, 13, 14, WHITE))

texts(
    MISSION_QUESTS=("Tasks", "任务", "Nhiệm vụ"),
    ACHIE_ACHIEVEMENTS=("Achievements", "成就", "Thành tựu"),
    MISSION_TARGET=("Goal", "任务目标", "Mục tiêu"),
    MISSION_DESCRIPTION=("About", "任务描述", "Mô tả"),
    MISSION_REWARDS=("Rewards", "任务奖励", "Phần thưởng"),
    MISSION_GET_REWARDS=("Claim", "领取奖励", "Nhận thưởng"),
    MISSION_GCOIN=("Gold", "金币", "Vàng"),
    MISSION_GETREWARDS=("You got", "获得", "Bạn nhận"),
    MISSION_AND=("and", "和", "và"),
    BAG_COINS=("gold", "金币", "vàng"),
)
