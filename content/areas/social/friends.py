"""The friends window: its tall panel, list rows, the add button and the name field; the friend picker."""

from baker import picture, texts
from kit import *

WIDTH, HEIGHT = 384, 604
ROW_WIDTH, ROW_HEIGHT = 350, 86
BAND = 34  # the dark band along a row's foot, under the level and power


def _panel():
    return [window(0, 0, WIDTH, HEIGHT, "", color="navy", trim="gold"),
            inset(12, 122, WIDTH - 24, 400, "night")]


def _row():
    return [card(1, 1, ROW_WIDTH - 2, ROW_HEIGHT - 2, "cream"),
            rect(6, ROW_HEIGHT - BAND - 4, ROW_WIDTH - 12, BAND, ("#4a5aa8", "#28306b"), 10),
            slot(8, 8, 74, 74, "blue")]


picture("friend_bg.png", WIDTH, HEIGHT, _panel())
picture("friend_list.png", ROW_WIDTH, ROW_HEIGHT, _row())
for _name, _state in (("friend_bt_1.png", "normal"), ("friend_bt_2.png", "pressed")):
    picture(_name, 150, 72, button(0, 0, 150, 72, "green", icon="👥", state=_state),
            circle(112, 24, 15, shades("gold"), 3), plus(112, 24, 16))
# The picker's title is a label over the frame's top, above the list's well.
picture("room_baom_rank_bg.png", 620, 520, window(0, 0, 620, 520, color="navy", trim="gold"),
        inset(70, 112, 474, 388, "night"))
picture("friend_invite_bg.png", 450, 60, card(1, 1, 448, 58, "cream"),
        rect(296, 8, 146, 44, ("#4a5aa8", "#28306b"), 12, 2, INK))
picture("creat_select_num.png", 440, 76, inset(0, 0, 440, 76, "cream", 18))

texts(
    FRIEND_TITLE=("Friends", "好友", "Bạn bè"),
    FRIEND_ITEN_MYFRIEND=("Friends", "我的好友", "Bạn bè"),
    FRIEND_ITEN_ONLINE=("Online", "在线玩家", "Trực tuyến"),
    FRIEND_ITEN_FENSI=("Fans", "粉丝", "Người hâm mộ"),
    FRIEND_BUTTON_CHAT=("Whisper", "私聊", "Nhắn riêng"),
    FRIEND_BUTTON_CHECK=("Card", "查看", "Xem"),
    FRIEND_BUTTON_DEL=("Remove", "删除", "Xóa"),
    FRIEND_BUTTON_ADD=("Add", "加好友", "Kết bạn"),
    FRIEND_DEL_TEXT=("Remove this friend?", "确定删除该好友吗？", "Xóa người bạn này?"),
    FRIEND_ADD_FALSE=("You cannot add yourself.", "不能添加自己为好友", "Không thể tự kết bạn với mình."),
    FRIEND_ADD_FULL=("You already have 30 friends.", "好友已满30人", "Bạn đã có đủ 30 người bạn."),
    FRIEND_ADD_SUCCEED=("Friend added!", "添加好友成功！", "Đã kết bạn!"),
    FRIEND_ADD_FRIENDNAME=("Enter a nickname", "请输入好友昵称", "Nhập biệt danh"),
    FRIEND_INVITE=("Invite", "邀请", "Mời"),
    FRIEND_INVITED=("Invited", "已邀请", "Đã mời"),
    FRIEND_INVITED_CHAT=("Whisper", "私聊", "Nhắn riêng"),
)
