#include "friend/RoleInfo.h"

#include <algorithm>
#include <array>
#include <limits>

#include "data/WorldData.h"
#include "protocol/ItemIds.h"
#include "protocol/Json.h"

namespace {

constexpr int kVimLimit = 200;
constexpr int kVipVimLimit = 230;
constexpr int kTopTableLevel = 49;
constexpr int kTopLevelBonusHp = 20;
constexpr std::int64_t kPowerDivisor = 5000;

enum class Stat { Ap, Dp, Cp, Hp };

int itemStat(const Item& item, Stat stat) {
    switch (stat) {
        case Stat::Ap: return item.ap;
        case Stat::Dp: return item.dp;
        case Stat::Cp: return item.cp;
        case Stat::Hp: return item.hp;
    }
    return 0;
}

/// One worn item's share of a statistic, as others see it: expiry does not count, and only the item type that the
/// statistic belongs to gains from its level.
int cardStat(const std::map<int, UserUpgrade>& upgrades, int tid, Stat stat) {
    const auto record = upgrades.find(tid);
    if (tid <= 0 || record == upgrades.end()) return 0;
    const Item* item = WorldData::getWorld_item(tid);
    if (!item) return 0;
    int total = itemStat(*item, stat);
    static constexpr std::array kLevelledType{ItemType::kWeapon, ItemType::kCoat, ItemType::kShoe, ItemType::kOther2};
    if (item->type == kLevelledType[static_cast<int>(stat)] && record->second.level > 1) {
        if (const DBUpgradeItem* row = WorldData::getWorld_upgradeItem(record->second.level - 1)) {
            const std::array columns{row->weapon, row->coat, row->shoe, row->chi};
            total += columns[static_cast<int>(stat)];
        }
    }
    for (const int gem : {record->second.solt1, record->second.solt2, record->second.solt3}) {
        if (gem <= 0) continue;
        if (const Item* definition = WorldData::getWorld_item(gem)) total += itemStat(*definition, stat);
    }
    return total;
}

}  // namespace

int levelHp(int level) {
    if (level > kTopTableLevel) {
        const DBUpgradeUser* top = WorldData::getWorld_upgradeUser(kTopTableLevel);
        return (top ? top->hp : 0) + kTopLevelBonusHp;
    }
    const DBUpgradeUser* row = WorldData::getWorld_upgradeUser(level);
    return row ? row->hp : 0;
}

int combatPower(int ap, int dp, int cp, int hp) {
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
    for (const int tid : {weapon, hair, face, coat, shoe, other1, other2, other3}) {
        ap += cardStat(upgradeMap, tid, Stat::Ap);
        dp += cardStat(upgradeMap, tid, Stat::Dp);
        cp += cardStat(upgradeMap, tid, Stat::Cp);
        hp += cardStat(upgradeMap, tid, Stat::Hp);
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
    std::unique_ptr<RoleInfo>& stored = roleInfoMap[card->uid];
    stored = std::move(card);
    return *stored;
}
