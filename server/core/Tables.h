#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "protocol/TableRows.h"

namespace server {

/// The game's static tables: the very rows that the client has.
struct Tables {
    /// Reads the packaged database in the given Resources folder. Throws when it cannot.
    static Tables load(const std::filesystem::path& resources);

    /// Refuses the request when there is no such item.
    const Item& item(int tid) const;
    /// The highest military rank that `scores` reaches; an empty row when there is none.
    const DBmilitaryrank& militaryRank(int scores) const;

    /// The folder that they came from, for areas that read further files.
    std::filesystem::path resources;
    std::map<int, Item> items;
    std::map<int, DBUpgradeUser> playerLevels;
    std::map<int, DBUpgradeItem> itemLevels;
    std::map<int, DBUpgradeDiamond> gemLevels;
    std::map<int, DBAchievement> achievements;
    std::map<int, DBMission> missions;
    std::map<int, DBmilitaryrank> militaryRanks;
    std::map<int, DBFuBen> stages;
    std::map<int, DBItemMap> maps;
    std::map<int, DBItemPao> shells;
    std::vector<DBShopItem> offers;
    std::vector<DBItemGift> packContents;
    std::vector<DBItemReward> rewards;
    std::vector<DBFuBenReward> stageRewards;
};

/// The value under `key` in a map, or null.
template <class Map>
auto* lookup(Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace server
