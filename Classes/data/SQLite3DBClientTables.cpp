// Saved logins, settings, rankings and activities.
#include <algorithm>
#include <memory>

#include "data/SQLite3DB.h"
#include "engine/Log.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "protocol/Format.h"

namespace {

constexpr char kLoginQueryFailed[] = "查询ucc表失败";
constexpr char kSettingsQueryFailed[] = "查询user_set表失败";
constexpr char kSettingsUpdateFailed[] = "user_set更新失败";
// A row of `activity` has room for one reward, so it takes this slot in both reward maps.
constexpr int kFirstRewardSlot = 1;

}  // namespace

// `sql::Database::rows` finds these beside their row types, so they cannot hide in the unnamed namespace.
static void readRow(const sql::Statement& statement, DBUcc& row) {
    // Values are taken by position from `SELECT *`, so this order has to stay that of the columns
    // of `ucc`, which is also the order in which `insertUcc` writes them.
    statement.read(row.uid, row.sk, row.sort, row.nick_name, row.area_id, row.cid);
}

// Reads the first six columns of `user_ranking` by position. The seventh, `o`, is stored by
// `insertRank` but not read back here.
static void readRow(const sql::Statement& statement, DBTop& row) {
    statement.read(row.area_id, row.rank_id, row.uid, row.rank_order, row.rank_value, row.nick_name);
}

static void readRow(const sql::Statement& statement, DBActivity& row) {
    statement.read(row.id, row.names, row.times, row.contents, row.reward_content, row.tids, row.nums, row.is_used);
    // An item or a count of zero or less leaves its map without an entry, so a reader has to look
    // the slot up and not take it for granted.
    if (row.tids > 0) row.rewardItems[kFirstRewardSlot] = row.tids;
    if (row.nums > 0) row.rewardCounts[kFirstRewardSlot] = row.nums;
}

// Keys the rows by their place in the list, counting up from `number`: three rows numbered from 1
// get the keys 1, 2 and 3. The order of the query therefore decides the keys.
template <class Row>
static std::map<int, Row> numberedFrom(int number, std::vector<Row> rows) {
    std::map<int, Row> result;
    for (Row& row : rows) result[number++] = std::move(row);
    return result;
}

// Looks for the login marked with `kMostRecent` and not simply for the first of the list, so a
// list in which no login has that mark gives nothing.
std::optional<DBUcc> SQLite3DB::getUccFirst(int area_id, int cid) {
    const std::vector<DBUcc> logins = getUccList(area_id, cid);
    const auto first = std::ranges::find(logins, DBUcc::kMostRecent, &DBUcc::sort);
    return first == logins.end() ? std::nullopt : std::optional(*first);
}

// A failed query gives the same empty list as an area without logins. Logins of equal `sort` keep
// the order in which they were inserted, through `rowid`.
std::vector<DBUcc> SQLite3DB::getUccList(int area_id, int cid) {
    std::vector<DBUcc> logins;
    attempt(kLoginQueryFailed, [&](sql::Database& database) {
        logins =
            database.rows<DBUcc>("SELECT * FROM ucc WHERE area_id = ? AND cid = ? ORDER BY sort, rowid", area_id, cid);
    });
    return logins;
}

// Area and channel come from the arguments, not from `login`. A row that is passed over still
// counts as success.
bool SQLite3DB::insertUcc(const DBUcc& login, int area_id, int cid) {
    return attempt("插入ucc记录失败", [&](sql::Database& database) {
        // A uid saved under another area or channel is passed over; any other failure must undo the caller's delete.
        database.run("INSERT OR IGNORE INTO ucc VALUES (?, ?, ?, ?, ?, ?)", login.uid, login.sk, login.sort,
                     login.nick_name, area_id, cid);
    });
}

