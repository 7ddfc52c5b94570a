/*
 * Checks which prizes the reward preview shows, where it places them and which touches it takes.
 * Rewards picks a set by sex and battle type or is given item ids, and RewardList puts it into a
 * scrolling table. The fixture lays a Catcher under the preview, so a touch ends either as an open
 * EQTips or as one more in the catcher's count. Sex and battle type must be set before the preview
 * is created, because the set is chosen then.
 */
#include "common/EqUtils.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Sprite.h"
#include "items/EQTips.h"
#include "room/RewardList.h"
#include "tests/common/KitTest.h"

namespace {

/// Takes, at a priority below the room layers, whatever touch they pass on.
class Catcher : public engine::Node {
public:
    static Catcher* create() { return engine::make<Catcher>(); }
    // Returning true claims the touch. Beginnings alone are counted, so a tap adds one however it
    // goes on.
    bool onTouchBegan(const engine::Touch&) override {
        ++caught;
        return true;
    }
    int caught = 0;

protected:
    // Touches are claimed on entering the scene, so the catcher hears nothing before it has been
    // added to it.
    void onEnter() override { claimTouches(0); }
};

/// The preview on the real tables, over a catcher for the touches that it lets through.
class RoomRewards : public KitTest {
protected:
    RoomRewards() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(7);
        catcher_ = root->addChild(Catcher::create());
    }
    ~RoomRewards() override {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->closeDB();
        user = std::make_unique<User>();
        Room::BATTLE_TYPE = 0;
    }

    EQTips* tip() const { return root->childByTag<EQTips>(EQTips::kTag); }
    // Collects the direct sprite children in child order; the tests rely on that order being the
    // order of the items.
    static std::vector<const engine::Sprite*> frames(const Rewards& rewards) {
        std::vector<const engine::Sprite*> found;
        for (const auto& child : rewards.children()) {
            if (const auto* frame = dynamic_cast<const engine::Sprite*>(child.get())) found.push_back(frame);
        }
        return found;
    }
    // A frame without an icon gives an empty string, so the comparison fails plainly instead of
    // reading the front of an empty list.
    static std::string iconOf(const engine::Sprite& frame) {
        return frame.children().empty() ? "" : frame.children().front()->shownPicture();
    }

    Catcher* catcher_ = nullptr;
};

TEST_F(RoomRewards, TheSetFollowsSexAndKindAndIsShownInOrderWithoutACount) {
    const struct {
        int sex, kind, set;
    } cases[] = {{1, Room::kEncounter, 1}, {1, Room::kMelee, 2}, {0, Room::kEncounter, 3}, {0, Room::kMelee, 4}};
    // Sex 1 has sets 1 and 2, sex 0 has sets 3 and 4, and within each pair melee is the higher
    // number.
    for (const auto& [sex, kind, set] : cases) {
        EXPECT_EQ(Rewards::rewardSet(sex, kind), set) << "sex " << sex << ", kind " << kind;
    }

    // A girl in melee sees set 4, every item on its frame with its own icon.
    user->userProperty.sex = 0;
    Room::BATTLE_TYPE = Room::kMelee;
    const std::vector<DBItemReward> expected = WorldData::getWorld_itemReward(4);
    ASSERT_FALSE(expected.empty());
    // Created without ids, so the preview has to find set 4 by itself from the sex and battle type
    // set above.
    const Rewards* const rewards = root->addChild(Rewards::create());
    const auto shown = frames(*rewards);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t index = 0; index < shown.size(); ++index) {
        EXPECT_EQ(shown[index]->shownPicture(), "room_skill_bg4.png");
        EXPECT_EQ(iconOf(*shown[index]), getEqString(expected[index].tid)) << "item " << index;
        EXPECT_EQ(shown[index]->children().size(), 1U) << "an icon and no count";
    }
}

