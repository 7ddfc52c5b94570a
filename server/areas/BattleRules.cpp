/*
 * Works out what a shot or a boss attack does to the fighters, whose turn comes next and whether
 * one team is left. Both attack resolvers change the caller's vector in place and return rows with
 * the resulting life, so that vector carries the battle's state from call to call. Plain damage is
 * first computed from attack, defence and position, then goes through one helper that applies
 * statuses, takes life and books energy and counts. Healing, freezing and life swaps bypass that
 * helper and book no energy, damage or hits.
 */
#include "server/areas/BattleRules.h"

#include <algorithm>
#include <cmath>

#include "protocol/TableRows.h"
#include "server/core/Random.h"

namespace server {
namespace {

constexpr int kPercent = 100;
constexpr int kPassDelay = 6;
constexpr int kTimeOutDelay = 10;
constexpr int kPlainDelay = 8;
// The edge of a blast still does this share of the centre's damage.
constexpr float kEdgeShare = 0.5F;
constexpr int kCriticalPercent = 150;
constexpr int kHighestCriticalChance = 30;
constexpr int kCriticalChanceDivisor = 10;
constexpr int kWeatherFirePercent = 120;
constexpr int kWeatherFrostPercent = 85;
constexpr int kBouncePercent = 110;
constexpr int kBrittlePercent = 130;
constexpr int kShieldPercent = 50;
constexpr int kBurningPercent = 120;
constexpr int kBountyEnergy = 150;
constexpr int kOverchargeEnergy = 300;
constexpr int kHealPercentOfLimit = 25;
constexpr int kBossVictims = 2;

// Energy stays between 0 and kFullEnergy: adding 150 to 700 stores 800, and the surplus is lost.
int addEnergy(Fighter& fighter, int amount) {
    return fighter.energy = std::clamp(fighter.energy + amount, 0, kFullEnergy);
}

bool isHealing(int pid) {
    return pid == ShellPid::kHeal;
}

bool healsOwnSide(int pid) {
    return pid == ShellPid::kHealShotA || pid == ShellPid::kHealShotB;
}

// Multiplies in 64 bits so that a large value cannot overflow before the division; the fraction is
// dropped.
int percentOf(int value, int percent) {
    return static_cast<int>(std::int64_t{value} * percent / kPercent);
}

// The pointer leads into the vector itself, so it holds only as long as nobody adds or removes
// fighters.
Fighter* find(std::vector<Fighter>& fighters, int uid) {
    const auto found = std::ranges::find(fighters, uid, &Fighter::uid);
    return found == fighters.end() ? nullptr : &*found;
}

/// What any row but a freeze's does to the victim's statuses.
void touch(Fighter& victim) {
    victim.frozen = victim.shielded = false;
    victim.brittle = std::max(0, victim.brittle - 1);
}

/// Takes `amount` of life, minding the victim's statuses, and books what the shooter earned.
HurtRow harm(Fighter& shooter, Fighter& victim, int amount, bool critical, int pid, int round) {
    // Statuses are read here, before touch spends them. With both active, 100 becomes 130 and then
    // 65.
    if (victim.brittle > 0) amount = percentOf(amount, kBrittlePercent);
    if (victim.shielded) amount = percentOf(amount, kShieldPercent);
    touch(victim);
    // Capping at the remaining life keeps it from going below zero and keeps overkill out of the
    // energy and the damage count.
    amount = std::min(amount, victim.hp);
    victim.hp -= amount;
    addEnergy(victim, amount / 2);
    // A shooter caught in their own blast loses life and gains the victim's half of the energy,
    // but earns no damage, hit or kill.
    if (&shooter != &victim) {
        addEnergy(shooter, amount);
        shooter.damageDealt += amount;
        ++shooter.hits;
        if (!victim.alive()) ++shooter.kills;
    }
    return {victim.uid, victim.hp, amount, critical, pid, round};
}

HurtRow heal(Fighter& victim, int amount, int pid, int round) {
    // Healing stops at the life limit: 250 offered to a fighter at 900 of 1000 restores 100, and
    // the row carries -100.
    const int healed = std::min(amount, victim.lifeLimit - victim.hp);
    victim.hp += healed;
    touch(victim);
    return {victim.uid, victim.hp, -healed, false, pid, round};
}

}  // namespace

bool isInBlast(const DBItemPao& shell, const Impact& impact, const Fighter& fighter) {
    // Two boxes overlap when their centres are no further apart than half the summed sizes on both
    // axes. A blast 100 wide reaches a fighter 80 wide up to 90 away; an exact touch counts.
    const float reachX = (shell.keng_w + fighter.width) / 2.0F;
    const float reachY = (shell.keng_h + fighter.height) / 2.0F;
    return std::fabs(fighter.x - impact.x) <= reachX && std::fabs(fighter.y - impact.y) <= reachY;
}

int shellDamage(const DBItemPao& shell, const Impact& impact, const Fighter& shooter, const Fighter& victim,
                bool critical) {
    if (shell.hurt <= 0) return 0;
    // Defence takes a share that shrinks as attack grows, so no shot is ever worthless.
    const double base = static_cast<double>(shooter.ap) * shell.hurt / kPercent * kPercent / (kPercent + victim.dp);
    // At least 1, since the distance is divided by it below.
    const float reach = std::max(1.0F, std::max(shell.keng_w, shell.keng_h) / 2.0F + victim.width / 2.0F);
    const float distance = std::hypot(victim.x - impact.x, victim.y - impact.y);
    // Falls in a straight line from full damage at the centre to kEdgeShare at the reach, and no
    // lower for box corners beyond it. With a base of 100, a reach of 90 and a distance of 45, the
    // share is 0.75 and the damage 75.
    const double share = 1.0 - (1.0 - kEdgeShare) * std::min(1.0F, distance / reach);
    double damage = base * share;
    if (impact.weather == 1) damage = damage * kWeatherFirePercent / kPercent;
    if (impact.weather == 2) damage = damage * kWeatherFrostPercent / kPercent;
    if (impact.bounced) damage = damage * kBouncePercent / kPercent;
    if (critical) damage = damage * kCriticalPercent / kPercent;
    if (shell.effect == ShellEffect::kBurning) damage = damage * kBurningPercent / kPercent;
    return std::max(1, static_cast<int>(damage));
}

std::vector<HurtRow> resolveImpact(std::vector<Fighter>& fighters, int shooterUid, const DBItemPao& shell,
                                   const Impact& impact, int round, Random& random) {
    std::vector<HurtRow> rows;
    Fighter* const shooter = find(fighters, shooterUid);
    if (!shooter) return rows;
    // Counts every exploding bullet, even one that reaches nobody, while hits grow by one per
    // victim.
    ++shooter->shots;
    // One point of cp in ten becomes a percent, up to the cap: 250 gives 25, and 300 or more gives
    // 30.
    const int criticalChance = std::min(kHighestCriticalChance, shooter->cp / kCriticalChanceDivisor);
    for (Fighter& victim : fighters) {
        if (!victim.alive() || !isInBlast(shell, impact, victim)) continue;
        const bool ally = victim.team == shooter->team;
        if (shell.pid == ShellPid::kFreeze) {
            if (ally) continue;
            victim.frozen = true;
            // A freeze skips touch, so the victim keeps shield and brittleness.
            rows.push_back({victim.uid, victim.hp, 0, false, shell.pid, round});
        } else if (isHealing(shell.pid) || (healsOwnSide(shell.pid) && ally)) {
            rows.push_back(heal(victim, percentOf(victim.lifeLimit, kHealPercentOfLimit), shell.pid, round));
        } else if (shell.effect == ShellEffect::kLifeSwap && !ally) {
            // The shooter's and the victim's shares of life change places.
            const int victimHp = std::max(
                1, static_cast<int>(std::int64_t{shooter->hp} * victim.lifeLimit / std::max(1, shooter->lifeLimit)));
            // Both new values come from the old ones, so neither fighter may be updated before
            // this. A shooter at 200 of 1000 and a victim at 900 of 1500 end at 600 and 300;
            // neither falls below 1.
            const int shooterHp = std::max(
                1, static_cast<int>(std::int64_t{victim.hp} * shooter->lifeLimit / std::max(1, victim.lifeLimit)));
            rows.push_back({victim.uid, victimHp, victim.hp - victimHp, false, shell.pid, round});
            rows.push_back({shooter->uid, shooterHp, shooter->hp - shooterHp, false, shell.pid, round});
            victim.hp = victimHp;
            shooter->hp = shooterHp;
            touch(victim);
            touch(*shooter);
        } else if (shell.hurt > 0 && !(ally && victim.uid != shooter->uid)) {
            // Each victim gets their own roll. Teammates are spared here, but the shooter is not.
            const bool critical = random.chance(criticalChance);
            rows.push_back(harm(*shooter, victim, shellDamage(shell, impact, *shooter, victim, critical), critical,
                                shell.pid, round));
            // Set after harm, whose touch would otherwise spend one of the new charges at once.
            if (shell.effect == ShellEffect::kBrittle && victim.alive()) victim.brittle = kBrittleCharges;
            if (shell.effect == ShellEffect::kBounty) addEnergy(*shooter, kBountyEnergy);
        }
    }
    // Raised after the loop, so the shooter's own blast cannot use it up; it needs no victim.
    if (shell.effect == ShellEffect::kShield) shooter->shielded = true;
    if (shell.effect == ShellEffect::kOvercharge) addEnergy(*shooter, kOverchargeEnergy);
    return rows;
}

std::vector<HurtRow> resolveBossAttack(std::vector<Fighter>& fighters, int bossUid, int pid, int round,
                                       Random& random) {
    std::vector<HurtRow> rows;
    Fighter* const boss = find(fighters, bossUid);
    if (!boss) return rows;
    ++boss->shots;
    std::vector<int> targets;
    for (const Fighter& fighter : fighters) {
        if (fighter.alive() && fighter.team != boss->team) targets.push_back(fighter.uid);
    }
    for (int picked = 0; picked < kBossVictims && !targets.empty(); ++picked) {
        const auto chosen = targets.begin() + random.between(0, static_cast<int>(targets.size()) - 1);
        Fighter& victim = *find(fighters, *chosen);
        // Removing the target keeps one attack from striking the same fighter twice. The iterator
        // is invalid afterwards, so the victim is looked up first.
        targets.erase(chosen);
        // A dodge shows as a miss.
        if (random.chance(victim.cp / kCriticalChanceDivisor)) {
            // A dodge leaves life, energy and statuses alone, because harm is never reached.
            rows.push_back({victim.uid, victim.hp, 0, false, pid + 1, round});
            continue;
        }
        // Whole-number arithmetic: ap 200 gives 240, and dp 100 halves that to 120.
        const int damage = std::max(1, percentOf(boss->ap, kBossHurt) * kPercent / (kPercent + victim.dp));
        rows.push_back(harm(*boss, victim, damage, false, pid, round));
    }
    return rows;
}

std::optional<int> nextActor(const std::vector<Fighter>& fighters) {
    const Fighter* best = nullptr;
    for (const Fighter& fighter : fighters) {
        // The strict comparison gives a tie to the fighter who stands earlier in the vector.
        if (fighter.alive() && (!best || fighter.delay < best->delay)) best = &fighter;
    }
    if (!best) return std::nullopt;
    return best->uid;
}

int turnDelay(const DBItemPao* shell, int pid) {
    // The two negative pids are settled before the shell is looked at, so it may be null for them.
    // A null shell or one without a positive cd costs kPlainDelay.
    if (pid == -2) return kPassDelay;
    if (pid == -1) return kTimeOutDelay;
    return shell && shell->cd > 0 ? shell->cd : kPlainDelay;
}

int survivingTeam(const std::vector<Fighter>& fighters) {
    // -1 also marks that no living fighter has been seen yet, so neither -1 nor 0 can serve as a
    // team number.
    int team = -1;
    for (const Fighter& fighter : fighters) {
        if (!fighter.alive()) continue;
        if (team == -1) {
            team = fighter.team;
        } else if (team != fighter.team) {
            return 0;
        }
    }
    return team;
}

}  // namespace server
