/*
 * Checks what the game stores in its own database and reads back: logins, settings, rankings,
 * activities and table versions. The fixture opens the database before each test and closes it
 * afterwards, through the one object that getSQLite3DB hands out. The tests go through the game's
 * own operations, and use a raw connection to the same file where they need a state that these
 * cannot produce.
 */
#include <gmock/gmock.h>

#include "data/SQLite3DB.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "tests/data/GameDataTest.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using testing::Pair;

/// The packaged database of channel 103, opened in a fresh home.
class ClientTables : public GameDataTest {
protected:
    ClientTables() { database->openDB(); }
    ~ClientTables() override { database->closeDB(); }

    /// The file itself, for what the game's own operations cannot do.
    sql::Database raw() {
        // The path and passphrase must be those the game uses. A caller that uses the result
        // directly holds the connection only until the end of that statement.
        return sql::Database(engine::files::writablePath() + "Resources/vrel.db", build_settings::kDatabasePassphrase);
    }

    SQLite3DB* database = SQLite3DB::getSQLite3DB();
};

TEST_F(ClientTables, LoginsAreKeptPerAreaAndChannelMostRecentFirst) {
    EXPECT_FALSE(database->getUccFirst(1001, 103));
    // The list is given out of order on purpose: uid 2 has the smaller sort and must come first.
    database->saveUcc({{.uid = 3, .sk = "c", .sort = 2}, {.uid = 2, .sk = "b", .sort = 1}}, 1001, 103);
    database->saveUcc({{.uid = 4, .sk = "d", .sort = 1}}, 2001, 103);
    database->saveUcc({{.uid = 3, .sk = "elsewhere", .sort = 1}}, 1001, 2);
    EXPECT_EQ(database->getUccFirst(1001, 103)->uid, 2);
    EXPECT_THAT(database->getUccList(1001, 103), ElementsAre(Field(&DBUcc::uid, 2), Field(&DBUcc::uid, 3)));
    EXPECT_TRUE(database->getUccList(1001, 2).empty()) << "a uid is saved once";

    // This call takes the logins of every area into memory, where they outlast the deletion that
    // follows. Saving an empty list clears just the given area and channel.
    database->getAllUccList();
    database->saveUcc({}, 1001, 103);
    EXPECT_TRUE(database->getUccList(1001, 103).empty());
    database->saveAllUcc();
    EXPECT_EQ(database->getUccList(1001, 103).size(), 2u);
    database->saveUcc({}, 1001, 103);
    // The remembered logins were used up by the first saveAllUcc, so this one must not bring back
    // what was deleted in between.
    database->saveAllUcc();
    EXPECT_TRUE(database->getUccList(1001, 103).empty()) << "the remembered logins are written once";
    EXPECT_EQ(database->getUccFirst(2001, 103)->sk, "d");
}

TEST_F(ClientTables, SettingsRankingsAndActivities) {
    database->saveBackgroundMusic(1);
    database->saveSound(0);
    database->saveLastAreaId(2001);
    EXPECT_EQ(database->getBackgroundMusic(), 1);
    EXPECT_EQ(database->getSound(), 0);
    EXPECT_EQ(database->getLastAreaId(), 2001);

    database->insertRank(1, 2, 1, "Low", 10, 5, 0);
    database->insertRank(1, 2, 2, "High", 11, 50, 0);
    // The same place in the same ranking is written again, so "Higher" takes over from "High" and
    // two entries remain. The entry under 9 stays out of the result.
    database->insertRank(1, 2, 2, "Higher", 12, 60, 0);
    database->insertRank(9, 2, 1, "Elsewhere", 13, 99, 0);
    EXPECT_THAT(database->getRank(1, 2),
                ElementsAre(Pair(1, Field(&DBTop::nick_name, "Higher")), Pair(2, Field(&DBTop::nick_name, "Low"))));
    database->setRankTime(2, 2014010112, 1);
    database->setRankTime(2, 2014010113, 1);
    EXPECT_EQ(database->getRankTime(2, 1), 2014010113);
    // A ranking without a stored time gives 0.
    EXPECT_EQ(database->getRankTime(2, 9), 0);

    database->insertActivity("Gift", "1.1-1.7", "Log in", "Coins", 0, 0, 4);
    database->insertActivity("Draw", "1.1-1.7", "Draw", "Gems", 143, 2, 5);
    const auto activities = database->getActivity();
    ASSERT_EQ(activities.size(), 2u);
    // The first activity was stored with reward 0 and count 0, which yields no reward entry at
    // all. The second has item 143, twice, under key 1.
    EXPECT_TRUE(activities.at(0).rewardItems.empty());
    EXPECT_EQ(activities.at(1).rewardItems.at(1), 143);
    EXPECT_EQ(activities.at(1).rewardCounts.at(1), 2);
}

TEST_F(ClientTables, VersionsAreWrittenButTheCampaignsAreLeftAlone) {
    DBVersion version = database->selectDBVersion();
    EXPECT_EQ(version.online_version, 103);
    EXPECT_EQ(version.fuben, 8);
    version.online_version = 104;
    // fuben is changed along with the others, but must still read 8 afterwards.
    version.fuben = 1;
    version.name = "1.0.4";
    ASSERT_TRUE(database->setDBVersion(version));
    const DBVersion stored = database->selectDBVersion();
    EXPECT_EQ(stored.online_version, 104);
    EXPECT_EQ(stored.fuben, 8);
    EXPECT_EQ(stored.name, "v1.0.4") << "the name is stored and read back";

    raw().execute("DELETE FROM db_version");
    // Without its row the version read falls back to 1 for the tables and to a default name.
    const DBVersion missing = database->selectDBVersion();
    EXPECT_EQ(missing.item, 1);
    EXPECT_EQ(missing.fubenreward, 1);
    EXPECT_EQ(missing.name, "v1.0.1");
}

TEST_F(ClientTables, ATableBelowItsMinimumIsRebuiltFromItsSeeds) {
    getNewVersion();
    // The table is emptied and its version lowered together. Reading the items alone repairs
    // nothing; selectDBVersion is what compares the versions and fills the table again with its 12
    // rows.
    raw().execute("DELETE FROM item_map; UPDATE db_version SET item_map = 1");
    EXPECT_TRUE(database->getAllItemMap().empty());
    database->selectDBVersion();
    EXPECT_EQ(database->getAllItemMap().size(), 12u);
    // The map is shared between tests, so it is emptied to keep its versions from setting off
    // rebuilds elsewhere.
    DB_VERSION_MAP.clear();
}

}  // namespace
