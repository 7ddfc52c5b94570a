#pragma once

namespace server {

class World;

/// Buying from the shop, and renewing a timed piece, which is buying it again.
void installShop(World& world);

}  // namespace server
