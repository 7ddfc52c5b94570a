/*
 * Drives the bag grid with simulated touches and reads back what it draws, what it asks its window
 * to do and what it leaves in the player's bag. A test fills the bag with `hold` before `open`
 * builds the grid; `Wearer` stands in for the window and records the pieces to wear. Touches go
 * through the stage, except one direct call that checks a return value.
 */
#include <gmock/gmock.h>

#include <functional>

#include "common/FreshHelp.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Environment.h"
#include "hall/bag/EQBagLayer.h"
#include "items/EQTips.h"
#include "items/ItemTipOwner.h"
#include "tests/bag/PlayerAtNoon.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the item ids that the grid asks to wear and ignores the other requests.
struct Wearer : ItemTipOwner {
    void changeEuipment(int tid) override { worn.push_back(tid); }
    void useItem(int, int) override {}
    void showSellDialog(int, int, int) override {}
    void showRenewDialog(int) override {}
    void showForge(int) override {}
    std::vector<int> worn;
};

/// A grid on an empty window, for a player at noon, 1 March 2014.
class BagGrid : public PlayerAtNoon {
protected:
    void hold(int bagId, int tid, int num = 1, int timeLimit = -1) {
        // The hundreds give the type: bag id 105 becomes type 1. Upgrades are keyed by item id, so
        // two entries of one item share a record.
        user->bagMap[bagId] = {bagId / 100, bagId, tid, num};
        user->upgradeMap[tid] = {tid, 1, 0, 0, 0, -1, timeLimit};
    }
    EQBagLayer* open() {
        grid = root->addChild(EQBagLayer::create(&window, root));
        grid->setPosition(VisibleRect::center() + engine::Vec2{20, -200});
        frame();
        return grid;
    }
    engine::Vec2 cell(int index) const { return grid->toWorld(BagPacking::cellCentre(index)); }
    /// The item ids drawn, by cell tag.
    std::vector<int> shownTids() const {
        // The sort key orders cells from the top row down, then from left to right: (70, 316)
        // gives -315930, before (318, 208) with -207682.
        std::vector<std::pair<float, int>> found;
        for (const auto& child : grid->children()) {
            if (child->tag() > 0 && child->tag() < 1000)
                found.emplace_back(-child->position().y * 1000 + child->position().x, child->tag());
        }
        std::ranges::sort(found);
        std::vector<int> tids;
        for (const auto& [order, tid] : found) tids.push_back(tid);
        return tids;
    }
    EQTips* tip() const { return root->childByTag<EQTips>(EQTips::kTag); }

    Wearer window;
    EQBagLayer* grid = nullptr;
};

TEST_F(BagGrid, ShowsEachTabPackedAndPages) {
    hold(101, 1);
    hold(105, 11);
    hold(130, 21);
    // Bag id 200 belongs to no tab, so its item is not among those drawn.
    hold(200, 2);
    // Twelve entries fill one page of nine and leave three for the second.
    for (int n = 1; n <= 12; ++n) hold(300 + n, 111 + n % 3 + 1, n);
    open();
    EXPECT_THAT(shownTids(), ElementsAre(1, 11, 21));
    EXPECT_THAT(engine::missingResources(), IsEmpty());
    shoot("bag_grid");

    grid->menuBagTabPR();
    EXPECT_EQ(shownTids().size(), 9U);
    grid->menuBagRight();
    EXPECT_EQ(grid->page(), 2);
    EXPECT_EQ(shownTids().size(), 3U);
    grid->menuBagRight();
    grid->menuBagRight();
    EXPECT_EQ(grid->page(), 3) << "no page past the third";
    EXPECT_THAT(shownTids(), IsEmpty());
}

TEST_F(BagGrid, DragsWearTapsOpenTipsAndSwapsStayInPlace) {
    hold(101, 2);
    hold(102, 3);
    hold(103, 11);
    open();
    // A tap on the second cell opens its tip on the window.
    tap(cell(1));
    ASSERT_NE(tip(), nullptr);
    tip()->removeFromParent();
    frame();

    // Dragged left of the grid: worn.
    stage_.touchBegan(1, cell(1));
    frame();
    stage_.touchMoved(1, grid->toWorld({-60, 200}));
    frame();
    stage_.touchEnded(1, grid->toWorld({-60, 200}));
    frame();
    EXPECT_THAT(window.worn, ElementsAre(3));
    EXPECT_EQ(tip(), nullptr);

    // The window reports success: what was worn before comes back into that very cell, even with a hole before it.
    user->bagMap.erase(101);
    // Packing closes the hole: bag id 102 moves to cell 0, which the next tap selects.
    grid->arrangeBag();
    grid->flashBag();
    tap(cell(0));
    if (tip()) tip()->removeFromParent();
    grid->removeBagGoods(1);
    grid->addBag(1);
    EXPECT_THAT(shownTids(), ElementsAre(1, 11));
    EXPECT_EQ(user->bagMap.at(102).tid, 1) << "the selected entry takes what was worn";
    EXPECT_EQ(user->bagMap.at(103).tid, 11);
}

TEST_F(BagGrid, ExpiredItemsAreGreyAndStayPut) {
    // This limit is past at the fixture's noon.
    hold(101, 2, 1, 2014010100);
    open();
    stage_.touchBegan(1, cell(0));
    frame();
    stage_.touchMoved(1, grid->toWorld({-60, 200}));
    frame();
    // Released over its own cell, the touch counts as a tap although it has strayed outside.
    stage_.touchEnded(1, cell(0));
    frame();
    EXPECT_THAT(window.worn, IsEmpty());
    ASSERT_NE(tip(), nullptr) << "a tap still opens the tip";

    // A touch outside every cell is left to the window.
    tip()->removeFromParent();
    frame();
    EXPECT_FALSE(grid->onTouchBegan({.id = 2, .location = grid->toWorld({-300, 10})}));
}

}  // namespace
