#include "server/areas/Gifts.h"

#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

namespace server {
namespace {

/// The pack of the day, as the game shows it: 141 for days 1 and 2, 142 for 3 and 4, 143 from day 5.
int loginPack(int consecutiveDays) {
    if (consecutiveDays <= 0) return 0;
    if (consecutiveDays <= 2) return 141;
    if (consecutiveDays <= 4) return 142;
    return 143;
}

/// The game adds nothing itself: the reply carries the whole purse, bag and daily state.
Reply claimLoginGift(World& world, Player& player, const Request&) {
    const int pack = loginPack(player.consecutiveDays);
    require(pack != 0 && !player.daily.loginGiftTaken, status::kLoginGiftAlreadyReceived);
    grantPackContents(world, player, pack);
    player.daily.loginGiftTaken = true;
    return Record(world, player).property().items().daily().news();
}

}  // namespace

void installGifts(World& world) {
    world.router.add(Role::kLobby, "/hall/getGiftLogin.do", claimLoginGift);
}

}  // namespace server
