/*
 * Gathers the server's areas behind one call, in which each installer receives the same `World`
 * and adds its own part to it. `installAccounts` shows the pattern: it hands functions to the
 * world's router, and these run later, when a request for their path arrives.
 */
#include "server/Areas.h"

#include "server/areas/Accounts.h"
#include "server/areas/Activities.h"
#include "server/areas/Battle.h"
#include "server/areas/Chat.h"
#include "server/areas/Configuration.h"
#include "server/areas/Contest.h"
#include "server/areas/Forge.h"
#include "server/areas/Friends.h"
#include "server/areas/Gifts.h"
#include "server/areas/Items.h"
#include "server/areas/Lobby.h"
#include "server/areas/LuckyDraw.h"
#include "server/areas/Mail.h"
#include "server/areas/Matching.h"
#include "server/areas/MilitaryRanks.h"
#include "server/areas/NewMaps.h"
#include "server/areas/Notices.h"
#include "server/areas/Rankings.h"
#include "server/areas/Rooms.h"
#include "server/areas/Shop.h"
#include "server/areas/Tasks.h"
#include "server/areas/Vip.h"

namespace server {

// A new area needs its include above and a call here; without the call it still compiles, but its
// paths stay unknown to the router. Each installer appears once, since a second call would add the
// same entries again.
void installAreas(World& world) {
    installAccounts(world);
    installActivities(world);
    installBattle(world);
    installChat(world);
    installConfiguration(world);
    installFriends(world);
    installGifts(world);
    installLobby(world);
    installLuckyDraw(world);
    installItems(world);
    installMail(world);
    installNotices(world);
    installRankings(world);
    installShop(world);
    installTasks(world);
    installForge(world);
    installVip(world);
    installMatching(world);
    installRooms(world);
    installContest(world);
    installMilitaryRanks(world);
    installNewMaps(world);
}

}  // namespace server
