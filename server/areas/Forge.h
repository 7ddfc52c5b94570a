#pragma once

namespace server {

class World;

/// Upgrading equipment.
void installForge(World& world);

}  // namespace server
