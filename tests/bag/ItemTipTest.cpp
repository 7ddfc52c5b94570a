/*
 * Builds the item card in its three forms, for a bag item, a reward and an upgrade, and reads back
 * the texts it shows. A tapped button passes its action to the owner given to initTips(), here a
 * recorder, and the card then closes unless the new-player guide is running. Which buttons appear
 * follows from the record in the global `user`, the fixed clock and whether the piece is worn.
 * Those records must therefore be set before a card is made.
 */
#include <gmock/gmock.h>

#include <functional>

#include "common/FreshHelp.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "items/EQTips.h"
#include "items/ItemTipOwner.h"
#include "tests/bag/PlayerAtNoon.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Records what the tip's buttons ask of the bag window.
struct FakeOwner : ItemTipOwner {
    void changeEuipment(int tid) override { calls.push_back("wear " + std::to_string(tid)); }
    void useItem(int tid, int bagId) override {
        calls.push_back("use " + std::to_string(tid) + " " + std::to_string(bagId));
    }
    // The bag id comes first here but second in useItem(). Each string keeps its arguments in the
    // order received, so swapped ids would show up in a test.
    void showSellDialog(int bagId, int tid, int num) override {
        calls.push_back("sell " + std::to_string(bagId) + " " + std::to_string(tid) + " " + std::to_string(num));
    }
    void showRenewDialog(int tid) override { calls.push_back("renew " + std::to_string(tid)); }
    void showForge(int tid) override { calls.push_back("forge " + std::to_string(tid)); }
    std::vector<std::string> calls;
};

/// A player with a clock at noon, 1 March 2014, and the packaged tables.
class ItemTip : public PlayerAtNoon {
protected:
    // Replaces any record the player had for that item. The second socket is left empty and the
    // third closed; a time limit of -1 means permanent.
    static void own(int tid, int level, int exp, int timeLimit, int solt1 = 0) {
        user->upgradeMap[tid] = {tid, level, exp, solt1, 0, -1, timeLimit};
    }

    /// Every text shown below a node.
    static std::vector<std::string> texts(const engine::Node* node) {
        std::vector<std::string> found;
        // A std::function rather than a plain lambda, because the walk has to call itself by name.
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* at) {
            if (!at->shownText().empty()) found.push_back(at->shownText());
            for (const auto& child : at->children()) walk(child.get());
        };
        walk(node);
        return found;
    }
    static bool shows(const engine::Node* node, const std::string& text) {
        // The whole text must match, so looking for "4" is not satisfied by a label such as "(4)"
        // or "14".
        const std::vector<std::string> all = texts(node);
        return std::ranges::find(all, text) != all.end();
    }
};

// Year, month, day and hour: nine days after the fixed clock. The one below it had run out two
// months before.
constexpr int kGood = 2014031012;
constexpr int kGone = 2014010100;

TEST_F(ItemTip, ButtonsFitTheItemAndItsState) {
    own(1, 1, 0, -1);      // a permanent weapon
    own(2, 1, 0, kGood);   // a timed weapon
    own(3, 1, 0, kGone);   // an expired weapon
    own(11, 1, 0, -1);     // a permanent coat
    own(12, 1, 0, kGone);  // an expired coat
    own(31, 1, 0, kGone);  // an expired hair
    own(81, 1, 0, kGood);  // wings
    // Where there are several buttons, a leading letter gives their place from the left; a single
    // button has none. An expired piece can be renewed but not worn or upgraded, and no worn piece
    // offers a sale. Unworn, the permanent weapon has no sale either, while the permanent coat has
    // one.
    const struct {
        int tid;
        bool worn;
        std::vector<std::string> keys;
    } cases[] = {
        {1, true, {"upgrade"}},
        {2, true, {"aupgrade", "brenew"}},
        {1, false, {"aupgrade", "bwear"}},
        {2, false, {"awear", "bupgrade", "crenew", "dsell"}},
        {3, false, {"arenew", "bsell"}},
        {11, false, {"awear", "bupgrade", "crenew", "dsell"}},
        {12, true, {"renew"}},
        {12, false, {"arenew", "bsell"}},
        {31, true, {"renew"}},
        {31, false, {"arenew", "bsell"}},
        {81, true, {"aupgrade", "brenew"}},
        {116, false, {"ause", "bsell"}},
        {119, false, {"sell"}},
        {112, false, {"ause", "bsell"}},
        {141, false, {"ause", "bsell"}},
        {136, false, {"sell"}},
        {311, false, {}},
    };
    for (const auto& one : cases) EXPECT_EQ(EQTips::buttonKeys(one.tid, one.worn), one.keys) << one.tid;
}

