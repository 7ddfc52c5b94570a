/*
 * Maps a status id to how and for how long it counts, and counts a combatant's statuses down at
 * two moments of a round. Both public counters share one loop and differ only in the test that
 * picks which kinds lose a round. The map is changed in place, and the ids that ran out are
 * returned.
 */
#include "battle/rules/StatusRules.h"

StatusSpec statusSpec(int id) {
    switch (id) {
        case Status::kStealth: return {StatusCount::AfterOwnTurnWithEnd, 3};
        case Status::kBrittle: return {StatusCount::ByHurt, 2};
        case Status::kSilence:
        case Status::kTwine: return {StatusCount::AfterOwnTurn, 1};
        case Status::kShield: return {StatusCount::ByHurt, 1};
        case Status::kBurning:
        case Status::kExtraCash:
        case Status::kGiddy: return {StatusCount::EveryRound, 2};
        case Status::kOvercharge: return {StatusCount::AfterOwnTurn, 2};
        case Status::kFrozen: return {StatusCount::AfterOwnTurnWithEnd, 3};
        default: return {StatusCount::EveryRound, 0};
    }
}

bool landsOnSource(int id) {
    return id == Status::kShield || id == Status::kOvercharge;
}

namespace {

bool countsAfterRound(StatusCount count, bool wasActor) {
    switch (count) {
        case StatusCount::EveryRound: return true;
        case StatusCount::OwnTurnAndAfter:
        case StatusCount::AfterOwnTurn:
        case StatusCount::AfterOwnTurnWithEnd: return wasActor;
        // Rounds never touch these, so a shield or brittle entry passes through both counters
        // unchanged.
        case StatusCount::ByHurt: return false;
    }
    return false;
}

std::vector<int> countDown(std::map<int, NirvanaEffect>& statuses, auto counts) {
    std::vector<int> ended;
    for (auto entry = statuses.begin(); entry != statuses.end();) {
        // The kind is tested first, so a status not due now keeps its rounds. An entry at 2 drops
        // to 1 and stays; one at 1, or already at 0, ends here.
        if (counts(entry->second.count) && --entry->second.rounds <= 0) {
            ended.push_back(entry->first);
            entry = statuses.erase(entry);
        } else {
            ++entry;
        }
    }
    return ended;
}

}  // namespace

std::vector<int> countAfterRound(std::map<int, NirvanaEffect>& statuses, bool wasActor) {
    return countDown(statuses, [wasActor](StatusCount count) { return countsAfterRound(count, wasActor); });
}

std::vector<int> countBeforeRound(std::map<int, NirvanaEffect>& statuses) {
    return countDown(statuses, [](StatusCount count) { return count == StatusCount::OwnTurnAndAfter; });
}
