#pragma once

namespace server {

class World;

/// VIP cards and the weekly VIP gift.
void installVip(World& world);

}  // namespace server
