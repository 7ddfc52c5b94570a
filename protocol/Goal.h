#pragma once

/// What a task (`DBMission::mission_type`) or an achievement (`DBAchievement::type`) asks for. It is met when its
/// figure reaches `requst_num` or `achieve_max`. The tables name these without the "k", and the baker reads this file.
enum class Goal {
    // Standings: read from the player as things stand. Achievements use only these.
    kLevel = 1,
    kCoins = 2,
    kDiamonds = 3,
    kRankScore = 4,
    kWinStreak = 5,
    kLossStreak = 6,
    kTasksDone = 7,
    /// The highest upgrade level of any owned item.
    kGearLevel = 8,
    /// The stars won on stage `requst`.
    kStage = 9,
    /// The stars of all stages together.
    kStars = 10,
    kFriends = 11,

    // Tallies: counted from the moment the task is given.
    /// Battles of the room kind `requst`, or of any kind when that is 0. So too for wins.
    kBattles = 20,
    kWins = 21,
    kDamage = 22,
    kPurchases = 23,
    /// Attempts, whether or not they succeed.
    kGemsCombined = 24,
    kGemsSet = 25,
    kLuckyDraws = 26,
    kItemsUsed = 27,
};

constexpr bool isTally(Goal goal) {
    return goal >= Goal::kBattles;
}
