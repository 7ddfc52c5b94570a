#include <gmock/gmock.h>

#include <functional>

#include "common/DialogA.h"
#include "common/FreshHelp.h"
#include "data/SQLite3DB.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "hall/bag/PackageLayer.h"
#include "hall/forge/ComposeLayer.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/forge/UpBagLayer.h"
#include "hall/forge/UpLayer.h"
#include "hall/shop/VipSence.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/SwitchKeys.h"
#include "socket/LoginPair.h"
#include "socket/NetworkActivity.h"
#include "socket/PendingRequest.h"
#include "socket/ServerAddress.h"
#include "tests/bag/PlayerAtNoon.h"
#include "tests/support/Loopback.h"

namespace {

using loopback::httpOk;

constexpr double kPastTheSpinner = 31;
constexpr int kCoat = 11;
constexpr int kRobe = 13;
// The slowest of the window's steps from a reply to its outcome.
constexpr double kReplyStep = 0.6;

/// The bag and the forge of player 7 at noon on 1 March 2014, whose lobby server is the test's own hand.
class LateReplies : public PlayerAtNoon {
protected:
    LateReplies() {
        user->setMoney1(100);
        user->setWeapon(1);
        user->upgradeMap[1] = {.tid = 1, .level = 1, .solt3 = -1, .timeLimit = -1};
        // A coat worn past its time, nine rubies and two lucky pebbles.
        user->setCoat(kCoat);
        user->upgradeMap[kCoat] = {.tid = kCoat, .level = 1, .solt3 = -1, .timeLimit = 2014022812};
        user->bagMap[301] = {3, 301, 92, 9};
        user->bagMap[302] = {3, 302, 119, 2};
        // A robe in the bag, also past its time.
        user->bagMap[101] = {1, 101, kRobe, 1};
        user->upgradeMap[kRobe] = {.tid = kRobe, .level = 1, .solt3 = -1, .timeLimit = 2014022812};

        setLoginPairSource([] { return LoginPair{7, "secret-key"}; });
        const std::string entry = "127.0.0.1:" + server.portText();
        setAreaAddresses({.hall = entry, .passport = entry, .battle = entry + ':' + server.portText()});
        setRequestFeedback({.showBusy =
                                [this](engine::Node&) {
                                    ++busy_;
                                    return [this] { --busy_; };
                                },
                            .showError = [this](int code) { errors_.push_back(code); }});
    }
    ~LateReplies() override {
        setRequestFeedback({});
        NetworkActivity::stopAll();
    }

    /// Takes the next request and leaves it unanswered.
    loopback::Socket stall() {
        loopback::Socket client = server.accept();
        client.readUntil();
        return client;
    }
    static void reply(loopback::Socket& client, const std::string& data) {
        client.write(httpOk(R"({"msg":"1","data":)" + data + "}"));
        client.close();
    }
    /// Runs frames until `done` holds: a reply is handled a step after it came.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& done) {
        return loopback::waitUntil([&] {
            frame();
            return done();
        });
    }
    /// Lets the replies in, with no game time passing.
    void settle() {
        ASSERT_TRUE(waitUntil([] { return NetworkActivity::transfersInFlight() == 0; }));
        run(kReplyStep);
    }

    int count(const std::string& what) const {
        int found = 0;
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* at) {
            if (!at->isVisible()) return;
            found += at->shownText() == what || at->shownPicture() == what;
            for (const auto& child : at->children()) walk(child.get());
        };
        walk(root);
        return found;
    }

    loopback::Listener server;
    int busy_ = 0;
    std::vector<int> errors_;
};

class BagReplies : public LateReplies {
protected:
    BagReplies() {
        window = root->addChild(PackageLayer::create(), 0, PackageLayer::kTag);
        frame();
    }
    PackageLayer* window = nullptr;
};

