#pragma once

namespace server {

class World;

/// The daily gift for consecutive logins and the gift for a first top-up.
void installGifts(World& world);

}  // namespace server
