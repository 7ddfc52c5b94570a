#pragma once

#include <map>
#include <vector>

// How the timed statuses of a combatant count down. The look of each status is the sprite's business; these rules
// only say when a status ends.

namespace Status {
inline constexpr int kStealth = -1;
inline constexpr int kBrittle = 1;
inline constexpr int kSilence = 2;
inline constexpr int kTwine = 3;
inline constexpr int kShield = 4;
inline constexpr int kBurning = 5;
inline constexpr int kExtraCash = 6;
inline constexpr int kGiddy = 7;
inline constexpr int kOvercharge = 8;
inline constexpr int kSpaceSwap = 9;
inline constexpr int kLifeSwap = 10;
inline constexpr int kFrozen = 997;
}  // namespace Status

/// When a status's rounds are counted.
enum class StatusCount {
    EveryRound = 0,
    OwnTurnAndAfter = 1,
    AfterOwnTurn = 2,
    /// Not by rounds: hurt rows use it up.
    ByHurt = 3,
    /// After its own turns, with an end of its own (thawing, leaving stealth).
    AfterOwnTurnWithEnd = 4,
};

struct StatusSpec {
    StatusCount count = StatusCount::EveryRound;
    int rounds = 0;
};

/// The counting of a status when it is first put on; an unknown id only makes an entry that the next round ends.
StatusSpec statusSpec(int id);

/// Shields and overcharges go to whoever caused them, not to whom the blast reached.
bool landsOnSource(int id);

/// One status held by a combatant.
struct NirvanaEffect {
    int id = 0;
    int source = 0;
    StatusCount count = StatusCount::EveryRound;
    int rounds = 0;
};

/// The counting at a round start, for every combatant, before the new actor is named: kinds 1 and 2 when it acted
/// last, kind 0 always, kind 4 when it acted last. The statuses that ended are erased and returned in id order.
std::vector<int> countAfterRound(std::map<int, NirvanaEffect>& statuses, bool wasActor);

/// The counting at the start of the combatant's own turn: kind 1 only.
std::vector<int> countBeforeRound(std::map<int, NirvanaEffect>& statuses);
