#pragma once

#include <optional>
#include <string>
#include <vector>

struct DBItemPao;

namespace server {

class Random;

/// One participant as the battle server keeps it. Positions are box centres in map coordinates, y up.
struct Fighter {
    int uid = 0;
    int team = 1;
    bool human = true;
    std::string nickname;
    int level = 1;
    int vip = 0;
    int ap = 0;
    int dp = 0;
    int cp = 0;
    int hp = 0;
    int lifeLimit = 0;
    int energy = 0;
    float x = 0;
    float y = 0;
    int width = 80;
    int height = 60;
    /// Turn order: the living fighter with the least delay acts next.
    int delay = 0;
    // Statuses that change what the next hits do; every row but a freeze's thaws, spends the shield and one of the
    // two charges of brittleness, as the clients show them.
    bool frozen = false;
    int brittle = 0;
    bool shielded = false;
    // For the result board.
    int damageDealt = 0;
    int shots = 0;
    int hits = 0;
    int kills = 0;
    int experience = 0;

    bool alive() const { return hp > 0; }
};

/// The shell's effect numbers that the server mirrors.
namespace ShellEffect {
inline constexpr int kBrittle = 1;
inline constexpr int kShield = 4;
inline constexpr int kBurning = 5;
inline constexpr int kBounty = 6;
inline constexpr int kOvercharge = 8;
inline constexpr int kLifeSwap = 10;
}  // namespace ShellEffect

/// Fixed shells.
namespace ShellPid {
inline constexpr int kFreeze = 997;
inline constexpr int kHeal = 998;
inline constexpr int kFlight = 999;
inline constexpr int kFirstBoss = 1000;
inline constexpr int kHealShotA = 22;
inline constexpr int kHealShotB = 41;
}  // namespace ShellPid

inline constexpr int kFullEnergy = 800;
inline constexpr int kBrittleCharges = 2;
/// How much one boss skill costs its victims, in percent of a plain shot.
inline constexpr int kBossHurt = 120;

/// One line of a 2002 answer.
struct HurtRow {
    int uid = 0;
    int hp = 0;
    /// Negative for healing.
    int hurt = 0;
    bool critical = false;
    int pid = 0;
    int round = 0;
};

/// Where a shell ended and what it carried.
struct Impact {
    float x = 0;
    float y = 0;
    /// The weather column the shell passed through, 0 none.
    int weather = 0;
    /// It bounced off a side wall on the way.
    bool bounced = false;
};

/// Whether the blast box of `shell` around the impact touches the fighter's box.
bool isInBlast(const DBItemPao& shell, const Impact& impact, const Fighter& fighter);

/// The life that one bullet takes from the victim, before statuses; at least 1 for a harmful shell that hit.
int shellDamage(const DBItemPao& shell, const Impact& impact, const Fighter& shooter, const Fighter& victim,
                bool critical);

/// Applies one exploding bullet to everybody it reaches and returns the rows to broadcast. Also books energy,
/// statuses and the result counts. `fighters` holds every participant, the shooter among them.
std::vector<HurtRow> resolveImpact(std::vector<Fighter>& fighters, int shooterUid, const DBItemPao& shell,
                                   const Impact& impact, int round, Random& random);

/// A boss's attack: the server picks one or two living enemies.
std::vector<HurtRow> resolveBossAttack(std::vector<Fighter>& fighters, int bossUid, int pid, int round, Random& random);

/// The living fighter who acts next; none when nobody lives.
std::optional<int> nextActor(const std::vector<Fighter>& fighters);

/// The delay that a turn ended with `pid` adds: the shell's cd, or the fixed costs of a pass and a time-out.
int turnDelay(const DBItemPao* shell, int pid);

/// The team whose members alone are still alive, 0 while two or more teams live, -1 when nobody does.
int survivingTeam(const std::vector<Fighter>& fighters);

}  // namespace server
