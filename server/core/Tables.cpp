/*
 * Loads the packaged database into memory in one go, after which lookups need no SQL. Rows that
 * are sought by id or level become maps; the others stay lists. A failed load throws an ordinary
 * error, whereas a failed item lookup throws a Refusal and so belongs inside a request.
 */
#include "server/core/Tables.h"

#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "server/core/Refusal.h"

namespace server {
namespace {

// The languages' databases differ only in their texts, which the server never shows.
constexpr const char* kDatabaseName = "vrel-en.db";

// The member pointer names the field that serves as key. If two rows share a key, the later one
// wins.
template <class Row>
std::map<int, Row> readKeyed(sql::Database& database, int Row::*key) {
    std::map<int, Row> rows;
    for (const Row& row : readTable<Row>(database)) rows[row.*key] = row;
    return rows;
}

Tables readAll(sql::Database& database, const std::filesystem::path& resources) {
    // Designated initialisers must keep the order in which Tables declares its members.
    return {.resources = resources,
            .items = readKeyed(database, &Item::tid),
            .playerLevels = readKeyed(database, &DBUpgradeUser::level),
            .itemLevels = readKeyed(database, &DBUpgradeItem::level),
            .gemLevels = readKeyed(database, &DBUpgradeDiamond::level),
            .achievements = readKeyed(database, &DBAchievement::achieve_id),
            .missions = readKeyed(database, &DBMission::mission_id),
            .militaryRanks = readKeyed(database, &DBmilitaryrank::jun_id),
            .stages = readKeyed(database, &DBFuBen::fid),
            .maps = readKeyed(database, &DBItemMap::map_id),
            .shells = readKeyed(database, &DBItemPao::pid),
            .offers = readTable<DBShopItem>(database),
            .packContents = readTable<DBItemGift>(database),
            .rewards = readTable<DBItemReward>(database),
            .stageRewards = readTable<DBFuBenReward>(database)};
}

}  // namespace

Tables Tables::load(const std::filesystem::path& resources) {
    const std::string path = resources / kDatabaseName;
    try {
        sql::Database database(path, build_settings::kDatabasePassphrase, sql::Database::Mode::kReadOnly);
        return readAll(database, resources);
    } catch (const sql::Error& error) {
        // The SQL error alone does not say which file was meant, so the path is added here.
        throw std::runtime_error("cannot read the game tables in " + path + ": " + error.what());
    }
}

const Item& Tables::item(int tid) const {
    return required(lookup(items, tid), status::kNoSuchItem);
}

const DBmilitaryrank& Tables::militaryRank(int scores) const {
    // Goes from the highest id down and stops at the first rank within reach, which relies on fen
    // rising with the id. If ranks needed 0, 100 and 300, a score of 150 would pass over 300 and
    // get 100.
    for (auto rank = militaryRanks.rbegin(); rank != militaryRanks.rend(); ++rank) {
        if (rank->second.fen <= scores) return rank->second;
    }
    // Static, because the caller receives a reference that must outlive this call.
    static const DBmilitaryrank none;
    return none;
}

}  // namespace server
