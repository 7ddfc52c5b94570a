#pragma once

#include <map>
#include <optional>
#include <vector>

#include "protocol/Json.h"
#include "server/core/Timers.h"

namespace server {

class World;

/// The values of a seat row's "r".
namespace SeatState {
inline constexpr int kLocked = -1;
inline constexpr int kSeated = 0;
inline constexpr int kReady = 1;
inline constexpr int kEmpty = 2;
}  // namespace SeatState

struct Seat {
    int uid = 0;
    int state = SeatState::kEmpty;
};

/// One free (kind 5) or team (kind 4) room.
struct GameRoom {
    int id = 0;
    int kind = 0;
    /// 0 is a random map.
    int mapId = 0;
    int host = 0;
    std::vector<Seat> seats;
    /// A team room that looks for its foes.
    bool matching = false;
    Timer matchTimer;

    std::vector<int> members() const;
    std::optional<int> seatOf(int uid) const;
    /// Every seat, "u" 0 when empty: the clients read rows by position.
    Json::Value rows() const;
    int freeSeats() const;
};

/// The rooms of this battle server, by id.
struct RoomRegistry {
    int lastId = 0;
    std::map<int, GameRoom> rooms;
    std::map<int, int> roomOf;

    GameRoom* roomOfPlayer(int uid);
};

RoomRegistry& roomRegistry(World& world);

/// The battle server's two-digit number; the room number is this followed by the room id.
inline constexpr int kBattleServerNumber = 10;

/// A map id for the battle: the asked one when it exists, else one of the table's at random.
int battleMap(World& world, int asked);

/// Sends the same reply, rows and data, to every member.
void sendToRoom(World& world, const GameRoom& room, int code, const Json::Value& data, int except = 0);

}  // namespace server
