#include "server/areas/Tasks.h"

#include <algorithm>

#include "protocol/Goal.h"
#include "protocol/MessageCodes.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr int kDailyType = 3;
constexpr int kBothSexes = 2;

/// Where the player stands on a goal that is read, not counted; `requst` is the stage for `Goal::kStage`.
int standing(const Player& player, Goal goal, int requst) {
    switch (goal) {
        case Goal::kLevel: return player.level;
        case Goal::kCoins: return player.coins;
        case Goal::kDiamonds: return player.diamonds;
        case Goal::kRankScore: return player.militaryScore;
        case Goal::kWinStreak: return player.winsInARow;
        case Goal::kLossStreak: return player.lossesInARow;
        case Goal::kTasksDone: return player.missionsClaimed;
        case Goal::kGearLevel: {
            int highest = 0;
            for (const auto& [tid, upgrade] : player.upgrades) highest = std::max(highest, upgrade.level);
            return highest;
        }
        case Goal::kStage: {
            const auto stars = player.stars.find(requst);
            return stars == player.stars.end() ? 0 : stars->second;
        }
        case Goal::kStars: {
            int sum = 0;
            for (const auto& [stage, stars] : player.stars) sum += stars;
            return sum;
        }
        case Goal::kFriends: return static_cast<int>(player.friends.size());
        default: return 0;
    }
}

/// How much an event counts towards a tallied goal with this `requst`.
int tally(Goal goal, int requst, const Event& event) {
    const bool battle = event.kind == Event::Kind::kBattleWon || event.kind == Event::Kind::kBattleLost;
    const bool ofKind = requst == 0 || event.subject == requst;
    switch (goal) {
        case Goal::kBattles: return battle && ofKind ? 1 : 0;
        case Goal::kWins: return event.kind == Event::Kind::kBattleWon && ofKind ? 1 : 0;
        case Goal::kDamage: return event.kind == Event::Kind::kDamageDealt ? event.count : 0;
        case Goal::kPurchases: return event.kind == Event::Kind::kItemBought ? 1 : 0;
        case Goal::kGemsCombined: return event.kind == Event::Kind::kGemsCombined ? 1 : 0;
        case Goal::kGemsSet: return event.kind == Event::Kind::kGemSet ? 1 : 0;
        case Goal::kLuckyDraws: return event.kind == Event::Kind::kLuckyDraw ? 1 : 0;
        case Goal::kItemsUsed: return event.kind == Event::Kind::kItemUsed ? 1 : 0;
        default: return 0;
    }
}

bool inBattle(const Event* event) {
    return event && (event->kind == Event::Kind::kBattleWon || event->kind == Event::Kind::kBattleLost ||
                     event->kind == Event::Kind::kDamageDealt);
}

/// Moves the open tasks on by the event, if any, and marks those that reach their goal. In battle the client also
/// hears of each at once; the news stays, as marking a task done twice changes nothing.
void advanceMissions(World& world, Player& player, const Event* event) {
    for (auto& [id, mission] : player.missions) {
        const DBMission* row = lookup(world.tables.missions, id);
        if (!row || mission.state != Mission::State::kOpen) continue;
        const auto goal = static_cast<Goal>(row->mission_type);
        int figure = 0;
        if (isTally(goal)) {
            if (event) mission.progress += tally(goal, row->requst, *event);
            figure = mission.progress;
        } else {
            figure = standing(player, goal, row->requst);
        }
        if (figure < row->requst_num) continue;
        mission.state = Mission::State::kComplete;
        player.news.completedMissions.push_back(id);
        if (inBattle(event))
            world.battle.send(player.uid, message::kMissionComplete, json::object({{"missionId", id}}));
    }
}

