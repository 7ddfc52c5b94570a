"""The rooms: the list, the free room's seats, the room bar and its pickers, the mode picker and quick match."""

from baker import picture, texts
from kit import *

WIDTH, HEIGHT = 1136, 640


def _backdrop():
    return [sky(WIDTH, HEIGHT, ("#28306b", "#4a5aa8", "#7f9be8")), starfield(WIDTH, 300, 60, seed=3),
            mountains(WIDTH, 420, 140, seed=11, count=5), hills(WIDTH, HEIGHT, 470, 30, ("#3aa63a", "#24683a"), 4),
            rect(0, 0, WIDTH, HEIGHT, "#10142e", opacity=0.25)]


# The full-screen backdrop "max_layer_bg1136.jpg" is the bag window's.

# The free room: a stage of four seats, two a side, over the bottom strip with the map and the bar.
picture("room_bg.png", 950, 420, panel(0, 0, 950, 420, "navy", 26, trim="gold"),
        inset(20, 24, 443, 386, "night"), inset(487, 24, 443, 386, "night"),
        circle(475, 210, 34, ("#ff9a86", "#dd3b3b"), 3), emoji("⚔️", 475, 210, 36),
        # The name plates lie under the seated players' names.
        rect(26, 348, 431, 58, "#fff6df", 14, 2, "#d9b77c", opacity=0.9),
        rect(493, 348, 431, 58, "#fff6df", 14, 2, "#d9b77c", opacity=0.9))
# The team room: two seats on the left, the season's ranking on the right with the season and own place below it.
picture("room_double_bg.png", 950, 440, panel(0, 0, 950, 440, "navy", 26, trim="gold"),
        inset(20, 24, 450, 360, "night"), rect(26, 310, 438, 58, "#fff6df", 14, 2, "#d9b77c", opacity=0.9),
        inset(478, 46, 458, 270, "night"), rect(478, 321, 458, 88, "#fff6df", 14, 2, "#d9b77c"))
for name, state in (("room_double_top_1.png", "normal"), ("room_double_top_2.png", "pressed")):
    # Plain: the room writes the button's words over it.
    picture(name, 200, 64, button(0, 0, 200, 64, "violet", None, None, state))
picture("room_single_bg3.png", 720, 170, panel(0, 0, 720, 170, "navy", 22, trim="gold"))
SEAT_W, SEAT_H = 190, 320
picture("room_lock.png", SEAT_W, SEAT_H, rect(6, 6, SEAT_W - 12, SEAT_H - 12, ("#5a5e78", "#2e3148"), 18, 3),
        padlock(SEAT_W / 2, SEAT_H / 2, 90, "silver"))
picture("room_empty.png", SEAT_W, SEAT_H, rect(6, 6, SEAT_W - 12, SEAT_H - 12, "#ffffff", 18, 3, "#fff6df",
                                              opacity=0.12),
        pill(20, SEAT_H / 2 - 26, SEAT_W - 40, 52, INK, 0.55),
        text(("Empty", "空位", "Trống"), SEAT_W / 2, SEAT_H / 2, 26, "#fff6df", width=SEAT_W - 50))
picture("room_ready.png", 170, 60, ribbon(0, 0, 170, 60, ("Ready!", "已准备", "Sẵn sàng!"), "green"))
picture("owner.png", 56, 56, badge(28, 28, 52, "gold"), emoji("👑", 28, 28, 30))
picture("room_getout.png", 56, 56, badge(28, 28, 52, "red"), cross(28, 28, 22))
picture("room_sit_bt1.png", 56, 56, circle(28, 28, 25, "#ffffff", opacity=0.01))
picture("room_sit_bt2.png", SEAT_W - 20, SEAT_H - 60, rect(0, 0, SEAT_W - 20, SEAT_H - 60, "#ffffff", 16,
                                                          opacity=0.01))
picture("room_oo.png", 48, 48, circle(24, 24, 21, ("#7fd6ff", "#2a7be0"), 3))
button_pictures("room_join", 154, 72, "gold")
# The ready button "button_1_154_72.png" is the common one that the VIP screen draws.
# A tab's third look is the chosen tab, which takes no touch.
# "button_1_148_78.png" and "button_2_148_78.png" are the tabs that the forge draws; the room list uses them too.
picture("button_3_148_78.png", 148, 78, button(0, 0, 148, 78, "gold"))
button_pictures(["button_1_156_86.png", "button_2_156_86.png"], 156, 86, "green")
state_pictures(["button_1_612_60.png", "button_2_612_60.png"], 612, 60, card(0, 0, 612, 60, "cream", 14))

# The room bar.
# Plain: the bar writes the button's words over it.
button_pictures(["room_bt_weapon2.png", "room_bt_weapon1.png"], 154, 72, "orange")
picture("room_skill_bg2.png", 84, 84, slot(2, 2, 80, 80, "violet"), plus(42, 42, 26, "#ffffff"))
picture("room_skill_bg.png", 420, 540, window(0, 0, 420, 540, "", "navy"), emoji("✨", 210, 32, 40))
state_pictures(["room_skill_list.png", "room_skill_list2.png"], 360, 80, card(0, 0, 360, 80, "cream"))
picture("room_map_x.png", 64, 64, close_button(32, 32, 60))
picture("room_weapon_bg.png", 720, 420, window(0, 0, 720, 420, "", "navy"), emoji("🔫", 360, 32, 40))
picture("room_skill_bg4.png", 88, 88, slot(2, 2, 84, 84, "navy"))

