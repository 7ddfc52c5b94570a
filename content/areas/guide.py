"""The first-play guide: its steps, the spotlight of each control, the hands, the speech box and the help pictures."""

from baker import data_file, picture, texts
from kit import *

WIDTH, HEIGHT = 1136, 640
NARROW = 960
ANCHORS = {"leftTop": (0, HEIGHT), "left": (0, HEIGHT / 2), "leftBottom": (0, 0), "top": (WIDTH / 2, HEIGHT),
           "center": (WIDTH / 2, HEIGHT / 2), "bottom": (WIDTH / 2, 0), "rightTop": (WIDTH, HEIGHT),
           "right": (WIDTH, HEIGHT / 2), "rightBottom": (WIDTH, 0)}
HAND_GAP = 40
# The hand bobs this far either way; its picture is as tall as this, with the fingertip this far from its middle.
HAND_BOB, HAND_SIZE, FINGERTIP = 50, 120, 46
DRAG_MARGIN = 70


class Step:
    """A control to press, placed from a screen anchor in game coordinates (y up) on the 1136 by 640 screen, or a
    drag from a control to a place."""

    def __init__(self, key, anchor, x, y, width, height, drag_to=None):
        self.key, self.anchor, self.x, self.y, self.width, self.height, self.drag_to = (
            key, anchor, x, y, width, height, drag_to)

    def point(self, x, y):
        left, bottom = ANCHORS[self.anchor]
        return left + x, bottom + y

    def area(self):
        """The touchable area's centre, from the screen's centre, and its size."""
        x, y = self.point(self.x, self.y)
        if not self.drag_to:
            return x - WIDTH / 2, y - HEIGHT / 2, self.width, self.height
        end_x, end_y = self.point(*self.drag_to)
        left, right = min(x, end_x) - DRAG_MARGIN, max(x, end_x) + DRAG_MARGIN
        low, high = min(y, end_y) - DRAG_MARGIN, max(y, end_y) + DRAG_MARGIN
        return (left + right) / 2 - WIDTH / 2, (low + high) / 2 - HEIGHT / 2, right - left, high - low

    def attributes(self, number):
        touch_x, touch_y, touch_width, touch_height = self.area()
        values = {"id": number, "key": self.key, "relative": self.anchor, "touchPosx": touch_x, "touchPosy": touch_y,
                  "touchWidth": touch_width, "touchHeight": touch_height}
        if self.drag_to:
            # Pointing down, its fingertip on the item, then on the place it goes to.
            end_x, end_y = self.drag_to
            values.update(name="drag", posx=self.x, posy=self.y + FINGERTIP, startPosx=self.x,
                          startPosy=self.y + FINGERTIP, endPosx=end_x, endPosy=end_y + FINGERTIP, angle=180,
                          time1=0.4, time2=1.2)
        else:
            # Under the control pointing up, or over it pointing down where there is no room below.
            gap = self.height / 2 + HAND_GAP
            low = self.point(self.x, self.y)[1] - gap - HAND_BOB - HAND_SIZE / 2 < 0
            values.update(name="hand", posx=self.x, posy=self.y + gap if low else self.y - gap, angle=180 if low else 0)
        return values


# The bag and the forge have their close buttons in one place.
CLOSE = Step("packAndPlant-close", "center", 414, 285, 76, 76)
START = Step("singleRoom-start", "center", 280, -118, 220, 96)
BATTLE = Step("hallMenu-hall", "center", -71, 29, 240, 190)
BAG = Step("hallMenu-package", "bottom", -281, 58, 100, 100)
# The bag's first cells, and the slots of the figure's panel that its weapon and coat go onto.
BAG_CELLS = [(90, 116), (214, 116)]
WEAPON_SLOT, COAT_SLOT = (-402, 160), (-402, 70)
COAT = Step("package-clothe", "center", *BAG_CELLS[1], 0, 0, drag_to=COAT_SLOT)
# The forge's picker, its first cells, and the places of its three tabs that things are dragged to.
FORGE_CELLS = [(95, 121), (219, 121)]
FORGE_OK = (-230, -252)
ANVIL, GEM_SLOTS, LUCKY_SLOT, SETTING_SLOT, FIRST_SOCKET = (-330, 120), (-230, 120), (-395, -20), (-230, 10), (-230, 160)

