#pragma once

namespace server {

class World;

/// The lucky draw: a paid deal of five prizes, then one of them for the player.
void installLuckyDraw(World& world);

}  // namespace server
