#pragma once

/// The player's turn, as the controls see it. Engine thread only.
namespace Round {

inline constexpr int kUnlocked = 1;
inline constexpr int kLocked = 2;
inline constexpr int kTurnSeconds = 16;

/// 1 while the player may act, 2 otherwise.
inline int ROUND_FLAG = kUnlocked;
/// Seconds left in the player's turn.
inline int ROUND_REST_TIME = kTurnSeconds;

}  // namespace Round
