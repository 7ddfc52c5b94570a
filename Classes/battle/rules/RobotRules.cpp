/*
 * Decides a computer player's turn: whom to aim at, how far to walk, what to fire and where to
 * point it. The signed distance from robotDistance suits robotWalkTarget, whose result
 * robotMoveStep and robotWalkEnds work towards tick by tick. No state is kept here; the use counts
 * in skillUses belong to the caller and are updated in place. Chance enters through drawBetween
 * alone, so adding, dropping or reordering a draw changes every choice that follows from the same
 * number sequence.
 */
#include "battle/rules/RobotRules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWeakestFromRound = 9;
constexpr int kWalkOnlyBeyond = 50;
constexpr float kWalkStep = 5;
constexpr int kSpecialEnergy = 800;
// Weapons whose special shot a computer never takes.
constexpr int kNoSpecialWeaponA = 1;
constexpr int kNoSpecialWeaponB = 9;
constexpr int kSkillAbove = 67;
constexpr int kSkillStealth = 0;
constexpr int kSkillFreeze = 1;
constexpr int kSkillDouble = 3;
constexpr int kFirstShellUpTo = 25;
constexpr int kScatterAbove = 70;
constexpr int kBossFirstBelow = 70;

}  // namespace

RobotShell robotWeaponShell(const RobotShooter& shooter, const RandomDraw& draw) {
    const bool first = drawBetween(draw, 1, 50) <= kFirstShellUpTo;
    if (shooter.campaign) return {.pid = first ? shooter.sk2 : shooter.sk1};
    return {.weapon = shooter.weapon, .level = first ? 1 : 2};
}

int drawBetween(const RandomDraw& draw, int low, int high) {
    // Both ends are included, and high must not be below low, since a span of 0 would make the
    // modulo undefined. For 1 to 50, a drawn 120 gives 1 + 20 = 21.
    const auto span = static_cast<std::uint32_t>(high - low + 1);
    return low + static_cast<int>(draw() % span);
}

std::optional<int> chooseRobotTarget(int selfUid, const std::vector<RobotView>& everyone, int round,
                                     const RandomDraw& draw) {
    const auto self = std::ranges::find(everyone, selfUid, &RobotView::uid);
    if (self == everyone.end()) return std::nullopt;
    std::vector<const RobotView*> enemies;
    for (const RobotView& other : everyone) {
        if (other.uid != selfUid && other.flag != self->flag && other.life > 0) enemies.push_back(&other);
    }
    if (enemies.empty()) return std::nullopt;
    if (round < kWeakestFromRound) {
        return enemies[static_cast<std::size_t>(drawBetween(draw, 0, static_cast<int>(enemies.size()) - 1))]->uid;
    }
    // Equal lives go to the one listed first, and no number is drawn on this path.
    return (*std::ranges::min_element(enemies, {}, &RobotView::life))->uid;
}

int robotDistance(float ownX, std::optional<float> targetX) {
    return targetX ? static_cast<int>(*targetX - ownX) : 0;
}

float robotWalkTarget(float ownX, int dx) {
    // The halving is done on integers and the sum loses its fraction: from 100.6 with dx = 75 the
    // target is 137. A dx of exactly 50 does not walk.
    if (dx > kWalkOnlyBeyond || dx < -kWalkOnlyBeyond) return std::trunc(ownX + static_cast<float>(dx / 2));
    return ownX;
}

int robotMoveStep(float x, float target) {
    const float remaining = target - x;
    if (remaining > kWalkStep) return static_cast<int>(kWalkStep);
    if (remaining < -kWalkStep) return -static_cast<int>(kWalkStep);
    // Less than 1 px left gives a step of 0, so x may never equal the target; the tick limit in
    // robotWalkEnds then ends the walk.
    return static_cast<int>(remaining);
}

bool robotWalkEnds(float x, float target, int steps) {
    return x == target || steps > kRobotLongestWalk;
}

RobotShot chooseRobotShot(const RobotShooter& shooter, std::map<int, int>& skillUses, const std::map<int, int>& limits,
                          int freezePid, const RandomDraw& draw) {
    RobotShot shot;
    // The fifth hit brings on the flight, unless the shooter is entangled or in the tutorial.
    const bool choosing = shooter.hitsTaken <= kRobotFlightAfterHits || shooter.entangled || shooter.tutorial;
    if (!choosing) {
        shot.shell = {.pid = kRobotFlightPid};
        shot.flight = true;
        return shot;
    }
    if (shooter.energy >= kSpecialEnergy && shooter.weapon != kNoSpecialWeaponA &&
        shooter.weapon != kNoSpecialWeaponB) {
        shot.shell =
            shooter.campaign ? RobotShell{.pid = shooter.sk3} : RobotShell{.weapon = shooter.weapon, .level = 3};
        shot.special = true;
        return shot;
    }
    if (drawBetween(draw, 1, 100) > kSkillAbove) {
        // skillUses must hold at least one entry, as its size sets the range. With keys 0, 1 and 3
        // the draw covers 0 to 2; drawing 2 adds that key, and from then on 3 can come up as well.
        const int index = drawBetween(draw, 0, static_cast<int>(skillUses.size()) - 1);
        int& uses = skillUses[index];
        const auto limit = limits.find(index);
        if (limit != limits.end() && uses < limit->second) {
            // Stealth and the double shot go on to the ordinary weapon shell below, whereas the
            // freeze brings its own shell and returns at once.
            if (index == kSkillStealth) {
                ++uses;
                shot.skill = kSkillStealth;
            } else if (index == kSkillFreeze) {
                ++uses;
                shot.skill = kSkillFreeze;
                shot.shell = {.pid = freezePid};
                return shot;
            } else if (index == kSkillDouble) {
                ++uses;
                shot.skill = kSkillDouble;
                shot.launches = 2;
            }
        }
    }
    shot.shell = robotWeaponShell(shooter, draw);
    return shot;
}

float robotFlightAngle(bool faceLeft) {
    return faceLeft ? 100.0F : 80.0F;
}

MapPoint robotAimPoint(MapPoint target, bool flight, bool tutorial, const RandomDraw& draw) {
    // The draw stands before the tutorial test, so a number is used up in the tutorial too and
    // later draws keep their places.
    if (drawBetween(draw, 1, 100) > kScatterAbove && !tutorial)
        target.x += static_cast<float>(drawBetween(draw, -129, 130));
    if (flight) {
        target.x += static_cast<float>(drawBetween(draw, -249, 250));
        target.y += static_cast<float>(drawBetween(draw, -199, 200));
    }
    return target;
}

int robotBossShell(int kind, int sk1, int sk2, const RandomDraw& draw) {
    // Kind 1 uses no random number.
    if (kind == 1) return sk1;
    if (kind == 2) return drawBetween(draw, 1, 100) < kBossFirstBelow ? sk1 : sk2;
    return 0;
}
