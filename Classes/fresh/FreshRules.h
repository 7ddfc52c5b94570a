#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

/// The tutorial's fixed numbers and the rules that turn them into what the screen shows; no scene needed.
namespace fresh {

inline constexpr int kMap = 99;
inline constexpr int kOpponentUid = -1;
inline constexpr int kPlayerWeapon = 10;
inline constexpr int kOpponentWeapon = 6;
inline constexpr int kSpecialSlot = 3;
inline constexpr int kFlyPid = 999;
inline constexpr int kFullEnergy = 800;
/// The last step that the script knows; every later one ends the tutorial.
inline constexpr int kLastStep = 6;

/// Where the two combatants are put down, in terrain coordinates.
inline constexpr engine::Vec2 kPlayerStand{432, 486};
inline constexpr engine::Vec2 kOpponentStand{887, 446};

/// The opponent's name, which differs by channel.
std::string opponentName(int channel);
/// The player's coat by sex; the shoes are the coat's number + 8.
int playerCoat(int sex);
inline int playerShoe(int sex) {
    return playerCoat(sex) + 8;
}
/// The loading bar after `placed` of the two combatants stand.
int loadingPercent(int placed);

/// The vitality bar's target in percent.
float vitalityPercent(int vitality, bool hasVip);
/// The energy ring's target in percent, and whether the full-energy glow shows.
struct PowerLook {
    float percent;
    bool glow;
};
PowerLook powerLook(int energy);

/// What a life bar shows of its picture: the part from the left edge, and its centre's x on the panel.
struct LifeBarLook {
    int width;
    int height;
    int x;
};
LifeBarLook lifeBarLook(int life, int limit);

/// What one step of the script opens and says.
struct Step {
    bool moves = false;
    bool bullte1 = false;
    bool bullte2 = false;
    bool special = false;
    /// From the visible centre.
    std::optional<engine::Vec2> arrow;
    /// Empty in step 0, which waits for a drag of the map and says nothing.
    std::string text;
};
Step stepOf(int step);

/// The settings keys that tell the lobby to report the finished tutorial.
std::string completeKey(int uid);
std::string sendKey(int uid);

}  // namespace fresh
