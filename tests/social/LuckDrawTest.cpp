/*
 * Tests the lucky draw in two layers: the pure rules for prizes and leftover cards, and the window
 * that deals five cards and lets the player open one. The window tests follow the player's path:
 * ask for a deal, wait out the animation, touch a card, and receive the prize. The fixture's
 * listener plays the lobby, and answer() serves one request and then runs frames until the window
 * has reacted. The window books prices and winnings on the user itself, so the tests check the
 * user's money as well as the cards.
 */
#include <gmock/gmock.h>

#include "common/UiConstants.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Menu.h"
#include "gift/LuckDrawLayer.h"
#include "protocol/ItemIds.h"
#include "protocol/Json.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

using Prizes = std::map<int, LuckItem>;

TEST(LuckDraw, PlainPrizesAreTheListedItemsAndMoneyIsHighlighted) {
    // The ids sit on both sides of each limit: 10 is plain and 11 is not, 94 is not and 95 is, 139
    // is and 140 is not, 162 and 186 are while 161 and 187 are not.
    for (const int tid : {2, 10, 15, 50, 95, 120, 139, 162, 186}) EXPECT_TRUE(LuckDraw::isPlainPrize(tid)) << tid;
    for (const int tid : {1, 11, 94, 140, 161, 187, ItemId::kCoins, ItemId::kDiamonds}) {
        EXPECT_FALSE(LuckDraw::isPlainPrize(tid)) << tid;
    }
}

