/*
 * Runs the rooms in which players gather before a battle, from making and joining one through
 * seats and readiness to the start of a free battle. Two maps in the registry carry the state: the
 * rooms by id, and the room id of each seated player. A seat and its roomOf entry must change
 * together, because handlers find the room by uid and then take the seat for granted. Most changes
 * end by sending the new seat rows to the members. The matching code uses the same registry and
 * the helpers at the end.
 */
#include "server/areas/Rooms.h"

#include <algorithm>
#include <array>
#include <string>

#include "protocol/ItemIds.h"
#include "server/areas/Battle.h"
#include "server/areas/Chat.h"
#include "server/areas/NewMaps.h"
#include "server/areas/RoomState.h"
#include "server/core/Request.h"
#include "server/core/Text.h"
#include "server/core/World.h"

namespace server {
namespace {

// The free room's seats form two sides: 0 and 1 against 2 and 3.
constexpr std::size_t kFreeRoomSeats = 4;
constexpr std::size_t kTeamRoomSeats = 2;
/// A joiner takes the other side first, so that two players can start at once.
constexpr std::array<std::size_t, kFreeRoomSeats> kFreeSeatOrder{0, 2, 1, 3};
/// The "t" of a room chat line.
constexpr int kRoomLine = 2;

/// The number that players see and type: the server's number, then the room id.
int roomNumber(int roomId) {
    // Room 7 is shown as 107. The join message carries just the 7, so only the list needs this
    // form.
    return *parseInt(std::to_string(kBattleServerNumber) + std::to_string(roomId));
}

Json::Value roomData(const GameRoom& room) {
    return json::object({{"roomId", room.id}, {"m", room.mapId}, {"f", kBattleServerNumber}});
}

// Every member gets all the rows, not just the change. Call it after the seats are updated, since
// both the receivers and the rows are read from them.
void sendSeats(World& world, const GameRoom& room, message::Code code, Json::Value data = json::object()) {
    for (const int uid : room.members()) world.battle.send(uid, code, Reply::rows(room.rows(), data));
}

GameRoom& myRoom(World& world, int uid) {
    return required(roomRegistry(world).roomOfPlayer(uid), status::kOutOfRoom);
}

// Being in no room gives kOutOfRoom, while being a guest in one gives kOther.
GameRoom& hostedRoom(World& world, int uid) {
    GameRoom& room = myRoom(world, uid);
    require(room.host == uid, status::kOther);
    return room;
}

// Callers pass -1 when the message names no seat, so a missing index is refused here like one past
// the end. The sign is tested before the cast, which would turn -1 into a huge number.
Seat& seatAt(GameRoom& room, int index) {
    require(index >= 0 && static_cast<std::size_t>(index) < room.seats.size(), status::kNoSuchSeat);
    return room.seats[static_cast<std::size_t>(index)];
}

// Clears both sides of the membership, the seat and the roomOf entry. The room itself stays, even
// if it is now empty; leaveRoom deals with that.
void removeFromRoom(World& world, GameRoom& room, int uid) {
    for (Seat& seat : room.seats) {
        if (seat.uid == uid) seat = {};
    }
    roomRegistry(world).roomOf.erase(uid);
}

/// Leaving is closing the socket, or making or joining another room.
void leaveRoom(World& world, int uid) {
    RoomRegistry& registry = roomRegistry(world);
    GameRoom* const room = registry.roomOfPlayer(uid);
    if (!room) return;
    // A partner left under the matching overlay must first learn that matching is over.
    if (room->matching) {
        room->matching = false;
        room->matchTimer.cancel();
        sendToRoom(world, *room, message::kMatchingState, json::object({{"o", 0}}), uid);
    }
    removeFromRoom(world, *room, uid);
    const std::vector<int> rest = room->members();
    if (rest.empty()) {
        // This destroys the room that the pointer refers to, so nothing may use it afterwards. Its
        // members are all gone, so there is nobody to tell.
        registry.rooms.erase(room->id);
        return;
    }
    if (room->host == uid) {
        // The first remaining player in seat order becomes the host. With players left on seats 1
        // and 2, that is the one on seat 1.
        room->host = rest.front();
        Seat& next = room->seats[*room->seatOf(room->host)];
        // A host counts as ready without being marked so, and ready() ignores the host. A mark
        // from its time as a guest would otherwise stay and block changeSeat.
        next.state = SeatState::kSeated;
    }
    sendSeats(world, *room, message::kPlayerLeftRoom, json::object({{"leave", uid}}));
}

// The maker leaves any earlier room first, so that nobody holds seats in two rooms. The maker
// becomes host on seat 0, and the other seats start empty.
void createRoom(World& world, const Message& message, int kind) {
    world.player(message.uid);
    leaveRoom(world, message.uid);
    RoomRegistry& registry = roomRegistry(world);
    // Ids count up from 1, so a new room does not take over the number of one that has closed.
    GameRoom& room = registry.rooms[++registry.lastId];
    room.id = registry.lastId;
    room.kind = kind;
    room.host = message.uid;
    room.seats.resize(kind == BattleKind::kTeamRoom ? kTeamRoomSeats : kFreeRoomSeats);
    room.seats.front() = {message.uid, SeatState::kSeated};
    registry.roomOf[message.uid] = room.id;
    world.battle.send(message.uid, message.code, Reply::rows(room.rows(), roomData(room)));
}

void createFreeRoom(World& world, const Message& message) {
    createRoom(world, message, BattleKind::kFreeRoom);
}

void createTeamRoom(World& world, const Message& message) {
    createRoom(world, message, BattleKind::kTeamRoom);
}

/// "roomId" is the room number without the server's two digits, as text.
void join(World& world, const Message& message) {
    world.player(message.uid);
    const std::optional<int> roomId = parseInt(json::getString(message.body, "roomId"));
    RoomRegistry& registry = roomRegistry(world);
    GameRoom& room = required(roomId ? lookup(registry.rooms, *roomId) : nullptr, status::kNoSuchRoom);
    // Joining the room one is already in only sends the seats again. The test is whether seatOf
    // found anything, so seat 0 counts too.
    if (room.seatOf(message.uid)) return sendSeats(world, room, message::kSeats);
    require(!room.matching, status::kRoomLocked);
    std::optional<std::size_t> free;
    for (std::size_t order = 0; order < room.seats.size() && !free; ++order) {
        // With the host on seat 0, the first joiner of a free room gets seat 2, the next one seat
        // 1 and the last seat 3. Locked seats are passed over, as only kEmpty counts as free.
        const std::size_t index = room.kind == BattleKind::kFreeRoom ? kFreeSeatOrder[order] : order;
        if (room.seats[index].state == SeatState::kEmpty) free = index;
    }
    require(free.has_value(), status::kRoomFull);
    // The old room is left only after every check, so a refused player keeps the seat there. The
    // reference to the new room stays good, because erasing another entry of a std::map does not
    // move this one.
    leaveRoom(world, message.uid);
    room.seats[*free] = {message.uid, SeatState::kSeated};
    registry.roomOf[message.uid] = room.id;
    sendSeats(world, room, room.kind == BattleKind::kTeamRoom ? message::kJoinedTeamRoom : message::kJoinRoom,
              roomData(room));
}

void seats(World& world, const Message& message) {
    const GameRoom& room = myRoom(world, message.uid);
    world.battle.send(message.uid, message.code, Reply::rows(room.rows(), roomData(room)));
}

// Moves the player with its state to an empty seat, in either half of the room. A ready player
// must first take readiness back. Naming one's own seat is refused as taken. The host may move as
// well, since the room knows its host by uid and not by seat.
void changeSeat(World& world, const Message& message) {
    GameRoom& room = myRoom(world, message.uid);
    Seat& target = seatAt(room, json::getInt(message.body, "sitId", -1));
    require(target.state != SeatState::kLocked, status::kSeatLocked);
    require(target.state == SeatState::kEmpty, status::kSeatTaken);
    Seat& own = room.seats[*room.seatOf(message.uid)];
    require(own.state != SeatState::kReady, status::kSeatTaken);
    target = own;
    own = {};
    sendSeats(world, room, message.code);
}

/// Closing an occupied seat puts its player out.
void closeSeat(World& world, const Message& message) {
    GameRoom& room = hostedRoom(world, message.uid);
    Seat& seat = seatAt(room, json::getInt(message.body, "oldSitId", -1));
    require(seat.uid != message.uid, status::kSeatNotClosed);
    // Zero for an empty seat: then nobody is put out, and the rows go out with "leave" 0.
    const int victim = seat.uid;
    if (victim > 0) {
        // The seat is overwritten below as locked, so only the roomOf entry is erased here.
        // Without that, the player would still be found in a room where it has no seat.
        roomRegistry(world).roomOf.erase(victim);
        world.battle.send(victim, message::kKickedOut);
    }
    seat = {0, SeatState::kLocked};
    sendSeats(world, room, message.code, json::object({{"leave", victim}}));
}

void openSeat(World& world, const Message& message) {
    GameRoom& room = hostedRoom(world, message.uid);
    Seat& seat = seatAt(room, json::getInt(message.body, "oldSitId", -1));
    // Only a locked seat changes. For an occupied or empty one the host still gets its answer, and
    // the player sitting there is not disturbed.
    if (seat.state == SeatState::kLocked) seat.state = SeatState::kEmpty;
    sendSeats(world, room, message.code);
}

/// The client shows the change before the answer, so it is never refused.
void ready(World& world, const Message& message) {
    GameRoom& room = myRoom(world, message.uid);
    // A host's message changes nothing, but the rows still go to everyone as the answer.
    if (room.host != message.uid) {
        room.seats[*room.seatOf(message.uid)].state =
            json::getInt(message.body, "isReady") == 1 ? SeatState::kReady : SeatState::kSeated;
    }
    sendSeats(world, room, message.code);
}

/// Both sides of the free room need a player; the host counts as ready.
void startFreeBattle(World& world, const Message& message) {
    GameRoom& room = hostedRoom(world, message.uid);
    require(room.kind == BattleKind::kFreeRoom, status::kOther);
    std::vector<std::vector<int>> teams(2);
    for (std::size_t index = 0; index < room.seats.size(); ++index) {
        const Seat& seat = room.seats[index];
        if (seat.uid <= 0) continue;
        // One seated guest who is not ready stops the start, whichever side it is on. Locked and
        // empty seats were skipped above.
        require(seat.uid == room.host || seat.state == SeatState::kReady, status::kNobodyReady);
        // Seats 0 and 1 make the first team, 2 and 3 the second. A host on seat 0 with a ready
        // guest on seat 1 gets past the loop, but fails below because the second team is empty.
        teams[index < 2 ? 0 : 1].push_back(seat.uid);
    }
    require(!teams[0].empty() && !teams[1].empty(), status::kNotAllReady);
    // The map comes from this message. One that is not known is replaced by a random map, and the
    // members are sent the id that was really chosen.
    const int mapId = battleMap(world, json::getInt(message.body, "mapId"));
    arrangeBattle(world, room.kind, teams, mapId);
    // The room comes back from the battle with nobody ready.
    for (Seat& seat : room.seats) {
        if (seat.state == SeatState::kReady) seat.state = SeatState::kSeated;
    }
    sendToRoom(world, room, message.code, json::object({{"roomId", room.id}, {"mapId", mapId}}));
}

// Works for any uid, whether or not the two share a room, and answers only the asker.
void looks(World& world, const Message& message) {
    const Player& other = world.player(json::getInt(message.body, "uid"));
    world.battle.send(message.uid, message.code,
                      json::object({{"u", other.uid},
                                    {"sex", other.sex},
                                    {"l", other.level},
                                    {"nn", other.nickname},
                                    {"w", other.wearing(ItemType::kWeapon)},
                                    {"s", other.wearing(ItemType::kShoe)},
                                    {"c", other.wearing(ItemType::kCoat)},
                                    {"h", other.wearing(ItemType::kHair)},
                                    {"f", other.wearing(ItemType::kFace)},
                                    {"v", other.vipLevel},
                                    {"o", other.wearing(ItemType::kOther1)},
                                    {"sc", other.militaryScore},
                                    {"j", other.badgeColour}}));
}

void chooseMap(World& world, const Message& message) {
    GameRoom& room = hostedRoom(world, message.uid);
    const int mapId = json::getInt(message.body, "m");
    require(isKnownMap(world, mapId), status::kMissingParameter);
    room.mapId = mapId;
    // The host is left out, having made the choice itself.
    sendToRoom(world, room, message.code, json::object({{"m", mapId}}), message.uid);
}

void changeWeapon(World& world, const Message& message) {
    const GameRoom& room = myRoom(world, message.uid);
    // Passed on to the others and not kept: neither the room nor the player changes here.
    sendToRoom(world, room, message.code, json::object({{"w", json::getInt(message.body, "www")}, {"u", message.uid}}),
               message.uid);
}

/// A room line goes to the other members, checked as every chat line is.
void roomChat(World& world, const Message& message) {
    const GameRoom& room = myRoom(world, message.uid);
    sendToRoom(world, room, message.code, chatLine(world, message, kRoomLine), message.uid);
}

Reply listRooms(World& world, Player&, const Request&) {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, room] : roomRegistry(world).rooms) {
        // The host's record may not be found; the row then carries "-1" for the name, so the room
        // is still listed.
        const Player* const host = world.findPlayer(room.host);
        list.append(json::object({{"t", room.kind},
                                  {"id", roomNumber(id)},
                                  {"h", host ? host->nickname : std::string("-1")},
                                  {"n", static_cast<int>(room.members().size())},
                                  {"s", room.freeSeats()}}));
    }
    return json::object({{"v", list}});
}

