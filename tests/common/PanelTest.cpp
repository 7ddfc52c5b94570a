/*
 * Tests the lobby panel that shows the player's vitality, level and rank and sells refills. The
 * global user and the switch map supply what it shows, and game time is run in coarse frames to
 * reach countdowns and time-outs quickly. Purchases go to a listener on this machine whose replies
 * the test writes by hand, so it decides when an answer comes and what it says. Toasts, dialogs
 * and the user's totals then show how the panel took it.
 */
#include "common/DialogA.h"
#include "common/LoginReturn.h"
#include "common/PopArticleSprite.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/UserHallHeadSprite.h"
#include "data/Switches.h"
#include "data/User.h"
#include "engine/Label.h"
#include "protocol/ErrorCodes.h"
#include "socket/LoginPair.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

using engine::Vec2;

constexpr Vec2 kPanelAt{300, 500};
constexpr int kPrice = 50;

class Panel : public KitTest {
protected:
    Panel() {
        user = std::make_unique<User>(7);
        user->today = "20261229120000";
        user->setLoginTime();
        user->setMoney1(1000);
        // The limit is asked from the user instead of being written as a number, so the tests
        // follow whatever the user's level allows.
        cap = user->getUserVimLimit();
        specialSetMap[SwitchKey::kVitalityRefillPrice] = std::to_string(kPrice);
        specialSetMap[SwitchKey::kVitalityRefillsPerDay] = "2";
        setLoginPairSource([] { return LoginPair{7, "key"}; });
        // Hall and passport get a host and one port, battle and chat a host and two; here every
        // port leads to the same listener.
        const std::string entry = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = entry,
                          .passport = entry,
                          .battle = entry + ':' + server.portText(),
                          .chat = entry + ':' + server.portText()});
    }
    ~Panel() override {
        NetworkActivity::stopAll();
        // The handler may hold a reference to a local of the test that has just ended, so it is
        // dropped here.
        setLoginReturn(nullptr);
        user = std::make_unique<User>();
    }

    UserHallHeadSprite* addPanel() {
        UserHallHeadSprite* const panel = root->addChild(UserHallHeadSprite::initUserHallHeadSprite());
        panel->setPosition(kPanelAt);
        frame();
        return panel;
    }
    /// Runs game time in frames of a tenth of a second.
    void runSlowly(double seconds) {
        // The margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and without
        // it one second would run an eleventh frame.
        for (double done = 0; done < seconds - 1e-6; done += 0.1) frame(0.1);
    }
    // Looks at direct children only and returns the first match, or null, so the start has to be
    // distinctive: "+1" finds the countdown and the current value with its slash finds the
    // vitality.
    static const engine::Label* labelWith(const engine::Node* node, std::string_view start) {
        for (const auto& child : node->children()) {
            if (auto* label = dynamic_cast<const engine::Label*>(child.get());
                label && label->text().starts_with(start)) {
                return label;
            }
        }
        return nullptr;
    }
    /// The texts of the toasts on the lobby.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& child : root->children()) {
            if (dynamic_cast<PopArticleSprite*>(child.get())) texts.push_back(child->children().front()->shownText());
        }
        return texts;
    }
    DialogA* dialog() const { return root->childByTag<DialogA>(SharedTag::kVitalityDialog); }
    void pressOk() { tap(VisibleRect::center() + Vec2(0, -265 + 84 + 20)); }
    void waitForRequest() {
        // ASSERT leaves only this helper, not the test that called it. The frame after it lets the
        // panel show the outcome.
        ASSERT_TRUE(loopback::waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
        frame();
    }

    int cap = 0;
    loopback::Listener server;
};

TEST_F(Panel, ShowsVitalityAndGrowsItOncePerCountdownHoweverManyPanels) {
    user->setVim(cap - 5);
    UserHallHeadSprite* const lobby = addPanel();
    // The campaign map opens a second panel over the lobby's.
    addPanel();
    EXPECT_EQ(labelWith(lobby, std::to_string(cap - 5) + "/")->text(),
              std::to_string(cap - 5) + "/" + std::to_string(cap));
    // A point comes on the tick after the countdown showed its last second: every 181 ticks.
    runSlowly(180.5);
    // At 180.5 s no point has come yet, and at 181.5 s there is one. If both panels counted for
    // themselves there would be two, as they share one user.
    EXPECT_EQ(user->getVim(), cap - 5);
    EXPECT_EQ(labelWith(lobby, "+1")->text(), "+1 in 00:01");
    runSlowly(1);
    EXPECT_EQ(user->getVim(), cap - 4);
    runSlowly(181);
    EXPECT_EQ(user->getVim(), cap - 3);

    // When the panel that kept the time goes, the other one carries on.
    lobby->removeFromParent();
    runSlowly(181);
    // Removing the first panel must not end the countdown, so the second one grants the next point
    // after another 181 s.
    EXPECT_EQ(user->getVim(), cap - 2);
}

TEST_F(Panel, FullVitalityStopsTheCountdownAndALowerCapLowersIt) {
    user->setVim(cap + 30);
    UserHallHeadSprite* const panel = addPanel();
    // Slightly more than one second is enough for one tick, which brings the value from 30 above
    // the limit down to it.
    runSlowly(1.05);
    EXPECT_EQ(user->getVim(), cap);
    const std::string before = labelWith(panel, "+1")->text();
    // This is longer than the 181 s a point takes, so a countdown still running would show up in
    // the label or in the value.
    runSlowly(200);
    EXPECT_EQ(user->getVim(), cap);
    EXPECT_EQ(labelWith(panel, "+1")->text(), before);
    EXPECT_EQ(labelWith(panel, std::to_string(cap) + "/")->text(), std::to_string(cap) + "/" + std::to_string(cap));
}

