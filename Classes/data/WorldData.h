#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/ClientRows.h"
#include "protocol/TableRows.h"

/// The static tables, each read from the database when first needed and then kept, so that the rows handed out stay
/// valid. A lookup that finds nothing gives null.
class WorldData {
public:
    WorldData() = delete;

    static const Item* getWorld_item(int tid);
    /// A level beyond the table counts as the highest.
    static const DBUpgradeUser* getWorld_upgradeUser(int level);
    static const DBUpgradeItem* getWorld_upgradeItem(int level);
    static const DBUpgradeDiamond* getWorld_upgradeDiamond(int level);

    /// The categories below `big_type`.
    static std::map<int, const DBShop*> getWorld_shop(int big_type);
    /// What a category has on sale, by rising `tid`.
    static std::vector<const DBShopItem*> getWorld_shopItem(int type_id, int unwantedSex);
    /// Every offer of an item, on sale or not.
    static std::vector<const DBShopItem*> getWorld_shopItem(int tid);

    static const DBAchievement* getWorld_achievement(int id);
    static std::map<int, const DBAchievement*> getWorld_achievementMap(int type);
    static std::map<int, DBAchieveType> getWorld_achieveTypeMap();
    static const DBMission* getWorld_mission(int id);

    /// The highest rank that the score reaches.
    static const DBmilitaryrank* getWorld_militaryrank(int score);
    static const DBmilitaryrank* getWorld_nextMilitaryrank(int score);
    static int getWorld_militaryrankId(int score);
    static std::string getWorld_militaryrankName(int score);

    /// What a gift pack holds.
    static std::vector<const DBItemGift*> getWorld_itemGift(int tid);
    static std::vector<DBItemReward> getWorld_itemReward(int reward_id);

    static const DBFuBen* getWorld_fuben(int fid);
    static std::map<int, const DBFuBen*> getWorld_fubenMap(int block, int rank);
    /// A stage's prizes for a player of that sex.
    static std::vector<DBFuBenReward> getWorld_fubenreward(int fid, int sex);
    static std::vector<DBFuBenReward> getWorld_fubenreward(int fid, int scores, int sex);

    /// Read afresh on every call.
    static std::map<int, DBActivity> getWorld_activity();

    // Each gives all battle maps.
    static std::vector<DBItemMap> getAllWorld_itemMapList();
    static std::vector<DBItemMap> insertWorld_itemMapList(int map_id, const std::string& map_name);
    static std::vector<DBItemMap> updateWorld_itemMap(int map_id);

    /// Forgets every table, and with them every row handed out; for a process that moves on to another database.
    static void clear();
};
