#pragma once

/// The keys of "/parms.json", whose values are all texts.
namespace SwitchKey {

inline constexpr char kWeeklyVipPrice[] = "1";
inline constexpr char kQuarterlyVipPrice[] = "2";
inline constexpr char kReserved[] = "3";
inline constexpr char kThirdSocketPrice[] = "4";
inline constexpr char kFreeDrawsPerDay[] = "5";
inline constexpr char kDrawPriceDiamonds[] = "6";
inline constexpr char kDrawPriceCoins[] = "7";
inline constexpr char kVitalityRefillsPerDay[] = "8";
inline constexpr char kVitalityRefillPrice[] = "9";
/// Free text.
inline constexpr char kSeasonPeriod[] = "10";
/// How long a battle waits for everybody to load.
inline constexpr char kBattleLoadSeconds[] = "11";
/// "1" turns channel 3 into channel 13.
inline constexpr char kAlternateChannel[] = "12";

}  // namespace SwitchKey
