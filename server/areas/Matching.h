#pragma once

namespace server {

class World;

/// Quick match (encounter, melee, contest) and the team room's matching. Whoever finds nobody in time meets
/// computer players.
void installMatching(World& world);

}  // namespace server
