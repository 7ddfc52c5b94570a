/*
 * Adds up a player's battle values from level, achievement points, worn items, their upgrades and
 * gems, then raises the totals by buffs and military rank. The percentages apply to the finished
 * sums, so equipment has to be added first.
 */
#include "server/player/Statistics.h"

#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"

namespace server {
namespace {

constexpr int kBaseHp = 1000;
constexpr int kHpPerLevel = 20;
constexpr int kHpPerAchievementPoint = 5;
constexpr int kPowerDivisor = 5000;

// A null item adds nothing, which lets callers pass on a failed lookup such as a socket without a
// known gem.
void add(Statistics& total, const Item* item) {
    if (!item) return;
    total.ap += item->ap;
    total.dp += item->dp;
    total.cp += item->cp;
    total.hp += item->hp;
}

void addEquipment(Statistics& total, const Tables& tables, const Item& item, const Upgrade& upgrade) {
    add(total, &item);
    // Types beyond the shoe give their own values but neither level bonus nor gems. This relies on
    // the order of the ItemType values.
    if (item.type > ItemType::kShoe) return;
    if (const DBUpgradeItem* bonus = lookup(tables.itemLevels, upgrade.level - 1)) {
        if (item.type == ItemType::kWeapon) total.ap += bonus->weapon;
        if (item.type == ItemType::kCoat) total.dp += bonus->coat;
        if (item.type == ItemType::kShoe) total.cp += bonus->shoe;
    }
    for (const int gem : upgrade.sockets) add(total, lookup(tables.items, gem));
}

int raised(int value, int percent) {
    // The division drops the fraction: 155 raised by 10 percent gives 170.
    return value * (100 + percent) / 100;
}

}  // namespace

int Statistics::power() const {
    // The product is formed in 64 bits, as 2000 * 1500 * 1000 is already too large for an int;
    // divided by 5000 it adds 600000 to the hp.
    return hp + static_cast<int>(std::int64_t{ap} * dp * cp / kPowerDivisor);
}

Statistics statisticsOf(const World& world, const Player& player) {
    const Tables& tables = world.tables;
    // Level 5 with 10 achievement points starts at 1000 + 80 + 50 = 1130.
    Statistics total{.hp = kBaseHp + kHpPerLevel * (player.level - 1) +
                           kHpPerAchievementPoint * player.achievementPoints};
    for (const auto& [type, tid] : player.worn) {
        const Item* item = lookup(tables.items, tid);
        const Upgrade* upgrade = lookup(player.upgrades, tid);
        if (item && upgrade && !isExpired(world, player, tid)) addEquipment(total, tables, *item, *upgrade);
    }

    const auto buffed = [&](int value, int buff) {
        return hasBuff(world, player, buff) ? raised(value, tables.item(buff).effectValue()) : value;
    };
    using namespace UserBuffUtils;
    // The rank's percentage works on the buffed cp: 200 with 10 and then 5 percent becomes 220,
    // then 231.
    return {.ap = buffed(total.ap, user_buff_ap_id),
            .dp = buffed(total.dp, user_buff_dp_id),
            .cp = raised(buffed(total.cp, user_buff_cp_id), tables.militaryRank(player.militaryScore).cp),
            .hp = buffed(total.hp, user_buff_hp_id)};
}

int shownItem(const World& world, const Player& player, int itemType) {
    const int tid = player.wearing(itemType);
    if (!isExpired(world, player, tid)) return tid;
    return itemType == ItemType::kWeapon ? ItemId::kDefaultWeapon : 0;
}

}  // namespace server
