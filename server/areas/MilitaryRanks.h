#pragma once

namespace server {

class World;

/// The daily pay of the player's military rank.
void installMilitaryRanks(World& world);

}  // namespace server
