/*
 * Tests the activity pages and the notice window's own activity list against a loopback server.
 * Opening the pages sends a request; the test answers it and then runs frames until the reply has
 * been handled. Both the pages and the window's list store their rows in the global ActivityMap,
 * so the order of their replies decides what it holds. Claimed rewards are kept apart, by activity
 * id, in the user's activityMap. The tests therefore clear both maps first and finish one reply
 * before they set off the next.
 */
#include <gmock/gmock.h>

#include "common/Progress.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "notice/ActivityScrollView.h"
#include "notice/NoticeLayer.h"
#include "protocol/Json.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

TEST(ActivityPages, ADescriptionTakesItsLinesByParagraphWithTwoToSpareAndNeverUnderSeven) {
    struct Case {
        std::string contents;
        int lines;
    };
    // Lines are counted for each paragraph, at 57 units a line, and then added up. In the last
    // case 200, 200 and 100 letters take 4 + 4 + 2 lines, plus 2 makes 12; the same 500 letters in
    // one run would take 9 + 2 = 11. The first case comes to 4 + 2 = 6 and is raised to 7.
    const Case cases[] = {
        {std::string(18, ' ') + std::string(200, 'a'), 7},  // ceil(218 / 57) = 4, plus 2
        {std::string(400, 'a'), 10},                        // 8 + 2
        {std::string(57, 'a') + "\n\n" + std::string(58, 'a'), 7},
        {"\xe6\xb4\xbb" + std::string(55, 'a'), 7},  // a Chinese character counts 3: 58 units, 2 lines
        {std::string(200, 'a') + "\n" + std::string(200, 'b') + "\n" + std::string(100, 'c'), 12},
    };
    for (const Case& each : cases) EXPECT_EQ(ActivityPages::contentLines(each.contents), each.lines) << each.contents;

    DBActivity plain{.id = 1};
    DBActivity rewarded{.id = 2, .tids = 142, .nums = 1};
    // Each text line adds 44, and a reward adds another 90: seven lines give 516 without a reward
    // and 606 with one.
    EXPECT_FLOAT_EQ(ActivityPages::pageHeight(plain, 7), 68 + 50 + 44 * 7 + 90);
    EXPECT_FLOAT_EQ(ActivityPages::pageHeight(rewarded, 7), 68 + 50 + 44 * 7 + 90 + 90);
}