class ForgeReplies : public LateReplies {
protected:
    ForgeReplies() {
        forge = root->addChild(EQUpgradeLayer::create());
        frame();
        tab = forge->childByTag<UpLayer>(ForgeTab::kUpgradeTag);
    }
    /// A drag of the finger, as the player makes it.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        stage_.touchBegan(1, from);
        frame();
        stage_.touchMoved(1, (from + to) * 0.5f);
        frame();
        stage_.touchMoved(1, to);
        frame();
        stage_.touchEnded(1, to);
        frame();
    }
    EQUpgradeLayer* forge = nullptr;
    UpLayer* tab = nullptr;
};

class ComposeReplies : public LateReplies {
protected:
    ComposeReplies() {
        forge = root->addChild(EQUpgradeLayer::create());
        forge->menuComposeBack();
        frame();
        tab = forge->childByTag<ComposeLayer>(ForgeTab::kComposeTag);
    }
    EQUpgradeLayer* forge = nullptr;
    ComposeLayer* tab = nullptr;
};

/// The VIP screen, which no menu opens, worked by touches.
class VipReplies : public LateReplies {
protected:
    VipReplies() {
        specialSetMap[SwitchKey::kWeeklyVipPrice] = "30";
        user->setMoney2(40);
        screen = root->addChild(VipSence::create());
        frame();
    }
    ~VipReplies() override { specialSetMap.erase(SwitchKey::kWeeklyVipPrice); }

    template <class Layer>
    Layer* find() const {
        Layer* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* at) {
            if (auto* const layer = dynamic_cast<Layer*>(at)) found = layer;
            for (const auto& child : at->children()) walk(child.get());
        };
        walk(root);
        return found;
    }
    engine::Ref<VipSence> screen;
};

TEST_F(BagReplies, AMissingReplyBooksNothingAndALateOneBooksOnlyItsOwnSale) {
    window->sellEuipment(301, 92, 3);
    loopback::Socket first = stall();
    run(kPastTheSpinner);
    EXPECT_EQ(busy_, 0) << "the spinner has gone";
    EXPECT_THAT(errors_, testing::IsEmpty()) << "the bag's time-outs are silent";
    EXPECT_EQ(user->bagMap.at(301).num, 9);
    EXPECT_EQ(user->getMoney1(), 100);

    // The player sells one pebble meanwhile; the rubies' answer comes while that one waits.
    window->sellEuipment(302, 119, 1);
    loopback::Socket second = stall();
    reply(first, "{}");
    ASSERT_TRUE(waitUntil([] { return user->getMoney1() == 103; }));
    EXPECT_EQ(user->bagMap.at(301).num, 6);
    EXPECT_EQ(user->bagMap.at(302).num, 2) << "the late reply took from the pending sale";
    EXPECT_EQ(busy_, 1) << "the late reply settled the pending sale";

    reply(second, "{}");
    settle();
    EXPECT_EQ(busy_, 0);
    EXPECT_EQ(user->getMoney1(), 104);
    EXPECT_EQ(user->bagMap.at(302).num, 1);
    EXPECT_EQ(user->bagMap.at(301).num, 6);
    EXPECT_EQ(count("Sold!"), 2);
}

