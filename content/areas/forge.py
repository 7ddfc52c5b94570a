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
# The arrow stands in the gap between the present values, which end near x 180, and the captions after the upgrade,
# which start near 230.
picture("up_up_bg.png", 460, 210, inset(0, 0, 460, 210, "cream"),
        arrow(204, 125, 32, "right", "gold"), rect(16, 44, 428, 2, "#c9a86a"))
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

# Gem setting: the item in the middle, a socket above, right and left of it.
picture("up_inset_bg.png", 460, 330, inset(0, 0, 460, 330, "night", opacity=0.5),
        [stroke(path, "#7fd6ff", 4, opacity=0.5) for path in ("M230 185V55", "M230 185H360", "M230 185H100")])
picture("up_bsbj.png", 110, 110, frame(0, 0, 110, 110, "teal", 18, 4))
picture("up_lock.png", 60, 60, padlock(30, 30, 52))
picture("button_1_92_37.png", 92, 37, button(0, 0, 92, 37, "red"))
for _name, _color in (("b_inseta", "#7fd6ff"), ("b_insetb", "#ffe27a"), ("b_punch", "#ff9a86")):
    picture(f"{_name}_ring.png", 150, 150, glow(75, 75, 146, _color, 0.8), sparkle(75, 75, 60, "#ffffff"))
    animation(f"{_name}.scml", Clip("burst", 1.0, [Part(f"{_name}_ring.png", angle=lambda t: 120 * t)], loop=False))

# Gem combining: four gem slots with the switch for running on, the lucky stone's slot and the result.
picture("up_compose_bj.png", 460, 180, inset(0, 0, 460, 180, "night", opacity=0.5))
picture("up_lx_2.png", 84, 44, rect(2, 4, 80, 36, shades("green"), 18, 3), circle(62, 22, 14, shades("white"), 2.5))
picture("up_fubj.png", 110, 110, frame(0, 0, 110, 110, "green", 18, 4), sparkle(90, 20, 20))
picture("up_hc_k.png", 340, 170, inset(0, 0, 340, 170, "cream"))
picture("b_comw_spark.png", 30, 30, sparkle(15, 15, 28, "#d2a6ff"))
animation("b_comw.scml", Clip("glow", 1.6, [
    Part("b_comw_spark.png", x=lambda t: 40 * math.cos(2 * math.pi * t), y=lambda t: 40 * math.sin(2 * math.pi * t))]))
picture("b_comx_ring.png", 160, 160, glow(80, 80, 156, "#ffe27a", 0.9), rays(80, 80, 150, "#fff3b0", 10, 0.7))
animation("b_comx.scml", Clip("burst", 1.5, [Part("b_comx_ring.png", angle=lambda t: -120 * t)], loop=False))

texts(
    UPGRADE_CONTINUOUS=("Keep going", "连续合成", "Hợp liên tục"),
    UPGRADE_NAME=("Makes", "合成", "Tạo ra"),
    UPGRADE_CCOST=("Cost", "花费", "Chi phí"),
    UPGRADE_RATE=("Chance", "成功率", "Tỉ lệ"),
    UPGRADE_CONTINUOUS_OVER=("Done: %d made, %d failed", "合成结束：成功%d次，失败%d次", "Xong: %d thành công, %d thất bại"),
    SYS_ANNO_UP_BS=("%s has combined a %s!", "%s合成了%s！", "%s đã hợp thành %s!"),
)

texts(
    UPGRADE_INSET1=("Drag an item here", "把装备拖到这里", "Kéo trang bị vào đây"),
    UPGRADE_INSET2=("then drag gems onto it", "再把宝石拖上去", "rồi kéo ngọc vào"),
    UPGRADE_REMOVE=("Remove", "拆除", "Gỡ"),
    UPGRADE_PUNCH=("Open", "打孔", "Mở lỗ"),
    INSET_CH_RESULT=("Gem swapped!", "宝石替换成功！", "Đã thay ngọc!"),
    INSET_RESULT=("Gem set!", "镶嵌成功！", "Đã khảm ngọc!"),
    INSET_CH_RESULT_SUB_AP=(" Attack -%d", " 攻击-%d", " Tấn công -%d"),
    INSET_CH_RESULT_SUB_DP=(" Defence -%d", " 防御-%d", " Phòng thủ -%d"),
    INSET_CH_RESULT_SUB_CP=(" Critical -%d", " 暴击-%d", " Bạo kích -%d"),
    INSET_CH_RESULT_SUB_HP=(" Health -%d", " 生命-%d", " Sinh lực -%d"),
    INSET_CH_RESULT_ADD_AP=(" Attack +%d", " 攻击+%d", " Tấn công +%d"),
    INSET_CH_RESULT_ADD_DP=(" Defence +%d", " 防御+%d", " Phòng thủ +%d"),
    INSET_CH_RESULT_ADD_CP=(" Critical +%d", " 暴击+%d", " Bạo kích +%d"),
    INSET_CH_RESULT_ADD_HP=(" Health +%d", " 生命+%d", " Sinh lực +%d"),
)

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
