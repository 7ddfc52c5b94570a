/*
 * Turns the server's data about another player into a card whose totals are worked out once, at
 * construction. saveRoleInfo reads the upgrade rows and the worn item ids, hands them to the
 * RoleInfo constructor and files the result in roleInfoMap, where findRoleInfo later looks it up.
 * The constructor sums the item statistics, adds the level's hit points, and only then derives the
 * power from those sums.
 */
#include "friend/RoleInfo.h"

#include <algorithm>
#include <limits>

#include "common/EqUtils.h"
#include "data/WorldData.h"
#include "protocol/Json.h"

namespace {

constexpr int kVimLimit = 200;
constexpr int kVipVimLimit = 230;
constexpr int kTopTableLevel = 49;
constexpr int kTopLevelBonusHp = 20;
constexpr std::int64_t kPowerDivisor = 5000;

}  // namespace

int levelHp(int level) {
    // Levels above 49 share the row of level 49, so 50 and 60 both give its hp plus 20; a missing
    // row counts as 0 hit points.
    if (level > kTopTableLevel) {
        const DBUpgradeUser* top = WorldData::getWorld_upgradeUser(kTopTableLevel);
        return (top ? top->hp : 0) + kTopLevelBonusHp;
    }
    const DBUpgradeUser* row = WorldData::getWorld_upgradeUser(level);
    return row ? row->hp : 0;
}

int combatPower(int ap, int dp, int cp, int hp) {
    // One factor is widened first, so the whole product is 64-bit. The division drops the
    // remainder: 100 × 50 × 20 / 5000 adds 20 to hp, while 10 × 10 × 10 / 5000 adds nothing.
    const std::int64_t power = hp + std::int64_t{ap} * dp * cp / kPowerDivisor;
    return static_cast<int>(std::clamp<std::int64_t>(power, 0, std::numeric_limits<int>::max()));
}

RoleInfo::RoleInfo(int uid, int level, int sex, std::string nickname, int weapon, int hair, int face, int coat,
                   int shoe, int other1, int other2, int other3, int exp, int vimLimit, int vip,
                   std::map<int, UserUpgrade> upgrades, int militaryScore, int badgeColour)
    : uid(uid),
      level(level),
      sex(sex),
      nickname(std::move(nickname)),
      weapon(weapon),
      hair(hair),
      face(face),
      coat(coat),
      shoe(shoe),
      other1(other1),
      other2(other2),
      other3(other3),
      exp(exp),
      vimLimit(vimLimit),
      vip(vip),
      militaryScore(militaryScore),
      badgeColour(badgeColour),
      upgradeMap(std::move(upgrades)) {
    // The sums read upgradeMap, because the upgrades parameter has already been moved from.
    for (const int tid : {weapon, hair, face, coat, shoe, other1, other2, other3}) {
        ap += getEqAp(upgradeMap, tid);
        dp += getEqDp(upgradeMap, tid);
        cp += getEqCp(upgradeMap, tid);
        hp += getEqHp(upgradeMap, tid);
    }
    hp += levelHp(level);
    power = combatPower(ap, dp, cp, hp);
    militaryRank = WorldData::getWorld_militaryrankId(militaryScore);
}

const RoleInfo* findRoleInfo(int uid) {
    const auto found = roleInfoMap.find(uid);
    return found == roleInfoMap.end() ? nullptr : found->second.get();
}

const RoleInfo& saveRoleInfo(const Json::Value& data) {
    std::map<int, UserUpgrade> upgrades;
    for (const Json::Value& row : json::getArray(data, "upgrade")) {
        const UserUpgrade record{.tid = json::getInt(row, "tid"),
                                 .level = json::getInt(row, "level"),
                                 .exp = json::getInt(row, "exp"),
                                 .solt1 = json::getInt(row, "solt1"),
                                 .solt2 = json::getInt(row, "solt2"),
                                 .solt3 = json::getInt(row, "solt3"),
                                 .timeLimit = json::getInt(row, "timeLimit")};
        // When two rows share a tid, the later one wins.
        upgrades[record.tid] = record;
    }
    const Json::Value& worn = json::getObject(data, "userEquipment");
    const auto slot = [&](const char* key) { return json::getInt(worn, key); };
    const int vip = json::getInt(data, "vip");
    auto card = std::make_unique<RoleInfo>(
        slot("uid"), json::getInt(data, "level"), json::getInt(data, "sex"), json::getString(data, "nickName"),
        slot("eWeapon"), slot("eHair"), slot("eFace"), slot("eCoat"), slot("eShoe"), slot("eOther1"), slot("eOther2"),
        slot("eOther3"), json::getInt(data, "exp"), vip > 0 ? kVipVimLimit : kVimLimit, vip, std::move(upgrades),
        json::getInt(data, "s"), json::getInt(data, "j"));
    // The uid is read before the card is moved. Storing over an older card destroys it, so a
    // pointer from findRoleInfo for this uid must not be kept across the call.
    std::unique_ptr<RoleInfo>& stored = roleInfoMap[card->uid];
    stored = std::move(card);
    return *stored;
}