TEST_F(RoomRewards, ItemsStandInRowsOfFourAndTheirIconsPopIn) {
    const Rewards* const rewards = root->addChild(Rewards::create({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const auto shown = frames(*rewards);
    ASSERT_EQ(shown.size(), 9U);
    // Columns are 120 apart and rows 100, starting at (50, 560). Item 6 is in the second row,
    // third column: 50 + 2 * 120 = 290 and 560 - 100 = 460.
    const struct {
        int index;
        engine::Vec2 at;
    } cases[] = {{0, {50, 560}}, {3, {410, 560}}, {4, {50, 460}}, {6, {290, 460}}, {8, {50, 360}}};
    for (const auto& [index, at] : cases) {
        EXPECT_EQ(shown[static_cast<std::size_t>(index)]->position(), at) << "item " << index;
        EXPECT_EQ(Rewards::itemPosition(index), at);
    }

    const engine::Node& icon = *shown[0]->children().front();
    EXPECT_FLOAT_EQ(icon.scale().x, 0.1f);
    // Each time is counted from the previous step, so the scales are read at 0.4, 0.8, 1.1, 1.3
    // and 1.4 s. The icon swings above and below its size by less each time until it rests at 1.
    const struct {
        double after;
        float scale;
    } pops[] = {{0.4, 1.4f}, {0.4, 0.6f}, {0.3, 1.3f}, {0.2, 0.7f}, {0.1, 1.0f}};
    for (const auto& [after, scale] : pops) {
        run(after);
        EXPECT_NEAR(icon.scale().x, scale, 0.06) << "scale " << scale;
    }
    run(1);
    EXPECT_FLOAT_EQ(icon.scale().x, 1.0f) << "it rests at its own size";
}

TEST_F(RoomRewards, ATapOnAnItemOpensItsTipAndATapBesideOrOnAnEarlierCopyPassesOn) {
    Rewards* const rewards = root->addChild(Rewards::create({1, 16, 1}), 1);
    frame();
    const engine::Vec2 first = rewards->toWorld(Rewards::itemPosition(0));
    const engine::Vec2 last = rewards->toWorld(Rewards::itemPosition(2));

    // Items are 120 apart, so 60 to the right lies midway between two of them, outside both
    // frames.
    tap(first + engine::Vec2{60, 0});
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(catcher_->caught, 1) << "between two items the touch goes on";

    tap(first);
    EXPECT_EQ(tip(), nullptr) << "an id listed twice answers only at its last place";
    EXPECT_EQ(catcher_->caught, 2);

    // The touch is far off the centre, so it would miss if the icon's middle alone answered.
    tap(last + engine::Vec2{40, -40});
    ASSERT_NE(tip(), nullptr) << "the whole frame is the item's box";
    EXPECT_EQ(tip()->tid(), 1);
    EXPECT_EQ(catcher_->caught, 2) << "the item claims the touch";
}

TEST_F(RoomRewards, TheListScrollsThroughTheSetAndHiddenRowsTakeNoTaps) {
    user->userProperty.sex = 1;
    Room::BATTLE_TYPE = Room::kEncounter;
    const std::vector<DBItemReward> set = WorldData::getWorld_itemReward(1);
    // Item 16 is the first of the fifth row, so the set must have at least 17 items for it to
    // exist.
    ASSERT_GT(set.size(), 16U) << "the fixture needs rows below the view";
    RewardList* const list = root->addChild(RewardList::create(), 1, RewardList::kTag);
    list->setPosition({100, 100});
    frame();
    const Rewards* rewards = nullptr;
    // The table holds the preview inside its first cell, so it is looked up there and not among
    // the list's own children.
    for (const auto& child : list->table()->cellAt(0)->children()) {
        if (auto* found = dynamic_cast<const Rewards*>(child.get())) rewards = found;
    }
    ASSERT_NE(rewards, nullptr);

    // Row 5 lies below the view until the list is dragged up.
    const auto world = [&](int index) { return rewards->toWorld(Rewards::itemPosition(index)); };
    tap(world(16));
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(catcher_->caught, 1) << "a tap outside the view goes on";

    // The drag starts in the gap beside item 0, so no item is under the finger when it goes down.
    stage_.touchBegan(1, world(0) + engine::Vec2{60, 0});
    frame();
    for (int step = 1; step <= 10; ++step) {
        // world(0) is asked again at each step, so the finger is placed relative to where the
        // first item has been scrolled to, 30 higher for each step.
        stage_.touchMoved(1, world(0) + engine::Vec2{60, 0} + engine::Vec2{0, 30.0f * static_cast<float>(step)});
        frame();
    }
    stage_.touchEnded(1, world(0) + engine::Vec2{60, 300});
    run(1);
    EXPECT_EQ(catcher_->caught, 1) << "the list keeps the touches that fall on it";
    // The list stands at y 100. These two checks make sure that item 16 is now at least 60 away
    // from the lower and upper edges of the view, so that the tap really falls inside it.
    ASSERT_LT(world(16).y, 100 + RewardList::kViewSize.height - 60);
    ASSERT_GT(world(16).y, 100 + 60);
    tap(world(16));
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->tid(), set[16].tid);
}

}  // namespace
