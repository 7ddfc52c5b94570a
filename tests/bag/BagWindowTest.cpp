#include <gmock/gmock.h>

#include <functional>

#include "common/FreshHelp.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "hall/bag/BagDialogs.h"
#include "hall/bag/EQBagLayer.h"
#include "hall/bag/PackageLayer.h"
#include "hall/shop/IapLayer.h"
#include "socket/NetworkActivity.h"
#include "socket/PendingRequest.h"
#include "tests/bag/PlayerAtNoon.h"

namespace {

/// The bag window over nothing, for a player at noon on 1 March 2014 whose requests never leave.
class BagWindow : public PlayerAtNoon {
protected:
    BagWindow() {
        user->setWeapon(1);
        user->upgradeMap[1] = {.tid = 1, .level = 1, .solt3 = -1, .timeLimit = -1};
        // Counts what is sent: every request covers its screen while it waits.
        setRequestFeedback({.showBusy =
                                [this](engine::Node&) {
                                    ++sent_;
                                    return [] {};
                                },
                            .showError = [](int) {}});
    }
    ~BagWindow() override {
        setRequestFeedback({});
        NetworkActivity::stopAll();
    }

    bool shows(const std::string& text) const {
        bool found = false;
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* at) {
            found = found || at->shownText() == text;
            for (const auto& child : at->children()) walk(child.get());
        };
        walk(root);
        return found;
    }
    /// The last node below `from` that shows that picture.
    static const engine::Node* picture(const engine::Node& from, const std::string& name) {
        const engine::Node* found = nullptr;
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* at) {
            if (at->shownPicture() == name) found = at;
            for (const auto& child : at->children()) walk(child.get());
        };
        walk(&from);
        return found;
    }
    int sent_ = 0;
};

TEST_F(BagWindow, RefusesWhatTheServerWouldAndSendsNothing) {
    // A worn coat, and a full equipment bag.
    user->setCoat(11);
    user->upgradeMap[11] = {.tid = 11, .level = 1, .solt3 = -1, .timeLimit = 2014031012};
    for (int n = 1; n <= 27; ++n) user->bagMap[100 + n] = {1, 100 + n, 2, 1};
    // A pack for level 5, and a piece whose time limit was never set.
    user->bagMap[301] = {3, 301, 190, 1};
    user->upgradeMap[3] = {.tid = 3, .level = 1, .solt3 = -1, .timeLimit = 0};
    PackageLayer* const window = root->addChild(PackageLayer::create(), 0, PackageLayer::kTag);
    frame();
    EXPECT_THAT(engine::missingResources(), testing::IsEmpty());
    shoot("bag_window_full");

    window->dropEuipment(11);
    frame();
    EXPECT_TRUE(shows("Your bag is full."));
    EXPECT_EQ(sent_, 0);
    EXPECT_EQ(user->getCoat(), 11);

    window->useItem(190, 301);
    frame();
    EXPECT_TRUE(shows("Your level is too low for that."));
    EXPECT_EQ(sent_, 0);

    window->changeEuipment(3);
    frame();
    EXPECT_EQ(sent_, 0);

    window->changeEuipment(2);
    frame();
    EXPECT_EQ(sent_, 1) << "a piece that may be worn goes out";
}

TEST_F(BagWindow, ItsButtonsAndDialogsWorkByTouch) {
    // A truck sold in both currencies, and a stack of twelve rubies.
    user->bagMap[101] = {1, 101, 2, 1};
    user->bagMap[301] = {3, 301, 92, 12};
    engine::Layer* const lobby = root->addChild(engine::Layer::create());
    const engine::Ref<PackageLayer> window = lobby->addChild(PackageLayer::create(), 2007, PackageLayer::kTag);
    frame();
    const engine::Vec2 centre = VisibleRect::center();
    EQBagLayer* const grid = window->bag();

    // Pages, and the arrange button, which packs what came into the bag since.
    tap(grid->toWorld({grid->width() / 2 + 120, 30}));
    EXPECT_EQ(grid->page(), 2);
    tap(grid->toWorld({grid->width() / 2 - 120, 30}));
    EXPECT_EQ(grid->page(), 1);
    user->bagMap[102] = {1, 102, 3, 1};
    EXPECT_FALSE(grid->arrangement().contains(102));
    tap(centre + engine::Vec2{412, -254});
    EXPECT_TRUE(grid->arrangement().contains(102));

    // The sell dialog opens on the whole stack; its arrows stop at 1 and at the stack.
    window->showSellDialog(301, 92, 12);
    frame();
    BagSellLayer* seller = nullptr;
    for (const auto& child : window->children())
        if (auto* const found = dynamic_cast<BagSellLayer*>(child.get())) seller = found;
    ASSERT_NE(seller, nullptr);
    const engine::Ref<BagSellLayer> held = seller;
    tap(centre + engine::Vec2{237, -17});
    EXPECT_EQ(seller->chosen(), 12);
    tap(centre + engine::Vec2{-45, -17});
    EXPECT_EQ(seller->chosen(), 11);
    tap(centre + engine::Vec2{324, 163});
    EXPECT_FALSE(held->isOnStage());
    EXPECT_EQ(sent_, 0);

    // The renew dialog offers both currencies; each dot picks its price and its shop category.
    window->showRenewDialog(2);
    frame();
    BagRenewLayer* renew = nullptr;
    for (const auto& child : window->children())
        if (auto* const found = dynamic_cast<BagRenewLayer*>(child.get())) renew = found;
    ASSERT_NE(renew, nullptr);
    const engine::Ref<BagRenewLayer> renewing = renew;
    const engine::Node* const dialog = picture(*renew, "dialog.png");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(renew->currency(), BagRenewLayer::kCoins);
    tap(dialog->toWorld({204, 204}));
    EXPECT_EQ(renew->currency(), BagRenewLayer::kDiamonds);
    EXPECT_EQ(renew->price(), 3 * 15);
    tap(dialog->toWorld({496, 182}));
    tap(dialog->toWorld({204, 262}));
    EXPECT_EQ(renew->currency(), BagRenewLayer::kCoins);
    EXPECT_EQ(renew->category(), 16);
    EXPECT_EQ(renew->price(), 30 * 150);
    tap(centre + engine::Vec2{324, 163});
    EXPECT_FALSE(renewing->isOnStage());
    EXPECT_EQ(sent_, 0);

    // A money button leaves the top-up notice in the window's place.
    tap(centre + engine::Vec2{318, -288});
    EXPECT_FALSE(window->isOnStage());
    EXPECT_TRUE(std::ranges::any_of(
        lobby->children(), [](const auto& child) { return dynamic_cast<const IapLayer*>(child.get()) != nullptr; }));
}

}  // namespace
