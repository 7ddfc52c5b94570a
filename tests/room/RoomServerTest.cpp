/*
 * Plays whole conversations between clients and the game server: rooms, seats, matching, room chat
 * and the publishing of a new map. A client sends a numbered message, and the test then reads what
 * reached it and the other members, by code with last and take or in order of arrival with codes.
 * Room lists, server addresses and pack offers are asked for over HTTP. Waiting is done with pass,
 * which moves the server's time on. Order matters throughout, because each step builds on the room
 * or search that the earlier messages left behind.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>

#include "protocol/ErrorCodes.h"
#include "protocol/MessageCodes.h"
#include "protocol/Pack.h"
#include "tests/support/ServerWorld.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

using server_test::Client;

/// The rows' "u" by seat.
std::vector<int> seated(const Json::Value& reply) {
    // The position in the result is the seat number, and an empty seat reads 0. A host in seat 0
    // and a guest in seat 2 give host, 0, guest, 0.
    std::vector<int> uids;
    for (const Json::Value& row : reply["rows"]) uids.push_back(row["u"].asInt());
    return uids;
}

class RoomServer : public server_test::ServerWorld {
protected:
    Json::Value roomList(const Client& client) {
        return http(server::Role::kLobby,
                    "/battle/getRoomList.do?uid=" + std::to_string(client.uid) + "&sk=" + client.key);
    }

    /// A free room of `host` that `guest` has joined; gives the room number's tail as the client sends it.
    std::string freeRoomOf(Client& host, Client& guest) {
        send(host, message::kCreateFreeRoom, json::object({{"uid", host.uid}}));
        // The reply holds the id as a number, but the join message carries it as text.
        const std::string roomId = std::to_string(host.last(message::kCreateFreeRoom)["data"]["roomId"].asInt());
        send(guest, message::kJoinRoom, json::object({{"uid", guest.uid}, {"roomId", roomId}}));
        return roomId;
    }

    // The partner's join names just the room, without a uid. A team room answers it with
    // kJoinedTeamRoom, so a test that waits for kJoinRoom here would find nothing.
    void teamRoomOf(Client& host, Client& partner) {
        send(host, message::kCreateTeamRoom, json::object({{"uid", host.uid}}));
        const std::string roomId = std::to_string(host.last(message::kCreateTeamRoom)["data"]["roomId"].asInt());
        send(partner, message::kJoinRoom, json::object({{"roomId", roomId}}));
    }
};

TEST_F(RoomServer, AFreeRoomIsListedJoinedByNumberAndTellsEveryMemberAllSeats) {
    Client host = connect("Ada");
    Client guest = connect("Bo");
    send(host, message::kCreateFreeRoom, json::object({{"uid", host.uid}}));
    const Json::Value created = host.last(message::kCreateFreeRoom);
    ASSERT_EQ(created["msg"], 1) << json::write(created);
    EXPECT_EQ(created["data"]["f"], 10) << "a two-digit server number";
    const int roomId = created["data"]["roomId"].asInt();

    const Json::Value list = roomList(guest);
    ASSERT_EQ(list["data"]["v"].size(), 1U) << json::write(list);
    const Json::Value& entry = list["data"]["v"][0];
    EXPECT_EQ(entry["t"], 5);
    // The list shows the server number 10 with the room id written behind it: room 1 would be
    // listed as 101. Joining uses the bare room id.
    EXPECT_EQ(entry["id"], std::stoi("10" + std::to_string(roomId)));
    EXPECT_EQ(entry["h"], "Ada");
    EXPECT_EQ(entry["n"], 1);
    // Four seats less the host's own leave three free.
    EXPECT_EQ(entry["s"], 3);
    // The server number alone is enough to ask for the address; the room id is not part of this
    // request.
    const Json::Value server =
        http(server::Role::kBattle,
             "/battle/getRoomServer.do?room=10&uid=" + std::to_string(guest.uid) + "&sk=" + guest.key);
    EXPECT_EQ(server["data"]["i"], "127.0.0.1");
    EXPECT_EQ(server["data"]["p"], std::to_string(world.ports.battleSocket));

    // The map is chosen before the guest arrives, so the guest can learn of it only from the
    // answer to its own join.
    send(host, message::kChooseMap, json::object({{"m", 3}}));
    send(guest, message::kJoinRoom, json::object({{"uid", guest.uid}, {"roomId", std::to_string(roomId)}}));
    for (Client* member : {&host, &guest}) {
        const Json::Value joined = member->last(message::kJoinRoom);
        ASSERT_EQ(joined["msg"], 1) << json::write(joined);
        EXPECT_EQ(joined["data"]["m"], 3) << "the room's map overwrites the host's own choice";
        // The guest gets seat 2 although seat 1 is free, because seats 0 and 1 form the host's
        // side.
        EXPECT_THAT(seated(joined), testing::ElementsAre(host.uid, 0, guest.uid, 0)) << "the other side first";
    }
}

TEST_F(RoomServer, JoinFailuresHaveTheirCodes) {
    Client host = connect("Ada");
    send(host, message::kCreateTeamRoom, json::object({{"uid", host.uid}}));
    const std::string roomId = std::to_string(host.last(message::kCreateTeamRoom)["data"]["roomId"].asInt());
    Client second = connect("Bo");
    send(second, message::kJoinRoom, json::object({{"roomId", roomId}}));
    EXPECT_EQ(second.last(message::kJoinedTeamRoom)["msg"], 1) << "a team room answers the join with 1020";

    // The cases are an id that is not a number, an empty one, one that no room has, and the real
    // room, which is full with its two members.
    const struct {
        std::string roomId;
        int error;
    } cases[] = {{"x1", status::kNoSuchRoom},
                 {"", status::kNoSuchRoom},
                 {"999", status::kNoSuchRoom},
                 {roomId, status::kRoomFull}};
    for (const auto& [id, error] : cases) {
        // A new client under its own name is used for each case, so an earlier refusal cannot
        // affect the next one.
        Client late = connect("Cy" + id);
        send(late, message::kJoinRoom, json::object({{"roomId", id}}));
        EXPECT_EQ(late.last(message::kJoinRoom)["errorMsg"], error) << id;
    }
}

TEST_F(RoomServer, TheFreeBattleNeedsBothSidesAndReadinessAndReturnsToARoomWithNobodyReady) {
    Client host = connect("Ada");
    Client guest = connect("Bo");
    freeRoomOf(host, guest);
    // The guest already sits on the other side, so the missing readiness is the one thing that
    // stops this start.
    send(host, message::kStartFreeBattle, json::object({{"mapId", 0}}));
    EXPECT_EQ(host.last(message::kStartFreeBattle)["errorMsg"], status::kNobodyReady);

    // Seat 1 is beside the host. Both players now share a side, which is what makes the next start
    // fail even though the guest is ready.
    send(guest, message::kChangeSeat, json::object({{"sitId", 1}}));
    EXPECT_THAT(seated(host.last(message::kChangeSeat)), testing::ElementsAre(host.uid, guest.uid, 0, 0));
    send(guest, message::kReady, json::object({{"isReady", 1}}));
    send(host, message::kStartFreeBattle, json::object({{"mapId", 0}}));
    EXPECT_EQ(host.last(message::kStartFreeBattle)["errorMsg"], status::kNotAllReady) << "one side is empty";

    send(guest, message::kReady, json::object({{"isReady", 0}}));
    send(guest, message::kChangeSeat, json::object({{"sitId", 3}}));
    send(guest, message::kReady, json::object({{"isReady", 1}}));
    // Read from the host's messages: the guest's readiness is sent to the other member too, in the
    // row of its new seat.
    EXPECT_EQ(host.last(message::kReady)["rows"][3]["r"], 1);
    send(host, message::kStartFreeBattle, json::object({{"mapId", 0}}));
    for (Client* member : {&host, &guest}) {
        const Json::Value start = member->last(message::kStartFreeBattle);
        ASSERT_EQ(start["msg"], 1) << json::write(start);
        // The host asked for map 0, so the server has to choose one, and both members must be told
        // of a map that is in the tables.
        EXPECT_TRUE(tables.maps.contains(start["data"]["mapId"].asInt())) << "a real map, never 0";
    }
    send(guest, message::kStartGame, json::object({{"uid", guest.uid}}));
    const Json::Value battle = guest.last(message::kStartGame);
    ASSERT_EQ(battle["msg"], 1);
    EXPECT_EQ(battle["rows"].size(), 2U) << "the two players and no computer";

    // Asking for the seats after the battle has started shows the room as the players will find it
    // when they return.
    send(guest, message::kSeats, json::object({{"uis", 11}}));
    EXPECT_EQ(guest.last(message::kSeats)["rows"][3]["r"], 0) << "readiness is cleared for the way back";
}

TEST_F(RoomServer, LeavingPassesTheHostAndClosingASeatPutsItsPlayerOut) {
    Client host = connect("Ada");
    Client guest = connect("Bo");
    Client third = connect("Cy");
    const std::string roomId = freeRoomOf(host, guest);
    // The host has seat 0 and the guest seat 2, so the third player takes seat 1, the seat that is
    // closed next.
    send(third, message::kJoinRoom, json::object({{"roomId", roomId}}));

    send(host, message::kCloseSeat, json::object({{"oldSitId", 1}}));
    EXPECT_EQ(third.take(message::kKickedOut).size(), 1U);
    const Json::Value closed = guest.last(message::kCloseSeat);
    // The member who stays is told who had to leave, and the closed seat is marked with -1 in its
    // row.
    EXPECT_EQ(closed["data"]["leave"], third.uid);
    EXPECT_EQ(closed["rows"][1]["r"], -1);
    // Of four seats two are taken and one is closed, which leaves one free.
    EXPECT_EQ(roomList(host)["data"]["v"][0]["s"], 1);

    send(guest, message::kCloseSeat, json::object({{"oldSitId", 3}}));
    EXPECT_EQ(guest.last(message::kCloseSeat)["msg"], 0) << "only the host closes seats";

    // A dropped connection counts as leaving the room; the host sends no message of its own.
    hangUp(host);
    const Json::Value left = guest.last(message::kPlayerLeftRoom);
    EXPECT_EQ(left["data"]["leave"], host.uid);
    // The guest keeps seat 2 when it takes over, so the host mark moves to that row.
    EXPECT_EQ(left["rows"][2]["h"], 1) << "the guest hosts now";
    hangUp(guest);
    EXPECT_EQ(roomList(third)["data"]["v"].size(), 0U) << "an empty room is gone";
}

TEST_F(RoomServer, QuickMatchPairsTwoPlayersAtOnceAndGivesALonePlayerComputersInTime) {
    Client first = connect("Ada");
    Client second = connect("Bo");
    // The first search finds nobody and waits; the second completes the pair, with no time passing
    // in between.
    send(first, message::kMatch, json::object({{"type", 1}}));
    send(second, message::kMatch, json::object({{"type", 1}}));
    const Json::Value paired = first.last(message::kMatch);
    ASSERT_EQ(paired["msg"], 1) << json::write(paired);
    // Both players must be sent to the same map, or they would not be in the same battle.
    EXPECT_EQ(second.last(message::kMatch)["data"]["mapId"], paired["data"]["mapId"]);

    Client alone = connect("Cy");
    send(alone, message::kMatch, json::object({{"type", 2}}));
    // A lone player hears nothing at first. Computers join only after the wait below.
    EXPECT_TRUE(alone.take(message::kMatch).empty());
    pass(3s);
    const Json::Value matched = alone.last(message::kMatch);
    ASSERT_EQ(matched["msg"], 1);
    EXPECT_TRUE(tables.maps.contains(matched["data"]["mapId"].asInt()));
    send(alone, message::kStartGame, json::object({{"uid", alone.uid}}));
    EXPECT_GE(alone.last(message::kStartGame)["rows"].size(), 2U) << "computer players";

    // With a vitality of 5 the search is refused at once and never starts.
    Client tired = connect("Di", {.vitality = 5});
    send(tired, message::kMatch, json::object({{"type", 1}}));
    EXPECT_EQ(tired.last(message::kMatch)["errorMsg"], status::kNoVitality);
}

TEST_F(RoomServer, TeamMatchingTellsThePartnerAndEndsCleanlyWhenStoppedOrLeft) {
    Client host = connect("Ada");
    Client partner = connect("Bo");
    teamRoomOf(host, partner);

    // The search belongs to the whole team: the host starts it, and the partner is shown it
    // through kMatchingState, with "o" 1 for begun and 0 for ended.
    send(host, message::kMatch, json::object({{"type", 4}}));
    EXPECT_EQ(partner.last(message::kMatchingState)["data"]["o"], 1);
    send(host, message::kStopMatching, json::object({{"hihi", "0"}}));
    EXPECT_EQ(host.last(message::kStopMatching)["msg"], 1);
    EXPECT_EQ(partner.last(message::kMatchingState)["data"]["o"], 0);
    // Five seconds is longer than the three after which a search is given computers, so a search
    // that was still running would have shown itself by now.
    pass(5s);
    EXPECT_TRUE(host.take(message::kMatch).empty()) << "a stopped search finds nothing";

    send(host, message::kMatch, json::object({{"type", 4}}));
    // Earlier messages are thrown away so that codes lists just what the host's leaving causes.
    // ElementsAre also checks the order: the end of the search has to come before the news that
    // the host has left.
    partner.peer->received.clear();
    hangUp(host);
    EXPECT_THAT(partner.codes(), testing::ElementsAre(message::kMatchingState, message::kPlayerLeftRoom))
        << "the overlay goes before the host";

    // The partner now runs the room alone, and its new search must not be hindered by the one that
    // ended with the host.
    send(partner, message::kMatch, json::object({{"type", 4}}));
    pass(3s);
    EXPECT_EQ(partner.last(message::kMatch)["msg"], 1) << "a lone team meets computers";
}

TEST_F(RoomServer, AMatchingTimeOutShorterThanThePatienceEndsBothOverlaysAndStartsNoBattle) {
    // One second is less than the time after which a search is given computers, so the time-out is
    // reached first.
    world.matchTimeOut = 1s;
    Client host = connect("Ada");
    Client partner = connect("Bo");
    teamRoomOf(host, partner);
    send(host, message::kMatch, json::object({{"type", 4}}));
    // Both inboxes are emptied after the search has begun, so a battle message or a second notice
    // would show up in the exact list below.
    host.peer->received.clear();
    partner.peer->received.clear();
    pass(1s);
    for (Client* member : {&host, &partner}) {
        EXPECT_THAT(member->codes(), testing::ElementsAre(message::kMatchingState));
        EXPECT_EQ(member->last(message::kMatchingState)["data"]["o"], 0);
    }
    send(host, message::kMatch, json::object({{"type", 4}}));
    EXPECT_EQ(partner.last(message::kMatchingState)["data"]["o"], 1) << "the host may search again";

    Client alone = connect("Cy");
    send(alone, message::kMatch, json::object({{"type", 1}}));
    pass(5s);
    EXPECT_TRUE(alone.take(message::kMatch).empty()) << "no computers once the search gave up";
    // Had the earlier player still been waiting, this search would have been paired with it at
    // once, as two quick searches are.
    Client next = connect("Di");
    send(next, message::kMatch, json::object({{"type", 1}}));
    EXPECT_TRUE(next.take(message::kMatch).empty()) << "the one who gave up waits no more";
}

TEST_F(RoomServer, RoomLinesReachTheOtherMembersOnlyAndAreCheckedAsChatLines) {
    Client host = connect("Ada");
    Client guest = connect("Bo");
    Client outsider = connect("Cy");
    freeRoomOf(host, guest);
    // The line mixes Vietnamese and Chinese characters and must arrive unchanged.
    send(guest, message::kRoomChat, json::object({{"s", "Chào 你好"}, {"t", 2}, {"v", 0}}));
    const Json::Value line = host.last(message::kRoomChat);
    ASSERT_EQ(line["msg"], 1) << json::write(line);
    EXPECT_EQ(line["data"]["uid"], guest.uid);
    EXPECT_EQ(line["data"]["n"], "Bo") << "the sender's own name, whatever it claims";
    EXPECT_EQ(line["data"]["s"], "Chào 你好");
    EXPECT_EQ(line["data"]["t"], 2);
    EXPECT_TRUE(guest.take(message::kRoomChat).empty()) << "the sender files its own line";
    EXPECT_TRUE(outsider.take(message::kRoomChat).empty());

    // Too soon after the last, and from nobody's room: refused, and nobody hears it.
    send(guest, message::kRoomChat, json::object({{"s", "again"}, {"t", 2}}));
    EXPECT_EQ(guest.last(message::kRoomChat)["msg"], 0);
    // The outsider is connected but sits in no room, which has its own error code.
    send(outsider, message::kRoomChat, json::object({{"s", "hello"}, {"t", 2}}));
    EXPECT_EQ(outsider.last(message::kRoomChat)["errorMsg"], status::kOutOfRoom);
    EXPECT_TRUE(host.take(message::kRoomChat).empty());
}

TEST_F(RoomServer, AFreeRoomHostHearsOfTheNewerMapWhosePackIsPublishedAndTheRoomCanFightOnIt) {
    Client host = connect("Ada");
    Client guest = connect("Bo");
    freeRoomOf(host, guest);
    send(guest, message::kKeepAlive, json::object({{"t", 0}}));
    EXPECT_TRUE(guest.take(message::kNewMaps).empty()) << "only the host picks maps";
    const fs::path published = world.home / "packs" / pack::fileName("1.1.0", 110);
    // The pack must be absent here, so that finding it after the host's message shows that the
    // server wrote it in between.
    EXPECT_FALSE(fs::exists(published));

    send(host, message::kKeepAlive, json::object({{"t", 0}}));
    const Json::Value maps = host.last(message::kNewMaps);
    ASSERT_EQ(maps["msg"], 1) << json::write(maps);
    // Every map, so that the game, which counts the rows against its own, takes the one it lacks.
    ASSERT_EQ(maps["rows"].size(), tables.maps.size() + 1);
    // The newer map is the one extra row behind the maps of the tables, so its index equals their
    // count.
    const Json::Value& newer = maps["rows"][static_cast<Json::ArrayIndex>(tables.maps.size())];
    EXPECT_EQ(newer["m"], 12);
    EXPECT_EQ(newer["n"], "赤岩峡谷") << "in the language of the player's channel";

    ASSERT_TRUE(fs::exists(published));
    // A game that reports version 103 is offered a single pack, the one with code 110.
    const Json::Value offered = http(server::Role::kConfiguration, "/version.json?vv=103");
    ASSERT_EQ(offered["data"]["v"].size(), 1U) << json::write(offered);
    EXPECT_EQ(offered["data"]["v"][0]["code"], 110);
    pack::Reader reader(published);
    // A set is used because the order of the entries in the pack does not matter. The comparison
    // still demands exactly these three pictures of map 12, with none missing and none added.
    std::set<std::string> entries;
    while (const std::optional<std::string> entry = reader.nextEntry()) entries.insert(*entry);
    EXPECT_EQ(entries, (std::set<std::string>{"bg12jj.png", "bg12yy.jpg", "room_map12.png"}));

    // The new map can be chosen and played like the others. The guest already sits on the other
    // side, so its readiness is all the start still needs.
    send(host, message::kChooseMap, json::object({{"m", 12}}));
    EXPECT_EQ(guest.last(message::kChooseMap)["data"]["m"], 12);
    send(guest, message::kReady, json::object({{"isReady", 1}}));
    send(host, message::kStartFreeBattle, json::object({{"mapId", 12}}));
    EXPECT_EQ(guest.last(message::kStartFreeBattle)["data"]["mapId"], 12);
}

}  // namespace
