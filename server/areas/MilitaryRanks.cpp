#include "server/areas/MilitaryRanks.h"

#include "server/core/World.h"
#include "server/player/Inventory.h"

namespace server {
namespace {

/// Once a game day. The client adds the rank's coins and diamonds itself after merging the reply, so the reply
/// carries none of them.
Reply rankPay(World& world, Player& player, const Request&) {
    require(!player.daily.rankGiftTaken, status::kAlreadyReceived);
    const DBmilitaryrank& rank = world.tables.militaryRank(player.militaryScore);
    grantCoins(world, player, rank.money1);
    grantDiamonds(world, player, rank.money2);
    player.daily.rankGiftTaken = true;
    return {};
}

}  // namespace

void installMilitaryRanks(World& world) {
    world.router.add(Role::kLobby, "/hall/getJifenGift.do", rankPay);
}

}  // namespace server