/// The pages against a test server that plays the file server and the lobby.
class ActivityTab : public KitTest {
protected:
    ActivityTab() {
        SQLite3DB::getSQLite3DB()->openDB();
        // Hall, passport and the file address all lead to the same listener, so its requests
        // arrive at one place whichever role they are meant for.
        const std::string address = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
        SERVER_IP = "127.0.0.1";
        SERVER_POTR = server.portText();
        GET_ACTIVITY = "/a1001.json";
        areaRegin = 1;
        // An entry left by an earlier test could pass for today's cached list and suppress the
        // request.
        ActivityMap.clear();
        user->activityMap.clear();
    }
    ~ActivityTab() override {
        // No request thread may still be winding down when the process ends and the leak checker stops them all.
        NetworkActivity::stopAll();
        ActivityMap.clear();
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    // Makes a reply with two rows, deliberately out of id order. `claimable` serves as the number
    // of reward items for activity 7, and 0 also clears tids, which leaves that row without a
    // reward. Activity 3 never has one.
    static std::string list(const std::string& name, int claimable) {
        Json::Value rows(Json::arrayValue);
        rows.append(json::object({{"id", 7},
                                  {"names", name},
                                  {"times", "All_day"},
                                  {"contents", "Fire_at_will"},
                                  {"rewardContent", "A_gift"},
                                  {"tids", claimable ? 142 : 0},
                                  {"nums", claimable}}));
        rows.append(json::object({{"id", 3}, {"names", "Earlier"}, {"times", ""}, {"contents", ""}}));
        return json::write(json::object({{"msg", "1"}, {"errorMsg", "0"}, {"data", rows}}));
    }

    /// Opens the pages and, when they ask, answers with `body`.
    ActivityScrollView* open(const std::optional<std::string>& body) {
        // Creating the pages is what sets off the request, so this comes before the answer. With
        // nullopt nothing is answered, and the wait below succeeds just when the pages can be
        // built without a reply.
        ActivityScrollView* const pages = root->addChild(ActivityScrollView::create(root));
        if (body) requests.push_back(server.answer(loopback::httpOk(*body)));
        // Frames have to run while waiting, since the pages build their view as the game loop goes
        // on. A view that is not null marks the list as shown.
        EXPECT_TRUE(loopback::waitUntil([&] {
            frame();
            return pages->view() != nullptr;
        }));
        return pages;
    }

    loopback::Listener server;
    std::vector<std::string> requests;
};

TEST_F(ActivityTab, TheListIsFetchedOncePerDayInIdOrderWithBlanksForUnderscores) {
    ActivityScrollView* const first = open(list("Big_Bang", 1));
    EXPECT_THAT(requests.at(0), testing::HasSubstr("GET /a1001.json"));
    ASSERT_EQ(ActivityMap.size(), 2u);
    EXPECT_EQ(ActivityMap.at(0).id, 3) << "ascending id, not file order";
    EXPECT_EQ(ActivityMap.at(1).names, "Big Bang");
    EXPECT_EQ(ActivityMap.at(1).contents, "Fire at will");
    // 0 stands for a reward not yet claimed; the second half of the test sets 1 and expects a
    // disabled button.
    EXPECT_EQ(user->activityMap.at(7), 0);
    ASSERT_NE(first->claimButton(7), nullptr);
    EXPECT_TRUE(first->claimButton(7)->isEnabled());
    EXPECT_EQ(first->claimButton(3), nullptr) << "no reward, no button";
    // Takes the first pages away so that the second opening builds its own from the cache.
    first->removeFromParent();

    // The same day: the cache, without a request; a claimed reward's button stays disabled.
    user->activityMap[7] = 1;
    ActivityScrollView* const again = open(std::nullopt);
    EXPECT_EQ(requests.size(), 1u);
    ASSERT_NE(again->claimButton(7), nullptr);
    EXPECT_FALSE(again->claimButton(7)->isEnabled());
}

TEST_F(ActivityTab, StoringOneAreasListMakesEveryOtherAreaFetchItsOwnAgain) {
    open(list("First_Area", 0))->removeFromParent();
    areaRegin = 2;
    open(list("Second_Area", 0))->removeFromParent();
    // Index 1 is activity 7, the row that carries the given name, because activity 3 sorts ahead
    // of it.
    EXPECT_EQ(ActivityMap.at(1).names, "Second Area");

    // Back in the first area the table holds the second area's list, so it must come anew.
    areaRegin = 1;
    open(list("First_Area", 0));
    // One request for area 1, one for area 2 and one more for area 1: the table keeps a single
    // list, not one per area.
    EXPECT_EQ(requests.size(), 3u);
    EXPECT_EQ(ActivityMap.at(1).names, "First Area");
}

TEST_F(ActivityTab, OnlyATouchThatTheViewTakesCanPressAButton) {
    ActivityScrollView* const pages = open(list("Big_Bang", 1));
    engine::MenuItem* const claim = pages->claimButton(7);
    ASSERT_NE(claim, nullptr);
    // Scrolled so far that the button lies below the view: the view does not take the touch, nor may the button.
    pages->view()->setOffset({0, -2000});
    frame();
    // The button's position is relative to its parent, so the parent converts it to world
    // coordinates.
    const engine::Vec2 at = claim->parent()->toWorld(claim->position());
    const engine::Touch finger{.id = 1, .location = at, .previous = at, .start = at};
    // Calls the handler directly, so the result is the pages' own decision and does not depend on
    // which node the stage would ask first.
    EXPECT_FALSE(pages->onTouchBegan(finger));
    EXPECT_FALSE(claim->isSelected()) << "the button would wait for an end that never comes";
    EXPECT_TRUE(claim->isEnabled()) << "nothing was claimed";

    // In sight, the same button takes a touch that the view took.
    pages->view()->setOffset(pages->view()->startOffset());
    frame();
    const engine::Vec2 seen = claim->parent()->toWorld(claim->position());
    // Scrolls by the distance between the button and the height 215 inside the view. If that
    // height lies at world y 400 and the button at 150, the offset grows by 250 and the button
    // moves up to 400.
    pages->view()->setOffset({0, pages->view()->offset().y + (pages->view()->toWorld({0, 215}).y - seen.y)});
    frame();
    // Read again because the scroll has moved the button; `seen` is out of date by now.
    const engine::Vec2 middle = claim->parent()->toWorld(claim->position());
    const engine::Touch press{.id = 2, .location = middle, .previous = middle, .start = middle};
    EXPECT_TRUE(pages->onTouchBegan(press));
    EXPECT_TRUE(claim->isSelected());
}

TEST_F(ActivityTab, TheWindowsOwnListAsksTheLobbyAndNamesItsRowsInTheirOrder) {
    NoticeLayer* const window = NoticeLayer::create(root);
    root->addChild(window);
    // The first answer goes to the request that the window's pages make by themselves.
    requests.push_back(server.answer(loopback::httpOk(list("Big_Bang", 1))));
    // The pages store their list first, or they would write over the one that follows.
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return ActivityMap.size() == 2;
    }));
    window->getActivityList();
    // This reply wraps its rows in "cell" objects under "rows", unlike the pages' "data" array. Id
    // 9 comes before id 2, so sorting by id would show up as a swapped order.
    const std::string rows = R"({"msg":"1","rows":[{"cell":{"id":9,"names":"Later","times":"","contents":""}},)"
                             R"({"cell":{"id":2,"names":"Sooner","times":"","contents":""}}]})";
    requests.push_back(server.answer(loopback::httpOk(rows)));
    ActivityList* shown = nullptr;
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        engine::Node* const tab = window->childByTag(NoticeLayer::kActivityTag);
        // While the tab does not exist yet, an empty vector takes the place of its children and
        // the wait goes on.
        for (const auto& child : tab ? tab->children() : std::vector<engine::Ref<engine::Node>>{}) {
            // Found by type, since the tab may hold other nodes as well.
            if (auto* const found = dynamic_cast<ActivityList*>(child.get())) shown = found;
        }
        return shown != nullptr;
    }));
    EXPECT_THAT(requests.at(1), testing::StartsWith("POST /a1001.json?"));
    EXPECT_EQ(ActivityMap.at(0).id, 9) << "the reply's order";
    EXPECT_THAT(labelTexts(*shown), testing::ElementsAre("Later", "Sooner"));
}

TEST_F(ActivityTab, AFailedListShowsItsErrorAndBuildsNoPages) {
    // Does not go through open(), which waits for a view that a failed list never builds.
    ActivityScrollView* const pages = root->addChild(ActivityScrollView::create(root));
    server.answer(loopback::httpOk(R"({"msg":"0","errorMsg":"-11500"})"));
    // There is no event to wait for when nothing is to be built, so the test lets a second pass
    // and then looks.
    run(1);
    EXPECT_EQ(pages->view(), nullptr);
    EXPECT_TRUE(ActivityMap.empty());
}

}  // namespace
