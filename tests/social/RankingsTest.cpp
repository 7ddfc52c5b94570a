/*
 * Tests the ranking lists from download to display: when a stored list is out of date, how a file
 * is sorted and cached, and how the selected player's card is fetched and shown. One listener
 * answers both the file downloads and the lobby's card requests, so a test must answer them in the
 * order in which the window sends them. Cards and reload times live in global maps and lists in
 * the database, and the fixture resets the maps so that a test starts without remembered cards.
 */
#include <gmock/gmock.h>

#include "common/Progress.h"
#include "common/UiConstants.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "friend/RoleInfo.h"
#include "protocol/Json.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"
#include "top/TopLayer.h"
#include "top/TopListLayer.h"

namespace {

TEST(RankingRefresh, ListsTurnOverAtThreeOClock) {
    // Stamps are written as year, month, day and hour, two digits each after the year, so the last
    // two digits are the hour and dividing by 100 leaves the day. A list from today is stale once
    // the hour has passed from below 3 to 3 or later, and yesterday's is stale from 3 on. In the
    // last case the day parts differ by 71 although the days are neighbours, so the list is stale
    // even at 02h.
    struct Case {
        int stamp;
        int now;
        bool stale;
    };
    const Case cases[] = {
        {0, 2026122900, true},            // never stored
        {2026122901, 2026122902, false},  // today 01h, now 02:xx
        {2026122901, 2026122903, true},   // today 01h, now 03:xx
        {2026122903, 2026122923, false},  // today after the turn
        {2026122815, 2026122902, false},  // yesterday, before the turn
        {2026122815, 2026122903, true},   // yesterday, after the turn
        {2026122723, 2026122900, true},   // two days old
        {2026123008, 2026122910, false},  // stored later than today
        {2026113023, 2026120102, true},   // a month's turn counts as more than a day
    };
    for (const Case& test : cases)
        EXPECT_EQ(topListIsStale(test.stamp, test.now), test.stale) << test.stamp << " at " << test.now;
}

/// The rankings window against a test server that plays both the file server and the lobby.
class Rankings : public KitTest {
protected:
    Rankings() {
        SQLite3DB::getSQLite3DB()->openDB();
        const std::string address = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
        // The file server and the lobby are set through separate variables, and here both lead to
        // the same listener.
        SERVER_IP = "127.0.0.1";
        SERVER_POTR = server.portText();
        areaRegin = 1;
        // A card or reload time left from an earlier test could keep the window from sending the
        // request that the next test waits for.
        roleInfoMap.clear();
        TopReloadTimeMap.clear();
        // The user holds place 7 in list 4, the list the window opens with, and no place in the
        // others.
        user->rankMap = {{4, 7}};
    }
    ~Rankings() override {
        // No request thread may still be winding down when the process ends and the leak checker stops them all.
        NetworkActivity::stopAll();
        roleInfoMap.clear();
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    /// Answers the next request with `body` and runs frames until `done`.
    std::string answer(const std::string& body, const std::function<bool()>& done) {
        // The connection is closed after the reply, so the next call accepts a new one and sees
        // exactly the next request.
        loopback::Socket client = server.accept();
        std::string request = client.readUntil();
        client.write(loopback::httpOk(body));
        client.close();
        EXPECT_TRUE(loopback::waitUntil([&] {
            frame();
            return done();
        }));
        return request;
    }

    // Builds a lobby reply with one player's card. The uid sits inside userEquipment, and that is
    // the id under which findRoleInfo later finds the card. The null upgrade stands for a player
    // without upgrade rows.
    static std::string card(int uid, const std::string& name, int level) {
        return json::write(json::object({{"msg", "1"},
                                         {"data", json::object({{"level", level},
                                                                {"nickName", name},
                                                                {"sex", 1},
                                                                {"upgrade", Json::Value()},
                                                                {"userEquipment", json::object({{"uid", uid}})}})}}));
    }

    // Searches depth first for a node with exactly this text. A hidden node hides its whole
    // subtree, so a text counts only when all nodes above it, up to the starting one, are visible.
    static bool shows(const engine::Node& node, const std::string& text) {
        if (!node.isVisible()) return false;
        if (node.shownText() == text) return true;
        for (const auto& child : node.children())
            if (shows(*child, text)) return true;
        return false;
    }

    loopback::Listener server;
};

TEST_F(Rankings, AFileIsSortedByValueAndTheLeadersCardIsFetchedOnce) {
    TopLayer* const window = TopLayer::create();
    root->addChild(window, 0, TopListLayer::kTopWindowTag);
    auto* const list = window->childByTag<TopListLayer>(200);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(window->childByTag(SharedTag::kBusyOverlay), nullptr) << "the spinner of the download";

    // The rows arrive in the order 5, 9, 7, so the expected order High, Middle, Low can only come
    // from sorting by v, largest first. Rows are counted from 1.
    const std::string file = R"({"msg":"1","data":[{"n":"Low","u":11,"v":5},{"n":"High","u":12,"v":9},)"
                             R"({"n":"Middle","u":13,"v":7}]})";
    EXPECT_THAT(answer(file, [&] { return list->rowCount() == 3; }), testing::HasSubstr("GET /p41001.json?"));
    EXPECT_EQ(list->row(1)->nick_name, "High");
    EXPECT_EQ(list->row(2)->nick_name, "Middle");
    EXPECT_EQ(list->row(3)->nick_name, "Low");
    EXPECT_TRUE(shows(*window, "7")) << "the own place from the rank map";

    // The leader is selected at once, which fetches their card.
    EXPECT_THAT(answer(card(12, "High", 50), [&] { return findRoleInfo(12) != nullptr; }),
                testing::HasSubstr("buid=12"));
    run(0.2);
    EXPECT_EQ(window->childByTag(SharedTag::kBusyOverlay), nullptr);
    EXPECT_TRUE(shows(*window, "High"));

    // Selecting the leader again needs no request, and a list without a place reads "999+".
    window->showRole(1, 12);
    // The card of player 12 is already stored, so a spinner here would mean that it was fetched a
    // second time.
    EXPECT_EQ(window->childByTag(SharedTag::kBusyOverlay), nullptr);
    // The item is never added to a menu; showItem takes the list to show from its tag.
    engine::MenuItem level;
    level.setTag(103);
    window->showItem(&level);
    EXPECT_TRUE(shows(*window, "999+"));
}

TEST_F(Rankings, AnUnansweredCardLosesOnlyItsSpinnerAndALateOneStillShows) {
    TopLayer* const window = TopLayer::create();
    root->addChild(window, 0, TopListLayer::kTopWindowTag);
    auto* const list = window->childByTag<TopListLayer>(200);
    answer(R"({"msg":"1","data":[{"n":"High","u":12,"v":9}]})", [&] { return list->rowCount() == 1; });
    // The leader's card is requested as soon as the list has its row. The request is read in full
    // but left unanswered, so the time limit runs out with the connection still open.
    loopback::Socket slow = server.accept();
    EXPECT_THAT(slow.readUntil(), testing::HasSubstr("buid=12"));
    run(31);
    EXPECT_EQ(window->childByTag(SharedTag::kBusyOverlay), nullptr);
    EXPECT_EQ(window->childByTag(50), nullptr) << "no error dialog for the time-out";
    slow.write(loopback::httpOk(card(12, "High", 50)));
    slow.close();
    EXPECT_TRUE(loopback::waitUntil([&] {
        frame();
        return shows(*window, "High");
    }));
}

TEST_F(Rankings, AReplyEndsTheSpinnersTimeOutAndAFailureKeepsTheCache) {
    // A row in the database before the reload makes it visible whether the failed download wipes
    // the cache.
    SQLite3DB::getSQLite3DB()->insertRank(1, 2, 1, "Cached", 21, 40, 0);
    TopListLayer* const list = TopListLayer::create();
    // The list hangs directly on root here, without the rankings window around it, so its spinner
    // is looked for on root.
    root->addChild(list);
    list->reload(2, 440, 300);
    answer(R"({"msg":"0","errorMsg":"-11500"})", [&] { return root->childByTag(SharedTag::kBusyOverlay) == nullptr; });
    EXPECT_EQ(list->rowCount(), 0) << "nothing shown yet: the download failed";
    EXPECT_EQ(SQLite3DB::getSQLite3DB()->getRank(1, 2).size(), 1u) << "the cache is kept";

    // A later request's spinner outlives the 30 s of the answered download.
    root->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    // The new spinner carries the same tag as the old one. If the answered download's time-out
    // were still running, it would remove this spinner within the 31 s.
    run(31);
    EXPECT_NE(root->childByTag(SharedTag::kBusyOverlay), nullptr);
}

TEST_F(Rankings, AFileWithoutDataEmptiesTheListAndStampsIt) {
    SQLite3DB::getSQLite3DB()->insertRank(1, 3, 1, "Old", 31, 40, 0);
    TopListLayer* const list = TopListLayer::create();
    root->addChild(list);
    list->reload(3, 440, 300);
    // A reply without data still counts as a success: the old row goes and a time is stored. Note
    // the order of the arguments: getRankTime takes the list first and the area second, while
    // getRank takes the area first.
    answer(R"({"msg":"1"})", [&] { return SQLite3DB::getSQLite3DB()->getRankTime(3, 1) != 0; });
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(SQLite3DB::getSQLite3DB()->getRank(1, 3).empty());
}

TEST_F(Rankings, CardsAddLevelHitPointsAndTheVipStamina) {
    // Row 49 is the yardstick for both cards. Level 50 with vip 1 must come out 20 hit points
    // above it with a stamina limit of 230; level 49 with vip 0 must match it exactly with a limit
    // of 200.
    const DBUpgradeUser* top = WorldData::getWorld_upgradeUser(49);
    ASSERT_NE(top, nullptr);
    const Json::Value bare = json::object({{"level", 50}, {"vip", 1}, {"userEquipment", json::object({{"uid", 5}})}});
    // The reference leads to the stored card, which the second save below replaces, so all checks
    // on veteran come before that save.
    const RoleInfo& veteran = saveRoleInfo(bare);
    EXPECT_EQ(veteran.hp, top->hp + 20);
    EXPECT_EQ(veteran.power, veteran.hp) << "nothing worn: no attack";
    EXPECT_EQ(veteran.vimLimit, 230);

    Json::Value data = bare;
    data["level"] = 49;
    data["vip"] = 0;
    const RoleInfo& younger = saveRoleInfo(data);
    // Comparing the pointers shows that saveRoleInfo returns the stored card itself and not a
    // copy.
    EXPECT_EQ(&younger, findRoleInfo(5)) << "a new card replaces the old one";
    EXPECT_EQ(younger.hp, top->hp);
    EXPECT_EQ(younger.vimLimit, 200);
}

}  // namespace