# The screens name their steps by these numbers, so the order is fixed.
STEPS = [
    BAG, Step("package-props", "center", 336, 204, 124, 84), Step("package-pack1", "center", *BAG_CELLS[0], 112, 100),
    Step("package-useProps", "center", -105, -244, 116, 74), Step("package-equipment", "center", 88, 204, 124, 84),
    Step("package-equipWeapon", "center", *BAG_CELLS[0], 0, 0, drag_to=WEAPON_SLOT), COAT, CLOSE,
    BATTLE, Step("hall-zaoyuzhan", "center", -290, -170, 250, 110), START,
    Step("battleUiLayer-fly", "bottom", 182, 45, 92, 84),
    Step("hallMenu-task", "bottom", -38, 58, 100, 100), Step("task-rewards", "center", 330, -200, 214, 74),
    Step("task-close", "center", 440, 250, 70, 70),
    BAG, COAT, CLOSE,
    BATTLE, Step("hall-hunzhan", "center", 0, -170, 250, 110), START,
    Step("hallMenu-plant", "center", -300, -85, 200, 150),
    Step("plant-upgradeWeapon", "center", *FORGE_CELLS[0], 0, 0, drag_to=ANVIL),
    Step("plant-buttonUpgradeWeapon", "center", *FORGE_OK, 178, 84),
    Step("plant-composeOre", "center", -80, 262, 148, 78),
    Step("plant-moveOre", "center", *FORGE_CELLS[0], 0, 0, drag_to=GEM_SLOTS),
    Step("plant-moveLucky", "center", *FORGE_CELLS[1], 0, 0, drag_to=LUCKY_SLOT),
    Step("plant-buttonComposeOre", "center", *FORGE_OK, 178, 84),
    Step("plant-insetOre", "center", -240, 262, 148, 78),
    Step("plant-moveInsetWeapon", "center", *FORGE_CELLS[0], 0, 0, drag_to=SETTING_SLOT),
    Step("plant-showProps", "center", 341, 209, 120, 80),
    Step("plant-moveInsetOre", "center", *FORGE_CELLS[0], 0, 0, drag_to=FIRST_SOCKET), CLOSE,
    # The campaign's map scrolls from the left of the screen; its stage window stands in the middle.
    Step("hallMenu-pveEntry", "center", 204, 137, 106, 106), Step("pve-point1", "left", 130, -1, 84, 84),
    Step("pve-selectSkill", "center", -330, -205, 92, 92), Step("skill-select", "center", 10, -98, 360, 80),
    Step("pve-start", "center", 345, -205, 230, 100),
]
assert len(STEPS) == 38


def _number(value):
    return f"{value:g}" if isinstance(value, float) else str(value)


def _steps_file():
    rows = ["".join(f' {name}="{_number(value)}"' for name, value in step.attributes(number).items())
            for number, step in enumerate(STEPS, 1)]
    return '<?xml version="1.0" encoding="UTF-8"?>\n<freshHelp>\n' + "".join(
        f"  <step{row}/>\n" for row in rows) + "</freshHelp>\n"


data_file("freshHelp.xml", _steps_file())


def _spotlight(step):
    """A veil over the whole screen with a lit hole where the control is; the picture lies centred on the screen."""
    touch_x, touch_y, width, height = step.area()
    left, top = WIDTH / 2 + touch_x - width / 2, HEIGHT / 2 - touch_y - height / 2
    radius = min(26, width / 3, height / 3)
    hole = (f"M{left + radius} {top}H{left + width - radius}Q{left + width} {top} {left + width} {top + radius}"
            f"V{top + height - radius}Q{left + width} {top + height} {left + width - radius} {top + height}"
            f"H{left + radius}Q{left} {top + height} {left} {top + height - radius}V{top + radius}"
            f"Q{left} {top} {left + radius} {top}Z")
    art = [path(f"M0 0H{WIDTH}V{HEIGHT}H0Z" + hole, INK + "a0", fill_rule="evenodd"),
           rect(left - 3, top - 3, width + 6, height + 6, None, radius + 3, 7, INK, opacity=0.5),
           rect(left - 3, top - 3, width + 6, height + 6, None, radius + 3, 4, "#ffe27a", stroke_dasharray="14 8")]
    if step.drag_to:
        start = step.point(step.x, step.y)
        end = step.point(*step.drag_to)
        line = f"M{start[0]} {HEIGHT - start[1]}L{end[0]} {HEIGHT - end[1]}"
        art += [stroke(line, INK, 10, opacity=0.6), stroke(line, "#ffe27a", 5, stroke_dasharray="4 12"),
                circle(end[0], HEIGHT - end[1], 40, None, 4, "#ffe27a", opacity=0.9)]
    return art


for key in dict.fromkeys(step.key for step in STEPS):
    picture(f"{key}.png", WIDTH, HEIGHT, _spotlight(next(step for step in STEPS if step.key == key)))

picture("fresh_hand.png", 120, 120, glow(60, 66, 110, "#fff3b0", 0.7), emoji("👆", 60, 62, 96))
# The dragging hand trails marks of its way behind its wrist.
picture("fresh_drag.png", 120, 120, glow(60, 66, 110, "#fff3b0", 0.7),
        *(circle(60 + dx, 112, 5, "#ffe27a", 2) for dx in (-24, 0, 24)), emoji("👆", 60, 58, 92))
