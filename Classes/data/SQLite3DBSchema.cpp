// Creating tables, and the versions that decide when one is created anew.
#include <algorithm>

#include "data/Lookup.h"
#include "data/SQLite3DB.h"
#include "engine/Files.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "protocol/Format.h"

namespace {

/// One INSERT statement for each row of a table, baked from the same sources as the packaged databases.
constexpr char kSeedFile[] = "seeds/%s.sql";
// Column 0 of this row is `vid`, so the version columns start at 1 and their place equals
// `VersionColumn::number`.
constexpr char kVersionQuery[] = "SELECT * FROM db_version WHERE vid = 1";
constexpr char kVersionUpdateFailed[] = "db_version更新失败";

/// A column of `db_version` and the table that it stands for.
struct VersionColumn {
    // Serves as the place in a `SELECT *` row, as the parameter index in `initDBVersion` and as
    // the key in `DB_VERSION_MAP`, so it must match the column order of `db_version`.
    int number;
    // The name of the version column, which can differ from the table it stands for, as `rank`
    // does from `user_ranking`.
    const char* name;
    int DBVersion::*field;
    // Null for a version that belongs to no table; such an entry is neither created nor rebuilt.
    const char* table;
    // Has to be set wherever `table` is, because `rebuildOutdatedTables` calls it after testing
    // only `table`.
    void (SQLite3DB::*create)();
};

// The loops below run in this order. `rank` stands before `top`, and both name `user_ranking`: in
// `initDB` the first creates the table when it is missing, and `initTop` then finds it there and
// does nothing.
constexpr VersionColumn kVersionColumns[] = {
    {1, "item", &DBVersion::item, "item", &SQLite3DB::initItemDB},
    {2, "upgrade_user", &DBVersion::upgrade_user, "upgrade_user", &SQLite3DB::initUpgradeUser},
    {3, "upgrade_item", &DBVersion::upgrade_item, "upgrade_item", &SQLite3DB::initUpgradeItem},
    {4, "upgrade_diamond", &DBVersion::upgrade_diamond, "upgrade_diamond", &SQLite3DB::initUpgradeDiamond},
    {5, "shop", &DBVersion::shop, "shop", &SQLite3DB::initShop},
    {6, "shop_item", &DBVersion::shop_item, "shop_item", &SQLite3DB::initShopItem},
    {7, "achievement", &DBVersion::achievement, "achievement", &SQLite3DB::initAchievement},
    {8, "mission", &DBVersion::mission, "mission", &SQLite3DB::initMission},
    {9, "item_pao", &DBVersion::item_pao, "item_pao", &SQLite3DB::initItemPao},
    {10, "achieve_type", &DBVersion::achieve_type, "achieve_type", &SQLite3DB::initAchieveType},
    {11, "rank", &DBVersion::rank, "user_ranking", &SQLite3DB::initRank},
    {12, "mset", &DBVersion::mset, "user_set", &SQLite3DB::initSet},
    {13, "item_gift", &DBVersion::item_gift, "item_gift", &SQLite3DB::initItemGift},
    {14, "top", &DBVersion::top, "user_ranking", &SQLite3DB::initTop},
    {15, "item_reward", &DBVersion::item_reward, "item_reward", &SQLite3DB::initItemReward},
    {16, "online_version", &DBVersion::online_version, nullptr, nullptr},
    {17, "militaryrank", &DBVersion::militaryrank, "item_jun", &SQLite3DB::initMilitaryRank},
    {18, "init_version", &DBVersion::init_version, "db_version", &SQLite3DB::initDBVersion},
    {19, "item_map", &DBVersion::item_map, "item_map", &SQLite3DB::initItemMap},
    {20, "fuben", &DBVersion::fuben, "fuben", &SQLite3DB::initFuben},
    {21, "fubenreward", &DBVersion::fubenreward, "fuben_rewards", &SQLite3DB::initFubenReward},
};
// With 21 entries this is 22: `vid` at 0, the numbers at 1 to 21, then the version name.
// `initDBVersion` also uses it as its count of parameters.
constexpr int kVersionNameColumn = std::size(kVersionColumns) + 1;

int minimumOf(const VersionColumn& column) {
    // Useful only once `getNewVersion` has filled the map, which is why `initDB` calls that first.
    return valueOrEmpty(DB_VERSION_MAP, column.number);
}

/// The empty tables and the built-in versions, as schema.sql gives them.
sql::Database blueprint() {
    // Lives in memory and goes away with the object, so running the schema script here cannot
    // touch the game's file. Each call builds it afresh.
    sql::Database database(":memory:");
    database.execute(build_settings::kDatabaseSchema);
    return database;
}

// SQLite keeps the text of each CREATE statement in `sqlite_master`. Taking it from the blueprint
// makes a new table equal to the one in the schema script, with no second definition to maintain.
// An unknown name gives an empty string, and indexes that the script creates separately are not
// included.
std::string creationStatement(std::string_view table) {
    sql::Database schema = blueprint();
    sql::Statement row = schema.query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", table);
    return row.step() ? row.getText(0) : std::string();
}

bool isExisted(sql::Database& database, std::string_view table) {
    return database.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", table).step();
}

/// Without a stored row every version is 1.
DBVersion readVersion(sql::Database& database) {
    DBVersion version;
    sql::Statement row = database.query(kVersionQuery);
    const bool stored = row.step();
    // Reads by place, so a new version column needs an entry in `kVersionColumns` and a matching
    // place in the schema.
    for (const VersionColumn& column : kVersionColumns) version.*column.field = stored ? row.getInt(column.number) : 1;
    if (stored) version.name = row.getText(kVersionNameColumn);
    return version;
}

// The column name is put into the text because SQL cannot bind it; the value is bound and may be a
// number or a string.
void writeVersion(sql::Database& database, std::string_view column, const auto& value) {
    database.run(formatText("UPDATE db_version SET %s = ? WHERE vid = 1", column), value);
}

}  // namespace

