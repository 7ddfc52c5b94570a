#include "server/areas/Vip.h"

#include <algorithm>

#include "protocol/Calendar.h"
#include "server/core/Switches.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr int kWeeklyCard = 202;
constexpr int kQuarterlyCard = 203;
constexpr int kWeeklyDays = 7;
constexpr int kQuarterlyDays = 90;
/// The weekly gift of VIP level n is pack 210 + n.
constexpr int kFirstGiftPack = 210;
constexpr int kTopVipLevel = 5;

/// The card's days, on from now or from the end of the time still left. The levels follow the client's rule, which
/// shows them until the next record.
Reply buyVip(World& world, Player& player, const Request& request) {
    const int type = request.integer("type", kWeeklyCard, kQuarterlyCard);
    const bool weekly = type == kWeeklyCard;
    const int price = weekly ? switches::kWeeklyVipDiamonds : switches::kQuarterlyVipDiamonds;
    require(player.diamonds >= price, status::kTopUpNeeded);
    spendDiamonds(player, price);
    const calendar::Time now = world.now();
    const calendar::Time from = std::max(now, calendar::fromStamp(player.vipUntil).value_or(now));
    player.vipUntil = calendar::hourStamp(from + std::chrono::days(weekly ? kWeeklyDays : kQuarterlyDays));
    if (weekly && player.vipLevel == 0) player.vipLevel = 1;
    if (!weekly && player.vipLevel <= 3) player.vipLevel = 4;
    return json::object({{"date", player.vipUntil}, {"type", type}});
}

/// Once a week while VIP time is left: the pack of the player's VIP level.
Reply getVipGift(World& world, Player& player, const Request&) {
    const int level = activeVipLevel(world, player);
    require(level > 0, status::kNotVip);
    require(!player.vipGiftTaken, status::kVipGiftAlreadyReceived);
    grantItem(world, player, kFirstGiftPack + std::min(level, kTopVipLevel), 1);
    player.vipGiftTaken = true;
    return Record(world, player).items();
}

}  // namespace

void installVip(World& world) {
    world.router.add(Role::kLobby, "/hall/buyVip.do", buyVip);
    world.router.add(Role::kLobby, "/hall/getVipGift.do", getVipGift);
}

}  // namespace server
