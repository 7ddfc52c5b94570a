#pragma once

/// The prices and limits that "/parms.json" announces. The client books them itself, so both sides must agree.
namespace server::switches {

inline constexpr int kWeeklyVipDiamonds = 50;
inline constexpr int kQuarterlyVipDiamonds = 450;
inline constexpr int kThirdSocketDiamonds = 20;
inline constexpr int kFreeDrawsPerDay = 3;
inline constexpr int kDrawDiamonds = 20;
inline constexpr int kDrawCoins = 200;
inline constexpr int kVitalityRefillsPerDay = 5;
inline constexpr int kVitalityRefillCoins = 100;
inline constexpr int kBattleLoadingSeconds = 30;

}  // namespace server::switches
