#pragma once

namespace server {

class World;

/// Free and team rooms on the battle socket, their list on the lobby and the address of the server that holds them.
void installRooms(World& world);

}  // namespace server