# The map picker.
picture("room_map_bg2.png", 424, 520, window(0, 0, 424, 520, "", "navy"), emoji("🗺️", 212, 32, 40))
picture("room_map_bg.png", 362, 127, card(2, 2, 358, 123, "cream"))

# The room list.
picture("room_list_bg.png", 700, 470, panel(0, 0, 700, 470, "navy", 24, trim="gold"), inset(20, 80, 660, 360))
for stem, color, glyph, words in (("creat_creat", "green", "🏠", ("Free room", "自由房间", "Phòng tự do")),
                                  ("creat_team", "violet", "🛡️", ("Team room", "组队房间", "Phòng đội")),
                                  ("creat_find", "blue", "🔎", ("Find", "查找房间", "Tìm phòng"))):
    button_pictures(stem, 250, 150, color, words=words, icon=glyph)
# "close_1.png" and "close_2.png" are the bag window's.
for stem, state in (("creat_close_1.png", "normal"), ("creat_close_2.png", "pressed")):
    picture(stem, 78, 78, close_button(39, 39, 74, state))
# The page arrows "bag_left_*" and "bag_right_*" are the bag's.
# So is the page counter's "page_bg.png".
# The number field "creat_select_num.png" is shared with adding a friend by name.

# The mode picker and quick match.
# Over each mode's button (290 px apart, 170 below the middle) a medal says what it is: a duel, a melee, a streak.
picture("room_act_bg.png", 960, 600, window(0, 0, 960, 600, None, "cream"),
        [join(badge(x, 345, 120, color), emoji(glyph, x, 345, 62))
         for x, color, glyph in ((190, "blue", "🤺"), (480, "red", "💥"), (770, "violet", "🏆"))])
for name, state in (("room_act1.png", "normal"), ("room_act1_2.png", "pressed")):
    picture(name, 250, 110, button(0, 0, 250, 110, "violet", None, None, state))
picture("room_single_bg.png", WIDTH, HEIGHT, _backdrop())
picture("room_single_bg2.png", 900, 470, panel(0, 0, 900, 470, "navy", 26, trim="gold"),
        inset(300, 90, 580, 360, "night"), rect(40, 360, 220, 50, "#fff6df", 14, 2, "#d9b77c"))
for index, state in ((1, "normal"), (2, "pressed"), (3, "disabled")):
    picture(f"roombattle_{index}.png", 220, 96,
            button(0, 0, 220, 96, "red", ("Battle!", "开战！", "Chiến!"), "⚔️", state))
for index, state in ((1, "normal"), (2, "pressed")):
    picture(f"room_quest_{index}.png", 72, 72, round_button(36, 36, 68, "teal", "❔", state))
picture("room_map.png", 200, 200, circle(100, 100, 92, ("#7fd6ff", "#2a7be0"), 4), emoji("🗺️", 100, 100, 110))
picture("room_matchin2.png", 620, 420, panel(0, 0, 620, 420, "navy", 30, trim="gold"),
        [sparkle(x, y, 24, "#ffe27a") for x, y in ((60, 60), (560, 70), (80, 360), (540, 350))],
        emoji("🔭", 110, 300, 80))
picture("room_cancel.png", 420, 90, ribbon(0, 0, 420, 90, ("Cancelling…", "取消中…", "Đang hủy…"), "red"))
picture("room_rules.png", 820, 420, window(0, 0, 820, 420, "", "navy"))