std::map<int, int> DB_VERSION_MAP;

// Each name is at once the seed file's name and the table's name. It can differ from the variable,
// as with `sqlstr_militaryrank`, which stands for `item_jun`.
const SeedText sqlstr_user_set{"user_set"};
const SeedText sqlstr_item{"item"};
const SeedText sqlstr_upgrade_user{"upgrade_user"};
const SeedText sqlstr_upgrade_item{"upgrade_item"};
const SeedText sqlstr_upgrade_diamond{"upgrade_diamond"};
const SeedText sqlstr_shop{"shop"};
const SeedText sqlstr_shop_item{"shop_item"};
const SeedText sqlstr_achievement{"achievement"};
const SeedText sqlstr_achievetype{"achieve_type"};
const SeedText sqlstr_mission{"mission"};
const SeedText sqlstr_item_pao{"item_pao"};
const SeedText sqlstr_item_gift{"item_gift"};
const SeedText sqlstr_item_reward{"item_reward"};
const SeedText sqlstr_militaryrank{"item_jun"};
const SeedText sqlstr_item_map{"item_map"};
const SeedText sqlstr_fuben{"fuben"};
const SeedText sqlstr_fubenrewards{"fuben_rewards"};

std::string SeedText::text() const {
    // A file that cannot be read is not reported here, so the table is then created without seed
    // rows.
    return engine::files::read(formatText(kSeedFile, table)).value_or("");
}

// The minimums come from the `db_version` row that the schema script itself inserts. Raising a
// number there is what makes existing databases rebuild the table.
void getNewVersion() {
    sql::Database schema = blueprint();
    const DBVersion builtIn = readVersion(schema);
    for (const VersionColumn& column : kVersionColumns) DB_VERSION_MAP[column.number] = builtIn.*column.field;
}

void SQLite3DB::createIfMissing(std::string_view table, const std::function<void(sql::Database&)>& create) {
    attempt(formatText("创建%s表失败", table), [&](sql::Database& database) {
        // An existing table is left as it is, whatever its columns or rows; only
        // `rebuildOutdatedTables` replaces one that is too old.
        if (isExisted(database, table)) return;
        // Covers the seeding as well as the creation. Otherwise a failure halfway would leave a
        // partly filled table, and the check above would keep later calls from completing it.
        sql::Transaction transaction(database);
        create(database);
        transaction.commit();
    });
}

void SQLite3DB::createTable(std::string_view table) {
    createIfMissing(table, [&](sql::Database& database) { database.execute(creationStatement(table)); });
}

void SQLite3DB::createSeededTable(const SeedText& seed) {
    createIfMissing(seed.table, [&](sql::Database& database) {
        database.execute(creationStatement(seed.table));
        database.execute(seed.text());
    });
}

// A table that does not exist counts as dropped, so true means that the name is free for a new
// table.
bool SQLite3DB::dropTable(std::string_view table) {
    return attempt(formatText("删除%s表失败", table),
                   [&](sql::Database& database) { database.execute(formatText("DROP TABLE IF EXISTS %s", table)); });
}

