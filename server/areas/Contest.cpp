/*
 * Runs the contest: its opening hours, the ticket for a run and the prizes for wins in a row.
 * Player::seasonStreak ties these together, since zero means that the next battle starts a new run
 * and needs a ticket. checkContestEntry only looks, and takeContestTicket does the taking.
 * bookPrize listens to battle events and files prizes in streakPrizes, which prizeList shows and
 * claimPrize empties.
 */
#include "server/areas/Contest.h"

#include <algorithm>
#include <array>
#include <utility>

#include "server/areas/Battle.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Record.h"

namespace server {
namespace {

constexpr std::array<std::pair<int, int>, 3> kWindows{{{8, 10}, {12, 14}, {20, 22}}};

/// Wins in a row and the prize pack that reaching them earns.
constexpr std::array<std::pair<int, int>, 5> kMilestones{{{5, 147}, {10, 148}, {20, 149}, {35, 150}, {50, 151}}};

/// Each time a streak reaches a milestone it earns one record, which waits until it is claimed.
void bookPrize(World&, Player& player, const Event& event) {
    if (event.kind != Event::Kind::kBattleWon || event.subject != BattleKind::kContest) return;
    for (const auto& [wins, pack] : kMilestones) {
        // Equality, not "at least": win 5 earns pack 147, wins 6 to 9 nothing, win 10 pack 148.
        // The streak must already include the win when the event arrives.
        if (player.seasonStreak == wins) player.streakPrizes[++player.lastStreakPrizeId] = pack;
    }
}

Reply prizeList(World&, Player& player, const Request&) {
    Json::Value records(Json::arrayValue);
    for (const auto& [id, pack] : player.streakPrizes) records.append(json::object({{"id", id}, {"tid", pack}}));
    return json::object({{"userWinRe", records}});
}

/// The pack goes into the bag; a full bag refuses, and the record waits.
Reply claimPrize(World& world, Player& player, const Request& request) {
    const int id = request.integer("id", 1);
    // An id already claimed and one never given get the same status.
    const int pack = required(lookup(player.streakPrizes, id), status::kAlreadyReceived);
    grantItem(world, player, pack, 1);
    player.streakPrizes.erase(id);
    return Record(world, player).items();
}

}  // namespace

bool contestIsOpen(calendar::Time now) {
    // Cut to whole hours, so 09:59 counts as 9 and is open, while 10:00 is closed.
    const auto hour = std::chrono::duration_cast<std::chrono::hours>(calendar::timeOfDay(now)).count();
    return std::ranges::any_of(kWindows,
                               [hour](const auto& window) { return hour >= window.first && hour < window.second; });
}

void checkContestEntry(const World& world, const Player& player) {
    require(contestIsOpen(world.now()), status::kNotSignedUp);
    require(player.seasonStreak > 0 || findInBag(player, ItemId::kContestTicket) != 0, status::kNoTicket);
}

void takeContestTicket(Player& player) {
    if (player.seasonStreak > 0) return;
    if (const int bagId = findInBag(player, ItemId::kContestTicket)) takeFromSlot(player, bagId, 1);
}

void abandonContest(Player& player) {
    // The next entry needs a ticket again; prizes already booked stay claimable.
    player.seasonStreak = 0;
}

void installContest(World& world) {
    world.subscribe(bookPrize);
    world.router.add(Role::kLobby, "/hall/getLianShenRewardList.do", prizeList);
    world.router.add(Role::kLobby, "/hall/getLianShenReward.do", claimPrize);
}

}  // namespace server