/// One battle server serves every room, at the address by which the client reached this one.
Reply roomServer(World& world, Player&, const Request& request) {
    require(request.integer("room") == kBattleServerNumber, status::kNoSuchRoom);
    return json::object({{"i", request.host()}, {"p", std::to_string(world.ports.battleSocket)}});
}

}  // namespace

// In seat order, which leaveRoom relies on when it picks the next host. The result is a copy, so
// it stays as it was when seats change later.
std::vector<int> GameRoom::members() const {
    std::vector<int> uids;
    for (const Seat& seat : seats) {
        if (seat.uid > 0) uids.push_back(seat.uid);
    }
    return uids;
}

// Meant for a real uid: empty and locked seats hold 0, so asking for 0 would find the first of
// those.
std::optional<int> GameRoom::seatOf(int uid) const {
    for (std::size_t index = 0; index < seats.size(); ++index) {
        if (seats[index].uid == uid) return static_cast<int>(index);
    }
    return std::nullopt;
}

Json::Value GameRoom::rows() const {
    Json::Value rows(Json::arrayValue);
    for (std::size_t index = 0; index < seats.size(); ++index) {
        const Seat& seat = seats[index];
        rows.append(json::object({{"u", seat.uid},
                                  {"r", seat.state},
                                  {"s", static_cast<int>(index)},
                                  {"h", seat.uid > 0 && seat.uid == host ? 1 : 0}}));
    }
    return rows;
}

