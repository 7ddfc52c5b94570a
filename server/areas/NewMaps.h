#pragma once

namespace server {

class World;

/// Maps newer than the game's own table. Their pictures lie in the resources' "mappack" folder, with "maps.json"
/// naming them and the update pack that carries them. A free room's host hears of them with every keep-alive (1024),
/// since the host's picker, the only screen that takes them, may open at any time; the first time, the pack is
/// published for the game's download service.
void installNewMaps(World& world);

/// Whether a room may choose this map: one of the table's or a newer one.
bool isKnownMap(World& world, int mapId);

}  // namespace server
