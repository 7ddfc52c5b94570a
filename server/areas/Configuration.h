#pragma once

namespace server {

class World;

/// The server list, the switches and the update packs.
void installConfiguration(World& world);

}  // namespace server
