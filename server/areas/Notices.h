#pragma once

namespace server {

class World;

/// Gift codes, each good once for every player.
void installNotices(World& world);

}  // namespace server
