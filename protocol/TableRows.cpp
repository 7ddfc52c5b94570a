/*
 * Loads the static tables into their record types. `readTable` selects all columns of a table, and
 * the `readRow` overload for the type hands its members to the statement in column order. No
 * column names are involved, so the order of the arguments is the only link between a column and a
 * member, and a change to a table's columns has to be repeated here. The instantiations at the end
 * make the template usable from other source files.
 */
#include "protocol/TableRows.h"

#include "protocol/Database.h"
#include "protocol/Format.h"
#include "protocol/Numbers.h"

// `effect` is text, so "25%" gives 25 and a text without a leading number gives 0.
int Item::effectValue() const {
    return leadingInt(effect);
}

// The arguments follow the table, not the struct, which declares `dp` first. Sorting them to match
// the header would put values in the wrong members.
void readRow(const sql::Statement& statement, Item& row) {
    statement.read(row.tid, row.name, row.type, row.rank, row.sex, row.limit, row.ap, row.dp, row.hp, row.cp,
                   row.description, row.effect, row.bag);
}

void readRow(const sql::Statement& statement, DBUpgradeUser& row) {
    statement.read(row.id, row.level, row.hp, row.exp);
}

void readRow(const sql::Statement& statement, DBUpgradeItem& row) {
    statement.read(row.id, row.level, row.exp, row.money, row.weapon, row.coat, row.shoe, row.chi);
}

// `x1` to `x3` must stay in this order, since each stands for a different lucky stone.
void readRow(const sql::Statement& statement, DBUpgradeDiamond& row) {
    statement.read(row.id, row.level, row.per, row.num, row.money, row.x1, row.x2, row.x3);
}

void readRow(const sql::Statement& statement, DBShop& row) {
    statement.read(row.type_id, row.type_name, row.type_order, row.big_type);
}

// `sex` comes before `hot` here but after it in the struct. Both are `int`, so a swap would
// compile without a warning.
void readRow(const sql::Statement& statement, DBShopItem& row) {
    statement.read(row.tid, row.type_id, row.money1, row.money2, row.sell, row.has_time_limit, row.sex, row.hot);
}

void readRow(const sql::Statement& statement, DBAchievement& row) {
    statement.read(row.achieve_id, row.achieve_name, row.achieve_type, row.achieve_complete, row.achieve_point,
                   row.achieve_exp, row.achieve_max, row.type);
}

void readRow(const sql::Statement& statement, DBAchieveType& row) {
    statement.read(row.type_id, row.type_name);
}

// Each reward is followed by its own amount; these neighbours are all `int`, so the compiler
// cannot notice a misplaced one.
void readRow(const sql::Statement& statement, DBMission& row) {
    statement.read(row.mission_id, row.mission_name, row.mission_complete, row.mission_content, row.mission_before,
                   row.level, row.type, row.exp, row.money, row.requst, row.requst_num, row.reward1, row.reward1_num,
                   row.reward2, row.reward2_num, row.is_choose, row.is_root, row.mission_type);
}

void readRow(const sql::Statement& statement, DBmilitaryrank& row) {
    statement.read(row.jun_id, row.jun_name, row.fen, row.cp, row.vim, row.money1, row.money2);
}

void readRow(const sql::Statement& statement, DBItemGift& row) {
    statement.read(row.tid, row.gift_id, row.num);
}

void readRow(const sql::Statement& statement, DBItemReward& row) {
    statement.read(row.reward_id, row.tid, row.per, row.num);
}

// The three opponent lists are neighbouring texts, and their order alone decides which difficulty
// gets which list.
void readRow(const sql::Statement& statement, DBFuBen& row) {
    statement.read(row.fid, row.name, row.is_boss, row.block, row.content, row.rank, row.zorder, row.level, row.vim,
                   row.target, row.ais, row.ais2, row.ais3, row.xy, row.map_id, row.is_destroy);
}

// `num` precedes `per` here, the reverse of `DBItemReward`.
void readRow(const sql::Statement& statement, DBFuBenReward& row) {
    statement.read(row.fid, row.tid, row.scores, row.sex, row.num, row.per);
}

void readRow(const sql::Statement& statement, DBItemMap& row) {
    statement.read(row.map_id, row.map_name, row.is_has);
}

void readRow(const sql::Statement& statement, DBItemPao& row) {
    // Takes up the column between `interval` and `effect`, so that `effect` gets its own value.
    // `row.remark` is left untouched and stays empty in a fresh record.
    std::string unreadRemark;
    statement.read(row.pid, row.init_type, row.again, row.num, row.angle, row.start_angle, row.end_angle, row.keng,
                   row.son, row.tid, row.bid, row.plot, row.gong1, row.gong2, row.explosion, row.cd, row.hurt,
                   row.keng_w, row.keng_h, row.keng_r, row.interval, unreadRemark, row.effect);
}

template <class Row>
std::vector<Row> readTable(sql::Database& database, std::string_view orderColumn) {
    // SQL cannot bind table or column names as parameters, so both go into the statement's text;
    // `orderColumn` must be a column name fixed in the code. `rowid` breaks ties: sorted by
    // "level", rows of equal level keep their table order.
    return database.rows<Row>(formatText("SELECT * FROM %s ORDER BY %s, rowid", Row::kTable, orderColumn));
}

// The template's body is visible only in this source file. A new row type needs a line here
// besides its `readRow`, or callers elsewhere fail to link.
template std::vector<Item> readTable(sql::Database&, std::string_view);
template std::vector<DBUpgradeUser> readTable(sql::Database&, std::string_view);
template std::vector<DBUpgradeItem> readTable(sql::Database&, std::string_view);
template std::vector<DBUpgradeDiamond> readTable(sql::Database&, std::string_view);
template std::vector<DBShop> readTable(sql::Database&, std::string_view);
template std::vector<DBShopItem> readTable(sql::Database&, std::string_view);
template std::vector<DBAchievement> readTable(sql::Database&, std::string_view);
template std::vector<DBAchieveType> readTable(sql::Database&, std::string_view);
template std::vector<DBMission> readTable(sql::Database&, std::string_view);
template std::vector<DBmilitaryrank> readTable(sql::Database&, std::string_view);
template std::vector<DBItemGift> readTable(sql::Database&, std::string_view);
template std::vector<DBItemReward> readTable(sql::Database&, std::string_view);
template std::vector<DBFuBen> readTable(sql::Database&, std::string_view);
template std::vector<DBFuBenReward> readTable(sql::Database&, std::string_view);
template std::vector<DBItemMap> readTable(sql::Database&, std::string_view);
template std::vector<DBItemPao> readTable(sql::Database&, std::string_view);
