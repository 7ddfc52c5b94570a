// The connection, the static tables and the patch operations.
#include "data/SQLite3DB.h"

#include <filesystem>

#include "data/ChannelUserEntity.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "protocol/Format.h"
#include "socket/Channel.h"

namespace {

constexpr char kFolder[] = "Resources/";
constexpr char kFileName[] = "vrel.db";
// The placeholder takes a language code.
constexpr char kPackagedName[] = "vrel-%s.db";
/// SQLite's code for a call that was not allowed at that moment.
constexpr int kMisuse = 21;

void logFailure(std::string_view failure, const sql::Error& error) {
    engine::log(formatText("%s，错误码:%d ，错误原因:%s", failure, error.code(), error.what()));
}

/// False when there is nothing to open.
bool prepareFile(const std::filesystem::path& path) {
    // The error_code overloads report a failure here instead of throwing past openDB, which
    // catches only sql::Error.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    // An existing file is kept as it is, so the packaged copy serves only the first start and
    // later updates survive.
    if (std::filesystem::exists(path, error)) return true;

    // The channel's language chooses which packaged database becomes the player's.
    const auto packaged =
        engine::files::read(formatText(kPackagedName, Language::code(channelUser.languageOf(channel_id))));
    if (!packaged) return false;
    // Opening without the copy would leave an empty database that every later start takes for the real one.
    if (engine::files::write(path, *packaged)) return true;
    engine::log("save file error.");
    return false;
}

/// Prepares `action` on the rows whose columns have the given values.
template <class Keys>
sql::Statement matching(sql::Database& database, std::string action, Keys keys) {
    // Column names go into the text, since SQL parameters can stand only for values. The keys tid
    // and bid add " WHERE tid = ? AND bid = ?"; with no keys the action covers the whole table.
    for (const auto& key : keys) action += formatText(" %s %s = ?", &key == keys.begin() ? "WHERE" : "AND", key.first);
    sql::Statement statement = database.query(action);
    int place = 0;
    // SQLite numbers parameters from 1, hence the increment before use.
    for (const auto& key : keys) statement.bindAt(++place, key.second);
    return statement;
}

/// Of rows that share a key, the last stays.
template <class Row>
std::map<int, Row> keyedBy(int Row::*key, std::vector<Row> rows) {
    std::map<int, Row> result;
    for (Row& row : rows) {
        const int id = row.*key;
        result[id] = std::move(row);
    }
    return result;
}

}  // namespace

SQLite3DB::SQLite3DB() = default;
SQLite3DB::~SQLite3DB() = default;

SQLite3DB* SQLite3DB::getSQLite3DB() {
    // Never destroyed: an update's worker may still be using it while the process exits.
    static union Immortal {
        // A union does not destroy its members by itself, so the constructor starts the database
        // explicitly and the empty destructor leaves it alive. The static local is initialised
        // once even if several threads ask first.
        Immortal() : database() {}
        ~Immortal() {}
        SQLite3DB database;
    } instance;
    return &instance.database;
}

std::string SQLite3DB::filePath() {
    // No separator is added, so the writable path has to end with one.
    return engine::files::writablePath() + kFolder + kFileName;
}

// On failure connection_ stays empty and the error is only logged; later calls then fail in
// attempt. The old connection is closed before the file is touched.
void SQLite3DB::openDB() {
    const std::lock_guard lock(mutex_);
    closeDB();
    const std::string path = filePath();
    if (!prepareFile(path)) return;
    try {
        connection_ = std::make_unique<sql::Database>(path, build_settings::kDatabasePassphrase);
    } catch (const sql::Error& error) {
        logFailure("打开数据库失败", error);
    }
}

void SQLite3DB::closeDB() {
    // openDB already holds this mutex when it calls here, so the mutex must be recursive.
    const std::lock_guard lock(mutex_);
    connection_.reset();
}

// Every query and change in this file passes through here. It holds the lock for the whole of the
// work and turns an sql::Error into a log entry and false. Other exceptions pass through, with the
// lock released.
bool SQLite3DB::attempt(std::string_view failure, const std::function<void(sql::Database&)>& work) {
    const std::lock_guard lock(mutex_);
    try {
        // Thrown inside the try, so a closed database is reported like any other failed call.
        if (!connection_) throw sql::Error(kMisuse, "the database is closed");
        work(*connection_);
        return true;
    } catch (const sql::Error& error) {
        logFailure(failure, error);
        return false;
    }
}

// The lock is held throughout, so other threads cannot slip statements into the transaction.
// Methods called by the work lock again on the same thread. They also swallow their own errors, so
// the work must pass on their false, or the transaction is committed without the failed step.
bool SQLite3DB::atomically(const std::function<bool()>& work) {
    bool accepted = false;
    const bool ran = attempt("事务失败", [&](sql::Database& database) {
        sql::Transaction transaction(database);
        accepted = work();
        if (accepted) transaction.commit();
    });
    // Both are needed: if the commit itself throws, accepted is already true but ran is false.
    return ran && accepted;
}

