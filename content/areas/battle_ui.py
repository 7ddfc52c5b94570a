"""The battle's own words: the result board's rows, the leave and drop notices, and the loading tips."""

from baker import texts

texts(
    OVER_HITRATE=("Hit rate", "命中率", "Tỉ lệ trúng"),
    OVER_HARM=("Damage", "伤害", "Sát thương"),
    OVER_KILL=("Kills", "击杀", "Hạ gục"),
    OVER_EXP=("Experience", "经验", "Kinh nghiệm"),
    OVER_EXPPLUS=("VIP bonus", "VIP加成", "Thưởng VIP"),
    OVER_SCORES=("Score", "积分", "Điểm"),
    BAG_DAY=("days", "天", "ngày"),
    BATTLE_UI_DROP=("The battle could not start. Back to the lobby.", "战斗未能开始，返回大厅。",
                    "Trận đấu không thể bắt đầu. Quay về sảnh."),
    BATTLE_UI_SOME_DROP=("%s has left the battle.", "%s离开了战斗。", "%s đã rời trận đấu."),
    BATTLE_UI_EXIT=("Leave the battle?", "确定离开战斗吗？", "Rời khỏi trận đấu?"),
    BATTLE_UI_EXIT_WITH_DIS=("Leave so early? You will lose this battle.", "这么早离开？本场战斗将判负。",
                             "Rời đi sớm vậy? Bạn sẽ thua trận này."),
    BATTLE_LOADING_TIPS_1=("Drag back from your vehicle to aim: the farther, the stronger.",
                           "从战车向后拖动来瞄准：拖得越远，力量越大。",
                           "Kéo ngược từ xe để ngắm: càng xa càng mạnh."),
    BATTLE_LOADING_TIPS_2=("A full energy ring unlocks your special shot.", "能量环满了就能使用必杀技。",
                           "Vòng năng lượng đầy sẽ mở phát bắn đặc biệt."),
    BATTLE_LOADING_TIPS_3=("Shells that pass through a weather column take on its power.",
                           "穿过天气柱的炮弹会获得它的力量。",
                           "Đạn bay qua cột thời tiết sẽ mang sức mạnh của nó."),
    BATTLE_LOADING_TIPS_4=("In long battles a storm eats the bottom of the map: stay high!",
                           "战斗拖久了，风暴会吞噬地图底部：站高一点！",
                           "Trận kéo dài, bão sẽ ăn mòn đáy bản đồ: hãy đứng cao!"),
)
