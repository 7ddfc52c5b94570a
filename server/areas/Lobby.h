#pragma once

namespace server {

class World;

/// What the lobby scene itself asks for: the daily reload, tutorial results, vitality and a change of equipment.
void installLobby(World& world);

}  // namespace server
