"""The VIP screen, its cards and its benefit table."""

from baker import picture, texts
from kit import *

WIDTH, HEIGHT = 760, 560
picture("vip_info_bg.png", WIDTH, HEIGHT, panel(0, 0, WIDTH, HEIGHT, "cream", 28, trim="gold"),
        inset(30, 254, WIDTH - 60, 214, "sand"))
for _index, _state in ((1, "normal"), (2, "pressed")):
    picture(f"button_{_index}_134_52.png", 134, 52, tab(0, 0, 134, 52, selected=_state == "pressed"))
for _index, _state in ((1, "normal"), (2, "pressed"), (3, "disabled")):
    picture(f"button_{_index}_154_72.png", 154, 72, button(0, 0, 154, 72, "violet", state=_state))
# The level badges "vip_info_v%d.png" come with the other badges.
picture("vip_exp_empty.png", 300, 28, bar_track(0, 0, 300, 28))
picture("vip_exp.png", 300, 28, bar(3, 3, 294, 22, "violet"))

_RIGHTS = (("VIP rights", "VIP特权", "Đặc quyền VIP"),
           ("More stamina, a weekly gift pack and a golden name in chat.",
            "更多体力、每周礼包、聊天金色昵称。", "Thêm thể lực, quà hằng tuần và tên vàng khi trò chuyện."))
_DUTIES = (("VIP rules", "VIP说明", "Quy định VIP"),
           ("A card adds its days to the time left. The gift is new every Monday.",
            "购买VIP卡会延长剩余时间，礼包每周一刷新。", "Thẻ cộng thêm ngày vào thời gian còn lại. Quà làm mới mỗi thứ Hai."))
for _name, (_title, _body) in (("vip_right_bg", _RIGHTS), ("vip_duty_bg", _DUTIES)):
    picture(f"{_name}.png", 680, 330, panel(0, 0, 680, 330, "navy", 24, trim="gold"),
            text(_title, 340, 60, 34, "gold"), paragraph(_body, 60, 120, 560, 26, "#fff6df"))
picture("vip_info_title.png", 678, 56, ribbon(120, 0, 438, 56, ("VIP benefits", "VIP福利", "Quyền lợi VIP"), "violet"))
for _name, _words in (("vip_buy_num_weekly", ("Weekly card", "周卡", "Thẻ tuần")),
                      ("vip_buy_num_quarterly", ("Quarterly card", "季卡", "Thẻ quý"))):
    picture(f"{_name}.png", 400, 135, inset(0, 0, 400, 135, "night"), text(_words, 130, 68, 30, "#fff6df", width=200),
            gem(330, 68, 44))

texts(
    VIP_INFO=("VIP", "VIP信息", "VIP"),
    VIP_RIGHT=("Rights", "特权", "Đặc quyền"),
    VIP_DUTY=("Rules", "说明", "Quy định"),
    VIP_LEFT_DAY=("Time left: %d d %d h", "剩余%d天%d小时", "Còn %d ngày %d giờ"),
    VIP_WEEKLY_GIFT=("Weekly gift", "每周礼包", "Quà tuần"),
    VIP_WEEKLY_CARD=("Weekly card", "周卡", "Thẻ tuần"),
    VIP_QUARTERLY_CARD=("Quarterly card", "季卡", "Thẻ quý"),
    VIP_WEEKLY=("Buy a weekly VIP card", "购买VIP周卡", "Mua thẻ VIP tuần"),
    VIP_QUARTERLY=("Buy a quarterly VIP card", "购买VIP季卡", "Mua thẻ VIP quý"),
    VIP_BUY_SUCCEED=("You are a VIP now!", "VIP开通成功！", "Bạn đã là VIP!"),
    VIP_INFO_TEXT1=("V1: +20 stamina, weekly gift", "V1：体力+20，每周礼包", "V1: +20 thể lực, quà tuần"),
    VIP_INFO_TEXT2=("V2: +40 stamina, a better gift", "V2：体力+40，更好的礼包", "V2: +40 thể lực, quà tốt hơn"),
    VIP_INFO_TEXT3=("V3: +60 stamina, rare gems in the gift", "V3：体力+60，礼包含稀有宝石", "V3: +60 thể lực, ngọc hiếm"),
    VIP_INFO_TEXT4=("V4: +80 stamina, a golden chat name", "V4：体力+80，聊天金色昵称", "V4: +80 thể lực, tên vàng"),
    VIP_INFO_TEXT5=("V5: +100 stamina, the finest gift", "V5：体力+100，顶级礼包", "V5: +100 thể lực, quà tốt nhất"),
)
