/*
 * Checks which login pack a run of days earns, when the first-recharge window offers its claim,
 * and how a claim travels to the lobby and back. The fixture opens the database around each test,
 * and a test sets the user's gift state before it creates the window. In the claim test a loopback
 * listener plays the lobby: the window sends its request, the listener answers, and frames run
 * until the user's state has changed.
 */
#include <gmock/gmock.h>

#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "gift/FirstRechargeGift.h"
#include "gift/LoginGift.h"
#include "hall/shop/VipSence.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

// The pack changes at days 3 and 5 and holds in between: 4 days still give 142, and 7 days give
// 143 just as 5 do.
TEST(LoginGiftPack, FollowsTheRunOfLoginDays) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 141}, {2, 141}, {3, 142}, {4, 142}, {5, 143}, {7, 143}};
    for (const auto& [days, pack] : cases) EXPECT_EQ(loginGiftPack(days), pack) << days;
}

class FirstGift : public KitTest {
protected:
    FirstGift() { SQLite3DB::getSQLite3DB()->openDB(); }
    ~FirstGift() override {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
    }

    // Looks at direct children only and matches the end of the picture name, so the folder in
    // front of it does not matter.
    static int countFrames(const engine::Node& node) {
        int frames = 0;
        for (const auto& child : node.children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (sprite && sprite->shownPicture().ends_with("first_recharge_equ.png")) ++frames;
        }
        return frames;
    }
};

TEST_F(FirstGift, TheClaimIsLiveOnlyWhileTheGiftWaitsAndSixContentsAreShown) {
    for (const auto& [state, live] : {std::pair{0, false}, {1, true}, {2, false}}) {
        user->setFirstGift(state);
        FirstRechargeGift* const window = FirstRechargeGift::create();
        root->addChild(window);
        engine::MenuItem* claim = nullptr;
        // A later Menu child overwrites claim, so the item of the last menu is the one tested.
        for (const auto& child : window->children()) {
            if (auto* const menu = dynamic_cast<engine::Menu*>(child.get()))
                claim = menu->childByTag<engine::MenuItem>(1);
        }
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->isEnabled(), live) << state;
        EXPECT_EQ(countFrames(*window), FirstRechargeGift::kMostContents);
        window->removeFromParent();
    }
    EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
}

TEST_F(FirstGift, AClaimTakesTheGiftOnceAndTheVipButtonOpensTheVipScreen) {
    loopback::Listener lobby;
    const std::string address = "127.0.0.1:" + lobby.portText();
    setAreaAddresses({.hall = address, .passport = address, .battle = address + ":1", .chat = address + ":1"});
    user->setFirstGift(1);
    FirstRechargeGift* const window = FirstRechargeGift::create();
    root->addChild(window);
    window->toGetGift();
    EXPECT_THAT(lobby.answer(loopback::httpOk(R"({"msg":"1","data":{}})")),
                testing::StartsWith("POST /hall/getGiftFirst.do?"));
    // The reply takes effect while frames run, so the state is polled until it turns from 1 to 2.
    EXPECT_TRUE(loopback::waitUntil([&] {
        frame();
        return user->getFirstGift() == 2;
    }));
    window->recheckGetGiftBt();
    engine::MenuItem* claim = nullptr;
    for (const auto& child : window->children()) {
        if (auto* const menu = dynamic_cast<engine::Menu*>(child.get())) claim = menu->childByTag<engine::MenuItem>(1);
    }
    ASSERT_NE(claim, nullptr);
    EXPECT_FALSE(claim->isEnabled());
    window->showVipLayer();
    bool vip = false;
    for (const auto& child : window->children()) vip |= dynamic_cast<VipSence*>(child.get()) != nullptr;
    EXPECT_TRUE(vip);
    // Requests are stopped while the listener still exists, since lobby is destroyed when the test
    // returns.
    NetworkActivity::stopAll();
}

}  // namespace
