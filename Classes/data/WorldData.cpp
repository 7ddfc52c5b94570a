#include "data/WorldData.h"

#include <algorithm>
#include <mutex>

#include "data/Lookup.h"
#include "data/SQLite3DB.h"
#include "protocol/ItemIds.h"

namespace {

/// Always taken before the database's own lock.
std::mutex tablesMutex;

/// A table in memory. While it has no rows, every use asks the database again.
template <class Rows>
class Table {
public:
    explicit Table(Rows (SQLite3DB::*load)()) : load_(load) {}

    Rows& rows() {
        if (rows_.empty()) rows_ = (SQLite3DB::getSQLite3DB()->*load_)();
        return rows_;
    }

private:
    Rows (SQLite3DB::*load_)();
    Rows rows_;
};

struct Tables {
    Table<std::map<int, Item>> World_item{&SQLite3DB::selectItem};
    Table<std::map<int, DBUpgradeUser>> World_upgradeUser{&SQLite3DB::getAllUpgradeUser};
    Table<std::map<int, DBUpgradeItem>> World_upgradeItemMap{&SQLite3DB::getAllUpgradeItemMap};
    Table<std::map<int, DBUpgradeDiamond>> World_upgradeDiamondMap{&SQLite3DB::getAllUpgradeDiamond};
    Table<std::map<int, DBShop>> World_shop{&SQLite3DB::getAllShop};
    Table<std::vector<DBShopItem>> World_shopItem{&SQLite3DB::getAllShopItem};
    Table<std::map<int, DBAchievement>> World_achievementMap{&SQLite3DB::getAllAchievementList};
    Table<std::map<int, DBAchieveType>> World_achieveTypeMap{&SQLite3DB::getAchieveTypeMap};
    Table<std::map<int, DBMission>> World_missionMap{&SQLite3DB::getAllMission};
    Table<std::map<int, DBmilitaryrank>> World_militaryrank{&SQLite3DB::getAllMilitaryrank};
    Table<std::vector<DBItemGift>> World_itemGift{&SQLite3DB::getAllItemGift};
    Table<std::vector<DBItemReward>> World_itemReward{&SQLite3DB::getDBAllItemReward};
    Table<std::map<int, DBFuBen>> World_fubenMap{&SQLite3DB::getFuBen};
    Table<std::vector<DBFuBenReward>> World_fubenreward{&SQLite3DB::getFuBenReward};
    Table<std::vector<DBItemMap>> World_itemMapList{&SQLite3DB::getAllItemMap};
    /// Read afresh on every call, as the activity pages rewrite the table.
    std::map<int, DBActivity> World_activity;
} tables;

template <class Row>
const Row* rowOf(Table<std::map<int, Row>>& table, int key) {
    const std::lock_guard lock(tablesMutex);
    return lookUp(table.rows(), key);
}

template <class Row>
std::map<int, const Row*> rowsWhere(Table<std::map<int, Row>>& table, const auto& wanted) {
    const std::lock_guard lock(tablesMutex);
    std::map<int, const Row*> result;
    for (const auto& [key, row] : table.rows()) {
        if (wanted(row)) result[key] = &row;
    }
    return result;
}

template <class Row>
std::vector<const Row*> rowsWhere(Table<std::vector<Row>>& table, const auto& wanted) {
    const std::lock_guard lock(tablesMutex);
    std::vector<const Row*> result;
    for (const Row& row : table.rows()) {
        if (wanted(row)) result.push_back(&row);
    }
    return result;
}

template <class Row>
std::vector<Row> copiesWhere(Table<std::vector<Row>>& table, const auto& wanted) {
    std::vector<Row> result;
    for (const Row* row : rowsWhere(table, wanted)) result.push_back(*row);
    return result;
}

}  // namespace

const Item* WorldData::getWorld_item(int tid) {
    return rowOf(tables.World_item, tid);
}

const DBUpgradeUser* WorldData::getWorld_upgradeUser(int level) {
    const std::lock_guard lock(tablesMutex);
    const auto& levels = tables.World_upgradeUser.rows();
    return lookUp(levels, levels.contains(level) ? level : static_cast<int>(levels.size()));
}

const DBUpgradeItem* WorldData::getWorld_upgradeItem(int level) {
    return rowOf(tables.World_upgradeItemMap, level);
}

const DBUpgradeDiamond* WorldData::getWorld_upgradeDiamond(int level) {
    return rowOf(tables.World_upgradeDiamondMap, level);
}

std::map<int, const DBShop*> WorldData::getWorld_shop(int big_type) {
    return rowsWhere(tables.World_shop, [&](const DBShop& category) { return category.big_type == big_type; });
}

