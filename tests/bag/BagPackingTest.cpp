/*
 * Checks the rules that turn bag ids into gapless keys per tab, and keys into pages and cells. The
 * tests call the packing functions on small hand-made bags, with no window or player. Keys and bag
 * ids look alike but differ once a tab has gaps, so the first test compares pairs of both.
 */
#include <gmock/gmock.h>

#include "items/BagPacking.h"

namespace {

using testing::ElementsAre;
using testing::Key;
using testing::Pair;

std::map<int, UserBag> bagOf(std::initializer_list<std::pair<int, int>> slots) {
    std::map<int, UserBag> bag;
    for (const auto& [bagId, tid] : slots) bag[bagId] = {BagPacking::tabOf(bagId), bagId, tid, 1};
    return bag;
}

std::vector<std::pair<int, int>> keysAndBagIds(const Arrangement& arrangement) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [key, cell] : arrangement) pairs.emplace_back(key, cell.bagId);
    return pairs;
}

TEST(BagPacking, EachTabPacksItsEntriesWithoutGapsAndHidesTheRoundIds) {
    // Tab 1 holds 101, 105 and 130, which get keys 101 to 103; 200 and 300 belong to no tab.
    const auto bag = bagOf({{130, 3}, {101, 1}, {105, 2}, {200, 9}, {300, 9}, {205, 31}, {301, 116}, {350, 119}});
    EXPECT_THAT(keysAndBagIds(BagPacking::arrange(bag)), ElementsAre(Pair(101, 101), Pair(102, 105), Pair(103, 130),
                                                                     Pair(201, 205), Pair(301, 301), Pair(302, 350)));
    for (const auto& [bagId, tab] :
         {std::pair{0, 0}, {1, 1}, {199, 1}, {200, 0}, {201, 2}, {299, 2}, {300, 0}, {301, 3}, {327, 3}}) {
        EXPECT_EQ(BagPacking::tabOf(bagId), tab) << bagId;
    }
}

TEST(BagPacking, PagesShowNineKeysAndNothingPastTheTwentySeventh) {
    std::map<int, UserBag> full;
    for (int n = 1; n <= 30; ++n) full[300 + n] = {3, 300 + n, 100 + n, 1};
    const Arrangement packed = BagPacking::arrange(full);
    EXPECT_EQ(packed.size(), 30U) << "entries past the third page stay packed";
    EXPECT_EQ(BagPacking::keyAt(3, 1, 0), 301);
    // Nine keys a page: page 3 starts at 319, so its cell 8 has key 327.
    EXPECT_EQ(BagPacking::keyAt(3, 3, 8), 327);
    EXPECT_EQ(BagPacking::cellOf(310, 3, 2), 0);
    EXPECT_EQ(BagPacking::cellOf(328, 3, 3), -1) << "no page shows key 328";
    EXPECT_EQ(BagPacking::cellOf(309, 3, 2), -1);
    EXPECT_EQ(BagPacking::cellCentre(0), (engine::Vec2{70, 316}));
    // Cell 5 is column 2 of row 1, counted from 0: 70 + 2 * 124 = 318 across and 316 - 108 = 208
    // up.
    EXPECT_EQ(BagPacking::cellCentre(5), (engine::Vec2{318, 208}));
    EXPECT_EQ(BagPacking::cellCentre(7), (engine::Vec2{194, 100}));
}

TEST(BagPacking, TheFirstMissingKeyFollowsTheBagOrder) {
    auto bag = bagOf({{101, 1}, {102, 2}, {103, 3}});
    Arrangement packed = BagPacking::arrange(bag);
    EXPECT_FALSE(BagPacking::firstMissing(bag, packed));

    // A sale left key 102 empty; the next entry of the bag is packed under it, whichever entry that is.
    packed.erase(102);
    bag.erase(102);
    bag[104] = {1, 104, 4, 1};
    // The bag now runs 101, 103, 104, so its second entry, 103, is due under the free key 102.
    const auto missing = BagPacking::firstMissing(bag, packed);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->key, 102);
    EXPECT_EQ(missing->bagId, 103) << "which is why a swap must go to the selected key instead";
}

}  // namespace
