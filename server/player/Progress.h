#pragma once

namespace server {

class World;
struct Player;

inline constexpr int kHighestLevel = 50;

/// Raises the level as far as the experience reaches, and notes a level-up in the player's news.
void grantExperience(World& world, Player& player, int amount);

/// 0 unless the VIP time is running.
int activeVipLevel(const World& world, const Player& player);
/// Whether the buff that the item `tid` starts is running.
bool hasBuff(const World& world, const Player& player, int tid);

int vitalityLimit(const World& world, const Player& player);
/// Refuses with -1014 when the player has less.
void spendVitality(World& world, Player& player, int amount);

/// Applies what time has done since the player was last looked at: vitality grows, days turn.
void catchUp(World& world, Player& player);
/// Counts today among the player's consecutive login days.
void countVisit(const World& world, Player& player);

}  // namespace server
