"""The mail window: its frame, the letter paper, list rows, the delete tag and the new-mail mark; the feedback page."""

from baker import data_file, picture, texts
from kit import *

WIDTH, HEIGHT = 880, 580
# The letter paper's top-left corner on the frame; the game puts it at the centre plus (195, -25).
PAPER_WIDTH, PAPER_HEIGHT = 430, 470


def _frame():
    return [window(0, 0, WIDTH, HEIGHT, color="navy", trim="gold"),
            inset(62, 118, 398, 366, "night")]


def _paper():
    lines = [rect(24, y, PAPER_WIDTH - 48, 2, "#e2c48e") for y in range(62, 330, 30)]
    return [card(0, 0, PAPER_WIDTH, PAPER_HEIGHT, "cream", 18), lines,
            # The attachment's tray holds its caption, which the game writes 355 down, over the icon, 410 down.
            rect(16, 336, PAPER_WIDTH - 32, 126, ("#f3dcae", "#e8c890"), 14, 3, "#c9a66b"),
            slot(37, 372, 76, 76, "gold")]


picture("militaryrank_bg.png", WIDTH, HEIGHT, _frame())
picture("email_txt_bg.png", PAPER_WIDTH, PAPER_HEIGHT, _paper())
picture("email_cell.png", 356, 94, card(1, 1, 354, 92, "cream"), emoji("✉️", 326, 20, 26, line=0))
# The row's title runs to 245 and this tag is centred at 288, so it is at most 86 wide.
picture("email_del_1.png", 86, 50, button(0, 0, 86, 50, "red", radius=16))
picture("email_n.png", 44, 44, badge(22, 22, 40, "red", "N"))
# The 148 by 78 buttons are the forge's.

# The feedback page; the game fills in the lobby's address and the player's id.
data_file("feedback.html", """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Quorvant</title></head>
<body style="font-family: sans-serif; background: #fff6df; color: #2b1d3a">
<h1>Quorvant</h1>
<p>Thank you for playing! When you write to us, please quote your player number and server:</p>
<p><b>userId</b> on <b>feedbackIP</b></p>
</body></html>
""")

texts(
    EMAIL_TITLE=("Mail", "邮件", "Hộp thư"),
    EMAIL_APPENDIX=("Attachment", "附件", "Đính kèm"),
    EMAIL_THEME=("Subject", "主题", "Chủ đề"),
    EMAIL_DELETE=("Delete", "删除", "Xóa"),
    EMAIL_DELETE_ALL=("Delete all", "全部删除", "Xóa hết"),
    EMAIL_FEEDBACK=("Feedback", "反馈", "Góp ý"),
    EMAIL_DELETE_TS1=("Delete this mail? Its attachment is lost.", "确定删除吗？附件将一并删除。",
                      "Xóa thư này? Quà đính kèm sẽ mất."),
    GIFT_REWARDS=("Claim", "领取", "Nhận"),
)