// The old logins are deleted first and the new ones inserted in the same step. `all_of` stops at
// the first failed insert, and the false result brings the deleted logins back. An empty list just
// clears the area and channel.
void SQLite3DB::saveUcc(const std::vector<DBUcc>& logins, int area_id, int cid) {
    atomically([&] {
        return deleteRows("ucc", {{"area_id", area_id}, {"cid", cid}}) &&
               std::ranges::all_of(logins, [&](const DBUcc& login) { return insertUcc(login, area_id, cid); });
    });
}

void SQLite3DB::getAllUccList() {
    // Held over both queries, so that logins and switches belong to the same moment. `attempt`
    // takes the lock again, which the recursive mutex allows.
    const std::lock_guard lock(mutex_);
    attempt(kLoginQueryFailed,
            [&](sql::Database& database) { rememberedLogins_ = database.rows<DBUcc>("SELECT * FROM ucc"); });
    // Cleared before the query, so that a failure leaves no switches from an earlier call. The
    // logins differ: when their query fails, those remembered before stay.
    rememberedSwitches_.reset();
    attempt(kSettingsQueryFailed, [&](sql::Database& database) {
        for (auto rows = database.query("SELECT music, sound FROM user_set"); rows.step();) {
            Switches last;
            rows.read(last.music, last.sound);
            // With several rows the last one counts; with none the switches stay empty, and
            // `writeRememberedUcc` then leaves `user_set` alone.
            rememberedSwitches_ = last;
        }
    });
}

// `rememberedLogins_` must hold a list, even an empty one, since it is dereferenced unchecked;
// both callers test it first. Each login returns to its own area and channel.
bool SQLite3DB::writeRememberedUcc() {
    const auto insert = [&](const DBUcc& login) { return insertUcc(login, login.area_id, login.cid); };
    const auto switches = [&] {
        // Switches that were not remembered count as success, because a false here would undo the
        // logins too.
        return !rememberedSwitches_ || attempt(kSettingsUpdateFailed, [&](sql::Database& database) {
            database.run("UPDATE user_set SET music = ?, sound = ? WHERE set_id = 1", rememberedSwitches_->music,
                         rememberedSwitches_->sound);
        });
    };
    return atomically([&] { return delUccData() && std::ranges::all_of(*rememberedLogins_, insert) && switches(); });
}

void SQLite3DB::saveAllUcc() {
    const std::lock_guard lock(mutex_);
    // Without remembered logins the table stays untouched, whereas a remembered empty list does
    // clear it. After a failed write everything stays remembered, so a later call can try again.
    if (!rememberedLogins_ || !writeRememberedUcc()) return;
    rememberedLogins_.reset();
    rememberedSwitches_.reset();
}

// Puts a connection to the other file in the place of `connection_` for a while, so that the
// ordinary methods write there. The lock is held throughout, which keeps other threads from
// reaching the wrong file. With nothing remembered there is nothing to do, and that is a success.
// The logins stay remembered for `saveAllUcc`.
bool SQLite3DB::saveAllUccInto(const std::string& path) {
    const std::lock_guard lock(mutex_);
    if (!rememberedLogins_) return true;
    std::unique_ptr<sql::Database> open = std::move(connection_);
    bool saved = false;
    try {
        connection_ = std::make_unique<sql::Database>(path, build_settings::kDatabasePassphrase);
        // The other file may lack these tables, and the delete and the update that follow need
        // them.
        initUcc();
        initSet();
        saved = writeRememberedUcc();
    } catch (const sql::Error& error) {
        engine::log(formatText("%s: %s", kLoginQueryFailed, error.what()));
    }
    // Reached also after a failed opening, which is caught above; otherwise the game would be left
    // without its own database.
    connection_ = std::move(open);
    return saved;
}

int SQLite3DB::getSetting(std::string_view column) {
    int value = 0;
    attempt(kSettingsQueryFailed, [&](sql::Database& database) {
        // A column name cannot be bound as a parameter, so it goes into the text; callers pass
        // fixed names. No row or a failed query gives 0.
        for (auto rows = database.query(formatText("SELECT %s FROM user_set", column)); rows.step();) rows.read(value);
    });
    return value;
}

