#pragma once

namespace server {

class World;

/// The five ranking files of the area and the player cards that the rankings and friends show.
void installRankings(World& world);

}  // namespace server
