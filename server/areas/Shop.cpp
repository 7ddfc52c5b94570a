#include "server/areas/Shop.h"

#include <algorithm>

#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

namespace server {
namespace {

/// Days of a timed piece, or units of anything else.
constexpr int kMostBought = 999;

const DBShopItem& offer(const World& world, int tid, int category) {
    const auto& offers = world.tables.offers;
    const auto found =
        std::ranges::find_if(offers, [&](const DBShopItem& row) { return row.tid == tid && row.type_id == category; });
    require(found != offers.end(), status::kNoSuchShopItem);
    return *found;
}

/// The shop, a renewal and the chat's loudspeakers all buy through here. The price is the row's, per day or per
/// unit, in coins when it has a coin price. The client books the money itself, and a renewal only moves the piece's
/// time limit on.
Reply buyItem(World& world, Player& player, const Request& request) {
    const int tid = request.integer("tid", 1);
    const int num = request.integer("num", 1, kMostBought);
    const DBShopItem& row = offer(world, tid, request.integer("typeId", 0));
    const Item& item = world.tables.item(tid);
    const bool timed = ItemType::isWorn(item.type) && row.has_time_limit != 0;
    if (ItemType::isWorn(item.type) && !timed) require(!player.upgrades.contains(tid), status::kOther);
    const std::int64_t units = ItemType::isWorn(item.type) && !timed ? 1 : num;
    if (row.money1 != 0) {
        spendCoins(player, row.money1 * units);
    } else {
        require(player.diamonds >= row.money2 * units, status::kTopUpNeeded);
        spendDiamonds(player, row.money2 * units);
    }
    require(hasRoomFor(world, player, tid), status::kBagFull);
    grantItem(world, player, tid, ItemType::isWorn(item.type) && !timed ? kPermanent : num);
    world.announce(player, {Event::Kind::kItemBought, tid, num});
    return Record(world, player).items().news();
}

/// The purse after a top-up. There is no payment service here, so "a" says only whether the purse has grown since
/// the balances that the game sends.
Reply getRecentMoney(World&, Player& player, const Request& request) {
    const int coins = request.integer("m1", 0);
    const int diamonds = request.integer("m2", 0);
    const bool credited = player.coins > coins || player.diamonds > diamonds;
    return json::object({{"a", credited ? 1 : 0},
                         {"money1", player.coins},
                         {"money2", player.diamonds},
                         {"first", static_cast<int>(player.firstGift)},
                         {"vExp", player.vipExp},
                         {"vLevel", player.vipLevel}});
}

}  // namespace

void installShop(World& world) {
    world.router.add(Role::kLobby, "/hall/buyItem.do", buyItem);
    world.router.add(Role::kLobby, "/hall/getRecentMoney.do", getRecentMoney);
}

}  // namespace server
