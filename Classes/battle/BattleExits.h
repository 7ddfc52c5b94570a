#pragma once

#include <functional>

namespace engine {
class Node;
}

/// Where the battle hands over when it ends: the room floor above it fills these in. Until then leaving the battle
/// stays on its last screen.
namespace BattleExits {

/// Replaces the running scene by the hand-over scene, which reads `Room::WHERE`.
inline std::function<void()> toHandOver;
/// Straight to the lobby, after a lost connection.
inline std::function<void()> toLobby;
/// The campaign's result card for a battle of that many milliseconds; the battle's display holds it.
inline std::function<engine::Node*(double durationMs)> campaignResult;

}  // namespace BattleExits