// Opens no transaction of its own; a script that must apply as a whole belongs inside atomically.
bool SQLite3DB::updateDB(const std::string& script) {
    return attempt("在线更新数据库失败", [&](sql::Database& database) { database.execute(script); });
}

// True means that the statement ran, not that a row was there to delete. Empty keys delete every
// row.
bool SQLite3DB::deleteRows(std::string_view table, Keys keys) {
    return attempt(formatText("删除%s表失败", table), [&](sql::Database& database) {
        matching(database, formatText("DELETE FROM %s", table), keys).step();
    });
}

template <class Row>
std::vector<Row> SQLite3DB::loadTable(std::string_view orderColumn) {
    // Assigned only after a complete read, so a failure yields an empty list, never a partial one.
    // Callers cannot tell that from an empty table.
    std::vector<Row> rows;
    attempt(formatText("查询%s表失败", Row::kTable),
            [&](sql::Database& database) { rows = readTable<Row>(database, orderColumn); });
    return rows;
}

// Like the getters below, this reads the table anew on each call; nothing is cached here.
std::map<int, Item> SQLite3DB::selectItem() {
    return keyedBy(&Item::tid, loadTable<Item>());
}

std::map<int, DBUpgradeUser> SQLite3DB::getAllUpgradeUser() {
    return keyedBy(&DBUpgradeUser::level, loadTable<DBUpgradeUser>());
}

std::map<int, DBUpgradeItem> SQLite3DB::getAllUpgradeItemMap() {
    return keyedBy(&DBUpgradeItem::level, loadTable<DBUpgradeItem>());
}

std::map<int, DBUpgradeDiamond> SQLite3DB::getAllUpgradeDiamond() {
    return keyedBy(&DBUpgradeDiamond::level, loadTable<DBUpgradeDiamond>());
}

std::map<int, DBShop> SQLite3DB::getAllShop() {
    return keyedBy(&DBShop::type_id, loadTable<DBShop>());
}

std::map<int, DBAchievement> SQLite3DB::getAllAchievementList() {
    return keyedBy(&DBAchievement::achieve_id, loadTable<DBAchievement>());
}

std::map<int, DBAchieveType> SQLite3DB::getAchieveTypeMap() {
    return keyedBy(&DBAchieveType::type_id, loadTable<DBAchieveType>());
}

std::map<int, DBMission> SQLite3DB::getAllMission() {
    return keyedBy(&DBMission::mission_id, loadTable<DBMission>());
}

std::map<int, DBmilitaryrank> SQLite3DB::getAllMilitaryrank() {
    return keyedBy(&DBmilitaryrank::jun_id, loadTable<DBmilitaryrank>());
}

std::map<int, DBFuBen> SQLite3DB::getFuBen() {
    return keyedBy(&DBFuBen::fid, loadTable<DBFuBen>());
}

// A list rather than a map, so rows that share a tid are all kept.
std::vector<DBShopItem> SQLite3DB::getAllShopItem() {
    return loadTable<DBShopItem>("tid");
}

std::vector<DBItemGift> SQLite3DB::getAllItemGift() {
    return loadTable<DBItemGift>();
}

std::vector<DBFuBenReward> SQLite3DB::getFuBenReward() {
    return loadTable<DBFuBenReward>();
}

std::vector<DBItemMap> SQLite3DB::getAllItemMap() {
    return loadTable<DBItemMap>();
}

std::vector<DBItemReward> SQLite3DB::getDBAllItemReward() {
    std::vector<DBItemReward> rewards = loadTable<DBItemReward>();
    // The odds are the server's business.
    for (DBItemReward& reward : rewards) reward.per = 0;
    return rewards;
}

bool SQLite3DB::insertItemMap(int map_id, const std::string& map_name) {
    return attempt("插入item_map记录失败", [&](sql::Database& database) {
        // Without column names the values go by position, so the table must have exactly these
        // three columns in this order.
        database.run("INSERT INTO item_map VALUES (?, ?, 0)", map_id, map_name);
    });
}

// An unknown map_id changes nothing and is not an error; a failure is only logged.
void SQLite3DB::updateItemMap(int map_id) {
    attempt("item_map更新失败",
            [&](sql::Database& database) { database.run("UPDATE item_map SET is_has = 1 WHERE map_id = ?", map_id); });
}

std::optional<DBItemPao> SQLite3DB::getItemPao(int pid) {
    return lastShell({{"pid", pid}});
}

std::optional<DBItemPao> SQLite3DB::getItemPao(int tid, int bid) {
    return lastShell({{"tid", tid}, {"bid", bid}});
}

// Each matching row replaces the one before, so the last one read is returned, or nothing if none
// matches. The query sets no order.
std::optional<DBItemPao> SQLite3DB::lastShell(Keys keys) {
    std::optional<DBItemPao> shell;
    attempt("查询item_pao表失败", [&](sql::Database& database) {
        for (auto rows = matching(database, "SELECT * FROM item_pao", keys); rows.step();)
            readRow(rows, shell.emplace());
    });
    return shell;
}
