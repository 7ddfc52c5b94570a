#include "server/areas/Matching.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "server/areas/Battle.h"
#include "server/areas/Contest.h"
#include "server/areas/RoomState.h"
#include "server/core/World.h"
#include "server/player/Progress.h"

namespace server {
namespace {

using namespace std::chrono_literals;

/// How long a lone player waits for another before computer players step in; well inside the client's 33 s.
constexpr std::chrono::milliseconds kLonePatience = 3s;
constexpr int kMatchVitality = 10;

/// Players of kinds 1 to 3 who wait, by kind, in order of arrival.
struct Queue {
    std::map<int, std::vector<int>> waiting;
    std::map<int, Timer> timers;
};

Queue& queue(World& world) {
    return world.state<Queue>();
}

int vitalityCost(int kind) {
    return kind == BattleKind::kContest ? 0 : kMatchVitality;
}

/// The battle starts: each gets its map, and then its own 2001 brings it in.
void startMatched(World& world, int kind, const std::vector<std::vector<int>>& teams) {
    const int mapId = battleMap(world, 0);
    for (const std::vector<int>& team : teams) {
        for (const int uid : team) {
            Player& player = world.player(uid);
            player.vitality = std::max(0, player.vitality - vitalityCost(kind));
            if (kind == BattleKind::kContest) takeContestTicket(player);
        }
    }
    arrangeBattle(world, kind, teams, mapId);
    for (const std::vector<int>& team : teams) {
        for (const int uid : team) world.battle.send(uid, message::kMatch, json::object({{"mapId", mapId}}));
    }
}

/// Computer players step in after the patience, unless the search gives up first.
std::chrono::milliseconds loneWait(const World& world) {
    return std::min(kLonePatience, world.matchTimeOut);
}

bool givesUp(const World& world) {
    return world.matchTimeOut < kLonePatience;
}

/// A search that gives up tells nobody in kinds 1 to 3: their overlay ends by itself.
void matchAlone(World& world, int kind, int uid) {
    Queue& state = queue(world);
    std::vector<int>& waiting = state.waiting[kind];
    if (std::ranges::find(waiting, uid) == waiting.end()) return;
    std::erase(waiting, uid);
    if (world.battle.isOnline(uid) && !givesUp(world)) startMatched(world, kind, {{uid}});
}

void quickMatch(World& world, int kind, int uid) {
    Queue& state = queue(world);
    std::vector<int>& waiting = state.waiting[kind];
    if (std::ranges::find(waiting, uid) != waiting.end()) return;
    std::erase_if(waiting, [&](int other) { return !world.battle.isOnline(other); });
    if (!waiting.empty()) {
        const int other = waiting.front();
        waiting.erase(waiting.begin());
        state.timers.erase(other);
        return startMatched(world, kind, {{other}, {uid}});
    }
    waiting.push_back(uid);
    state.timers[uid] = world.timers.after(loneWait(world), [&world, kind, uid] { matchAlone(world, kind, uid); });
}

void teamMatchAlone(World& world, int roomId) {
    GameRoom* const room = lookup(roomRegistry(world).rooms, roomId);
    if (!room || !room->matching) return;
    room->matching = false;
    if (!givesUp(world)) return startMatched(world, BattleKind::kTeamRoom, {room->members()});
    // Both overlays wait for this: the partner's has no time-out of its own.
    sendToRoom(world, *room, message::kMatchingState, json::object({{"o", 0}}));
}

/// A team room meets another that is matching, or computer players.
void teamMatch(World& world, GameRoom& room) {
    if (room.matching) return;
    for (auto& [id, other] : roomRegistry(world).rooms) {
        if (id == room.id || !other.matching || other.kind != BattleKind::kTeamRoom) continue;
        other.matching = false;
        other.matchTimer.cancel();
        return startMatched(world, BattleKind::kTeamRoom, {other.members(), room.members()});
    }
    room.matching = true;
    sendToRoom(world, room, message::kMatchingState, json::object({{"o", 1}}));
    room.matchTimer = world.timers.after(loneWait(world), [&world, id = room.id] { teamMatchAlone(world, id); });
}

void match(World& world, const Message& message) {
    const int kind = json::getInt(message.body, "type");
    Player& player = world.player(message.uid);
    if (kind == BattleKind::kTeamRoom) {
        // Refusing here would leave the client in a room whose socket it has closed: the short pay what they have.
        GameRoom& room = required(roomRegistry(world).roomOfPlayer(message.uid), status::kOutOfRoom);
        require(room.host == message.uid && room.kind == BattleKind::kTeamRoom, status::kOther);
        return teamMatch(world, room);
    }
    require(kind >= BattleKind::kEncounter && kind <= BattleKind::kContest, status::kMissingParameter);
    require(player.vitality >= vitalityCost(kind), status::kNoVitality);
    if (kind == BattleKind::kContest) checkContestEntry(world, player);
    quickMatch(world, kind, message.uid);
}

/// Only the team room stops by message; the answer takes the host's overlay away.
void stopMatching(World& world, const Message& message) {
    GameRoom* const room = roomRegistry(world).roomOfPlayer(message.uid);
    if (room && room->matching) {
        room->matching = false;
        room->matchTimer.cancel();
        sendToRoom(world, *room, message::kMatchingState, json::object({{"o", 0}}), message.uid);
    }
    world.battle.send(message.uid, message.code);
}

void forget(World& world, int uid) {
    Queue& state = queue(world);
    for (auto& [kind, waiting] : state.waiting) std::erase(waiting, uid);
    state.timers.erase(uid);
}

}  // namespace

void installMatching(World& world) {
    world.battle.on(message::kMatch, match);
    world.battle.on(message::kStopMatching, stopMatching);
    world.battle.onClose(forget);
}

}  // namespace server
