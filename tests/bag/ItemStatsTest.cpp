/*
 * Compares two ways of adding up an item's stats with totals worked out by hand, then checks icon
 * names and level frames. Formula A is the getEq functions, which take a map of records and an
 * item id; formula B is the player's getEquProperty(), which takes one record. They differ on
 * expired items and on wings, so each case states both results. The tables must be open and the
 * clock fixed before either is asked.
 */
#include <gmock/gmock.h>

#include "common/EqUtils.h"
#include "data/SQLite3DB.h"
#include "data/ServerClock.h"
#include "data/WorldData.h"
#include "tests/data/GameDataTest.h"

namespace {

/// The packaged tables, and a player whose clock stands at noon on 1 March 2014.
class ItemStats : public GameDataTest {
protected:
    ItemStats() {
        WorldData::clear();
        SQLite3DB::getSQLite3DB()->openDB();
        // This count of seconds is noon UTC on 1 March 2014, the moment that `today` spells out
        // below.
        engine::setWallClock([] { return std::time_t{1393675200}; });
        user->setLoginTime();
        user->today = "20140301120000";
    }
    ~ItemStats() override {
        SQLite3DB::getSQLite3DB()->closeDB();
        WorldData::clear();
    }
};

// A record lists item, level, experience, three sockets and time limit; the results list attack,
// defence, cp and health.
struct Case {
    const char* what;
    UserUpgrade record;
    EquProperty formulaA;
    EquProperty formulaB;
};

// Item 1: a weapon with ap 160, dp 30, cp 60, hp 50. Item 11: a coat 10/95/5/160. Item 81: wings 0/10/0/120.
// Gems 92 and 93 add 5 and 10 attack, 107 adds 25 health. upgrade_item rows 2, 4 and 9 hold weapon 17, chi 80, coat 55.
constexpr int kPermanent = -1;
// Time limits are written as year, month, day and hour in one number, so this one ran out on 1
// January 2013; -1 never runs out.
constexpr int kLongAgo = 2013010100;
// Level n uses row n - 1. The weapon at level 3 has 160 + 17 from row 2 + 10 from its gem = 187.
// The coat at level 10 has 95 + 55 = 150 defence, and its gem lifts attack from 10 to 15. The
// wings have 120 + 80 + 25 = 225 health under A, but their bare 120 under B.
const Case kCases[] = {
    {"a weapon's level raises its attack from the row below",
     {1, 3, 0, 93, 0, 0, kPermanent},
     {187, 30, 60, 50},
     {187, 30, 60, 50}},
    {"level 1 adds nothing", {1, 1, 0, 93, 0, 0, kPermanent}, {170, 30, 60, 50}, {170, 30, 60, 50}},
    {"a coat's level raises only defence", {11, 10, 0, 0, 92, 0, kPermanent}, {15, 150, 5, 160}, {15, 150, 5, 160}},
    {"wings gain health and gems under A only", {81, 5, 0, 0, 0, 107, kPermanent}, {0, 10, 0, 225}, {0, 10, 0, 120}},
    {"a closed third socket counts nothing", {1, 1, 0, 92, 93, -1, kPermanent}, {175, 30, 60, 50}, {175, 30, 60, 50}},
    {"an expired item counts in full under A and not at all under B",
     {1, 3, 0, 93, 0, 0, kLongAgo},
     {187, 30, 60, 50},
     {}},
};

TEST_F(ItemStats, FormulasMatchHandComputedTotals) {
    for (const Case& one : kCases) {
        // The whole map is replaced, so no record of an earlier case remains.
        user->upgradeMap = {{one.record.tid, one.record}};
        const UpgradeMap& map = user->upgradeMap;
        const int tid = one.record.tid;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((EquProperty{getEqAp(map, tid), getEqDp(map, tid), getEqCp(map, tid), getEqHp(map, tid)}),
                  one.formulaA)
            << one.what;
        EXPECT_EQ(user->getEquProperty(one.record), one.formulaB) << one.what;
    }
}

TEST_F(ItemStats, ItemsWithoutARecordCountNothing) {
    const UpgradeMap none;
    EXPECT_EQ(getEqAp(none, 1), 0);
    EXPECT_EQ(getEqHp(none, 81), 0);
    const UpgradeMap unknown{{9999, {9999, 5, 0, 93, 0, 0, kPermanent}}};
    // Level 5 adds nothing here; the 10 is gem 93 alone.
    EXPECT_EQ(getEqAp(unknown, 9999), 10) << "an item missing from the table still counts its gems";
}

TEST_F(ItemStats, IconNamesAndLevelFrames) {
    EXPECT_EQ(getEqString(1), "eqs1.png");
    EXPECT_EQ(getEqString(141), "eqs143.png") << "every gift pack shares one icon";
    EXPECT_EQ(getEqString(190), "eqs143.png");
    EXPECT_EQ(getEqString(99999), "eqs99999.png");
    // The bands are 0 to 5, 6 to 9, 10 to 12, 13 to 14, and 15 alone; 16 is past the last band and
    // falls back to the first frame. Both ends of most bands are listed to catch a shifted limit.
    const std::pair<int, const char*> frames[] = {
        {0, "bag_lattice_bg1.png"},  {1, "bag_lattice_bg1.png"},  {5, "bag_lattice_bg1.png"},
        {6, "bag_lattice_bg2.png"},  {9, "bag_lattice_bg2.png"},  {10, "bag_lattice_bg3.png"},
        {12, "bag_lattice_bg3.png"}, {13, "bag_lattice_bg4.png"}, {14, "bag_lattice_bg4.png"},
        {15, "bag_lattice_bg5.png"}, {16, "bag_lattice_bg1.png"}};
    for (const auto& [level, picture] : frames) EXPECT_EQ(EqUtils::levelFrame(level), picture) << level;
}

}  // namespace
