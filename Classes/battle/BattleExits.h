#pragma once

#include <functional>

/// Where the battle hands over when it ends: the room floor above it fills these in. Until then leaving the battle
/// stays on its last screen.
namespace BattleExits {

/// Replaces the running scene by the hand-over scene, which reads `Room::WHERE`.
inline std::function<void()> toHandOver;
/// Straight to the lobby, after a lost connection.
inline std::function<void()> toLobby;

}  // namespace BattleExits