picture("fresh_box.png", 540, 170, bubble(0, 0, 540, 170, tail=0.1, color="cream", radius=26))
picture("fresh_show_room_num.png", 380, 130, bubble(0, 0, 380, 130, tail=0.5, color="cream"),
        emoji("🔢", 34, 34, 40))

HELP = ("Help", "帮助", "Trợ giúp")
LOBBY_TIPS = [
    ("⚔️", ("Battle", "对战", "Chiến đấu"),
     ("Join a room or a quick match and beat the other side.", "加入房间或快速匹配，击败对手。",
      "Vào phòng hoặc ghép trận nhanh và đánh bại đối thủ.")),
    ("🗺️", ("Campaign", "战役", "Chiến dịch"),
     ("Clear stages against the computer for stars and rewards.", "挑战关卡，赢取星级与奖励。",
      "Vượt ải đấu với máy để nhận sao và phần thưởng.")),
    ("🎒", ("Bag", "背包", "Túi đồ"),
     ("Wear weapons and outfits; open packs and use items.", "装备武器与服装，打开礼包，使用道具。",
      "Trang bị vũ khí, trang phục; mở gói và dùng vật phẩm.")),
    ("🔨", ("Forge", "锻造", "Rèn"),
     ("Upgrade gear, combine gems and set them in sockets.", "强化装备，合成宝石并镶嵌。",
      "Nâng cấp trang bị, ghép và khảm đá quý.")),
    ("🛒", ("Shop", "商城", "Cửa hàng"),
     ("Buy weapons, outfits and items with coins or gems.", "用金币或钻石购买武器、服装和道具。",
      "Mua vũ khí, trang phục, vật phẩm bằng xu hoặc kim cương.")),
    ("📜", ("Tasks", "任务", "Nhiệm vụ"),
     ("Finish tasks every day and claim their rewards.", "每天完成任务，领取奖励。",
      "Hoàn thành nhiệm vụ mỗi ngày và nhận thưởng.")),
]
BATTLE_TIPS = [
    ("⬅️", ("Move", "移动", "Di chuyển"),
     ("Hold the arrows to drive. Moving uses stamina.", "按住方向键移动，移动消耗体力。",
      "Giữ nút mũi tên để di chuyển; việc này tốn thể lực.")),
    ("🎯", ("Aim", "瞄准", "Ngắm"),
     ("Drag on the field to turn your barrel.", "在战场上拖动来调整炮管角度。", "Kéo trên chiến trường để xoay nòng.")),
    ("💥", ("Fire", "发射", "Bắn"),
     ("Hold Fire to build power, let go to shoot.", "按住发射键蓄力，松开射击。",
      "Giữ nút Bắn để tích lực, thả ra để bắn.")),
    ("🌬️", ("Wind", "风力", "Gió"),
     ("Wind pushes every shell: aim against it.", "风会影响炮弹，注意逆风修正。",
      "Gió đẩy đạn bay lệch: hãy ngắm bù lại.")),
    ("⚡", ("Skills", "技能", "Kỹ năng"),
     ("Skills add shells, power or tricks to one shot.", "技能可增加炮弹、威力或特效。",
      "Kỹ năng thêm đạn, sức mạnh hoặc hiệu ứng cho một lượt bắn.")),
    ("⏱️", ("Turns", "回合", "Lượt"),
     ("Each turn is timed. The last side standing wins.", "每回合限时，最后存活的一方获胜。",
      "Mỗi lượt có giới hạn thời gian. Bên trụ lại cuối cùng thắng.")),
]


