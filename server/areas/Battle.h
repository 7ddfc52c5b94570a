#pragma once

#include <vector>

namespace server {

class World;

/// The kinds of battle, as the game numbers them.
namespace BattleKind {
inline constexpr int kEncounter = 1;
inline constexpr int kMelee = 2;
inline constexpr int kContest = 3;
inline constexpr int kTeamRoom = 4;
inline constexpr int kFreeRoom = 5;
inline constexpr int kCampaign = 6;
}  // namespace BattleKind

/// The battle socket: start, turns, damage, energy, statuses, weather, revives, leaves, results and prizes.
/// The server keeps no terrain and computes no path: every client replays each shot and reports where it ended.
void installBattle(World& world);

/// Seats these players in one battle of that kind, team by team, on a map; 0 picks one. Each takes part once
/// their own 2001 arrives. Teams left short are filled with computer players.
void arrangeBattle(World& world, int kind, const std::vector<std::vector<int>>& teams, int mapId = 0);

}  // namespace server