int GameRoom::freeSeats() const {
    return static_cast<int>(std::ranges::count(seats, SeatState::kEmpty, &Seat::state));
}

// Null when the player is in no room. The pointer is good until that room is erased from the map,
// which leaveRoom does when the last member goes.
GameRoom* RoomRegistry::roomOfPlayer(int uid) {
    const int* const id = lookup(roomOf, uid);
    return id ? lookup(rooms, *id) : nullptr;
}

RoomRegistry& roomRegistry(World& world) {
    return world.state<RoomRegistry>();
}

int battleMap(World& world, int asked) {
    if (isKnownMap(world, asked)) return asked;
    std::vector<int> ids;
    // The random pick uses the game's own table only; a newer map is played only when it is asked
    // for by id.
    for (const auto& [id, row] : world.tables.maps) ids.push_back(id);
    require(!ids.empty(), status::kOther);
    return world.random.pick(ids);
}

void sendToRoom(World& world, const GameRoom& room, int code, const Json::Value& data, int except) {
    for (const int uid : room.members()) {
        // The default for except is 0, which leaves nobody out, because members() returns positive
        // uids only.
        if (uid != except) world.battle.send(uid, static_cast<message::Code>(code), data);
    }
}

void installRooms(World& world) {
    Hub& hub = world.battle;
    hub.on(message::kCreateFreeRoom, createFreeRoom);
    hub.on(message::kCreateTeamRoom, createTeamRoom);
    hub.on(message::kJoinRoom, join);
    hub.on(message::kSeats, seats);
    hub.on(message::kChangeSeat, changeSeat);
    hub.on(message::kCloseSeat, closeSeat);
    hub.on(message::kOpenSeat, openSeat);
    hub.on(message::kReady, ready);
    hub.on(message::kStartFreeBattle, startFreeBattle);
    hub.on(message::kPlayerLooks, looks);
    hub.on(message::kChooseMap, chooseMap);
    hub.on(message::kChangeWeapon, changeWeapon);
    hub.on(message::kRoomChat, roomChat);
    // A lost connection therefore leaves the room just as joining another one does, with the
    // host's role passed on and matching ended.
    hub.onClose(leaveRoom);
    world.router.add(Role::kLobby, "/battle/getRoomList.do", listRooms);
    world.router.add(Role::kBattle, "/battle/getRoomServer.do", roomServer);
}

}  // namespace server
