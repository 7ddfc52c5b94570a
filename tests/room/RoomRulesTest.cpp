/*
 * Checks the rules that need no screen, user or server: static functions are called with plain
 * values and compared with tables of expected results. They cover starting a free room, room
 * numbers, download percentages, the choice of a room for fast join, campaign data, map dragging
 * and stage lists. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "room/CreatRoomLayer.h"
#include "room/GameRoom.h"
#include "room/RoomMapDownload.h"

namespace {

using Check = GameRoom::StartCheck;

TEST(FreeRoomStart, NeedsBothSidesAndEveryoneReady) {
    // The host counts as ready; seats 0 and 1 are one side, 2 and 3 the other.
    const struct {
        // The rows show which rule comes first. Fewer ready seats than players gives kNobodyReady,
        // as with four players and three ready. Once those numbers match, uneven sides give
        // kNotAllReady, as with three ready players standing two against one.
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

// The two numbers are joined as decimal digits without padding, so 10 and 1 give 101 and not 1001.
TEST(Invitations, TheRoomNumberIsTheServerFlagThenTheRoomId) {
    EXPECT_EQ(GameRoom::inviteNumber(12, 345), 12345);
    EXPECT_EQ(GameRoom::inviteNumber(10, 1), 101);
}

// Two decimals are kept and the rest is cut off: two thirds is 66.666..., which gives 66.66 and
// not 66.67. A whole of zero or less gives 0 instead of a division.
TEST(MapDownload, PercentagesAreTruncatedAndNothingOfNothingIsZero) {
    const struct {
        double part, whole;
        float expected;
    } cases[] = {{1, 3, 33.33f}, {2, 3, 66.66f}, {3, 3, 100}, {5, 0, 0}, {0, 0, 0}, {7, -1, 0}};
    for (const auto& [part, whole, expected] : cases) {
        EXPECT_FLOAT_EQ(RoomMapDownload::percentOf(part, whole), expected) << part << " of " << whole;
    }
}

TEST(RoomList, FastJoinTakesTheLargestOpenRoomThatHasNotFailed) {
    // The last number of a row is its free places. Room 1027 has the highest number but none free,
    // so 1021 is chosen; once that has failed, 1015 is next. The answer is the room number and not
    // the map's key, and -1 means that nothing is left.
    const std::map<int, CreatRoomLayer::Row> rooms{
        {1, {1015, "a", 3, 1}}, {2, {1027, "b", 4, 0}}, {3, {1021, "c", 1, 3}}, {4, {1009, "d", 1, 3}}};
    EXPECT_EQ(CreatRoomLayer::bestRoom(rooms, {}), 1021) << "a full room is never taken";
    EXPECT_EQ(CreatRoomLayer::bestRoom(rooms, {1021}), 1015);
    EXPECT_EQ(CreatRoomLayer::bestRoom(rooms, {1021, 1015, 1009}), -1);
    EXPECT_EQ(CreatRoomLayer::bestRoom({}, {}), -1);
}

// The count is rounded up: seven rooms fill one page and start a second, while no rooms need no
// page.
TEST(RoomList, PagesHoldFiveRooms) {
    EXPECT_EQ(CreatRoomLayer::pageCount(0), 0);
    EXPECT_EQ(CreatRoomLayer::pageCount(5), 1);
    EXPECT_EQ(CreatRoomLayer::pageCount(7), 2);
}

}  // namespace

#include "pve/PvePointLayer.h"
#include "pve/PvePoints.h"
#include "pve/PveWorldMap.h"

namespace {

// The second chapter with id 1 is dropped along with its point 9. A missing number reads as 0 and
// a missing name as the text "0", and input that cannot be parsed gives an empty map.
TEST(CampaignPoints, ChaptersKeepTheirFirstCopyAndMissingNumbersReadAsZero) {
    const auto chapters = PvePointsUtils::initPvePoints(R"(<campaign>
        <chapter id="1" name="Valley"><point id="1" posx="10.5" posy="20"/><point id="2" pathPic="3"/></chapter>
        <chapter id="1" name="Copy"><point id="9"/></chapter>
        <chapter id="2"/>
    </campaign>)");
    ASSERT_EQ(chapters.size(), 2U);
    const PvePointsInfo& first = chapters.at(1);
    EXPECT_EQ(first.name, "Valley");
    ASSERT_EQ(first.points.size(), 2U);
    EXPECT_FLOAT_EQ(first.points[0].posx, 10.5f);
    EXPECT_EQ(first.points[1].pathPic, 3);
    EXPECT_FLOAT_EQ(first.points[1].posy, 0);
    EXPECT_EQ(chapters.at(2).name, "0");
    EXPECT_TRUE(PvePointsUtils::initPvePoints("<broken").empty());
}

// The map moves freely between -1000 and 0, and whatever part of a drag lies beyond an edge counts
// half. From -20 a drag of 60 uses 20 to reach the edge, and the other 40 become 20. From -990 a
// drag of -40 uses 10, and the other 30 become 15, giving -1015.
TEST(CampaignMap, DraggingPastAnEdgeGoesAtHalfSpeedAndSlidesEaseOut) {
    constexpr float kLimit = 1000;
    const struct {
        float current, start, dx, expected;
    } cases[] = {
        {-100, -100, 50, -50},       // inside: follows the finger
        {10, -20, 60, 20},           // past the left edge from inside
        {30, 30, 40, 50},            // already past it
        {-1010, -990, -40, -1015},   // past the right edge from inside
        {-1020, -1020, -30, -1035},  // already past it
    };
    for (const auto& [current, start, dx, expected] : cases) {
        EXPECT_FLOAT_EQ(PveWorldMap::dragOffset(current, start, dx, kLimit), expected) << current << " " << dx;
    }
    // Five stops lead from 100 to 260. The first covers 80 of the 160 and the last just 10, so the
    // slide slows down towards its end.
    const std::vector<engine::Vec2> moves = PveWorldMap::getUniformSpeed({100, 0}, 160);
    ASSERT_EQ(moves.size(), 5U);
    EXPECT_FLOAT_EQ(moves[0].x, 180);
    EXPECT_FLOAT_EQ(moves[3].x, 250);
    EXPECT_FLOAT_EQ(moves[4].x, 260);
}

// One more than the stars earned, capped at 3, so a third star opens nothing further.
TEST(CampaignStage, StarsOpenTheNextDifficulty) {
    EXPECT_EQ(PvePointLayer::highestDifficulty(0), 1);
    EXPECT_EQ(PvePointLayer::highestDifficulty(1), 2);
    EXPECT_EQ(PvePointLayer::highestDifficulty(2), 3);
    EXPECT_EQ(PvePointLayer::highestDifficulty(3), 3);
}

}  // namespace

#include "pve/PveListLayer.h"

namespace {

// The count is the number of reached stages plus one, capped at the number of stages: one reached
// stage gives two rows, and three reached out of three give three, not four.
TEST(OldStageList, ShowsTheReachedStagesAndTheFirstOneAhead) {
    const DBFuBen stage;
    const std::map<int, const DBFuBen*> stages{{1, &stage}, {2, &stage}, {3, &stage}};
    EXPECT_EQ(PveLevelList::rowCount(stages, {}), 1) << "a newcomer sees one stage";
    EXPECT_EQ(PveLevelList::rowCount(stages, {{1, 2}}), 2);
    EXPECT_EQ(PveLevelList::rowCount(stages, {{1, 3}, {2, 1}, {3, 0}}), 3) << "never beyond the list";
}

}  // namespace
