#pragma once

namespace server {

class World;

/// Registers the paths, messages and listeners of every area.
void installAreas(World& world);

}  // namespace server
