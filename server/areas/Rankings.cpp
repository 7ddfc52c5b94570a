/*
 * Ranks the registered players by five values and shows a single player's public card. Each list
 * is served as an open file on the configuration role and worked out anew for every request, which
 * also refreshes the places stored with the players. The card is a lobby request that gathers worn
 * items and their upgrades.
 */
#include "server/areas/Rankings.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "server/core/World.h"
#include "server/player/Statistics.h"

namespace server {
namespace {

/// Longer lists are cut: the window shows a page of leaders, not the whole area.
constexpr int kListLength = 50;

// The id is both the digit in the file's path and the key in Player::places, so changing it moves
// the file and orphans the places already kept.
struct RankingList {
    int id;
    std::function<int(const World&, const Player&)> value;
};

// Static, because the route handlers keep references to the elements long after installRankings
// has returned.
const std::vector<RankingList>& rankingLists() {
    static const std::vector<RankingList> lists{
        {1, [](const World& world, const Player& player) { return statisticsOf(world, player).power(); }},
        {2, [](const World&, const Player& player) { return player.level; }},
        {3, [](const World&, const Player& player) { return player.coins; }},
        {4, [](const World&, const Player& player) { return player.militaryScore; }},
        {5, [](const World&, const Player& player) { return player.bestStreak; }},
    };
    return lists;
}

struct Entry {
    int uid;
    std::string nickname;
    int value;
};

/// Every registered player by value, highest first; the earlier uid wins a tie. Each player's place is kept, so
/// that the login reply's "userRank" agrees with the file that the game shows.
Reply rankingFile(World& world, const RankingList& list) {
    std::vector<Entry> entries;
    for (const int uid : world.store.uids()) {
        const Player* player = world.findPlayer(uid);
        // A player without a nickname has no row, and so does not use up a place either.
        if (!player || player->nickname.empty()) continue;
        entries.push_back({uid, player->nickname, list.value(world, *player)});
    }
    // Equal values keep the order in which the store lists the uids, which is what settles a tie,
    // so the sort has to be a stable one.
    std::ranges::stable_sort(entries, std::ranges::greater{}, &Entry::value);
    Json::Value rows(Json::arrayValue);
    for (std::size_t place = 0; place < entries.size(); ++place) {
        Player& player = world.player(entries[place].uid);
        // Places count from 1: index 0 is stored as place 1 and index 49 as place 50. Index 50 is
        // past the list, so a place kept from an earlier ranking is removed.
        if (place < kListLength) {
            player.places[list.id] = static_cast<int>(place) + 1;
            rows.append(
                json::object({{"n", entries[place].nickname}, {"u", entries[place].uid}, {"v", entries[place].value}}));
        } else {
            player.places.erase(list.id);
        }
    }
    return rows;
}

// One upgraded item as a card row, with its three sockets spread over separate keys. The keys are
// part of the reply's format, "solt" included.
Json::Value upgradeRow(int tid, const Upgrade& state) {
    return json::object({{"tid", tid},
                         {"level", state.level},
                         {"exp", state.exp},
                         {"solt1", state.sockets[0]},
                         {"solt2", state.sockets[1]},
                         {"solt3", state.sockets[2]},
                         {"timeLimit", state.timeLimit}});
}

/// Any player's card, also one who is offline. Only what others may see: what is worn and how it is upgraded.
Reply playerCard(World& world, Player&, const Request& request) {
    const Player& other = world.player(request.integer("buid", 1));
    Json::Value equipment = json::object({{"uid", other.uid}});
    Json::Value upgrades(Json::arrayValue);
    const std::pair<const char*, int> slots[] = {
        {"eWeapon", ItemType::kWeapon}, {"eHair", ItemType::kHair},     {"eFace", ItemType::kFace},
        {"eCoat", ItemType::kCoat},     {"eShoe", ItemType::kShoe},     {"eOther1", ItemType::kOther1},
        {"eOther2", ItemType::kOther2}, {"eOther3", ItemType::kOther3},
    };
    for (const auto& [key, type] : slots) {
        const int tid = shownItem(world, other, type);
        equipment[key] = tid;
        // The slot's key is written even when nothing is worn, with 0. An upgrade row follows only
        // for a real item that has an entry in the upgrades, so the list may be shorter than the
        // slots.
        if (const auto state = other.upgrades.find(tid); tid != 0 && state != other.upgrades.end())
            upgrades.append(upgradeRow(tid, state->second));
    }
    return json::object({{"exp", other.exp},
                         {"vip", other.vipLevel},
                         {"s", other.militaryScore},
                         {"j", other.badgeColour},
                         {"level", other.level},
                         {"sex", other.sex},
                         {"nickName", other.nickname},
                         {"upgrade", upgrades},
                         {"userEquipment", equipment}});
}

}  // namespace

void installRankings(World& world) {
    for (const RankingList& list : rankingLists()) {
        // The list's id and the area number stand side by side without a separator: with an area
        // key of 1, list 3 would be "/p31001.json".
        const std::string path = formatText("/p%d%d.json", list.id, World::kAreaKey + 1000);
        world.router.addOpen(Role::kConfiguration, path,
                             [&list](World& world, const Request&) { return rankingFile(world, list); });
    }
    world.router.add(Role::kLobby, "/hall/getUserInfo.do", playerCard);
}

}  // namespace server
