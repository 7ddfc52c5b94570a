/*
 * Checks the enciphered database files that ship with the game, one per language, and the way the
 * game copies, opens, fills and repairs its own file. The first half opens the packages read-only
 * and compares table sizes, ids and chosen rows with fixed values, so a change of the game's data
 * has to be repeated here. The second half works through SQLite3DB on the file in the writable
 * folder and prepares or damages that file before or between openings. It also looks at the log
 * and the raw bytes, since neither may reveal the passphrase or a session key.
 */
#include <gmock/gmock.h>

#include <numeric>
#include <set>

#include "data/SQLite3DB.h"
#include "data/WorldData.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "protocol/Format.h"
#include "tests/data/GameDataTest.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The language code is part of the file name: "zh" gives vrel-zh.db in the packaged folder.
std::string packaged(std::string_view language) {
    return engine::files::packagedFolder() + formatText("vrel-%s.db", language);
}

std::vector<int> idsOf(sql::Database& database, std::string_view table, std::string_view key) {
    std::vector<int> ids;
    // The names are pasted into the statement as text, so the key may also be an expression over
    // several columns. Sorting by it makes the lists of two databases comparable and allows a
    // binary search.
    for (auto rows = database.query(formatText("SELECT %s FROM %s ORDER BY %s", key, table, key)); rows.step();) {
        ids.push_back(rows.getInt(0));
    }
    return ids;
}

// The parameter is the language code of the package under test.
class PackagedDatabase : public testing::TestWithParam<const char*> {};

TEST_P(PackagedDatabase, OpensOnlyWithItsKey) {
    std::ifstream file(packaged(GetParam()), std::ios::binary);
    std::string head(16, '\0');
    ASSERT_TRUE(file.read(head.data(), head.size()));
    // An unenciphered SQLite file begins with these 16 bytes. The length is given because the last
    // of them is a zero, at which a string built without it would stop.
    EXPECT_NE(head, std::string("SQLite format 3\0", 16));

    sql::Database keyless(packaged(GetParam()), {}, sql::Database::Mode::kReadOnly);
    // SQLite does not read the file on opening, so a missing or wrong key shows only when a query
    // is stepped. Reading sqlite_master forces the first page to be deciphered.
    EXPECT_THROW(keyless.query("SELECT count(*) FROM sqlite_master").step(), sql::Error);
    sql::Database wrongKey(packaged(GetParam()), "31415926_warm_desk", sql::Database::Mode::kReadOnly);
    EXPECT_THROW(wrongKey.query("SELECT count(*) FROM sqlite_master").step(), sql::Error);
}

TEST_P(PackagedDatabase, HoldsEveryTableAtItsSizeWithThePinnedRows) {
    sql::Database database(packaged(GetParam()), build_settings::kDatabasePassphrase, sql::Database::Mode::kReadOnly);
    std::set<std::string> tables;
    // Names beginning with sqlite_ belong to SQLite itself and would upset the count.
    for (auto rows = database.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
         rows.step();) {
        tables.insert(rows.getText(0));
    }
    // The 22 tables are those listed with their sizes below, and the 5 are the variants ending in
    // _zh.
    EXPECT_EQ(tables.size(), 22u + 5u);
    for (const char* variant : {"item_zh", "shop_zh", "mission_zh", "achievement_zh", "achieve_type_zh"}) {
        EXPECT_TRUE(tables.contains(variant)) << variant;
    }

    const std::pair<const char*, int> sizes[] = {
        {"item", 228},
        {"item_pao", 47},
        {"upgrade_user", 49},
        {"mission", 79},
        {"achievement", 58},
        {"shop_item", 199},
        {"item_reward", 306},
        {"item_gift", 154},
        {"fuben", 25},
        {"fuben_rewards", 321},
        {"item_map", 12},
        {"shop", 18},
        {"item_jun", 18},
        {"upgrade_item", 14},
        {"upgrade_diamond", 4},
        {"achieve_type", 7},
        {"user_set", 1},
        {"db_version", 1},
        {"ucc", 0},
        {"activity", 0},
        {"user_ranking", 0},
        {"user_ranking_date", 0},
    };
    // The last four tables are listed with 0 rows, so no login, ranking or activity is shipped
    // with the game.
    for (const auto& [table, size] : sizes) {
        auto count = database.query(formatText("SELECT count(*) FROM %s", table));
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.getInt(0), size) << table;
    }

    auto version = database.query("SELECT online_version, vid FROM db_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.getInt(0), 103);
    auto setting = database.query("SELECT set_id FROM user_set");
    ASSERT_TRUE(setting.step());
    EXPECT_EQ(setting.getInt(0), 1);

    int level = 0;
    for (auto levels = database.query("SELECT level, hp FROM upgrade_user ORDER BY level"); levels.step();) {
        // The counter is raised inside the comparison, so a gap or a repeated level fails at once.
        EXPECT_EQ(levels.getInt(0), ++level) << "no level is missing";
        // The hit points grow by 20 a level: 1000 at level 1 and 1960 at level 49.
        EXPECT_EQ(levels.getInt(1), 980 + 20 * level);
    }
    std::vector<int> maps(12);
    // The map ids run from 0 to 11 without a gap.
    std::iota(maps.begin(), maps.end(), 0);
    EXPECT_EQ(idsOf(database, "item_map", "map_id"), maps);

    const std::vector<int> items = idsOf(database, "item", "tid");
    for (const int pinned :
         {115, 116, 117, 118, 122, 123, 124, 129, 130, 131, 136, 143, 147, 148, 149, 150, 151, 152, 153, 189, 200}) {
        // The search needs sorted ids, which idsOf delivers.
        EXPECT_TRUE(std::ranges::binary_search(items, pinned)) << "item " << pinned;
    }
    EXPECT_THAT(idsOf(database, "fuben", "fid"), testing::Contains(1));
    EXPECT_THAT(idsOf(database, "item_reward", "reward_id"), testing::IsSupersetOf({1, 2, 3, 4}));
}

