#include "server/areas/Forge.h"

#include <array>

#include "server/core/Switches.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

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
    world.announce(player, {Event::Kind::kItemUpgraded, tid});
    return Record(world, player).news();
}

constexpr int kSockets = 3;

Upgrade& forgeable(World& world, Player& player, int tid) {
    require(ItemType::isForgeable(world.tables.item(tid).type), status::kNoSuchItem);
    return required(lookup(player.upgrades, tid), status::kNoSuchItem);
}

/// Into the socket; a gem that was there goes back to the bag, and only then does the reply list a slot. Its slot is
/// chosen before the used gem's is freed, which the client empties itself.
Reply setGem(World& world, Player& player, const Request& request) {
    const int tid = request.integer("tid", 1);
    const int socket = request.integer("solt", 1, kSockets);
    const int bagId = request.integer("bagId", 1);
    Upgrade& upgrade = forgeable(world, player, tid);
    const int gem = bagSlot(player, bagId).tid;
    require(ItemType::isGem(world.tables.item(gem).type), status::kNotAGem);
    int& held = upgrade.sockets[socket - 1];
    require(held != kClosedSocket, status::kThirdSocketClosed);
    const int replaced = held;
    const int returnedTo = replaced > 0 ? putInBag(world, player, replaced, 1) : 0;
    takeFromSlot(player, bagId, 1);
    held = gem;
    world.announce(player, {Event::Kind::kGemSet, gem});
    Record reply(world, player);
    if (returnedTo != 0 && player.bag.contains(returnedTo)) reply.slot(returnedTo);
    return reply.news();
}

Reply removeGem(World& world, Player& player, const Request& request) {
    const int tid = request.integer("tid", 1);
    int& held = forgeable(world, player, tid).sockets[request.integer("solt", 1, kSockets) - 1];
    require(held > 0, status::kSocketEmpty);
    const int bagId = putInBag(world, player, held, 1);
    held = 0;
    return Record(world, player).slot(bagId);
}

/// For the diamonds that "/parms.json" names; the client books them.
Reply openSocket(World& world, Player& player, const Request& request) {
    int& third = forgeable(world, player, request.integer("tid", 1)).sockets[kSockets - 1];
    require(third == kClosedSocket, status::kThirdSocketAlreadyOpen);
    spendDiamonds(player, switches::kThirdSocketDiamonds);
    third = 0;
    return {};
}

constexpr int kGemsPerCombination = 4;
constexpr int kNoStone = -1;

/// Four equal gems, and maybe a lucky stone, for the chance of one gem of the next level; the coins go either way.
/// The new gem is the reply's last bag slot, and the client books the coins.
Reply combineGems(World& world, Player& player, const Request& request) {
    const int gemSlot = request.integer("bagId", 1);
    const int stoneSlot = request.integer("bagId2", kNoStone);
    const Item& gem = world.tables.item(bagSlot(player, gemSlot).tid);
    require(ItemType::isGem(gem.type), status::kNotAGem);
    const DBUpgradeDiamond& row = required(lookup(world.tables.gemLevels, gem.effectValue()), status::kGemAtMaxLevel);
    const int better = gem.tid + 1;
    world.tables.item(better);
    int percent = row.per;
    if (stoneSlot != kNoStone) {
        const int stone = bagSlot(player, stoneSlot).tid;
        require(stone >= ItemId::kFirstLuckyStone && stone <= ItemId::kLastLuckyStone, status::kNotALuckyCharm);
        percent += std::array{row.x1, row.x2, row.x3}[stone - ItemId::kFirstLuckyStone];
        takeFromSlot(player, stoneSlot, 1);
    }
    takeFromSlot(player, gemSlot, kGemsPerCombination);
    spendCoins(player, row.money);
    world.announce(player, {Event::Kind::kGemsCombined, gem.tid});
    if (!world.forgeDice.chance(percent)) return json::object({{"ok", 0}});
    const int bagId = putInBag(world, player, better, 1);
    Record reply(world, player);
    reply.set("ok", 1);
    return reply.slot(bagId).news();
}

}  // namespace

void installForge(World& world) {
    world.router.add(Role::kLobby, "/hall/compoundDiamond.do", combineGems);
    world.router.add(Role::kLobby, "/hall/upgradeWeapon.do", upgradeWeapon);
    world.router.add(Role::kLobby, "/hall/soltWeapon.do", setGem);
    world.router.add(Role::kLobby, "/hall/delSolt.do", removeGem);
    world.router.add(Role::kLobby, "/hall/openSolt.do", openSocket);
}

}  // namespace server