TEST(LuckDraw, TheOtherCardsShowTheDealWithoutTheWonPrize) {
    const Prizes dealt{{1, {5, 1}}, {2, {152, 500}}, {3, {153, 20}}, {4, {30, 7}}, {5, {200, 1}}};
    struct Case {
        int picked;
        int won;
        Prizes shown;
    };
    // In the first case slot 3 is picked and 152 is won, though 152 was dealt to slot 2. Slot 1
    // takes 5, slot 2 skips 152 and takes 153, and slots 4 and 5 take 30 and 200.
    const Case cases[] = {
        // The won prize lay elsewhere: every slot but the picked one gets the next prize that is not it.
        {3, 152, {{1, {5, 1}}, {2, {153, 20}}, {4, {30, 7}}, {5, {200, 1}}}},
        {1, 5, {{2, {152, 500}}, {3, {153, 20}}, {4, {30, 7}}, {5, {200, 1}}}},
        {5, 200, {{1, {5, 1}}, {2, {152, 500}}, {3, {153, 20}}, {4, {30, 7}}}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(LuckDraw::remainingPrizes(dealt, each.picked, each.won), each.shown) << each.picked;
    }
}

TEST(LuckDraw, ARepeatedWonIdLeavesTheLastSlotEmptyAndNeverReadsPastTheFifth) {
    // Prize 7 was dealt twice and is won from slot 2. Both sevens are skipped, so 9, 8 and 6 are
    // left for four open slots: they fill 1, 3 and 4, and slot 5 gets no entry.
    const Prizes dealt{{1, {7, 1}}, {2, {9, 3}}, {3, {7, 1}}, {4, {8, 2}}, {5, {6, 4}}};
    const Prizes shown = LuckDraw::remainingPrizes(dealt, 2, 7);
    EXPECT_EQ(shown, (Prizes{{1, {9, 3}}, {3, {8, 2}}, {4, {6, 4}}}));
    EXPECT_TRUE(LuckDraw::remainingPrizes({}, 1, 0).size() <= 4);
}

/// The window against a test server that plays the lobby.
class LuckWindow : public KitTest {
protected:
    // The settings and the user's money are in place before create(), so the window starts from
    // them: two free draws and 1000 coins.
    LuckWindow() {
        SQLite3DB::getSQLite3DB()->openDB();
        const std::string address = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
        specialSetMap = {{"5", "3"}, {"6", "20"}, {"7", "200"}};
        user->v4 = 1;
        user->setMoney1(1000);
        window = LuckDrawLayer::create();
        root->addChild(window);
        frame();
    }
    ~LuckWindow() override {
        // No request thread may still be winding down when the process ends and the leak checker stops them all.
        NetworkActivity::stopAll();
        specialSetMap.clear();
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    /// Answers the next request with `body` and runs frames until `done`; gives the request line.
    std::string answer(const std::string& body, const std::function<bool()>& done) {
        std::string request = server.answer(loopback::httpOk(body));
        EXPECT_TRUE(loopback::waitUntil([&] {
            frame();
            return done();
        }));
        return request;
    }

    void touch(engine::Vec2 at) {
        // The finger goes down and up at the same point, so the touch counts as a tap and not as a
        // drag.
        const engine::Touch finger{.id = 1, .location = at, .previous = at, .start = at};
        window->onTouchBegan(finger);
        window->onTouchEnded(finger);
    }

    static constexpr const char* kDeal =
        R"({"msg":"1","errorMsg":"0","data":{"r1":5,"n1":1,"r2":152,"n2":500,"r3":153,"n3":20,"r4":30,"n4":7,"r5":2,"n5":3}})";

    loopback::Listener server;
    LuckDrawLayer* window = nullptr;
};

TEST_F(LuckWindow, AFreeDealIsBookedAndACardOpensOnlyOnceTheSpreadIsOver) {
    EXPECT_EQ(window->freeDrawsLeft(), 2);
    window->byFree();
    const std::string request = answer(kDeal, [&] { return window->childByTag(SharedTag::kBusyOverlay) == nullptr; });
    EXPECT_THAT(request, testing::HasSubstr("/hall/getFivePai.do?luck=1"));
    EXPECT_EQ(window->freeDrawsLeft(), 1);
    EXPECT_EQ(user->v4, 2);
    EXPECT_FALSE(window->isReady());

    // Gathered after 3 s, spread by 4.2 s, and touchable 2 s after card 2 has moved.
    run(4.5);
    touch(LuckDrawLayer::slotPoint(2));
    EXPECT_EQ(window->pickedSlot(), 0) << "too early";
    run(1.5);
    ASSERT_TRUE(window->canTouch());
    touch(LuckDrawLayer::slotPoint(2) + engine::Vec2{0, 120});
    EXPECT_EQ(window->pickedSlot(), 0) << "above the card";
    touch(LuckDrawLayer::slotPoint(2));
    EXPECT_EQ(window->pickedSlot(), 2);

    answer(R"({"msg":"1","errorMsg":"0","data":{"r":152,"n":500}})",
           [&] { return window->childByTag(SharedTag::kBusyOverlay) == nullptr; });
    // The 1000 coins at the start plus the 500 won; the free deal itself took nothing.
    EXPECT_EQ(user->getMoney1(), 1500) << "the client books the coins won";
    run(7);
    EXPECT_TRUE(window->isReady()) << "a new deal may start";
}

TEST_F(LuckWindow, ARefusedOrUnansweredRequestLetsThePlayerTryAgainWithoutPaying) {
    window->byMoney1();
    answer(R"({"msg":"0","errorMsg":"-5001"})", [&] { return window->isReady(); });
    // The refusal leaves all 1000 coins in place; the accepted deal below takes 200 and leaves
    // 800.
    EXPECT_EQ(user->getMoney1(), 1000);

    window->byMoney1();
    answer(kDeal, [&] { return window->childByTag(SharedTag::kBusyOverlay) == nullptr; });
    EXPECT_EQ(user->getMoney1(), 800);
    run(6.5);
    touch(LuckDrawLayer::slotPoint(4));
    ASSERT_EQ(window->pickedSlot(), 4);
    // No answer within 30 s: the paid deal stays open for another pick.
    loopback::Socket silent = server.accept();
    run(31);
    EXPECT_EQ(window->pickedSlot(), 0);
    EXPECT_TRUE(window->canTouch());
    touch(LuckDrawLayer::slotPoint(1));
    EXPECT_EQ(window->pickedSlot(), 1);
}

TEST_F(LuckWindow, WithoutFreeDrawsOrMoneyNothingIsSent) {
    user->v4 = 3;
    // The fixture's window was created while two free draws were left, so a new one is created
    // after the change.
    LuckDrawLayer* const spent = LuckDrawLayer::create();
    root->addChild(spent);
    EXPECT_EQ(spent->freeDrawsLeft(), 0);
    spent->byFree();
    // One coin below the price of 200; the 19 set further down is likewise one short of 20.
    // Without a request there is no spinner, which the last two checks look for on both possible
    // parents.
    user->setMoney1(199);
    spent->byMoney1();
    user->setMoney2(19);
    spent->byMoney2();
    EXPECT_TRUE(spent->isReady());
    EXPECT_EQ(root->childByTag(SharedTag::kBusyOverlay), nullptr);
    EXPECT_EQ(spent->childByTag(SharedTag::kBusyOverlay), nullptr);
}

}  // namespace
