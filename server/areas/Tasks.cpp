#include "server/areas/Tasks.h"

#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr int kDailyType = 3;
constexpr int kBothSexes = 2;

/// The game adds the task's experience and gold itself, so the reply leaves the purse out.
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
        player.missions.erase(held);
    }
    return Record(world, player).items().news();
}

}  // namespace

void installTasks(World& world) {
    world.router.add(Role::kLobby, "/hall/getMissionRewards.do", claimReward);
}

}  // namespace server
