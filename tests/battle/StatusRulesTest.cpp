#include <gtest/gtest.h>

#include "battle/rules/StatusRules.h"

namespace {

std::map<int, NirvanaEffect> holding(std::initializer_list<int> ids) {
    std::map<int, NirvanaEffect> statuses;
    for (const int id : ids) {
        const StatusSpec rule = statusSpec(id);
        statuses[id] = {id, 7, rule.count, rule.rounds};
    }
    return statuses;
}

/// The round starts at which each status ends, for a combatant that acts at the given round starts' previous
/// rounds: `acted[i]` says whether it was the actor of the round before round start i + 1.
std::map<int, int> endings(std::map<int, NirvanaEffect> statuses, const std::vector<bool>& acted) {
    std::map<int, int> endedAt;
    for (std::size_t start = 0; start < acted.size(); ++start) {
        for (const int id : countAfterRound(statuses, acted[start])) endedAt[id] = static_cast<int>(start) + 1;
    }
    for (const auto& [id, status] : statuses) endedAt[id] = 0;
    return endedAt;
}

TEST(StatusRulesTest, EachStatusEndsAtTheRoundStartItsCountingSays) {
    // The combatant acts in rounds 1, 4 and 6: round starts 2, 5 and 7 come after its turns.
    const std::vector<bool> acted{false, true, false, false, true, false, true, false};
    const std::map<int, int> ended =
        endings(holding({Status::kStealth, Status::kBrittle, Status::kSilence, Status::kTwine, Status::kShield,
                         Status::kBurning, Status::kGiddy, Status::kOvercharge, 42, Status::kFrozen}),
                acted);
    const std::map<int, int> expected{
        {Status::kStealth, 7},     // three of its own turns
        {Status::kFrozen, 7},      // thaws at the third round start after its own turns
        {Status::kBrittle, 0},     // only hurt rows end it
        {Status::kShield, 0},      //
        {Status::kSilence, 2},     // its next turn only
        {Status::kTwine, 2},       //
        {Status::kOvercharge, 5},  // two of its turns
        {Status::kBurning, 2},     // two round starts, whoever acted
        {Status::kGiddy, 2},       //
        {42, 1},                   // an unknown status is only an entry: gone at the next round start
    };
    EXPECT_EQ(ended, expected);
}

TEST(StatusRulesTest, EndedStatusesComeInIdOrderAndOwnTurnCountingIsKindOne) {
    std::map<int, NirvanaEffect> statuses = holding({Status::kFrozen, Status::kStealth, Status::kGiddy});
    statuses[Status::kFrozen].rounds = 1;
    statuses[Status::kStealth].rounds = 1;
    statuses[Status::kGiddy].rounds = 1;
    EXPECT_EQ(countAfterRound(statuses, true), (std::vector<int>{Status::kStealth, Status::kGiddy, Status::kFrozen}));
    EXPECT_TRUE(statuses.empty());

    // Kind 1 counts before its turn and again after it.
    std::map<int, NirvanaEffect> ownTurn{{50, {50, 7, StatusCount::OwnTurnAndAfter, 3}}};
    EXPECT_TRUE(countBeforeRound(ownTurn).empty());
    EXPECT_TRUE(countAfterRound(ownTurn, false).empty()) << "another's turn does not count";
    EXPECT_TRUE(countAfterRound(ownTurn, true).empty());
    EXPECT_EQ(countBeforeRound(ownTurn), std::vector<int>{50});
    std::map<int, NirvanaEffect> others = holding({Status::kSilence, Status::kFrozen});
    EXPECT_TRUE(countBeforeRound(others).empty()) << "only kind 1 counts before a turn";
    EXPECT_EQ(others.size(), 2U);

    EXPECT_TRUE(landsOnSource(Status::kShield));
    EXPECT_TRUE(landsOnSource(Status::kOvercharge));
    EXPECT_FALSE(landsOnSource(Status::kBrittle));
    EXPECT_FALSE(landsOnSource(Status::kSpaceSwap));
}

}  // namespace