// The ids are compared as whole sorted lists, so a row that is missing or added in one language
// fails the test.
TEST(PackagedDatabases, CarryTheSameRowsInEachLanguageWithTranslatedNames) {
    const auto open = [](const char* language) {
        return sql::Database(packaged(language), build_settings::kDatabasePassphrase, sql::Database::Mode::kReadOnly);
    };
    sql::Database zh = open("zh"), en = open("en"), vi = open("vi");
    for (const auto& [table, key] : {std::pair{"item", "tid"},
                                     {"mission", "mission_id"},
                                     {"achievement", "achieve_id"},
                                     {"shop_item", "tid * 1000 + type_id"},
                                     {"item_pao", "pid"},
                                     {"fuben", "fid"}}) {
        EXPECT_EQ(idsOf(zh, table, key), idsOf(en, table, key)) << table;
        EXPECT_EQ(idsOf(zh, table, key), idsOf(vi, table, key)) << table;
    }
    const auto name = [](sql::Database& database) {
        auto row = database.query("SELECT t_name FROM item WHERE tid = 1");
        // A missing row gives an empty name instead of an error.
        return row.step() ? row.getText(0) : std::string();
    };
    EXPECT_NE(name(zh), name(en));
    EXPECT_NE(name(en), name(vi));
    // An empty Vietnamese name would differ from the English one and pass the check above, so it
    // is ruled out here.
    EXPECT_FALSE(name(vi).empty());
}

/// Every row of a query, each as its columns' texts joined by "|".
std::vector<std::string> rowsOf(sql::Database& database, std::string_view query, int columns) {
    std::vector<std::string> rows;
    for (auto row = database.query(query); row.step();) {
        std::string text;
        // The bar goes before each column but the first, and an empty column shows as two bars in
        // a row. Only the given number of columns is read, so a further column in the table would
        // go unnoticed.
        for (int column = 0; column < columns; ++column) text += (column ? "|" : "") + row.getText(column);
        rows.push_back(text);
    }
    return rows;
}

