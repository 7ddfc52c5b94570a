/*
 * Tests the database wrapper and the row reader against an in-memory database that carries the
 * program's schema. Every test gets its own fresh tables. Statements go in through the wrapper and
 * come back as records, so binding, transactions and column mapping are checked by what can be
 * read afterwards.
 */
#include "protocol/Database.h"

#include <gtest/gtest.h>

#include "protocol/BuildSettings.h"
#include "protocol/TableRows.h"

namespace {

struct Tables : testing::Test {
    Tables() { database.execute(build_settings::kDatabaseSchema); }

    sql::Database database{":memory:"};
};

TEST_F(Tables, ValuesAreBoundNotSpliced) {
    const std::string hostile = "x'); DROP TABLE item_map; --";
    // One statement inserts two rows and reports 2. The values fill the placeholders from left to
    // right: 1 and the hostile text for the first row, the empty text for the second.
    EXPECT_EQ(database.run("INSERT INTO item_map VALUES (?, ?, 0), (2, ?, 0)", 1, hostile, std::string_view()), 2);
    const auto maps = readTable<DBItemMap>(database);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].map_name, hostile);
    // Id 1 is already taken, so the insert must throw and not replace the row.
    EXPECT_THROW(database.run("INSERT INTO item_map VALUES (1, 'again', 0)"), sql::Error);
}

TEST_F(Tables, OnlyCommittedTransactionsStay) {
    const auto add = [&](int id) { database.run("INSERT INTO item_map VALUES (?, '', 0)", id); };
    {
        sql::Transaction outer(database);
        add(1);
        {
            sql::Transaction inner(database);
            add(2);
        }
        // Keeps row 1 alone: the inner transaction ended without a commit, so row 2 was undone
        // before this line.
        outer.commit();
    }
    {
        sql::Transaction outer(database);
        sql::Transaction inner(database);
        add(3);
        // An inner commit is not final. The outer transaction ends uncommitted, and row 3 goes
        // with it.
        inner.commit();
    }
    const auto maps = readTable<DBItemMap>(database);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].map_id, 1);
}

TEST_F(Tables, RecordsWhoseOrderDiffersFromTheirTableAreReadRight) {
    database.execute(
        "INSERT INTO item VALUES (1, 'name', 2, 3, 4, 5, 6, 7, 8, 9, NULL, '10%', 11);"
        "INSERT INTO shop_item VALUES (1, 2, 3, 4, 5, 6, 7, 8);"
        "INSERT INTO item_pao VALUES (1,2,3,4,5,6,7,8,'9',10,11,12,13,14,15,16,17,18,19,20,21,'remark',23)");
    const Item item = readTable<Item>(database).at(0);
    // The numbers are distinct, so two swapped columns would show. The text 10% is read as the
    // value 10, and the NULL description becomes an empty string.
    EXPECT_EQ((std::vector{item.tid, item.type, item.rank, item.sex, item.limit, item.ap, item.dp, item.hp, item.cp,
                           item.effectValue(), item.bag}),
              (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(item.description, "");
    const DBShopItem offer = readTable<DBShopItem>(database).at(0);
    EXPECT_EQ(std::pair(offer.sex, offer.hot), std::pair(7, 8));
    const DBItemPao shell = readTable<DBItemPao>(database).at(0);
    EXPECT_EQ(std::pair(shell.interval, shell.effect), std::pair(21, 23));
}

}  // namespace
