#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Database.h"
#include "protocol/Json.h"
#include "server/player/Player.h"

namespace server {

/// The SQLite file that keeps the players. Within a transaction they are plain objects to change at will:
/// `commit` writes those that differ. Nothing is cached beyond it, so no reference may be kept either.
class Store {
public:
    explicit Store(const std::filesystem::path& file);

    void begin();
    void commit();
    void rollBack() noexcept;

    /// Null when there is no such player. Areas use `World::player`, which also brings the player up to date.
    Player* find(int uid);
    /// A loaded player as they were when the transaction began.
    const Player& original(int uid) const { return loaded_.at(uid).original; }
    /// Adds an empty player, with a uid above all others and at least `lowestUid`.
    Player& add(int lowestUid);

    // Letter case does not tell names apart. 0 means nobody.
    int uidOfNickname(std::string_view nickname);
    int uidOfAccountName(std::string_view accountName);
    std::vector<int> uids();

    /// A new session key, which never expires. Older ones stay good, since each device keeps its own.
    std::string issueKey(int uid);
    bool acceptsKey(int uid, std::string_view key);
    void revokeKeys(int uid);

    /// State that belongs to no single player; null until it is set.
    Json::Value shared(std::string_view name);
    void setShared(std::string_view name, const Json::Value& value);

private:
    struct Entry {
        Player original;
        Player current;
    };

    sql::Database database_;
    std::map<int, Entry> loaded_;
};

}  // namespace server
