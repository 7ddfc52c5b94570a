#include "server/areas/Forge.h"

#include "server/core/World.h"
#include "server/player/Inventory.h"

namespace server {
namespace {

constexpr int kTopLevel = 15;

/// One level up, always, for the coins of the item's present level; the client raises the level and lowers the
/// purse itself, so the reply carries neither.
Reply upgradeWeapon(World& world, Player& player, const Request& request) {
    const int tid = request.integer("tid", 1);
    const Item& item = world.tables.item(tid);
    require(ItemType::isForgeable(item.type), status::kNoSuchItem);
    Upgrade& upgrade = required(lookup(player.upgrades, tid), status::kNoSuchItem);
    require(upgrade.level < kTopLevel, status::kItemAtMaxLevel);
    const DBUpgradeItem& row = required(lookup(world.tables.itemLevels, upgrade.level), status::kItemAtMaxLevel);
    spendCoins(player, row.money);
    ++upgrade.level;
    return {};
}

}  // namespace

void installForge(World& world) {
    world.router.add(Role::kLobby, "/hall/upgradeWeapon.do", upgradeWeapon);
}

}  // namespace server
