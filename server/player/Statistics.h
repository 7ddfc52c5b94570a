#pragma once

namespace server {

class World;
struct Player;

/// A player's battle values, exactly as their own bag window shows them.
struct Statistics {
    int ap = 0;
    int dp = 0;
    int cp = 0;
    int hp = 0;

    /// The "xp" of the messages.
    int power() const;
};

Statistics statisticsOf(const World& world, const Player& player);

/// The tid that others see in the slot for an `ItemType`: an expired piece shows as 0, or as the default weapon.
int shownItem(const World& world, const Player& player, int itemType);

}  // namespace server