def _help(width, height, tips):
    columns = 3 if width > NARROW else 2
    rows = (len(tips) + columns - 1) // columns
    margin, top = 40, 110
    card_width = (width - 2 * margin - (columns - 1) * 20) / columns
    card_height = (height - top - 40 - (rows - 1) * 18) / rows
    art = [window(0, 0, width, height, HELP, "navy", "gold")]
    for index, (icon, title_words, words) in enumerate(tips):
        x = margin + (index % columns) * (card_width + 20)
        y = top + (index // columns) * (card_height + 18)
        art += [card(x, y, card_width, card_height), slot(x + 16, y + 18, 84, 84, "blue"),
                emoji(icon, x + 58, y + 60, 56), text(title_words, x + 116, y + 44, 30, "gold", anchor="start",
                                                        width=card_width - 130),
                paragraph(words, x + 116, y + 68, card_width - 130, 25, height=card_height - 80)]
    return art


picture("help_hall.png", 1060, 600, _help(1060, 600, LOBBY_TIPS))
picture("help_battle.png", WIDTH, HEIGHT, _help(WIDTH, HEIGHT, BATTLE_TIPS))
picture("960help_battle.png", NARROW, HEIGHT, _help(NARROW, HEIGHT, BATTLE_TIPS))
for name, state in (("help_close_1.png", "normal"), ("help_close_2.png", "pressed")):
    picture(name, 84, 84, close_button(42, 42, 84, state))

texts(
    FRESHER_SKIP_GUIDE=("Skip guide ›", "跳过引导 ›", "Bỏ qua hướng dẫn ›"),
    FRESHER_SHOW_OVER=("Well done! You know the basics now. Have fun out there!",
                       "太棒了！你已经掌握了基础，尽情享受战斗吧！",
                       "Tuyệt vời! Bạn đã nắm được cơ bản. Chúc vui vẻ!"),
    FRESHER_SHOW_ROOM_NUM=("This is your room number. Friends can join with it.", "这是你的房间号，好友可凭它加入。",
                           "Đây là số phòng của bạn. Bạn bè có thể vào bằng số này."),
    FRESHER_SHOW_HALL_1=("Welcome! Let's look in your bag first.", "欢迎！先来看看你的背包吧。",
                         "Chào mừng! Hãy xem túi đồ của bạn trước."),
    FRESHER_SHOW_HALL_3=("A gift pack! Tap it, then use it.", "一个礼包！点一下，然后使用它。",
                         "Một gói quà! Chạm vào rồi dùng nó."),
    FRESHER_SHOW_HALL_6=("Drag your new weapon onto your figure.", "把新武器拖到你的角色身上。",
                         "Kéo vũ khí mới lên nhân vật của bạn."),
    FRESHER_SHOW_HALL_7=("Now the coat: drag it on too.", "再把外套也拖上去。", "Giờ đến áo: kéo nó lên luôn."),
    FRESHER_SHOW_HALL_9=("Ready? Time for your first battle!", "准备好了吗？开始你的第一场战斗！",
                         "Sẵn sàng chưa? Trận đấu đầu tiên nào!"),
    FRESHER_SHOW_HALL_12=("Tap Fly to soar to a better spot.", "点击飞行，飞到更好的位置。",
                          "Chạm Bay để bay tới vị trí tốt hơn."),
    FRESHER_SHOW_HALL_17=("Your task gave you a uniform. Put it on!", "任务奖励了一套制服，穿上吧！",
                          "Nhiệm vụ tặng bạn bộ quân phục. Mặc vào nào!"),
    FRESHER_SHOW_HALL_13=("Tasks give rewards. Let's claim one.", "完成任务有奖励，去领取吧。",
                          "Nhiệm vụ có thưởng. Hãy nhận một phần."),
    FRESHER_SHOW_HALL_20=("Now try a free-for-all battle.", "再来试试混战模式。", "Giờ thử chế độ hỗn chiến nhé."),
    FRESHER_SHOW_HALL_22=("The forge makes your gear stronger.", "锻造能让装备变得更强。",
                          "Lò rèn giúp trang bị mạnh hơn."),
    FRESHER_SHOW_HALL_23=("Drag your weapon onto the anvil.", "把武器拖到铁砧上。", "Kéo vũ khí lên đe rèn."),
    FRESHER_SHOW_HALL_26=("Four gems make one better gem: drag them in.", "四颗宝石合成一颗更好的，拖进来吧。",
                          "Bốn viên đá ghép thành một viên tốt hơn: kéo vào."),
    FRESHER_SHOW_HALL_27=("A lucky stone makes it sure to work.", "幸运石让合成必定成功。",
                          "Đá may mắn giúp ghép chắc chắn thành công."),
    FRESHER_SHOW_HALL_30=("Drag your weapon here to set gems in it.", "把武器拖到这里来镶嵌宝石。",
                          "Kéo vũ khí vào đây để khảm đá quý."),
    FRESHER_SHOW_HALL_32=("Now drag your new gem onto the weapon.", "现在把新宝石拖到武器上。",
                          "Giờ kéo viên đá mới lên vũ khí."),
    FRESHER_SHOW_HALL_34=("The campaign awaits. Let's play a stage!", "战役在等着你，来挑战一关吧！",
                          "Chiến dịch đang chờ. Chơi một ải nào!"),
    FRESHER_SHOW_HALL_36=("Pick a skill to take into the stage.", "选择一个技能带入关卡。",
                          "Chọn một kỹ năng mang vào ải."),
    FRESHER_SHOW_HALL_37=("Double shot fires twice in one turn.", "双发：一回合打出两发。",
                          "Bắn đôi: bắn hai phát trong một lượt."),
)