TEST(PackagedDatabases, HoldTheFixedRowsAsGiven) {
    // Only the Chinese package is compared by its text, as names and descriptions differ between
    // the languages.
    sql::Database zh(packaged("zh"), build_settings::kDatabasePassphrase, sql::Database::Mode::kReadOnly);
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM user_set", 9), testing::ElementsAre("1|0|0|0|0|0|1|1|0"));
    // The expected rows are matched in order, so a query for several rows needs its ORDER BY.
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM achieve_type ORDER BY type_id", 2),
                testing::ElementsAre("1|等级成就", "2|财富成就", "3|排位成就", "4|连胜成就", "5|连输成就", "6|任务成就",
                                     "7|装备成就"));
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM upgrade_diamond ORDER BY id", 8),
                testing::ElementsAre("1|1|80|4|10|20|20|20", "2|2|60|4|50|25|30|40", "3|3|30|4|100|15|20|30",
                                     "4|4|15|4|200|5|10|20"));
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM shop ORDER BY type_id", 4),
                testing::ElementsAre("1|推荐|1|0", "2|热卖|1|1", "3|新品|2|1", "4|装备|2|0", "5|武器|1|4", "6|衣服|2|4",
                                     "7|裤子|3|4", "8|装饰|3|0", "9|发型|1|8", "10|表情|2|8", "11|饰品|3|8",
                                     "12|道具|4|0", "13|功能|1|12", "14|晶体|2|12", "15|金币区|5|0", "16|装备|1|15",
                                     "17|装饰|2|15", "18|道具|3|15"));
    EXPECT_THAT(
        rowsOf(zh, "SELECT * FROM item_jun ORDER BY jun_id", 7),
        testing::ElementsAre("0|菜鸟|0|0|0|0|0", "1|列兵|100|1|0|10|0", "2|三等兵|200|2|5|20|0",
                             "3|二等兵|300|3|5|30|0", "4|一等兵|500|4|10|40|0", "5|下士|1000|5|10|50|0",
                             "6|中士|1500|6|15|60|0", "7|上士|2000|7|15|70|0", "8|少尉|3000|8|20|80|0",
                             "9|中尉|4000|9|20|90|0", "10|上尉|5000|10|25|100|0", "11|少校|8000|11|25|120|2",
                             "12|中校|12000|12|30|120|4", "13|上校|16000|13|30|140|6", "14|大校|20000|14|35|140|8",
                             "15|少将|25000|15|40|160|10", "16|中将|30000|16|45|180|15", "17|上将|40000|18|50|200|20"));
    EXPECT_THAT(
        rowsOf(zh, "SELECT level, exp, money, weapon, coat, shoe, chi FROM upgrade_item ORDER BY id", 7),
        testing::ElementsAre("1|10|10|8|5|5|20", "2|20|30|17|10|10|40", "3|50|50|27|15|15|60", "4|80|100|38|20|20|80",
                             "5|120|200|50|25|25|110", "6|200|300|63|31|31|140", "7|300|400|78|38|38|170",
                             "8|500|600|93|46|46|200", "9|800|800|108|55|55|230", "10|1500|1000|128|65|65|280",
                             "11|3000|3000|148|76|76|330", "12|5000|5000|168|88|88|380",
                             "13|10000|10000|198|101|101|440", "14|15000|15000|238|116|116|520"));
    EXPECT_THAT(rowsOf(zh,
                       "SELECT t_name, t_type, t_rank, t_sex, t_limit, t_ap, t_dp, t_hp, t_cp, t_bag FROM item "
                       "WHERE tid = 1",
                       10),
                testing::ElementsAre("战车|1|4|2|1|160|30|50|60|1"));
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM item_pao WHERE pid = 1", 23),
                testing::ElementsAre("1|1|1|1|0|25|70|15|0|1|1|1|4|0|1|8|100|60|40|60|0||0"));
    // The pattern must match the whole row of 16 columns. It leaves the second and fifth columns
    // open, though the second may not be empty, and fixes the others.
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM fuben WHERE fid = 1", 16),
                testing::ElementsAre(testing::MatchesRegex(
                    R"(1\|[^|]+\|0\|1\|[^|]*\|1\|1\|1\|15\|1\|-1011\|-1012\|-1013\|408_721,722_641,1498_651\|9\|0)")));
    EXPECT_THAT(rowsOf(zh, "SELECT map_name, is_has FROM item_map WHERE map_id = 0", 2),
                testing::ElementsAre("随机地图|1"));
    // The highest pid is 1003 although the table has 47 rows, so ids must not be taken for
    // positions in a list.
    EXPECT_THAT(rowsOf(zh, "SELECT max(pid) FROM item_pao", 1), testing::ElementsAre("1003"));
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM achievement WHERE achieve_id = 1", 8),
                testing::ElementsAre("1|等级10级|1|角色等级升到10级|1|100|10|1"));
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM shop_item WHERE tid = 2 AND type_id = 5", 8),
                testing::ElementsAre("2|5|0|15|1|1|2|0"));
    EXPECT_THAT(rowsOf(zh, "SELECT * FROM fuben_rewards WHERE fid = 1 AND tid = 145 AND scores = 1", 6),
                testing::ElementsAre("1|145|1|2|1|5"));
    EXPECT_THAT(rowsOf(zh, "SELECT num FROM item_gift WHERE tid = 137 AND gift_id = 93", 1),
                testing::ElementsAre("10"));
    // These are the first two levels and the last one, as the table has 49.
    EXPECT_THAT(rowsOf(zh, "SELECT exp FROM upgrade_user WHERE level IN (1, 2, 49) ORDER BY level", 1),
                testing::ElementsAre("100", "300", "180000"));
    // The ids have gaps here as well: 79 missions reach up to 87, and 228 items up to 318.
    EXPECT_THAT(rowsOf(zh, "SELECT min(mission_id), max(mission_id) FROM mission", 2), testing::ElementsAre("1|87"));
    EXPECT_THAT(rowsOf(zh, "SELECT min(tid), max(tid) FROM item", 2), testing::ElementsAre("1|318"));
}