TEST_F(BagReplies, AnExpiredCoatStaysGreyUntilItsRenewalIsAnsweredEvenLate) {
    EXPECT_EQ(count("overdue.png"), 2) << "the worn coat and the robe";
    EXPECT_EQ(count(formatText("eqb%d.png", kCoat)), 0) << "the character wears its default coat";
    shoot("bag_expired_coat");

    // The server refuses to dress the character in an expired robe: its message, and nothing moves.
    window->changeEuipment(kRobe);
    loopback::Socket wear = stall();
    wear.write(httpOk(R"({"msg":"-3006"})"));
    wear.close();
    settle();
    EXPECT_EQ(count(errorText(status::kItemExpired)), 1);
    EXPECT_EQ(user->getCoat(), kCoat);
    EXPECT_EQ(user->bagMap.at(101).tid, kRobe);

    window->renewEuipment(kCoat, 5, 7, 1, 140);
    loopback::Socket renewal = stall();
    run(kPastTheSpinner);
    EXPECT_EQ(busy_, 0);
    EXPECT_EQ(count("overdue.png"), 2) << "unanswered, the coat is still out of time";
    EXPECT_EQ(user->getMoney1(), 100);

    reply(renewal, R"({"userUpgrade":[{"tid":11,"level":1,"exp":0,"solt1":0,"solt2":0,"solt3":-1,)"
                   R"("timeLimit":2014030812}]})");
    settle();
    EXPECT_EQ(user->getMoney1(), 100 - 140) << "a renewal has no balance check; its own price is booked";
    EXPECT_EQ(user->upgradeMap.at(kCoat).timeLimit, 2014030812);
    EXPECT_EQ(count("overdue.png"), 1) << "only the robe";
    EXPECT_EQ(count(formatText("eqb%d.png", kCoat)), 1) << "the character wears the coat again";
    EXPECT_EQ(count("Item renewed!"), 1);
}

TEST_F(ForgeReplies, AnUpgradeAnsweredAfterThePieceWasTakenBackRaisesItsOwnPieceOnce) {
    ASSERT_NE(tab, nullptr);
    const auto& pieces = tab->picker()->list(UpBagLayer::kEquipment);
    const auto weapon = std::ranges::find_if(pieces, [](const auto& entry) { return entry.second.tid == 1; });
    ASSERT_NE(weapon, pieces.end());
    tab->setUpItem(weapon->second);
    frame();
    const int cost = tab->cost();
    ASSERT_GT(cost, 0);
    tab->menuUpItemBack();
    loopback::Socket upgrade = stall();
    run(kPastTheSpinner);
    EXPECT_EQ(busy_, 0);
    EXPECT_EQ(user->upgradeMap.at(1).level, 1);

    // The player drags the cannon back to the picker, right of the middle; then the answer comes.
    const engine::Vec2 slot = VisibleRect::center() + engine::Vec2{-330, 120};
    drag(slot, VisibleRect::center() + engine::Vec2{200, 0});
    EXPECT_FALSE(tab->placed().has_value());
    reply(upgrade, "{}");
    settle();
    EXPECT_EQ(user->upgradeMap.at(1).level, 2);
    EXPECT_EQ(user->getMoney1(), 100 - cost);
    EXPECT_FALSE(tab->placed().has_value()) << "the late answer put the piece back";

    // A piece dropped left of the middle goes back to its slot and stays placed.
    tab->setUpItem(weapon->second);
    frame();
    drag(slot, VisibleRect::center() + engine::Vec2{-100, 0});
    EXPECT_TRUE(tab->placed().has_value());
}

TEST_F(ComposeReplies, TheCostIsBookedOnTopOfTheMergedRecordWhateverTheOutcome) {
    ASSERT_NE(tab, nullptr);
    const auto rubies = tab->picker()->list(UpBagLayer::kCombine).at(0);
    ASSERT_EQ(rubies.tid, 92);
    tab->setComposeItem(rubies);
    frame();
    ASSERT_EQ(user->bagMap.at(301).num, 5);
    const int cost = 10;

    // A success whose record carries a balance: the price comes off that balance, not off the one it replaced.
    tab->menuComposeBack();
    loopback::Socket made = server.accept();
    made.readUntil();
    reply(made, R"({"ok":1,"userProperty":{"level":1,"money1":500,"money2":7},)"
                R"("userBag":[{"typeId":3,"bagId":304,"tid":93,"num":1}]})");
    settle();
    EXPECT_EQ(user->getMoney1(), 500 - cost);
    EXPECT_EQ(user->bagMap.at(304).tid, 93);
    EXPECT_EQ(count("Gems combined! " + WorldData::getWorld_item(93)->name), 1) << "the words and the name apart";

    // A failure is not merged, and costs its price all the same.
    tab->setComposeItem(tab->picker()->list(UpBagLayer::kCombine).at(0));
    frame();
    tab->menuComposeBack();
    loopback::Socket lost = server.accept();
    lost.readUntil();
    reply(lost, R"({"ok":0,"userProperty":{"level":1,"money1":900,"money2":7}})");
    settle();
    EXPECT_EQ(user->getMoney1(), 500 - 2 * cost);
    EXPECT_EQ(user->bagMap.at(301).num, 1) << "eight rubies used, one left";
}