texts(
    T_START=("Start", "开始", "Bắt đầu"),
    T_READY=("Ready", "准备", "Sẵn sàng"),
    T_YAOQING=("Invite", "邀请", "Mời"),
    T_ROOM_CARRY_ON_BAG=("Take into battle", "携带道具", "Mang vào trận"),
    ROOM_NO=("Room", "房间号", "Phòng số"),
    T_WEAPON=("Weapon", "武器", "Vũ khí"),
    T_EXIT=("Leave", "离开", "Rời đi"),
    ROOM_SKILL1=("Stealth: foes lose sight of you", "隐身：敌人看不见你", "Tàng hình: địch không thấy bạn"),
    ROOM_SKILL2=("Freeze: a shell that freezes", "冰冻：冻住敌人的炮弹", "Đóng băng: đạn làm đóng băng"),
    ROOM_SKILL3=("First aid: win back life", "急救：恢复生命", "Sơ cứu: hồi máu"),
    ROOM_SKILL4=("Double shot: fire twice", "双发：连射两次", "Bắn đôi: bắn hai lần"),
    ROOM_SKILL5=("Blink: back to where you stood", "闪回：回到原地", "Chớp: quay về chỗ cũ"),
    ROOM_WEAPON1=("Master", "大师", "Bậc thầy"),
    ROOM_WEAPON2=("Veteran", "进阶", "Lão luyện"),
    ROOM_WEAPON3=("Starter", "入门", "Khởi đầu"),
    T_ROOM_MAP_ENOUGH=("You have every map.", "已有全部地图。", "Bạn đã có mọi bản đồ."),
    T_ROOM_KICK_OUT=("The host put you out of the room.", "你被房主请出了房间。", "Chủ phòng đã mời bạn ra."),
    CHOOSE_MODE=("Rooms", "房间", "Phòng"),
    ROOM_LIST=("Open rooms", "房间列表", "Danh sách phòng"),
    MODE_RANK=("Team", "组队", "Đội"),
    MODE_FREE=("Free", "自由", "Tự do"),
    MODE_RANK_2=("Team", "组队", "Đội"),
    MODE_FREE_2=("Free", "自由", "Tự do"),
    REFRESH_LIST=("Refresh", "刷新", "Làm mới"),
    FAST_JOIN=("Quick join", "快速加入", "Vào nhanh"),
    FAST_JOIN_FAIL=("No room has a free seat.", "没有空位的房间。", "Không phòng nào còn chỗ."),
    ROOM_SEARCH=("Room number", "房间号", "Số phòng"),
    T_CANCEL=("Cancel", "取消", "Hủy"),
    ROOM_ACTIVITY=("Battle", "对战", "Chiến đấu"),
    ROOM_ACTIVITY_INTRO=("Pick a way to fight", "选择对战方式", "Chọn cách chiến đấu"),
    ROOM_ACTIVITY_CONTENT=("Encounter: one against one. Melee: everybody fights. Win streak: win in a row for "
                           "prizes.",
                           "遭遇战：一对一。混战：大乱斗。连胜赛：连胜赢大奖。",
                           "Chạm trán: một đấu một. Hỗn chiến: tất cả cùng đánh. Liên thắng: thắng liên tiếp "
                           "để nhận quà."),
    T_ROOM_ZAOYU=("Encounter", "遭遇战", "Chạm trán"),
    T_ROOM_HUNZHAN=("Melee", "混战", "Hỗn chiến"),
    T_ROOM_LIANSHEN=("Win streak", "连胜赛", "Liên thắng"),
    T_ROOM_AWARD_LIST=("Prizes", "奖励", "Phần thưởng"),
    T_ROOM_COST_VIM=("Costs vitality:", "消耗体力：", "Tốn thể lực:"),
    T_ROOM_VIM=("Vitality:", "体力：", "Thể lực:"),
    ROOM_MATCHING=("Looking for foes", "匹配中", "Đang tìm đối thủ"),
    T_RULES=("Rules", "规则", "Luật"),
    T_SCORES=("Score", "积分", "Điểm"),
    ROOM_SEASON_TIEM=("Season:", "赛季：", "Mùa giải:"),
    ROOM_TOTIL_REWARDS=("Rank prizes", "军衔奖励", "Quà quân hàm"),
    T_ROOM_RULE_ZAOYU=("Meet one foe of about your strength. The last one standing wins. Each battle costs 10 "
                       "vitality.",
                       "与实力相当的对手一对一。最后站着的一方获胜。每场消耗10点体力。",
                       "Gặp một đối thủ ngang sức. Ai trụ lại cuối cùng sẽ thắng. Mỗi trận tốn 10 thể lực."),
    T_ROOM_RULE_HUNZHAN=("Everybody against everybody. The last one standing wins. Each battle costs 10 vitality.",
                         "所有人互相对战，最后站着的获胜。每场消耗10点体力。",
                         "Mọi người đấu với nhau. Ai trụ lại cuối cùng sẽ thắng. Mỗi trận tốn 10 thể lực."),
    T_ROOM_RULE_LIANSHEN=("The contest runs from 12:00 to 14:00 and from 20:00 to 22:00. A contest ticket starts a "
                          "run, and each win in a row adds to your streak; a loss, or leaving a battle, ends it. At "
                          "5, 10, 20, 35 and 50 wins in a row a prize pack waits for you under Prizes. The contest "
                          "costs no vitality, and streaks start again each month.",
                          "连胜赛每天12:00至14:00和20:00至22:00开放。一张门票开始一轮比赛，每连胜一场连胜数加一；"
                          "输掉或中途离开战斗则连胜结束。连胜5、10、20、35和50场时，可在“领奖”中领取礼包。"
                          "连胜赛不消耗体力，连胜数每月重新计算。",
                          "Giải đấu mở từ 12:00 đến 14:00 và từ 20:00 đến 22:00. Một vé bắt đầu một lượt, mỗi trận "
                          "thắng liên tiếp cộng vào chuỗi thắng; thua hoặc rời trận sẽ kết thúc chuỗi. Khi thắng liền "
                          "5, 10, 20, 35 và 50 trận, gói quà chờ bạn ở mục Nhận quà. Giải đấu không tốn thể lực, và "
                          "chuỗi thắng tính lại mỗi tháng."),
)