TEST_F(Panel, LevelDigitsAreCentredOnTheBadge) {
    // One digit sits at 0. Two digits sit at -7 and 7, which is 14 apart with their middle on the
    // badge's centre.
    for (const auto& [level, expected] :
         {std::pair(7, std::vector<float>{0}), std::pair(12, std::vector<float>{-7, 7})}) {
        user->setLevel(level);
        UserHallHeadSprite* const panel = addPanel();
        const engine::Node* digits = nullptr;
        for (const auto& child : panel->children()) {
            if (child->shownPicture() == "user_info_level_bg.png") digits = child->children().front();
        }
        ASSERT_NE(digits, nullptr);
        std::vector<float> xs;
        for (const auto& digit : digits->children()) xs.push_back(digit->position().x);
        EXPECT_EQ(xs, expected);
        panel->removeFromParent();
    }
}

TEST_F(Panel, TheRankBadgeTakesTheColourOfTheRankGroup) {
    for (const auto& [group, picture] :
         {std::pair(2, "militaryrank_blue_s1.png"), std::pair(3, "militaryrank_red_s1.png"),
          std::pair(1, "militaryrank_green_s1.png")}) {
        user->junLevel = group;
        UserHallHeadSprite* const panel = addPanel();
        std::vector<std::string> badges;
        for (const auto& child : panel->children()) {
            if (child->shownPicture().starts_with("militaryrank_")) badges.push_back(child->shownPicture());
        }
        // Comparing the whole list also proves that the panel has exactly one rank badge.
        EXPECT_EQ(badges, std::vector<std::string>{picture}) << group;
        panel->removeFromParent();
    }
}

TEST_F(Panel, APurchaseNeedsCoinsAndAllowance) {
    UserHallHeadSprite* const panel = addPanel();
    // With 49 coins the price of 50 is out of reach. Below, 50 coins are just enough, so the
    // second refusal can only come from the allowance, with 2 of 2 refills used.
    user->setMoney1(kPrice - 1);
    panel->showBuyVimTips();
    user->setMoney1(kPrice);
    user->vimBuy = 2;
    panel->showBuyVimTips();
    EXPECT_EQ(toasts(), (std::vector{errorText(status::kNotEnoughGold), errorText(status::kVitalityPurchaseLimit)}));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Panel, ABoughtRefillFillsVitalityAndCostsItsPrice) {
    user->setVim(3);
    UserHallHeadSprite* const panel = addPanel();
    tap(panel->toWorld({322, 61}));
    ASSERT_NE(dialog(), nullptr);
    pressOk();
    // The request is on its way but unanswered, so the progress display has to be up until the
    // reply is handled.
    EXPECT_TRUE(isProgress());
    const std::string request = server.answer(loopback::httpOk(R"({"msg":"1","data":{}})"));
    EXPECT_THAT(request, testing::HasSubstr("/hall/buyVim.do?"));
    EXPECT_THAT(request, testing::HasSubstr("sk=key"));
    waitForRequest();
    EXPECT_EQ(user->getVim(), cap);
    // The reply's data is empty, so the client works out the new totals itself: 1000 - 50 = 950
    // coins, full vitality and one refill used.
    EXPECT_EQ(user->getMoney1(), 1000 - kPrice);
    EXPECT_EQ(user->vimBuy, 1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(isProgress());
    EXPECT_EQ(toasts(), std::vector{errorText(status::kBought)});
}

TEST_F(Panel, AReplyAfterItsTimeOutNeverSettlesTheNextPurchase) {
    bool wentToLogin = false;
    setLoginReturn([&wentToLogin] { wentToLogin = true; });
    UserHallHeadSprite* const panel = addPanel();
    panel->buyVim();
    // The first request is accepted and read but left without an answer, so it runs into its
    // time-out while the connection stays open.
    loopback::Socket first = server.accept();
    first.readUntil();
    // A little over 30 s goes just past the limit of the request.
    runSlowly(30.05);
    EXPECT_EQ(toasts(), std::vector{errorText(status::kTimeout)});
    EXPECT_FALSE(isProgress());

    // The second purchase waits its own 30 seconds.
    panel->buyVim();
    loopback::Socket second = server.accept();
    second.readUntil();
    first.write(loopback::httpOk(R"({"msg":"1","data":{}})"));
    first.close();
    runSlowly(1);
    // The late success belongs to the abandoned purchase. It must neither count a refill nor end
    // the progress of the second one, and the time-out toast stays the only one.
    EXPECT_EQ(user->vimBuy, 0);
    EXPECT_TRUE(isProgress());
    EXPECT_EQ(toasts().size(), 1u);

    // This refusal leads to a dialog instead of a toast, and its OK button calls the handler set
    // with setLoginReturn.
    second.write(loopback::httpOk(R"({"msg":"0","errorMsg":"-1018"})"));
    second.close();
    waitForRequest();
    EXPECT_FALSE(isProgress());
    EXPECT_EQ(user->vimBuy, 0);
    DialogA* relogin = nullptr;
    for (const auto& child : root->children()) {
        if (auto* shown = dynamic_cast<DialogA*>(child.get())) relogin = shown;
    }
    ASSERT_NE(relogin, nullptr);
    pressOk();
    EXPECT_TRUE(wentToLogin);
}

}  // namespace
