#pragma once

namespace server {

class World;

/// Taking off, using and selling what the bag holds.
void installItems(World& world);

}  // namespace server
