#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rows of the static tables in schema.sql.

namespace sql {
class Database;
class Statement;
}  // namespace sql

/// An item's definition; `type` is one of `ItemType`, `rank` its quality.
struct Item {
    static constexpr std::string_view kTable = "item";

    int dp = 0;
    int rank = 0;
    int cp = 0;
    std::string name;
    std::string description;
    std::string effect;
    int ap = 0;
    int sex = 0;
    int hp = 0;
    int tid = 0;
    int limit = 0;
    int type = 0;
    int bag = 0;

    /// The number in `effect`: a buff's percent, a gem's level, a pack's level requirement, an amount.
    int effectValue() const;
};

/// A player level; `exp` is needed to leave it.
struct DBUpgradeUser {
    static constexpr std::string_view kTable = "upgrade_user";

    int id = 0;
    int level = 0;
    int hp = 0;
    int exp = 0;
};

/// The price of upgrading an item of `level`, and the whole bonus of the level that follows.
struct DBUpgradeItem {
    static constexpr std::string_view kTable = "upgrade_item";

    int id = 0;
    int level = 0;
    int exp = 0;
    int money = 0;
    int weapon = 0;
    int coat = 0;
    int shoe = 0;
    int chi = 0;
};

/// Combining gems of `level`: `per` is the chance in percent, `x1` to `x3` what each lucky stone adds to it.
struct DBUpgradeDiamond {
    static constexpr std::string_view kTable = "upgrade_diamond";

    int id = 0;
    int level = 0;
    int per = 0;
    int num = 0;
    int money = 0;
    int x1 = 0;
    int x2 = 0;
    int x3 = 0;
};

/// A shop category; `big_type` is its parent, 0 at the top.
struct DBShop {
    static constexpr std::string_view kTable = "shop";

    int type_id = 0;
    std::string type_name;
    int type_order = 0;
    int big_type = 0;
};

/// An offer of one item in one category.
struct DBShopItem {
    static constexpr std::string_view kTable = "shop_item";

    int tid = 0;
    int type_id = 0;
    int money1 = 0;
    int money2 = 0;
    int sell = 0;
    int has_time_limit = 0;
    int hot = 0;
    int sex = 0;
};

/// An achievement and its reward.
struct DBAchievement {
    static constexpr std::string_view kTable = "achievement";

    int achieve_id = 0;
    std::string achieve_name;
    int achieve_type = 0;
    std::string achieve_complete;
    int achieve_point = 0;
    int achieve_exp = 0;
    int achieve_max = 0;
    int type = 0;
};

/// A page of achievements.
struct DBAchieveType {
    static constexpr std::string_view kTable = "achieve_type";

    int type_id = 0;
    std::string type_name;
};

/// A task and its rewards.
struct DBMission {
    static constexpr std::string_view kTable = "mission";

    int mission_id = 0;
    std::string mission_name;
    std::string mission_complete;
    std::string mission_content;
    std::string mission_before;
    int level = 0;
    int type = 0;
    int exp = 0;
    int money = 0;
    int requst = 0;
    int requst_num = 0;
    int reward1 = 0;
    int reward1_num = 0;
    int reward2 = 0;
    int reward2_num = 0;
    int is_choose = 0;
    int is_root = 0;
    int mission_type = 0;
};

/// A military rank, reached with a score of `fen`.
struct DBmilitaryrank {
    static constexpr std::string_view kTable = "item_jun";

    int jun_id = 0;
    std::string jun_name;
    int fen = 0;
    int cp = 0;
    int vim = 0;
    int money1 = 0;
    int money2 = 0;
};

/// `num` of the item `gift_id` inside the gift pack `tid`.
struct DBItemGift {
    static constexpr std::string_view kTable = "item_gift";

    int tid = 0;
    int gift_id = 0;
    int num = 0;
};

/// One prize of a reward set; `per` is its weight, which only the server reads.
struct DBItemReward {
    static constexpr std::string_view kTable = "item_reward";

    int reward_id = 0;
    int tid = 0;
    int per = 0;
    int num = 0;
};

/// A campaign stage; `ais`, `ais2` and `ais3` list its opponents at each difficulty.
struct DBFuBen {
    static constexpr std::string_view kTable = "fuben";

    int fid = 0;
    std::string name;
    int is_boss = 0;
    int block = 0;
    std::string content;
    int rank = 0;
    int zorder = 0;
    int level = 0;
    int vim = 0;
    int target = 0;
    std::string ais;
    std::string ais2;
    std::string ais3;
    std::string xy;
    int map_id = 0;
    int is_destroy = 0;
};

/// A prize of a stage won with `scores` stars.
struct DBFuBenReward {
    static constexpr std::string_view kTable = "fuben_rewards";

    int fid = 0;
    int tid = 0;
    int scores = 0;
    int sex = 0;
    int num = 0;
    int per = 0;
};

/// A battle map.
struct DBItemMap {
    static constexpr std::string_view kTable = "item_map";

    int map_id = 0;
    std::string map_name;
    int is_has = 0;
};

/// A shell: number `bid` of the weapon `tid`.
struct DBItemPao {
    static constexpr std::string_view kTable = "item_pao";

    int pid = 0;
    int init_type = 0;
    int again = 0;
    int num = 0;
    int angle = 0;
    int start_angle = 0;
    int end_angle = 0;
    int keng = 0;
    std::string son;
    int tid = 0;
    int bid = 0;
    int plot = 0;
    int gong1 = 0;
    int gong2 = 0;
    int explosion = 0;
    int cd = 0;
    int hurt = 0;
    int keng_w = 0;
    int keng_h = 0;
    int keng_r = 0;
    int interval = 0;
    int effect = 0;
    std::string remark;
};

// Each fills a record from the current row of a "SELECT *".
void readRow(const sql::Statement& statement, Item& row);
void readRow(const sql::Statement& statement, DBUpgradeUser& row);
void readRow(const sql::Statement& statement, DBUpgradeItem& row);
void readRow(const sql::Statement& statement, DBUpgradeDiamond& row);
void readRow(const sql::Statement& statement, DBShop& row);
void readRow(const sql::Statement& statement, DBShopItem& row);
void readRow(const sql::Statement& statement, DBAchievement& row);
void readRow(const sql::Statement& statement, DBAchieveType& row);
void readRow(const sql::Statement& statement, DBMission& row);
void readRow(const sql::Statement& statement, DBmilitaryrank& row);
void readRow(const sql::Statement& statement, DBItemGift& row);
void readRow(const sql::Statement& statement, DBItemReward& row);
void readRow(const sql::Statement& statement, DBFuBen& row);
void readRow(const sql::Statement& statement, DBFuBenReward& row);
void readRow(const sql::Statement& statement, DBItemMap& row);
void readRow(const sql::Statement& statement, DBItemPao& row);

/// Every row of a static table, in table order unless a column to sort by is given. Throws `sql::Error`.
template <class Row>
std::vector<Row> readTable(sql::Database& database, std::string_view orderColumn = "rowid");
