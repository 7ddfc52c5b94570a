/*
 * Checks WorldData's look-ups and filters against the packaged SQLite tables, covering keys beyond
 * the tables as well as ordinary ones. The fixture gives each test an empty cache and an open
 * database, and clears both afterwards, so that no test answers from another's rows.
 */
#include <gmock/gmock.h>

#include "data/SQLite3DB.h"
#include "data/WorldData.h"
#include "tests/data/GameDataTest.h"

namespace {

using testing::Each;
using testing::Field;
using testing::Pointee;

/// The packaged tables, read afresh.
class Tables : public GameDataTest {
protected:
    Tables() {
        // Rows kept from an earlier test would otherwise answer in place of the tables.
        WorldData::clear();
        database->openDB();
    }
    ~Tables() override {
        database->closeDB();
        WorldData::clear();
    }

    SQLite3DB* database = SQLite3DB::getSQLite3DB();
};

TEST_F(Tables, LookUpsAnswerFromMemoryOnceFilled) {
    const Item* cannon = WorldData::getWorld_item(1);
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->ap, 160);
    // With the database closed, the same pointer can only come from memory.
    database->closeDB();
    EXPECT_EQ(WorldData::getWorld_item(1), cannon) << "the rows stay where they are";
    EXPECT_EQ(WorldData::getWorld_item(999), nullptr);
    database->openDB();

    // Asking for 99 yields the row of level 49, not null, whereas a rank of -1 below does yield
    // null.
    EXPECT_EQ(WorldData::getWorld_upgradeUser(99)->level, 49);
    EXPECT_EQ(WorldData::getWorld_upgradeUser(2)->hp, 1020);
    EXPECT_EQ(WorldData::getWorld_militaryrank(-1), nullptr);
    // At 40000 the rank is 17 and no next one exists; at 99 the rank is 0 and the next is 1.
    EXPECT_EQ(WorldData::getWorld_militaryrankId(40000), 17);
    EXPECT_EQ(WorldData::getWorld_nextMilitaryrank(40000), nullptr);
    EXPECT_EQ(WorldData::getWorld_militaryrankId(99), 0);
    EXPECT_EQ(WorldData::getWorld_nextMilitaryrank(99)->jun_id, 1);
}

TEST_F(Tables, FiltersKeepWhatTheirCallersAskFor) {
    const auto offers = WorldData::getWorld_shopItem(5, 0);
    // Each() passes on an empty list, so the list must first be shown to hold something.
    ASSERT_FALSE(offers.empty());
    EXPECT_THAT(offers, Each(Pointee(Field(&DBShopItem::sell, 1))));
    EXPECT_THAT(offers, Each(Pointee(Field(&DBShopItem::sex, testing::Ne(0)))));
    EXPECT_TRUE(std::ranges::is_sorted(offers, {}, &DBShopItem::tid));

    const auto prizes = WorldData::getWorld_fubenreward(1, 1);
    ASSERT_FALSE(prizes.empty());
    EXPECT_THAT(prizes, Each(Field(&DBFuBenReward::sex, testing::AnyOf(1, 2))));
    EXPECT_THAT(WorldData::getWorld_fubenreward(1, 1, 1), Each(Field(&DBFuBenReward::scores, 1)));
    EXPECT_THAT(WorldData::getWorld_itemReward(1), Each(Field(&DBItemReward::per, 0)));
    EXPECT_THAT(WorldData::getWorld_itemGift(137), testing::Contains(Pointee(Field(&DBItemGift::gift_id, 93))));

    // The list goes from one entry to none without a clear() in between, which a cached list could
    // not do.
    database->insertActivity("Gift", "1.1-1.7", "Log in", "Coins", 0, 0, 4);
    EXPECT_EQ(WorldData::getWorld_activity().size(), 1u);
    database->delActivity();
    EXPECT_TRUE(WorldData::getWorld_activity().empty()) << "read afresh every time";

    EXPECT_EQ(WorldData::getAllWorld_itemMapList().size(), 12u);
    // The number decides whether a map is new: 12 takes the list from 12 entries to 13, and 12
    // again under another name leaves it at 13.
    EXPECT_EQ(WorldData::insertWorld_itemMapList(12, "Extra").size(), 13u);
    EXPECT_EQ(WorldData::insertWorld_itemMapList(12, "Again").size(), 13u) << "a map is there once";
}

}  // namespace
