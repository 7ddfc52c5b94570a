/*
 * Pure lookups and small calculations give the tutorial its names, coats, bar values and script
 * steps. Nothing is kept between calls, so FreshScene and FreshUi can ask in whatever order they
 * like and get the same answer for the same input.
 */
#include "fresh/FreshRules.h"

#include <algorithm>

namespace fresh {

namespace {

constexpr int kLoadingTop = 99;
constexpr int kCombatants = 2;
constexpr float kVitality = 200;
constexpr float kVipVitality = 230;
// A progress bar at 100 would read as empty on the first pass of its radial fill.
constexpr float kFullBar = 99.99F;
constexpr int kGlowEnergy = 799;
constexpr float kEnergyPercent = 0.125F;
constexpr int kLifeWidth = 92;
constexpr int kLifeHeight = 10;
constexpr int kLifeLeft = 80;
// The tutorial's coats: sex 1 is a boy, sex 0 a girl.
constexpr int kBoyCoat = 165;
constexpr int kGirlCoat = 169;

// Offsets of the arrow from the visible centre, above the control it points at.
constexpr float kArrowY = -160;
constexpr engine::Vec2 kMoveArrow{-370, kArrowY};
constexpr engine::Vec2 kBullte1Arrow{-198, kArrowY};
constexpr engine::Vec2 kBullte2Arrow{-89, kArrowY};
constexpr engine::Vec2 kSpecialArrow{53, kArrowY};

}  // namespace

std::string opponentName(int channel) {
    if (channel == 1) return "Pellowin";
    if (channel == 3 || channel == 13 || channel == 14 || channel == 17 || (channel >= 21 && channel <= 24))
        return "Tavo";
    return "Garrowen";
}

int playerCoat(int sex) {
    return sex != 0 ? kBoyCoat : kGirlCoat;
}

// The integer division comes first, 99 / 2 = 49, so one placed combatant gives 49 and two give 98.
// FreshScene shows the final 100 itself.
int loadingPercent(int placed) {
    return kLoadingTop / kCombatants * placed;
}

float vitalityPercent(int vitality, bool hasVip) {
    const float percent = static_cast<float>(vitality) * 100 / (hasVip ? kVipVitality : kVitality);
    return percent >= 100 ? kFullBar : percent;
}

// Energy 400 gives 50 percent. Energy above 799 is drawn as 799, which is 99.875, so a full ring
// stays below 100 and the glow marks it as full.
PowerLook powerLook(int energy) {
    const bool glow = energy > kGlowEnergy;
    return {static_cast<float>(glow ? kGlowEnergy : energy) * kEnergyPercent, glow};
}

// The left edge stays at x 80 while the bar shrinks, so the centre moves with the width: 500 of
// 1000 gives width 46 and x 103. A limit of zero or less gives an empty bar and avoids the
// division.
LifeBarLook lifeBarLook(int life, int limit) {
    const int width = limit > 0 ? std::max(0, life * kLifeWidth / limit) : 0;
    return {width, kLifeHeight, width / 2 + kLifeLeft};
}

Step stepOf(int step) {
    switch (step) {
        case 0: return {};
        case 1: return {.moves = true, .arrow = kMoveArrow, .text = "FRESHER_CONTEXT3"};
        case 2: return {.bullte1 = true, .arrow = kBullte1Arrow, .text = "FRESHER_CONTEXT4"};
        case 3: return {.bullte2 = true, .arrow = kBullte2Arrow, .text = "FRESHER_CONTEXT5"};
        case 4: return {.text = "FRESHER_CONTEXT6"};
        case 5: return {.special = true, .arrow = kSpecialArrow, .text = "FRESHER_CONTEXT7"};
        default: return {.text = "FRESHER_CONTEXT8"};
    }
}

std::string completeKey(int uid) {
    return "complete_fresh_1_" + std::to_string(uid);
}

std::string sendKey(int uid) {
    return "send_fresh_1_" + std::to_string(uid);
}

}  // namespace fresh
