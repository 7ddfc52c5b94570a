#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/UserRecords.h"

namespace Json {
class Value;
}

/// Another player's card: what they wear, how it is upgraded, and the statistics that follow from it.
class RoleInfo {
public:
    /// Takes the worn items in the order weapon, hair, face, coat, shoe, other1, other2, other3.
    RoleInfo(int uid, int level, int sex, std::string nickname, int weapon, int hair, int face, int coat, int shoe,
             int other1, int other2, int other3, int exp, int vimLimit, int vip, std::map<int, UserUpgrade> upgrades,
             int militaryScore, int badgeColour);

    int uid;
    int level;
    int sex;
    std::string nickname;
    int weapon, hair, face, coat, shoe, other1, other2, other3;
    int exp;
    int ap = 0, dp = 0, cp = 0, hp = 0;
    int vimLimit;
    int vip;
    int power = 0;
    int militaryScore;
    int militaryRank = 0;
    int badgeColour;
    std::map<int, UserUpgrade> upgradeMap;
};

/// The cards fetched in this run, by uid. They are never dropped: a player's card is fetched once.
inline std::map<int, std::unique_ptr<RoleInfo>> roleInfoMap;

/// The card held for `uid`, or null.
const RoleInfo* findRoleInfo(int uid);
/// Builds the card from the "data" of "/hall/getUserInfo.do" and stores it under its uid, replacing an older one.
const RoleInfo& saveRoleInfo(const Json::Value& data);
/// The hit points of a level alone; from level 50 on the top row's plus 20.
int levelHp(int level);
/// hp + ap × dp × cp / 5000, in 64 bits so that strong players do not overflow.
int combatPower(int ap, int dp, int cp, int hp);