std::vector<const DBShopItem*> WorldData::getWorld_shopItem(int type_id, int unwantedSex) {
    return rowsWhere(tables.World_shopItem, [&](const DBShopItem& offer) {
        return offer.type_id == type_id && offer.sell == 1 && offer.sex != unwantedSex;
    });
}

std::vector<const DBShopItem*> WorldData::getWorld_shopItem(int tid) {
    return rowsWhere(tables.World_shopItem, [&](const DBShopItem& offer) { return offer.tid == tid; });
}

const DBAchievement* WorldData::getWorld_achievement(int id) {
    return rowOf(tables.World_achievementMap, id);
}

std::map<int, const DBAchievement*> WorldData::getWorld_achievementMap(int type) {
    return rowsWhere(tables.World_achievementMap, [&](const DBAchievement& row) { return row.achieve_type == type; });
}

std::map<int, DBAchieveType> WorldData::getWorld_achieveTypeMap() {
    const std::lock_guard lock(tablesMutex);
    return tables.World_achieveTypeMap.rows();
}

const DBMission* WorldData::getWorld_mission(int id) {
    return rowOf(tables.World_missionMap, id);
}

const DBmilitaryrank* WorldData::getWorld_militaryrank(int score) {
    const auto reached =
        rowsWhere(tables.World_militaryrank, [&](const DBmilitaryrank& rank) { return rank.fen <= score; });
    return reached.empty() ? nullptr : reached.rbegin()->second;
}

const DBmilitaryrank* WorldData::getWorld_nextMilitaryrank(int score) {
    const DBmilitaryrank* current = getWorld_militaryrank(score);
    if (!current) return nullptr;
    const auto above =
        rowsWhere(tables.World_militaryrank, [&](const DBmilitaryrank& rank) { return rank.jun_id > current->jun_id; });
    return above.empty() ? nullptr : above.begin()->second;
}

int WorldData::getWorld_militaryrankId(int score) {
    const DBmilitaryrank* rank = getWorld_militaryrank(score);
    return rank ? rank->jun_id : 0;
}

std::string WorldData::getWorld_militaryrankName(int score) {
    const DBmilitaryrank* rank = getWorld_militaryrank(score);
    return rank ? rank->jun_name : std::string();
}

std::vector<const DBItemGift*> WorldData::getWorld_itemGift(int tid) {
    return rowsWhere(tables.World_itemGift, [&](const DBItemGift& gift) { return gift.tid == tid; });
}

std::vector<DBItemReward> WorldData::getWorld_itemReward(int reward_id) {
    return copiesWhere(tables.World_itemReward,
                       [&](const DBItemReward& prize) { return prize.reward_id == reward_id; });
}

const DBFuBen* WorldData::getWorld_fuben(int fid) {
    return rowOf(tables.World_fubenMap, fid);
}

std::map<int, const DBFuBen*> WorldData::getWorld_fubenMap(int block, int rank) {
    return rowsWhere(tables.World_fubenMap,
                     [&](const DBFuBen& stage) { return stage.block == block && stage.rank == rank; });
}

std::vector<DBFuBenReward> WorldData::getWorld_fubenreward(int fid, int sex) {
    return copiesWhere(tables.World_fubenreward, [&](const DBFuBenReward& prize) {
        return prize.fid == fid && (prize.sex == kBothSexes || prize.sex == sex);
    });
}

std::vector<DBFuBenReward> WorldData::getWorld_fubenreward(int fid, int scores, int sex) {
    std::vector<DBFuBenReward> prizes = getWorld_fubenreward(fid, sex);
    std::erase_if(prizes, [&](const DBFuBenReward& prize) { return prize.scores != scores; });
    return prizes;
}

std::map<int, DBActivity> WorldData::getWorld_activity() {
    const std::lock_guard lock(tablesMutex);
    tables.World_activity = SQLite3DB::getSQLite3DB()->getActivity();
    return tables.World_activity;
}

std::vector<DBItemMap> WorldData::getAllWorld_itemMapList() {
    const std::lock_guard lock(tablesMutex);
    return tables.World_itemMapList.rows();
}

std::vector<DBItemMap> WorldData::insertWorld_itemMapList(int map_id, const std::string& map_name) {
    const std::lock_guard lock(tablesMutex);
    std::vector<DBItemMap>& maps = tables.World_itemMapList.rows();
    if (SQLite3DB::getSQLite3DB()->insertItemMap(map_id, map_name)) maps.push_back({map_id, map_name});
    return maps;
}

std::vector<DBItemMap> WorldData::updateWorld_itemMap(int map_id) {
    SQLite3DB::getSQLite3DB()->updateItemMap(map_id);
    return getAllWorld_itemMapList();
}

void WorldData::clear() {
    const std::lock_guard lock(tablesMutex);
    tables = Tables();
}
