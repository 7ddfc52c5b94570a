"""The forge: its work area, the upgrade slot and panel, and the shine of an upgrade."""

import math

from baker import Clip, Part, animation, picture, texts
from kit import *

picture("up_bg1.png", 500, 560, panel(0, 0, 500, 560, "navy", 26, trim="gold"))
# The anvil that the item lies on.
picture("up_bg2.png", 220, 170, ellipse(110, 150, 100, 16, "#00000055"),
        path("M30 70H190L170 100H130V130H160V150H60V130H90V100H50Z", shades("steel"), 3),
        rect(20, 56, 180, 20, shades("silver"), 8, 3))
picture("up_bg3.png", 40, 40, sparkle(20, 20, 36, "#ffe27a"))
picture("up_up_bagbj.png", 110, 110, slot(0, 0, 110, 110, "violet", 18), circle(55, 55, 40, None, 2, "#ffe27a", opacity=0.4))
picture("up_up_bg.png", 460, 210, inset(0, 0, 460, 210, "cream"),
        arrow(230, 125, 40, "right", "gold"), rect(16, 44, 428, 2, "#c9a86a"))
for _index, _state in ((1, "normal"), (2, "pressed")):
    picture(f"up_shop_{_index}.png", 96, 96, round_button(48, 48, 90, "orange", "🛒", _state))
picture("button_1_148_78.png", 148, 78, tab(0, 0, 148, 78))
picture("button_2_148_78.png", 148, 78, tab(0, 0, 148, 78, selected=True))

# A glow that breathes around the placed item, and the burst of an upgrade.
picture("b_upa_glow.png", 140, 140, glow(70, 70, 130, "#ffe27a", 0.7))
picture("b_upa_spark.png", 24, 24, sparkle(12, 12, 22, "#fff6c0"))
animation("b_upa.scml", Clip("glow", 2.0, [
    Part("b_upa_glow.png"),
    Part("b_upa_spark.png", x=lambda t: 52 * math.cos(2 * math.pi * t), y=lambda t: 52 * math.sin(2 * math.pi * t))]))
_BURST = 6
picture("b_upb_ray.png", 180, 180, rays(90, 90, 176, "#fff3b0", 12, 0.9))
picture("b_upb_star.png", 40, 40, star(20, 20, 36, "gold"))
animation("b_upb.scml", Clip("burst", 1.0, [Part("b_upb_ray.png", angle=lambda t: -90 * t)] + [
    Part("b_upb_star.png", x=(lambda a: lambda t: 20 + 70 * t * math.cos(a))(2 * math.pi * n / _BURST),
         y=(lambda a: lambda t: 20 + 70 * t * math.sin(a))(2 * math.pi * n / _BURST)) for n in range(_BURST)]))

texts(
    UPGRADE_UPGRADE=("Upgrade", "强化", "Cường hóa"),
    UPGRADE_INSET=("Set gems", "镶嵌", "Khảm ngọc"),
    UPGRADE_COMPOSE=("Combine", "合成", "Hợp thành"),
    UPGRADE_PLANT=("Forge", "铁匠铺", "Lò rèn"),
    UPGRADE_COST=("Cost", "花费", "Chi phí"),
    UPGRADE_LEVEL=("Lv", "等级", "Cấp"),
    UPGRADE_RESULT_AP=("Attack +%d!", "攻击+%d！", "Tấn công +%d!"),
    UPGRADE_RESULT_DP=("Defence +%d!", "防御+%d！", "Phòng thủ +%d!"),
    UPGRADE_RESULT_CP=("Critical +%d!", "暴击+%d！", "Bạo kích +%d!"),
    UPGRADE_RESULT_HP=("Health +%d!", "生命+%d！", "Sinh lực +%d!"),
    SYS_ANNO_UP_ITEM=("%s has forged %s up to level %d!", "%s将%s强化到了%d级！", "%s đã cường hóa %s lên cấp %d!"),
)
