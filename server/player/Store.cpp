/*
 * Keeps players as JSON documents in SQLite and lends them out as objects for the length of one
 * transaction. After begin, find and add fill loaded_ with a pair of copies; commit writes the
 * players whose encoded form has changed, and rollBack drops them. Both end the life of pointers
 * handed out before.
 */
#include "server/player/Store.h"

#include "server/core/Secrets.h"
#include "server/player/PlayerCodec.h"

namespace server {
namespace {

// The names are repeated outside the document so that SQLite can search them and keep them unique.
// Several rows may lack a name, because a unique column accepts repeated nulls.
constexpr std::string_view kSetUp = R"(
    PRAGMA busy_timeout = 20000;
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    BEGIN IMMEDIATE;
    CREATE TABLE IF NOT EXISTS players (
        uid INTEGER PRIMARY KEY,
        nickname TEXT COLLATE NOCASE UNIQUE,
        account_name TEXT COLLATE NOCASE UNIQUE,
        document TEXT);
    CREATE TABLE IF NOT EXISTS session_keys (uid INTEGER NOT NULL, hash TEXT NOT NULL, PRIMARY KEY (uid, hash));
    CREATE TABLE IF NOT EXISTS shared (name TEXT PRIMARY KEY, document TEXT NOT NULL);
    COMMIT;
)";

int firstInt(sql::Statement rows) {
    return rows.step() ? rows.getInt(0) : 0;
}

}  // namespace

// The try covers the member initialiser too, so a failure to open the file is also reported with
// its path.
Store::Store(const std::filesystem::path& file) try : database_(file) {
    database_.execute(kSetUp);
} catch (const sql::Error& error) {
    throw std::runtime_error("cannot use " + file.string() + ": " + error.what());
}

void Store::begin() {
    // Takes the write lock at once, so that no other connection can write between this
    // transaction's reads and its own writes.
    database_.execute("BEGIN IMMEDIATE");
}

void Store::commit() {
    for (const auto& [uid, entry] : loaded_) {
        const std::string document = encodePlayer(entry.current);
        // Encoded forms are compared, so a field that the codec leaves out does not cause a write
        // by itself.
        if (document == encodePlayer(entry.original)) continue;
        database_.run("UPDATE players SET nickname = ?, account_name = ?, document = ? WHERE uid = ?",
                      entry.current.nickname, entry.current.accountName, document, uid);
    }
    database_.execute("COMMIT");
    // Reached only once COMMIT has succeeded. If a statement throws, for example over a name that
    // is taken, the caller has to call rollBack.
    loaded_.clear();
}

void Store::rollBack() noexcept {
    loaded_.clear();
    try {
        database_.execute("ROLLBACK");
    } catch (const sql::Error&) {
        // No transaction is open: it never began, or SQLite has already undone it.
    }
}

Player* Store::find(int uid) {
    auto entry = loaded_.find(uid);
    if (entry == loaded_.end()) {
        sql::Statement row = database_.query("SELECT document FROM players WHERE uid = ?", uid);
        if (!row.step()) return nullptr;
        const Player player = decodePlayer(row.getText(0));
        // Later calls return this same object, and a map keeps its address valid while more
        // players are loaded.
        entry = loaded_.emplace(uid, Entry{player, player}).first;
    }
    return &entry->second.current;
}

Player& Store::add(int lowestUid) {
    const int uid = std::max(lowestUid, firstInt(database_.query("SELECT max(uid) FROM players")) + 1);
    database_.run("INSERT INTO players (uid) VALUES (?)", uid);
    // The original stays a default player, and the row holds just the uid until commit fills in
    // the rest.
    Player& player = loaded_[uid].current;
    player.uid = uid;
    return player;
}

// Searches the table, so a name given to a loaded player is not found before commit has written
// it.
int Store::uidOfNickname(std::string_view nickname) {
    return firstInt(database_.query("SELECT uid FROM players WHERE nickname = ?", nickname));
}

int Store::uidOfAccountName(std::string_view accountName) {
    return firstInt(database_.query("SELECT uid FROM players WHERE account_name = ?", accountName));
}

std::vector<int> Store::uids() {
    std::vector<int> uids;
    for (auto rows = database_.query("SELECT uid FROM players ORDER BY uid"); rows.step();) {
        uids.push_back(rows.getInt(0));
    }
    return uids;
}

std::string Store::issueKey(int uid) {
    std::string key = secrets::newSessionKey();
    // Only the hash is stored, so the key cannot be read back later.
    database_.run("INSERT INTO session_keys VALUES (?, ?)", uid, secrets::hashSessionKey(key));
    return key;
}

bool Store::acceptsKey(int uid, std::string_view key) {
    return database_.query("SELECT 1 FROM session_keys WHERE uid = ? AND hash = ?", uid, secrets::hashSessionKey(key))
        .step();
}

void Store::revokeKeys(int uid) {
    database_.run("DELETE FROM session_keys WHERE uid = ?", uid);
}

Json::Value Store::shared(std::string_view name) {
    sql::Statement row = database_.query("SELECT document FROM shared WHERE name = ?", name);
    // A document that does not parse reads as null, just like one that was never set.
    return row.step() ? json::parse(row.getText(0)).value_or(Json::Value()) : Json::Value();
}

void Store::setShared(std::string_view name, const Json::Value& value) {
    database_.run("INSERT OR REPLACE INTO shared VALUES (?, ?)", name, json::write(value));
}

}  // namespace server
