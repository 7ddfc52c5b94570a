#pragma once

#include <string_view>

#include "server/core/Reply.h"

namespace server {

class World;
struct Player;

/// Writes a user record in long keys, block by block: `return Record(world, player).property().items().news();`
/// Each block is whole, and holds the values at the moment of the call. Leave out what the client books itself.
class Record {
public:
    Record(const World& world, Player& player) : world_(world), player_(player) {}

    /// "userProperty" and "userPropertyEx". Achievements still in the news are not counted: the client adds them.
    Record& property();
    Record& equipment();
    Record& buffs();
    Record& daily();
    Record& missions();
    /// "userRank".
    Record& places();
    /// "uName", "email" and "loginDay".
    Record& account();

    /// The bag slots and upgrade records that this transaction has filled or changed, but for one slot.
    Record& items(int exceptBagId = 0);
    /// Appends one slot to "userBag".
    Record& slot(int bagId);
    /// Appends one record to "userUpgrade".
    Record& upgrade(int tid);

    /// "am", if there is any news or `always`; the news then counts as delivered. Write it last, and only into
    /// replies that the client merges. What is not delivered waits for the next such reply.
    Record& news(bool always = false);

    /// Any other member of "data".
    Record& set(std::string_view key, Json::Value value);

    const Json::Value& data() const { return data_; }
    operator Reply() const { return data_; }

    /// The whole record of a login or registration, in short keys.
    static Json::Value login(World& world, Player& player, std::string_view sessionKey);

private:
    enum class Keys { kLong, kShort };

    Record& lists();

    const World& world_;
    Player& player_;
    Keys keys_ = Keys::kLong;
    Json::Value data_ = json::object();
};

}  // namespace server