// Each TEST_P above runs three times, once for each language code.
INSTANTIATE_TEST_SUITE_P(EachLanguage, PackagedDatabase, testing::Values("zh", "en", "vi"));

// The database is not opened here, so that a test can first put a file of its own in place. The
// destructor closes it even if a test gave up halfway; a test that has closed it already closes it
// twice, which must do no harm.
class GameDatabase : public GameDataTest {
protected:
    ~GameDatabase() override { database->closeDB(); }

    std::string path() const { return engine::files::writablePath() + "Resources/vrel.db"; }

    SQLite3DB* database = SQLite3DB::getSQLite3DB();
};

TEST_F(GameDatabase, FirstOpenCopiesThePackageWholeAndLaterOnesKeepTheFile) {
    database->openDB();
    std::ifstream copy(path(), std::ios::binary), original(packaged("zh"), std::ios::binary);
    // Both ranges are given with their ends, so a copy that is cut short or too long fails as
    // well.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(copy), {}, std::istreambuf_iterator<char>(original), {}));
    std::vector<std::string> beside;
    // The listing is taken while the database is open, so a journal or temporary file beside it
    // would show up too.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path()).parent_path())) {
        beside.push_back(entry.path().filename());
    }
    EXPECT_THAT(beside, testing::ElementsAre("vrel.db")) << "no half-written copy is left behind";
    EXPECT_EQ(database->selectItem().size(), 228u);

    // The login serves as a mark. The package has none, so copying it again on the second open
    // would wipe this one out.
    database->saveUcc({{.uid = 7, .sk = "key-seven", .nick_name = "Seven"}}, 1001, 103);
    database->openDB();
    EXPECT_EQ(database->getUccList(1001, 103).size(), 1u) << "the second open used the same file";

    database->closeDB();
    // Reading from a closed database gives empty lists and does not throw.
    EXPECT_TRUE(database->selectItem().empty());
    EXPECT_TRUE(database->getUccList(1001, 103).empty());
    EXPECT_THAT(log, HasSubstr("查询")) << "a closed database is reported";
    // The login must also outlast a real close, which shows that it was in the file and not just
    // in memory.
    database->openDB();
    EXPECT_EQ(database->getUccList(1001, 103).front().sk, "key-seven");
}

