"""The chat window, its pickers, the lobby's chat strip, the announcement banner, the loudspeaker bubble and the
loudspeaker purchase. The faces are drawn with the other smileys."""

from baker import data_file, picture, texts
from kit import *

# The window: 900 by 420, laid out around the middle of the screen, which lies at (450, 243) of the picture.
WIDTH, HEIGHT = 900, 420
TABLE = (15, 55, 870, 284)
INPUT_WIDTH, INPUT_HEIGHT = 560, 56
TAB_WIDTH, TAB_HEIGHT = 136, 50


def _window():
    x, y, width, height = TABLE
    return [panel(0, 0, WIDTH, HEIGHT, "navy", 26, trim="gold"),
            inset(x, y, width, height, "night", 14),
            # The well of the chosen kind of line, left of the input box.
            inset(14, 351, 156, 52, "night", 14),
            # A few stars at the rim, for a little life.
            [sparkle(sx, sy, 14, "#ffe27a", 0.8) for sx, sy in ((470, 26), (860, 392), (24, 30))]]


picture("chat_big_bg.png", WIDTH, HEIGHT, _window())
picture("chat_big_input.png", INPUT_WIDTH, INPUT_HEIGHT, inset(0, 0, INPUT_WIDTH, INPUT_HEIGHT, "night", 16),
        emoji("✏️", INPUT_WIDTH - 26, INPUT_HEIGHT / 2, 26))
picture("chat_big_send.png", 100, 62, button(0, 0, 100, 62, "green", icon=triangle(0, 0, 30, "right", "white")))
picture("chat_face.png", 64, 64, round_button(32, 32, 62, "gold", "😊"))
picture("chat_close.png", 64, 64, close_button(32, 32, 62))
picture("chat_type_change_bt.png", 44, 44, round_button(22, 22, 42, "blue", triangle(0, 0, 18, "up", "white")))
# The tabs: blue while another is shown, and the panel's own navy once chosen, so that its pale words stand out.
picture("chat_channel_bt_1.png", TAB_WIDTH, TAB_HEIGHT, tab(0, 0, TAB_WIDTH, TAB_HEIGHT))
picture("chat_channel_bt_2.png", TAB_WIDTH, TAB_HEIGHT, tab(0, 0, TAB_WIDTH, TAB_HEIGHT, selected=True, color="navy"))

# The kind-of-line picker opens upwards from the type button.
picture("chat_channel_type_bg.png", 178, 246, panel(0, 0, 178, 246, "navy", 20, trim="gold"),
        emoji("💬", 89, 30, 34))
picture("chat_channel_sel.png", 156, 44, inset(0, 0, 156, 44, "night", 14))

# The face picker: 4 columns of 59 and 5 rows of 56, the first face 35 from the left and 44 from the top.
picture("chat_face_bg.png", 250, 320, panel(0, 0, 250, 320, "cream", 22, trim="gold"),
        [inset(8 + 59 * column, 16 + 56 * row, 54, 54, "sand", 14) for column in range(4) for row in range(5)])

# The ticker at the top, and the loudspeaker's bubble above it. The ticker stands below the player panel's right end,
# so it is narrow enough to leave the panel's money row clear on the narrow screen.
picture("announcement_bg.png", 200, 40, pill(0, 0, 200, 40, "#1b1430", 0.72))
picture("chat_speaker_bg.png", 720, 76, panel(0, 0, 720, 76, "night", 24, trim="gold"))
picture("chat_speaker.png", 60, 60, emoji("📢", 30, 31, 46))

# The loudspeaker purchase, on the kit's dialog.
picture("buy_eq_back.png", 560, 100, slot(0, 0, 560, 100, "night", 18))
# The price wells stand at 266 and 510 on the dialog, just right of the "pay" caption at 140.
picture("buy_money_back.png", 150, 52, inset(0, 0, 150, 52, "cream", 16))
picture("buy_money1.png", 48, 48, coin(24, 24, 42))
picture("buy_money2.png", 48, 48, gem(24, 24, 42))
# Each count stands right of its tick box, which the game puts 41 left of the picture's middle.
for count in (1, 10, 50, 100):
    picture(f"buy_num_{count}.png", 130, 50, text(f"×{count}", 48, 25, 28, "#ffe27a", anchor="start"))
picture("buy_unchecked.png", 46, 46, rect(3, 3, 40, 40, ("#fff6df", "#f3dcae"), 10, 3))
picture("buy_checked.png", 46, 46, rect(3, 3, 40, 40, ("#fff6df", "#f3dcae"), 10, 3), tick(24, 22, 34))

