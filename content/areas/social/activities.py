"""The activity pages of the notice window, and the simple list of their names."""

from baker import picture, texts
from kit import *

picture("notice_list_bt.png", 198, 56, card(0, 0, 198, 56, "cream", 14))

texts(
    NOTICE_ACTTIVITY_TIME=("When:", "活动时间：", "Thời gian:"),
    NOTICE_ACTTIVITY_CONTENT=("What:", "活动内容：", "Nội dung:"),
    NOTICE_ACTTIVITY_REWARD=("Reward:", "活动奖励：", "Phần thưởng:"),
    GET_ACTTIVITY_GIFT=("Claim", "领取", "Nhận"),
)