// One row for each player and ranking, as the key shows. While `user_ranking` exists in any form,
// this does nothing.
void SQLite3DB::initTop() {
    createIfMissing("user_ranking", [](sql::Database& database) {
        database.execute(
            "CREATE TABLE user_ranking (rank_id int(11) NOT NULL, uid int(11) NOT NULL, rank_order int(11) NOT NULL,"
            " rank_value int(11) NOT NULL, nick_name varchar(50) NOT NULL, o int(11) NOT NULL,"
            " PRIMARY KEY (rank_id, uid))");
    });
}

void SQLite3DB::initDBVersion() {
    createIfMissing("db_version", [](sql::Database& database) {
        database.execute(creationStatement("db_version"));
        // The literal 1 is the `vid` that the other statements look for. It is no parameter, so
        // the 22 placeholders are numbered from 1 and `column.number` fits as their index.
        std::string text = "INSERT INTO db_version VALUES (1";
        for (int place = 1; place <= kVersionNameColumn; ++place) text += ", ?";
        sql::Statement insert = database.query(text + ")");
        for (const VersionColumn& column : kVersionColumns) insert.bindAt(column.number, minimumOf(column));
        insert.bindAt(kVersionNameColumn, DBVersion().name);
        // Binding alone stores nothing; the statement runs when it is stepped.
        insert.step();
    });
}

// The order matters. The minimums must be known before tables are created and compared, and the
// new versions are stored last: written earlier, they would make outdated tables look current and
// keep them from being rebuilt.
void SQLite3DB::initDB() {
    const std::lock_guard lock(mutex_);
    getNewVersion();
    for (const VersionColumn& column : kVersionColumns) {
        if (column.create) (this->*column.create)();
    }
    // These three tables have no version column, so the loop does not create them and an update of
    // the versions does not rebuild them.
    initUpdateTop();
    initUcc();
    initActivity();
    cachedVersion_ = selectDBVersion();
    upDateDBVersion();
}

// The result holds the versions as they were before the rebuild. `initDB` needs that: `db_version`
// may itself be dropped and created anew, and the old `online_version` then survives only in this
// copy.
DBVersion SQLite3DB::selectDBVersion() {
    const std::lock_guard lock(mutex_);
    DBVersion version;
    attempt("查询db_version表失败", [&](sql::Database& database) { version = readVersion(database); });
    rebuildOutdatedTables(version);
    return version;
}

void SQLite3DB::rebuildOutdatedTables(const DBVersion& stored) {
    for (const VersionColumn& column : kVersionColumns) {
        const int version = stored.*column.field;
        // With a minimum of 5, a stored 3 drops the table and creates it again, while 5 or 6 keeps
        // it, and so does 0. The rows of the old table are lost: raising `mset`, for instance,
        // replaces the saved settings with the seed. If the drop fails, nothing is created.
        if (column.table && version != 0 && version < minimumOf(column) && dropTable(column.table)) {
            (this->*column.create)();
        }
    }
}

bool SQLite3DB::setDBVersion(const DBVersion& version) {
    return attempt(kVersionUpdateFailed, [&](sql::Database& database) {
        // All columns and the name change together or not at all.
        sql::Transaction transaction(database);
        for (const VersionColumn& column : kVersionColumns) {
            if (column.field == &DBVersion::fuben || column.field == &DBVersion::fubenreward) continue;
            // A version below the minimum is raised to it, as the next `selectDBVersion` would
            // otherwise rebuild the table. With a minimum of 5, a given 3 is stored as 5 and a
            // given 7 stays 7.
            writeVersion(database, column.name, std::max(version.*column.field, minimumOf(column)));
        }
        // A name that was read from the table has its "v" already.
        writeVersion(database, "v_online_version_name",
                     version.name.starts_with('v') ? version.name : "v" + version.name);
        transaction.commit();
    });
}

void SQLite3DB::upDateDBVersion() {
    attempt(kVersionUpdateFailed, [&](sql::Database& database) {
        sql::Transaction transaction(database);
        for (const VersionColumn& column : kVersionColumns) {
            // Packs that were applied stay applied.
            const int floor = column.field == &DBVersion::online_version ? cachedVersion_.online_version : 0;
            writeVersion(database, column.name, std::max(minimumOf(column), floor));
        }
        transaction.commit();
    });
}
