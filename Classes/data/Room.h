#pragma once

#include <json/value.h>

/// What rooms, campaign and battle hand over to each other. Engine thread only.
namespace Room {

// Values of `BATTLE_TYPE`. The first three are matched by the server and have no room to return to.
inline constexpr int kNoBattle = -1;
inline constexpr int kEncounter = 1;
inline constexpr int kMelee = 2;
inline constexpr int kContest = 3;
inline constexpr int kTeamRoom = 4;
inline constexpr int kFreeRoom = 5;
inline constexpr int kCampaign = 6;

// Values of `WHERE`.
inline constexpr int kIntoBattle = 1;
inline constexpr int kBattleFinished = 2;
inline constexpr int kBattleLeft = 3;
inline constexpr int kMapLoading = 4;
inline constexpr int kCampaignResultClosed = 5;

inline constexpr int kNoSkill = -1;

// Child tags by which the room screens find each other.
inline constexpr int TAG_ROOM_CREATE = 101;
inline constexpr int TAG_ROOM_ACT = 102;
inline constexpr int TAG_ROOM_SINGLE = 103;
inline constexpr int TAG_ROOM_MUTI = 104;
inline constexpr int TAG_ROOM_DOUBLE = 105;
inline constexpr int TAG_ROOM_MATCHING = 106;
inline constexpr int TAG_ROOM_BAOMING = 107;
inline constexpr int TAG_ROOM_BT = 108;

inline int BATTLE_TYPE = kNoBattle;
/// The target of the next hand-over.
inline int WHERE = kIntoBattle;
inline int MAP_ID = 0;
inline int ROOM_ID = -1;
/// The index of the player's own row among the last seat rows.
inline int SIT_ID = -1;
inline bool isHost = false;
inline int SKILL_1 = kNoSkill;
inline int SKILL_2 = kNoSkill;
inline int SKILL_3 = kNoSkill;
/// The campaign stage and its difficulty (1 to 3); both 0 outside the campaign.
inline int PVE_ID = 0;
inline int PVE_LEVEL = 0;
/// The kind of the battle just played, until the lobby menu has reopened its screen.
inline int BACK_ROOM_TYPE = 0;
/// "data" and "rows" of the last create or join reply.
inline Json::Value DATA;
inline Json::Value ROWS;

inline void clearSkills() {
    SKILL_1 = SKILL_2 = SKILL_3 = kNoSkill;
}

}  // namespace Room

/// The number of the battle server that holds the room. Followed by `Room::ROOM_ID` it is the room's number.
inline int BATTLE_FLAG = 0;
