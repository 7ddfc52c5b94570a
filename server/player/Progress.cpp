/*
 * Moves a player forward with the clock and pays out experience. Vitality and days are not ticked;
 * they are worked out from stored stamps when catchUp runs. The VIP level feeds vitalityLimit,
 * which in turn decides when regrowth stops.
 */
#include "server/player/Progress.h"

#include <algorithm>

#include "server/core/World.h"

namespace server {
namespace {

using std::chrono::days;
using std::chrono::local_days;

constexpr int kBaseVitality = 200;
constexpr int kVitalityPerVipLevel = 20;
constexpr int kSecondsPerVitality = 180;

int today(const World& world) {
    return static_cast<int>(gameDay(world.now()).time_since_epoch().count());
}

// The weekday difference counts from 0 to 6, so a Sunday goes back six days and belongs to the
// week that began before it.
local_days mondayOf(local_days day) {
    return day - (std::chrono::weekday(day) - std::chrono::Monday);
}

std::chrono::year_month monthOf(local_days day) {
    const std::chrono::year_month_day date(day);
    return date.year() / date.month();
}

void regainVitality(const World& world, Player& player) {
    const std::int64_t now = world.now().time_since_epoch().count();
    const int limit = vitalityLimit(world, player);
    // Zero means that no growth is being timed. A start that lies in the future is moved to now,
    // since it would give negative growth.
    if (player.vitalitySince == 0 || player.vitalitySince > now) player.vitalitySince = now;
    const std::int64_t grown = (now - player.vitalitySince) / kSecondsPerVitality;
    if (player.vitality + grown >= limit) {
        // Vitality that is already above the limit is kept, for example after VIP time has run
        // out.
        player.vitality = std::max(player.vitality, limit);
        player.vitalitySince = 0;
    } else {
        player.vitality += static_cast<int>(grown);
        // Only the time that was paid out is used up: after 400 seconds the player gains 2, the
        // start moves by 360, and 40 seconds count towards the next point.
        player.vitalitySince += grown * kSecondsPerVitality;
    }
}

/// As in the client, a daily task that is complete keeps its reward waiting.
void resetDailyMissions(const Tables& tables, Player& player) {
    for (auto& [id, mission] : player.missions) {
        const DBMission* row = lookup(tables.missions, id);
        if (row && row->type == kDailyMissionType && mission.state != Mission::State::kComplete) mission = {};
    }
}

void turnDay(World& world, Player& player) {
    const local_days before{days(player.dailyDay)};
    const local_days after = gameDay(world.now());
    player.dailyDay = today(world);
    // A clock that was put back gives no second day's worth.
    if (after <= before) return;

    player.daily = {};
    if (mondayOf(before) != mondayOf(after)) player.vipGiftTaken = false;
    if (monthOf(before) != monthOf(after)) player.seasonStreak = 0;
    resetDailyMissions(world.tables, player);
    world.announce(player, {Event::Kind::kNewDay});
}

}  // namespace

void grantExperience(World& world, Player& player, int amount) {
    const int oldLevel = player.level;
    // Each row holds the cost of leaving its level, so one grant can climb several. With costs of
    // 100 and 150, a level 1 player with 0 who gets 260 ends at level 3 with 10. The sum is 64
    // bits wide so that it cannot overflow.
    std::int64_t exp = std::int64_t{player.exp} + amount;
    while (player.level < kHighestLevel) {
        const DBUpgradeUser* row = lookup(world.tables.playerLevels, player.level);
        if (!row || exp < row->exp) break;
        exp -= row->exp;
        ++player.level;
    }
    player.exp = static_cast<int>(std::min<std::int64_t>(exp, std::numeric_limits<int>::max()));
    if (player.level == oldLevel) return;
    player.news.levelUp = true;
    world.announce(player, {Event::Kind::kLevelReached, player.level});
}

int activeVipLevel(const World& world, const Player& player) {
    return player.vipUntil > calendar::hourStamp(world.now()) ? player.vipLevel : 0;
}

bool hasBuff(const World& world, const Player& player, int tid) {
    const std::int64_t* end = lookup(player.buffs, tid);
    return end && *end > calendar::minuteStamp(world.now());
}

int vitalityLimit(const World& world, const Player& player) {
    return kBaseVitality + kVitalityPerVipLevel * activeVipLevel(world, player) +
           world.tables.militaryRank(player.militaryScore).vim;
}

void spendVitality(World& world, Player& player, int amount) {
    require(player.vitality >= amount, status::kNoVitality);
    // Growth is settled after the deduction, so a player who was full starts a new timing from
    // this moment.
    player.vitality -= amount;
    regainVitality(world, player);
}

void catchUp(World& world, Player& player) {
    regainVitality(world, player);
    turnDay(world, player);
}

void countVisit(const World& world, Player& player) {
    const int day = today(world);
    if (day == player.lastVisitDay) return;
    // Visits on days 100, 101 and 103 give counts of 1, 2 and 1.
    player.consecutiveDays = day == player.lastVisitDay + 1 ? player.consecutiveDays + 1 : 1;
    player.lastVisitDay = day;
}

}  // namespace server