TEST_F(ComposeReplies, AContinuousRunGoesOnWhileFourGemsAreLeftAndTellsItsCounts) {
    ASSERT_NE(tab, nullptr);
    tab->setComposeItem(tab->picker()->list(UpBagLayer::kCombine).at(0));
    frame();
    // The switch, tapped on.
    const engine::Node* toggle = nullptr;
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* at) {
        if (at->shownPicture() == "up_lx_2.png") toggle = at;
        for (const auto& child : at->children()) walk(child.get());
    };
    walk(tab);
    ASSERT_NE(toggle, nullptr);
    tap(toggle->toWorld(toggle->size().center()));
    tab->menuComposeBack();
    loopback::Socket first = server.accept();
    first.readUntil();
    reply(first, R"({"ok":0})");
    settle();
    // Five were left, so four more went out at once.
    loopback::Socket second = server.accept();
    second.readUntil();
    reply(second, R"({"ok":1,"userBag":[{"typeId":3,"bagId":304,"tid":93,"num":1}]})");
    settle();
    EXPECT_EQ(count("Done: 1 made, 1 failed"), 1);
    EXPECT_EQ(user->bagMap.at(301).num, 1);
    EXPECT_EQ(user->getMoney1(), 100 - 2 * 10);
}

TEST_F(VipReplies, TabsCardsTheGiftAndCloseWorkByTouch) {
    const engine::Vec2 centre = VisibleRect::center();
    const engine::Vec2 weeklyCard = centre + engine::Vec2{0, -248};
    const engine::Vec2 gift = centre + engine::Vec2{-250, -248};
    EXPECT_EQ(count("Weekly gift"), 1);
    // Rights and rules cover the buttons; the first tab brings them back.
    for (const float x : {-150.f, -10.f}) {
        tap(centre + engine::Vec2{x, 238});
        EXPECT_EQ(count("Weekly gift"), 0) << x;
    }
    tap(centre + engine::Vec2{-290, 238});
    EXPECT_EQ(count("Weekly gift"), 1);

    // Without VIP time the gift button takes nothing; the weekly card is cancelled once, then bought.
    tap(gift);
    EXPECT_EQ(find<DialogA>(), nullptr);
    tap(weeklyCard);
    ASSERT_NE(find<VipBuyLayer>(), nullptr);
    tap(centre + engine::Vec2{120, -150});
    EXPECT_EQ(find<VipBuyLayer>(), nullptr);
    tap(weeklyCard);
    tap(centre + engine::Vec2{-120, -150});
    loopback::Socket card = stall();
    reply(card, R"({"date":2014030812,"type":202})");
    settle();
    EXPECT_EQ(find<VipBuyLayer>(), nullptr);
    EXPECT_EQ(user->getVipLevel(), 1);
    EXPECT_EQ(user->getMoney2(), 40 - 30);
    EXPECT_EQ(count("You are a VIP now!"), 1);
    find<DialogA>()->menuclose();
    frame();

    // Now the gift can be claimed, once.
    tap(gift);
    loopback::Socket claim = stall();
    reply(claim, "{}");
    settle();
    EXPECT_EQ(user->getVipGift(), 1);
    EXPECT_EQ(count("Claimed!"), 1);
    find<DialogA>()->menuclose();
    frame();
    tap(gift);
    EXPECT_EQ(find<DialogA>(), nullptr) << "the button is off once the gift is taken";

    tap(centre + engine::Vec2{350, 248});
    EXPECT_FALSE(screen->isOnStage());
}

}  // namespace
