#include "server/areas/Items.h"

#include <algorithm>

#include "protocol/Calendar.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr auto kBuffLength = std::chrono::hours(24);
constexpr int kMostSold = 999'999;

bool isBuff(int tid) {
    return std::ranges::find(UserBuffUtils::kBuffs, tid, &UserBuffUtils::Buff::tid) != UserBuffUtils::kBuffs.end();
}

bool isCoinItem(int tid) {
    return std::ranges::find(ItemId::kCoinItems, tid) != ItemId::kCoinItems.end();
}

bool isExperience(int tid) {
    return tid >= ItemId::kFirstExperience && tid <= ItemId::kLastExperience;
}

/// The client moves the piece into the bag id of the reply, which it does not merge.
Reply takeOff(World& world, Player& player, const Request& request) {
    const int itemType = request.integer("typeId", 0);
    require(ItemType::isWorn(itemType) && itemType != ItemType::kWeapon, status::kMissingParameter);
    const int tid = player.wearing(itemType);
    require(tid != 0, status::kNoSuchItem);
    const int bagId = putInBag(world, player, tid, 1);
    player.worn.erase(itemType);
    return json::object({{"b", bagId}});
}

/// The running end, or now, plus a day; the client shows it as yyyyMMddHHmm text.
Reply startBuff(World& world, Player& player, int tid) {
    const calendar::Time now = world.now();
    const std::int64_t* running = lookup(player.buffs, tid);
    const calendar::Time from =
        running && *running > calendar::minuteStamp(now) ? calendar::fromStamp(*running).value_or(now) : now;
    const std::int64_t end = calendar::minuteStamp(from + kBuffLength);
    player.buffs[tid] = end;
    return json::object({{"d", std::to_string(end)}});
}

/// What each kind of item does. The client takes the unit, or the stack, off its own bag and books the coins.
Reply useItem(World& world, Player& player, const Request& request) {
    const int bagId = request.integer("bagId", 1);
    const BagSlot stack = bagSlot(player, bagId);
    const Item& item = world.tables.item(stack.tid);
    world.announce(player, {Event::Kind::kItemUsed, item.tid});
    if (item.type == ItemType::kGiftPack) {
        require(item.effectValue() <= player.level, status::kLevelTooLowForGift);
        takeFromSlot(player, bagId, 1);
        grantPackContents(world, player, item.tid);
        // The pack's own slot stays out: the client lowers it itself.
        return Record(world, player).property().items(bagId).news();
    }
    if (isExperience(item.tid)) {
        takeFromSlot(player, bagId, 1);
        grantExperience(world, player, item.effectValue());
        return Record(world, player).news(true);
    }
    if (isBuff(item.tid)) {
        takeFromSlot(player, bagId, 1);
        return startBuff(world, player, item.tid);
    }
    if (isCoinItem(item.tid)) {
        takeFromSlot(player, bagId, stack.num);
        grantCoins(world, player, static_cast<std::int64_t>(item.effectValue()) * stack.num);
        return {};
    }
    if (item.tid == ItemId::kDiamonds) {
        takeFromSlot(player, bagId, stack.num);
        grantDiamonds(world, player, static_cast<std::int64_t>(item.effectValue()) * stack.num);
        return {};
    }
    // Nothing else is used from the bag.
    throw Refusal(status::kMissingParameter);
}

/// One coin a unit; the client books it.
Reply sellItem(World& world, Player& player, const Request& request) {
    const int bagId = request.integer("bagId", 1);
    const int num = request.integer("num", 1, kMostSold);
    takeFromSlot(player, bagId, num);
    grantCoins(world, player, num);
    return {};
}

}  // namespace

void installItems(World& world) {
    world.router.add(Role::kLobby, "/hall/dropEuipment.do", takeOff);
    world.router.add(Role::kLobby, "/hall/userItem.do", useItem);
    world.router.add(Role::kLobby, "/hall/sellItem.do", sellItem);
}

}  // namespace server
