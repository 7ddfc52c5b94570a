"""The notice window: its frame, the gift-code panel and field, the buttons, and the nine help pages."""

from baker import picture, texts
from kit import *

WIDTH, HEIGHT = 800, 540

picture("notice_bg2.png", WIDTH, HEIGHT, window(0, 0, WIDTH, HEIGHT, color="navy", trim="gold"),
        rect(22, 46, WIDTH - 44, 462, ("#fff6df", "#f3dcae"), 18, 3, INK))
picture("notice_gift_bg.png", 640, 300, panel(0, 0, 640, 300, "cream", 26), emoji("🎁", 70, 70, 70))
picture("gift_input.png", 420, 72, inset(0, 0, 420, 72, "night", 18))
button_pictures(["button_1_214_74.png", "button_2_214_74.png"], 214, 74, "blue")
# The gift-code button "room_join_1.png" is the room's start button.

texts(
    NOTICE_ACTTIVITY=("Activities", "活动", "Sự kiện"),
    NOTICE_HELP=("Help", "帮助", "Trợ giúp"),
    NOTICE_GIFT=("Gift code", "礼包码", "Mã quà"),
    NOTICE_GIFT_TXT=("Enter a gift code", "请输入礼包码", "Nhập mã quà"),
    NOTICE_GIFT_OK=("Redeem", "兑换", "Đổi quà"),
    # The help pages: title n and its body n1. Each body holds at least 60 bytes, and all of them together few
    # enough that the pages fit their 2600 points.
    NOTICE_ACTTIVITY1=("1. Aiming and firing", "1. 瞄准与开炮", "1. Ngắm và bắn"),
    NOTICE_ACTTIVITY11=(
        "Drag on the field to set the angle and hold the fire button for power. Mind the wind arrow!",
        "在战场上拖动调整角度，按住开火键蓄力。注意风向箭头！",
        "Kéo trên chiến trường để chỉnh góc, giữ nút bắn để tích lực. Chú ý mũi tên gió!"),
    NOTICE_ACTTIVITY2=("2. Turns and moving", "2. 回合与移动", "2. Lượt và di chuyển"),
    NOTICE_ACTTIVITY21=(
        "Each turn you may move, then fire once. Moving costs energy, and craters change the ground.",
        "每回合可以移动，然后开一炮。移动消耗体力，弹坑会改变地形。",
        "Mỗi lượt bạn có thể di chuyển rồi bắn một phát. Di chuyển tốn năng lượng."),
    NOTICE_ACTTIVITY3=("3. Rooms and matches", "3. 房间与匹配", "3. Phòng và ghép trận"),
    NOTICE_ACTTIVITY31=(
        "Open the Battle hall to join a room, start a quick match, or fight the campaign stages.",
        "进入对战大厅加入房间、快速匹配，或挑战关卡。",
        "Vào sảnh Đối chiến để vào phòng, ghép trận nhanh hoặc đánh chiến dịch."),
    NOTICE_ACTTIVITY4=("4. Gear and the bag", "4. 装备与背包", "4. Trang bị và túi đồ"),
    NOTICE_ACTTIVITY41=(
        "Wear weapons, coats and shoes from your bag. Some gear lasts only a number of days.",
        "在背包中穿戴武器、衣服和鞋子。部分装备有使用天数。",
        "Mặc vũ khí, áo và giày từ túi đồ. Một số trang bị chỉ dùng được vài ngày."),
    NOTICE_ACTTIVITY5=("5. The forge", "5. 强化", "5. Lò rèn"),
    NOTICE_ACTTIVITY51=(
        "Upgrade gear and set gems at the Forge to raise attack, defence and critical hits.",
        "在强化中升级装备、镶嵌宝石，提高攻击、防御和暴击。",
        "Nâng cấp trang bị và khảm đá ở Lò rèn để tăng công, thủ và bạo kích."),
    NOTICE_ACTTIVITY6=("6. Tasks and rewards", "6. 任务与奖励", "6. Nhiệm vụ và phần thưởng"),
    NOTICE_ACTTIVITY61=(
        "Finish tasks in battle and claim their gold and items. Daily tasks return at 03:00.",
        "在战斗中完成任务并领取金币和道具。每日任务在03:00刷新。",
        "Hoàn thành nhiệm vụ trong trận để nhận vàng. Nhiệm vụ ngày làm mới lúc 03:00."),
    NOTICE_ACTTIVITY7=("7. Friends", "7. 好友", "7. Bạn bè"),
    NOTICE_ACTTIVITY71=(
        "Add players as friends to see when they are online, whisper to them and invite them.",
        "添加好友，查看他们是否在线，私聊并邀请他们对战。",
        "Kết bạn để biết khi họ trực tuyến, nhắn riêng và mời họ vào trận."),
    NOTICE_ACTTIVITY8=("8. Rankings", "8. 排行榜", "8. Bảng xếp hạng"),
    NOTICE_ACTTIVITY81=(
        "The rankings list the strongest, richest and highest players; they refresh every day at 03:00.",
        "排行榜列出最强、最富和等级最高的玩家，每天03:00更新。",
        "Bảng xếp hạng liệt kê người mạnh, giàu và cấp cao nhất; cập nhật lúc 03:00."),
    NOTICE_ACTTIVITY9=("9. Gifts", "9. 礼包", "9. Quà tặng"),
    NOTICE_ACTTIVITY91=(
        "Log in every day for bigger gifts, and enter the code QUORVANT on the Gift code tab.",
        "每天登录领取更大的礼包，并在礼包码页输入QUORVANT。",
        "Đăng nhập mỗi ngày để nhận quà lớn hơn, và nhập mã QUORVANT ở thẻ Mã quà."),
)
