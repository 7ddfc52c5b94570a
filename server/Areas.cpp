#include "server/Areas.h"

#include "server/areas/Accounts.h"
#include "server/areas/Battle.h"
#include "server/areas/Chat.h"
#include "server/areas/Configuration.h"
#include "server/areas/Lobby.h"
#include "server/areas/Matching.h"
#include "server/areas/Rooms.h"

namespace server {

void installAreas(World& world) {
    installAccounts(world);
    installBattle(world);
    installChat(world);
    installConfiguration(world);
    installLobby(world);
    installMatching(world);
    installRooms(world);
}

}  // namespace server
