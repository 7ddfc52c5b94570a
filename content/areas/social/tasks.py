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
