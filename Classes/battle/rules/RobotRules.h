#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "battle/rules/Trajectory.h"

// The choices of a computer player's turn. Every choice takes its random numbers from `RandomDraw`, uniform 32-bit
// values, so that a test can say what was drawn.

using RandomDraw = std::function<std::uint32_t()>;

/// a + (value modulo (b - a + 1)).
int drawBetween(const RandomDraw& draw, int low, int high);

struct RobotView {
    int uid = 0;
    int flag = 0;
    float x = 0;
    int life = 0;
};

/// The enemy to aim at, from every combatant in map order: a random living enemy before round 9, then the weakest.
std::optional<int> chooseRobotTarget(int selfUid, const std::vector<RobotView>& everyone, int round,
                                     const RandomDraw& draw);

/// How far a computer is from its target, whole pixels; 0 without a target.
int robotDistance(float ownX, std::optional<float> targetX);

/// Where a computer walks: half way to a target more than 50 px away; with a near target or none, its own x.
float robotWalkTarget(float ownX, int dx);

/// The step of one walking tick towards the walk target: 5 px, or what is left.
int robotMoveStep(float x, float target);

/// A walk ends on the target or after 19 ticks.
bool robotWalkEnds(float x, float target, int steps);

inline constexpr int kRobotLongestWalk = 18;

/// What a shell is looked up by: a pid, or a weapon's shell of a level (1, 2, or 3 for the special shot).
struct RobotShell {
    int pid = 0;
    int weapon = 0;
    int level = 0;

    bool byPid() const { return pid != 0; }
    bool operator==(const RobotShell&) const = default;
};

struct RobotShooter {
    int weapon = 1;
    int sk1 = 0;
    int sk2 = 0;
    int sk3 = 0;
    int energy = 0;
    int hitsTaken = 0;
    bool entangled = false;
    bool tutorial = false;
    /// A campaign monster fires its stage's shells.
    bool campaign = false;
};

struct RobotShot {
    RobotShell shell;
    /// The special shot; the energy is spent.
    bool special = false;
    /// Hit too often: it flies away.
    bool flight = false;
    /// The skill it used first, or -1: 0 stealth, 1 the freeze shell, 3 the double shot.
    int skill = -1;
    int launches = 1;
};

inline constexpr int kRobotFlightPid = 999;
inline constexpr int kRobotFlightAfterHits = 4;

/// The weapon's own shell: the first 25 times in 50, else the second.
RobotShell robotWeaponShell(const RobotShooter& shooter, const RandomDraw& draw);

/// Which shell a computer fires, and which skill it uses first. `skillUses` counts the battle's uses by skill index
/// and grows when an index it lacks is drawn; `limits` are the skills' uses per battle. When the freeze shell of
/// skill 1 does not exist, the caller takes `robotWeaponShell` instead.
RobotShot chooseRobotShot(const RobotShooter& shooter, std::map<int, int>& skillUses, const std::map<int, int>& limits,
                          int freezePid, const RandomDraw& draw);

/// The launch angle of a flight: up and a little forward.
float robotFlightAngle(bool faceLeft);

/// The point aimed at: the target, sometimes off by up to 130 px; a flight scatters far more.
MapPoint robotAimPoint(MapPoint target, bool flight, bool tutorial, const RandomDraw& draw);

/// The boss kind's shell: kind 1 always its first, kind 2 its first 69 times in 100; 0 for a kind without shells.
int robotBossShell(int kind, int sk1, int sk2, const RandomDraw& draw);
