#include "server/areas/Lobby.h"

#include "server/core/Switches.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"

namespace server {
namespace {

/// The day has turned by the time a handler sees the player.
Reply reloadDaily(World& world, Player& player, const Request&) {
    return Record(world, player).account().daily().missions().news();
}

Reply saveTutorial(World&, Player& player, const Request&) {
    player.tutorialDone = true;
    return {};
}

Reply saveGuide(World&, Player& player, const Request&) {
    player.guideDone = true;
    return {};
}

/// The client books the price, the count and the vitality itself.
Reply buyVitality(World& world, Player& player, const Request&) {
    require(player.daily.vitalityRefills < switches::kVitalityRefillsPerDay, status::kVitalityPurchaseLimit);
    spendCoins(player, switches::kVitalityRefillCoins);
    ++player.daily.vitalityRefills;
    player.vitality = vitalityLimit(world, player);
    return {};
}

/// The piece taken off goes into the slot of the one put on, as the client does it.
Reply wear(World& world, Player& player, const Request& request) {
    const Item& item = world.tables.item(request.integer("tid"));
    require(player.upgrades.contains(item.tid), status::kNoSuchItem);
    require(!isExpired(world, player, item.tid), status::kItemExpired);
    const int old = player.wearing(item.type);
    if (old == item.tid) return {};

    const int bagId = findInBag(player, item.tid);
    bagSlot(player, bagId).tid = old;
    if (old == 0) player.bag.erase(bagId);
    player.worn[item.type] = item.tid;
    return {};
}

}  // namespace

void installLobby(World& world) {
    world.router.add(Role::kLobby, "/hall/reloadDaliy.do", reloadDaily);
    world.router.add(Role::kLobby, "/hall/saveFresh1.do", saveTutorial);
    world.router.add(Role::kLobby, "/hall/saveFresh2.do", saveGuide);
    world.router.add(Role::kLobby, "/hall/buyVim.do", buyVitality);
    world.router.add(Role::kLobby, "/hall/changeEuipment.do", wear);
}

}  // namespace server