TEST_F(ItemTip, EquipmentCardShowsUpgradesGemsAndExperience) {
    own(1, 4, 30, -1, 93);
    const engine::Ref<EQTips> tip = EQTips::create();
    FakeOwner owner;
    // The arguments are bag id, item, worn or not, number and owner. A worn piece has no slot in
    // the bag, hence the 0.
    tip->initTips(0, 1, true, 1, &owner);
    root->addChild(tip.get());
    run(1.2);
    // Base 160 plus the level-3 row's 27; the gem's 10 stands apart in red.
    EXPECT_TRUE(shows(tip, "187"));
    EXPECT_TRUE(shows(tip, "(10)"));
    EXPECT_TRUE(shows(tip, "30/80"));
    EXPECT_TRUE(shows(tip, "4"));
    EXPECT_TRUE(shows(tip, "Permanent"));
    EXPECT_THAT(engine::missingResources(), IsEmpty());
    shoot("bag_item_tip");

    // The dimmed area keeps the tip; its only button here is Upgrade, centred under the card.
    tap(VisibleRect::center() + engine::Vec2{-500, 0});
    // A tap beside the card must neither close it nor reach the owner.
    EXPECT_EQ(tip->parent(), root);
    tap(VisibleRect::center() + engine::Vec2{0, -244});
    EXPECT_THAT(owner.calls, ElementsAre("forge 1"));
    // The action has taken the card off the stage; the reference above keeps it alive for this
    // check.
    EXPECT_EQ(tip->parent(), nullptr);
}

TEST_F(ItemTip, ActionsReachTheWindowAndClose) {
    own(2, 1, 0, kGood);
    const engine::Ref<EQTips> tip = EQTips::create();
    FakeOwner owner;
    tip->initTips(105, 2, false, 1, &owner);
    root->addChild(tip.get());
    frame();
    // From noon on 1 March to hour 12 on 10 March is 9 times 24 hours.
    EXPECT_TRUE(shows(tip, "216 hours left"));
    // Wear, Upgrade, Renew, Sell at x0 -186, step 125.
    tap(VisibleRect::center() + engine::Vec2{-186 + 3 * 125, -244});
    // The tap fell on the fourth button, at -186 + 375 = 189. The record shows slot 105, item 2
    // and a number of 1.
    EXPECT_THAT(owner.calls, ElementsAre("sell 105 2 1"));
    EXPECT_EQ(tip->parent(), nullptr);

    // With the guide running, an action still reaches the owner but no longer closes the card.
    isFreshOver = false;
    const engine::Ref<EQTips> guided = EQTips::create();
    guided->initTips(301, 116, false, 3, &owner);
    root->addChild(guided.get());
    frame();
    // Item 116 has two buttons, Use and Sell, and this is the left one.
    tap(VisibleRect::center() + engine::Vec2{-105, -244});
    EXPECT_EQ(owner.calls.back(), "use 116 301");
    EXPECT_EQ(guided->parent(), root) << "the guide keeps the tip open for its next hint";
}

TEST_F(ItemTip, RewardsShowTheItemAsItWouldArrive) {
    // The player's own copy is made strong on purpose, with level 10 and a gem, to show that none
    // of it leaks into the reward card.
    own(1, 10, 0, -1, 93);
    EQTips* const weapon = EQTips::create();
    // The second argument is a number of days: 2 gives 48 hours, and further down 7 gives 168 and
    // 3 gives 72.
    weapon->initRewardsTips(1, 2);
    root->addChild(weapon);
    frame();
    EXPECT_TRUE(shows(weapon, "48 hours left"));
    EXPECT_TRUE(shows(weapon, "160")) << "base attack, whatever the player's own copy holds";
    EXPECT_FALSE(shows(weapon, "(10)"));
    EXPECT_TRUE(shows(weapon, "1"));
    shoot("bag_rewards_tip");
    weapon->removeFromParent();

    EQTips* const coat = EQTips::create();
    // This card and the next two are never put on the stage, as their texts are already there once
    // they are set up.
    coat->initRewardsTips(11, 7);
    EXPECT_TRUE(shows(coat, "168 hours left"));
    EQTips* const pack = EQTips::create();
    pack->initRewardsTips(141, 7);
    // The 7 days are ignored for a gift pack, which has no time limit.
    EXPECT_TRUE(shows(pack, "Permanent"));
    EQTips* const pet = EQTips::create();
    pet->initRewardsTips(311, 3);
    EXPECT_TRUE(shows(pet, "72 hours left"));
    EXPECT_FALSE(shows(pet, "Item")) << "no type line for a pet";
}

TEST_F(ItemTip, UpgradeTipHasOnlyTheCloseButton) {
    own(1, 15, 0, -1);
    const engine::Ref<EQTips> tip = EQTips::create();
    tip->initUpGradeTips(1);
    root->addChild(tip.get());
    frame();
    EXPECT_TRUE(shows(tip, "15"));
    // A permanent weapon would get an Upgrade button on the bag's card, but this form leaves it
    // out, and closing it needs no owner.
    EXPECT_FALSE(shows(tip, "Upgrade"));
    tap(VisibleRect::center() + engine::Vec2{230, 269});
    EXPECT_EQ(tip->parent(), nullptr);
}

}  // namespace
