#include <gmock/gmock.h>

#include <functional>

#include "common/FreshHelp.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "hall/bag/PackageLayer.h"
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

}  // namespace
