#pragma once

namespace server {

class World;

/// The daily gift for consecutive logins.
void installGifts(World& world);

}  // namespace server
