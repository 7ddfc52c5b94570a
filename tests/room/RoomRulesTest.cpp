#include <gtest/gtest.h>

#include "room/CreatRoomLayer.h"
#include "room/GameRoom.h"

namespace {

using Check = GameRoom::StartCheck;

TEST(FreeRoomStart, NeedsBothSidesAndEveryoneReady) {
    // The host counts as ready; seats 0 and 1 are one side, 2 and 3 the other.
    const struct {
        int players;
        bool ready[GameRoom::kSeats];
        Check expected;
    } cases[] = {
        {1, {true, false, false, false}, Check::kNotAllReady}, {2, {true, false, true, false}, Check::kStart},
        {2, {true, false, false, true}, Check::kStart},        {2, {true, true, false, false}, Check::kNotAllReady},
        {2, {true, false, false, false}, Check::kNobodyReady}, {3, {true, true, true, false}, Check::kNotAllReady},
        {4, {true, true, true, false}, Check::kNobodyReady},   {4, {true, true, true, true}, Check::kStart},
    };
    for (const auto& [players, ready, expected] : cases) {
        EXPECT_EQ(GameRoom::checkStart(players, ready), expected) << players << " players";
    }
}

TEST(RoomList, FastJoinTakesTheLargestOpenRoomThatHasNotFailed) {
    const std::map<int, CreatRoomLayer::Row> rooms{
        {1, {1015, "a", 3, 1}}, {2, {1027, "b", 4, 0}}, {3, {1021, "c", 1, 3}}, {4, {1009, "d", 1, 3}}};
    EXPECT_EQ(CreatRoomLayer::bestRoom(rooms, {}), 1021) << "a full room is never taken";
    EXPECT_EQ(CreatRoomLayer::bestRoom(rooms, {1021}), 1015);
    EXPECT_EQ(CreatRoomLayer::bestRoom(rooms, {1021, 1015, 1009}), -1);
    EXPECT_EQ(CreatRoomLayer::bestRoom({}, {}), -1);
}

TEST(RoomList, PagesHoldFiveRooms) {
    EXPECT_EQ(CreatRoomLayer::pageCount(0), 0);
    EXPECT_EQ(CreatRoomLayer::pageCount(5), 1);
    EXPECT_EQ(CreatRoomLayer::pageCount(7), 2);
}

}  // namespace