# Times of day are the server's; -1 is any hour.
SCHEDULE = [
    (1, "SYS_ANNO_WELCOME", -1, 0),
    (2, "SYS_ANNO_NOON", 12, 0),
    (3, "SYS_ANNO_EVENING", 20, 0),
]
data_file("sys_anno_res.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n" + "".join(
    f"    <anno id=\"{id}\" key=\"{key}\" hour=\"{hour}\" min=\"{minute}\"/>\n" for id, key, hour, minute in SCHEDULE)
    + "</root>\n")

texts(
    # The channels, as labels of a line and of the kind chosen.
    CHAT_WORLD_SEL=("World", "世界", "Thế giới"),
    CHAT_CURRENT_SEL=("Local", "当前", "Khu vực"),
    CHAT_WHISPER_SEL=("Whisper", "私聊", "Thì thầm"),
    CHAT_SPEAKER_SEL=("Shout", "喇叭", "Loa"),
    CHAT_SYSTEM_SEL=("System", "系统", "Hệ thống"),
    # The tabs.
    CHAT_WORLD_CHANNEL=("World", "世界", "Thế giới"),
    CHAT_CURRENT_CHANNEL=("Local", "当前", "Khu vực"),
    CHAT_WHISPER_CHANNEL=("Whisper", "私聊", "Thì thầm"),
    # A line reads "[World][Mira] says: hello"; a whisper sent reads "[Whisper]@[Rook] says: hello". The whisper
    # prefix starts with a rare character, so that no message shares its start.
    CHAT_SAY=(" says", "说", " nói"),
    CHAT_SAY_TO=("@", "@", "@"),
    CHAT_TO_SAY=(" whispers", "悄悄说", " thì thầm"),
    TEXT_INPUT_CHAT_TEXT=("Type a message…", "请输入聊天内容…", "Nhập tin nhắn…"),
    CHAT_TOO_FAST=("You are chatting too fast. Wait a moment.", "发言太快了，请稍等片刻", "Bạn chat nhanh quá. Chờ một chút."),
    CHAT_CONTENT_NULL=("Type something first.", "请先输入内容", "Hãy nhập nội dung trước."),
    CHAT_CHOOSE_SELF_FAILED=("You cannot whisper to yourself.", "不能和自己私聊", "Không thể thì thầm với chính mình."),
    CHAT_CHOOSE_WHISPER_FAILED=("Choose a player to whisper to.", "请选择私聊对象", "Hãy chọn người để thì thầm."),
    ERROR_CHECK_INPUT_TEXT=("That contains a word that is not allowed.", "内容含有不允许的词语",
                            "Nội dung có từ không được phép."),
    # The banner.
    SYS_ANNO_WELCOME=("Welcome to Quorvant! Be kind in chat and have fun.", "欢迎来到Quorvant！文明聊天，祝你玩得开心。",
                      "Chào mừng đến với Quorvant! Hãy chat lịch sự và chơi vui nhé."),
    SYS_ANNO_NOON=("It is noon: a good time for a quick match!", "中午到了，来一场快速对战吧！",
                   "Đã trưa rồi: chơi nhanh một trận nào!"),
    SYS_ANNO_EVENING=("Evening battles are on. Gather your team!", "晚间对战开始了，召集你的队友吧！",
                      "Trận đấu buổi tối bắt đầu. Tập hợp đồng đội nào!"),
    SYS_ANNO_USER_VIP_4=("Welcome, %s: a VIP 4 player is online!", "欢迎VIP4玩家%s上线！",
                         "Chào mừng %s: người chơi VIP 4 đã vào game!"),
    SYS_ANNO_USER_VIP_5=("Make way for %s, a VIP 5 player!", "VIP5玩家%s驾到，大家欢迎！",
                         "Tránh đường cho %s, người chơi VIP 5!"),
    SYS_ANNO_UP_USER_XP_1=("%s has passed 8000 power!", "%s的战斗力突破了8000！", "%s đã vượt 8000 sức mạnh!"),
    # The purchase.
    SHOP_CHOOSE_QUANTITY=("Choose how many", "选择数量", "Chọn số lượng"),
    SHOP_CHOOSE_DAYS=("Choose how long", "选择天数", "Chọn số ngày"),
    SHOP_PAY=("Price", "价格", "Giá"),
    COMMEN_DAY3=("3 days", "3天", "3 ngày"),
    COMMEN_DAY7=("7 days", "7天", "7 ngày"),
    COMMEN_DAY30=("30 days", "30天", "30 ngày"),
)
