#pragma once

#include "protocol/Calendar.h"

namespace server {

class World;
struct Player;

/// Whether a contest window is open: 08:00 to 10:00, 12:00 to 14:00 or 20:00 to 22:00.
bool contestIsOpen(calendar::Time now);
/// Refuses a contest match outside the windows with -1013, and a new run without a ticket with -1012.
void checkContestEntry(const World& world, const Player& player);
/// A ticket pays for a run: it is taken when a battle starts a new streak, and kept while one runs.
void takeContestTicket(Player& player);
/// Leaving a contest battle before its end loses the streak.
void abandonContest(Player& player);

/// The streak prizes that contest wins earn, the list of those unclaimed and their claim.
void installContest(World& world);

}  // namespace server