/// Grants every achievement whose standing is reached. The client adds its points and experience itself: from the
/// battle message in battle, which then counts as delivered, or else from the news.
void reachAchievements(World& world, Player& player, const Event* event) {
    for (const auto& [id, row] : world.tables.achievements) {
        if (player.achievements.contains(id)) continue;
        if (standing(player, static_cast<Goal>(row.type), 0) < row.achieve_max) continue;
        player.achievements.insert(id);
        player.achievementPoints += row.achieve_point;
        if (inBattle(event)) {
            world.battle.send(player.uid, message::kAchievementComplete, json::object({{"achieveId", id}}));
        } else {
            player.news.achievements.push_back(id);
        }
        grantExperience(world, player, row.achieve_exp);
    }
}

/// Gives a task, which may be done already.
void giveMission(World& world, Player& player, int id) {
    if (!player.missions.try_emplace(id).second) return;
    player.news.newMissions.push_back(id);
    advanceMissions(world, player, nullptr);
}

/// The tasks that stand at the start of each chain, the daily ones among them.
void giveRootMissions(World& world, Player& player) {
    for (const auto& [id, row] : world.tables.missions) {
        if (row.is_root != 0) giveMission(world, player, id);
    }
}

void onEvent(World& world, Player& player, const Event& event) {
    // Players kept from before tasks were given get theirs at their next login.
    const bool untasked = event.kind == Event::Kind::kLoggedIn && player.missions.empty();
    if (event.kind == Event::Kind::kRegistered || untasked) giveRootMissions(world, player);
    if (event.kind == Event::Kind::kBattleWon) {
        ++player.winsInARow;
        player.lossesInARow = 0;
    } else if (event.kind == Event::Kind::kBattleLost) {
        ++player.lossesInARow;
        player.winsInARow = 0;
    }
    advanceMissions(world, player, &event);
    reachAchievements(world, player, &event);
}

/// The game adds the task's experience and gold itself, so the reply's property holds them as they were before;
/// gold and diamonds among the reward items it learns from there.
Reply claimReward(World& world, Player& player, const Request& request) {
    const int id = request.integer("missionId");
    const auto held = player.missions.find(id);
    require(held != player.missions.end(), status::kNoSuchMission);
    require(held->second.state != Mission::State::kClaimed, status::kMissionAlreadyRewarded);
    require(held->second.state == Mission::State::kComplete, status::kMissionNotComplete);
    const auto row = world.tables.missions.find(id);
    require(row != world.tables.missions.end(), status::kNoSuchMission);
    const DBMission& mission = row->second;

    std::vector<std::pair<int, int>> rewards;
    for (const auto& [tid, num] :
         {std::pair{mission.reward1, mission.reward1_num}, {mission.reward2, mission.reward2_num}}) {
        if (tid <= 0 || num <= 0) continue;
        const int sex = world.tables.item(tid).sex;
        if (sex == kBothSexes || sex == player.sex) rewards.emplace_back(tid, num);
    }
    for (const auto& [tid, num] : rewards) require(hasRoomFor(world, player, tid), status::kBagFull);
    for (const auto& [tid, num] : rewards) grantItem(world, player, tid, num);
    grantCoins(world, player, mission.money);
    grantExperience(world, player, mission.exp);
    ++player.missionsClaimed;
    if (mission.type == kDailyType) {
        held->second.state = Mission::State::kClaimed;
    } else {
        // Kept as claimed, so that the chain is never given again.
        held->second.state = Mission::State::kClaimed;
        for (const auto& [next, row] : world.tables.missions) {
            if (row.mission_before == std::to_string(id)) giveMission(world, player, next);
        }
    }
    reachAchievements(world, player, nullptr);
    Record record(world, player);
    Json::Value property = record.property().data()["userProperty"];
    property["money1"] = property["money1"].asInt() - mission.money;
    // With a level-up the news sets the experience outright, and the game adds none.
    if (!player.news.levelUp) property["exp"] = property["exp"].asInt() - mission.exp;
    return record.set("userProperty", property).items().news();
}

}  // namespace

void installTasks(World& world) {
    world.subscribe(onEvent);
    world.router.add(Role::kLobby, "/hall/getMissionRewards.do", claimReward);
}

}  // namespace server