TEST_F(GameDatabase, SavingLoginsIsAllOrNothingAndSurvivesAReplacedFile) {
    database->openDB();
    const std::vector<DBUcc> saved{{.uid = 5, .sk = "five", .sort = 1, .nick_name = "Five"},
                                   {.uid = 6, .sk = "six", .sort = 2, .nick_name = "Six"}};
    database->saveUcc(saved, 1001, 103);
    {
        // The block ends the second connection before the game writes through its own.
        sql::Database raw(path(), build_settings::kDatabasePassphrase);
        // The trigger is stored in the file, so it also acts on the game's connection. It refuses
        // uid 666 and thereby makes a save fail in the middle.
        raw.execute(
            "CREATE TRIGGER full BEFORE INSERT ON ucc WHEN NEW.uid = 666 BEGIN SELECT RAISE(ABORT, 'full'); END");
    }
    // The first row is accepted before the second fails, so both the deletion of the old list and
    // the insertion of uid 8 have to be undone.
    database->saveUcc({{.uid = 8, .sk = "eight", .sort = 1}, {.uid = 666, .sk = "bad", .sort = 2}}, 1001, 103);
    const std::vector<DBUcc> kept = database->getUccList(1001, 103);
    ASSERT_EQ(kept.size(), 2u) << "a failed save keeps the guest's only credential";
    EXPECT_EQ(kept[0].sk, "five");
    EXPECT_EQ(kept[1].sk, "six");

    // An update brings a database file without them.
    database->getAllUccList();
    // The logins were read into memory just before, and the database is closed so that its file is
    // not replaced under an open connection.
    database->closeDB();
    std::filesystem::copy_file(packaged("zh"), path(), std::filesystem::copy_options::overwrite_existing);
    database->openDB();
    // The new file has no logins until saveAllUcc writes the remembered ones into it.
    EXPECT_TRUE(database->getUccList(1001, 103).empty());
    database->saveAllUcc();
    EXPECT_EQ(database->getUccList(1001, 103).size(), 2u);
    // The search minds upper and lower case, so it looks for the session key "five" and not for
    // the name "Five".
    EXPECT_THAT(log, Not(HasSubstr("five")));
}

TEST_F(GameDatabase, ACorruptFileFailsQuietlyAndThePassphraseIsNeverLogged) {
    // Nothing has opened the database yet, so its folder has to be made before a file can be put
    // there.
    std::filesystem::create_directories(std::filesystem::path(path()).parent_path());
    // A file that already exists is not replaced by the package, so openDB meets these 4096 bytes,
    // which are no database.
    std::ofstream(path(), std::ios::binary) << std::string(4096, 'x');
    database->openDB();
    EXPECT_TRUE(database->selectItem().empty());
    // Saving must fail without an exception as well, and the log is then expected to hold an error
    // code.
    database->saveUcc({{.uid = 1, .sk = "k"}}, 1001, 103);
    EXPECT_THAT(log, HasSubstr("错误码"));
    EXPECT_THAT(log, Not(HasSubstr(std::string(build_settings::kDatabasePassphrase))));
}

TEST_F(GameDatabase, FullInitialisationBuildsEveryTableFromItsSeeds) {
    std::filesystem::create_directories(std::filesystem::path(path()).parent_path());
    // Opening the stream creates an empty file. It keeps openDB from copying the package, and
    // SQLite takes a file of no length for a new database, so the tables come from initDB alone.
    std::ofstream(path(), std::ios::binary).flush();
    database->openDB();
    database->initDB();
    // The counts equal those of the package, so the seeds and the shipped files must be changed
    // together.
    EXPECT_EQ(database->selectItem().size(), 228u);
    EXPECT_EQ(database->getAllShop().size(), 18u);
    EXPECT_EQ(database->getAllShopItem().size(), 199u);
    EXPECT_EQ(database->getFuBenReward().size(), 321u);
    EXPECT_EQ(database->getAllItemMap().size(), 12u);
    EXPECT_EQ(database->getBackgroundMusic(), 1);
    const DBVersion version = database->selectDBVersion();
    EXPECT_EQ(version.online_version, 103);
    EXPECT_EQ(version.item, 16);
    EXPECT_EQ(version.fubenreward, 2);
    database->closeDB();
    // The file made from nothing must refuse a reader without the key, just like a package.
    sql::Database keyless(path(), {}, sql::Database::Mode::kReadOnly);
    EXPECT_THROW(keyless.query("SELECT count(*) FROM sqlite_master").step(), sql::Error) << "it is enciphered too";
    // Emptied so that the versions in this shared map do not act on the tests that follow.
    DB_VERSION_MAP.clear();
}

TEST_F(GameDatabase, StoredSessionKeysAreNotReadableWithoutTheKey) {
    database->openDB();
    database->saveUcc({{.uid = 9, .sk = "a-session-key-to-hide", .nick_name = "Nine"}}, 1001, 103);
    // The database is closed first, so that what was saved is in the file when its bytes are read.
    database->closeDB();
    std::ifstream file(path(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    // The key and the name are searched for as plain bytes anywhere in the file.
    EXPECT_THAT(bytes, Not(HasSubstr("a-session-key-to-hide")));
    EXPECT_THAT(bytes, Not(HasSubstr("Nine")));
}

}  // namespace
