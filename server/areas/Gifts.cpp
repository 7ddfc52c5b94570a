#include "server/areas/Gifts.h"

#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr int kFirstTopUpPack = 154;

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

/// The pack for a first top-up, once it has been earned.
Reply claimFirstGift(World& world, Player& player, const Request&) {
    require(player.firstGift == Player::FirstGift::kReady, status::kAlreadyReceived);
    grantPackContents(world, player, kFirstTopUpPack);
    player.firstGift = Player::FirstGift::kTaken;
    return Record(world, player).property().items().daily().news();
}

}  // namespace

void installGifts(World& world) {
    world.router.add(Role::kLobby, "/hall/getGiftLogin.do", claimLoginGift);
    world.router.add(Role::kLobby, "/hall/getGiftFirst.do", claimFirstGift);
}

}  // namespace server
