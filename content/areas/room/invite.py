"""A friend's invitation into a room, as the lobby shows it."""

from baker import texts

texts(
    FRIEND_INVITED_BATTLE=("Battle invitation", "对战邀请", "Lời mời vào trận"),
    FRIEND_INVITED_BATTLE_1=("%s invites you to fight in their room.", "%s 邀请你进入房间一起战斗。",
                             "%s mời bạn vào phòng cùng chiến đấu."),
    FRIEND_INVITED_BATTLE_2=("Room: %s", "房间：%s", "Phòng: %s"),
    FRIEND_INVITED_BATTLE_3=("The invitation lapses in 10 seconds.", "邀请将在10秒后失效。",
                             "Lời mời hết hạn sau 10 giây."),
    T_QUALIFYING=("Team room", "组队房间", "Phòng đội"),
    T_FREE=("Free room", "自由房间", "Phòng tự do"),
)