// Changes only the row with `set_id` 1. If that row is missing, the update succeeds without
// storing anything.
void SQLite3DB::saveSetting(std::string_view column, int value) {
    attempt(kSettingsUpdateFailed, [&](sql::Database& database) {
        database.run(formatText("UPDATE user_set SET %s = ? WHERE set_id = 1", column), value);
    });
}

// Dropping and creating the table anew also gives it the built-in column layout. If the drop
// fails, the old table stays as it is.
void SQLite3DB::delRank() {
    const std::lock_guard lock(mutex_);
    if (dropTable("user_ranking")) initRank();
}

void SQLite3DB::insertRank(int area_id, int rank_id, int rank_order, const std::string& nick_name, int uid,
                           int rank_value, int o) {
    attempt("插入user_ranking记录失败", [&](sql::Database& database) {
        // A place in a ranking is the triple of area, ranking and order. Storing place 3 a second
        // time overwrites its player, and only a place not yet taken is inserted.
        const int updated = database.run(
            "UPDATE user_ranking SET nick_name = ?, uid = ?, rank_value = ?, o = ?"
            " WHERE area_id = ? AND rank_id = ? AND rank_order = ?",
            nick_name, uid, rank_value, o, area_id, rank_id, rank_order);
        if (updated > 0) return;
        database.run("INSERT INTO user_ranking VALUES (?, ?, ?, ?, ?, ?, ?)", area_id, rank_id, uid, rank_order,
                     rank_value, nick_name, o);
    });
}

// The keys follow `rank_value`, with `rank_order` deciding ties. Values 50, 90, 90 with orders 1,
// 3, 2 give key 1 to order 2, key 2 to order 3 and key 3 to order 1.
std::map<int, DBTop> SQLite3DB::getRank(int area_id, int rank_id) {
    std::vector<DBTop> rows;
    attempt("查询user_ranking表失败", [&](sql::Database& database) {
        rows = database.rows<DBTop>(
            "SELECT * FROM user_ranking WHERE area_id = ? AND rank_id = ? ORDER BY rank_value DESC, rank_order",
            area_id, rank_id);
    });
    return numberedFrom(1, std::move(rows));
}

int SQLite3DB::getRankTime(int rank_id, int area_id) {
    // Stays 0 when no time is stored or the query fails.
    int time = 0;
    attempt("查询user_ranking_date表失败", [&](sql::Database& database) {
        auto rows = database.query("SELECT top_date FROM user_ranking_date WHERE area_id = ? AND rank_id = ?", area_id,
                                   rank_id);
        while (rows.step()) rows.read(time);
    });
    return time;
}

void SQLite3DB::setRankTime(int rank_id, int time, int area_id) {
    attempt("插入user_ranking_date记录失败", [&](sql::Database& database) {
        // Delete and insert belong together: without the transaction a failed insert would lose
        // the old time.
        sql::Transaction transaction(database);
        database.run("DELETE FROM user_ranking_date WHERE area_id = ? AND rank_id = ?", area_id, rank_id);
        database.run("INSERT INTO user_ranking_date VALUES (?, ?, ?)", area_id, rank_id, time);
        transaction.commit();
    });
}

void SQLite3DB::insertActivity(const std::string& names, const std::string& times, const std::string& contents,
                               const std::string& reward_content, int tids, int nums, int id) {
    attempt("插入activity记录失败", [&](sql::Database& database) {
        // The values follow the column order, with `id` first although it is the last parameter.
        // The closing 1 is read back as `is_used`.
        database.run("INSERT INTO activity VALUES (?, ?, ?, ?, ?, ?, ?, 1)", id, names, times, contents, reward_content,
                     tids, nums);
    });
}

// The keys are places in the result, not the `id` of an activity.
std::map<int, DBActivity> SQLite3DB::getActivity() {
    std::vector<DBActivity> rows;
    attempt("查询activity表失败",
            [&](sql::Database& database) { rows = database.rows<DBActivity>("SELECT * FROM activity"); });
    return numberedFrom(0, std::move(rows));
}
