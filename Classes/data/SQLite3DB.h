#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ClientRows.h"
#include "protocol/TableRows.h"

/// The seed rows of one table, one INSERT statement per row, baked from the same sources as the packaged databases.
struct SeedText {
    std::string_view table;
    /// Empty when the seed file cannot be read.
    std::string text() const;
};
extern const SeedText sqlstr_user_set, sqlstr_item, sqlstr_upgrade_user, sqlstr_upgrade_item, sqlstr_upgrade_diamond,
    sqlstr_shop, sqlstr_shop_item, sqlstr_achievement, sqlstr_achievetype, sqlstr_mission, sqlstr_item_pao,
    sqlstr_item_gift, sqlstr_item_reward, sqlstr_militaryrank, sqlstr_item_map, sqlstr_fuben, sqlstr_fubenrewards;

/// The lowest acceptable version of each table, by its number (1 to 21) among the columns of `db_version`.
extern std::map<int, int> DB_VERSION_MAP;
/// Fills `DB_VERSION_MAP` with the built-in versions.
void getNewVersion();

/// The game's encrypted database. Any thread may call it. Nothing throws: an operation that fails, also for want of
/// an open connection, is logged and gives its empty result or false.
class SQLite3DB {
public:
    static SQLite3DB* getSQLite3DB();

    /// Opens "Resources/vrel.db" in the writable folder, which starts as a copy of the channel's packaged database.
    void openDB();
    /// The full path of that file.
    static std::string filePath();
    void closeDB();

    // Saved logins.
    std::optional<DBUcc> getUccFirst(int area_id, int cid);
    /// The most recent comes first.
    std::vector<DBUcc> getUccList(int area_id, int cid);
    /// Replaces the logins of one area and channel.
    void saveUcc(const std::vector<DBUcc>& logins, int area_id, int cid);
    /// Remembers every login, and the music and sound switches with them, so that `saveAllUcc` can put them into a
    /// database file that an update brought.
    void getAllUccList();
    /// Writes the remembered logins and switches back and, once that has succeeded, forgets them.
    void saveAllUcc();
    /// Writes the remembered logins and switches also into the database file at `path`, which is not the open one: a
    /// file that an update brought holds them before it takes the place of the game's, so that no moment exists
    /// without them.
    bool saveAllUccInto(const std::string& path);
    bool delUccData() { return deleteRows("ucc"); }

    // Settings.
    int getBackgroundMusic() { return getSetting("music"); }
    int getSound() { return getSetting("sound"); }
    int getLastAreaId() { return getSetting("last_area"); }
    void saveBackgroundMusic(int on) { saveSetting("music", on); }
    void saveSound(int on) { saveSetting("sound", on); }
    void saveLastAreaId(int key) { saveSetting("last_area", key); }

    // Cached rankings.
    void delRank();
    bool delRank(int area_id, int rank_id) {
        return deleteRows("user_ranking", {{"area_id", area_id}, {"rank_id", rank_id}});
    }
    void insertRank(int area_id, int rank_id, int rank_order, const std::string& nick_name, int uid, int rank_value,
                    int o);
    /// Keyed 1, 2, 3... by falling value.
    std::map<int, DBTop> getRank(int area_id, int rank_id);
    int getRankTime(int rank_id, int area_id);
    void setRankTime(int rank_id, int time, int area_id);
    /// Forgets the refresh times of every area under that id.
    bool delRankTime(int rank_id) { return deleteRows("user_ranking_date", {{"rank_id", rank_id}}); }

    // Activities.
    void insertActivity(const std::string& names, const std::string& times, const std::string& contents,
                        const std::string& reward_content, int tids, int nums, int id);
    bool delActivity() { return deleteRows("activity"); }
    /// Keyed 0, 1, 2... in table order.
    std::map<int, DBActivity> getActivity();

    // The data version.
    /// Also rebuilds every table whose stored version lies below its minimum.
    DBVersion selectDBVersion();
    /// Leaves the versions of the two campaign tables as they are.
    bool setDBVersion(const DBVersion& version);

    // Whole static tables, for `WorldData`.
    std::map<int, Item> selectItem();
    std::map<int, DBUpgradeUser> getAllUpgradeUser();
    std::map<int, DBUpgradeItem> getAllUpgradeItemMap();
    std::map<int, DBUpgradeDiamond> getAllUpgradeDiamond();
    std::map<int, DBShop> getAllShop();
    std::vector<DBShopItem> getAllShopItem();
    std::map<int, DBAchievement> getAllAchievementList();
    std::map<int, DBAchieveType> getAchieveTypeMap();
    std::map<int, DBMission> getAllMission();
    std::map<int, DBmilitaryrank> getAllMilitaryrank();
    std::vector<DBItemGift> getAllItemGift();
    std::vector<DBItemReward> getDBAllItemReward();
    std::map<int, DBFuBen> getFuBen();
    std::vector<DBFuBenReward> getFuBenReward();
    std::vector<DBItemMap> getAllItemMap();
    bool insertItemMap(int map_id, const std::string& map_name);
    void updateItemMap(int map_id);

    // Shells.
    std::optional<DBItemPao> getItemPao(int pid);
    std::optional<DBItemPao> getItemPao(int tid, int bid);

    /// Makes one step of the operations that `work` calls: all are undone when it returns false.
    bool atomically(const std::function<bool()>& work);

    // Patches.
    bool updateDB(const std::string& script);
    bool delItem_en(int tid) { return deleteRows("item", {{"tid", tid}}); }
    bool delItem_zh(int tid) { return deleteRows("item_zh", {{"tid", tid}}); }
    bool delUpgradeUser(int id) { return deleteRows("upgrade_user", {{"id", id}}); }
    bool delUpgradeItem(int id) { return deleteRows("upgrade_item", {{"id", id}}); }
    bool delUpgradeDiamond(int id) { return deleteRows("upgrade_diamond", {{"id", id}}); }
    bool delShop_zh(int type_id) { return deleteRows("shop_zh", {{"type_id", type_id}}); }
    bool delShop_en(int type_id) { return deleteRows("shop", {{"type_id", type_id}}); }
    bool delShopItem(int tid, int type_id) { return deleteRows("shop_item", {{"tid", tid}, {"type_id", type_id}}); }
    bool delAchievement_en(int achieve_id) { return deleteRows("achievement", {{"achieve_id", achieve_id}}); }
    bool delAchievement_zh(int achieve_id) { return deleteRows("achievement_zh", {{"achieve_id", achieve_id}}); }
    bool delMission_en(int mission_id) { return deleteRows("mission", {{"mission_id", mission_id}}); }
    bool delMission_zh(int mission_id) { return deleteRows("mission_zh", {{"mission_id", mission_id}}); }
    bool delAchieveType_en(int type_id) { return deleteRows("achieve_type", {{"type_id", type_id}}); }
    bool delAchieveType_zh(int type_id) { return deleteRows("achieve_type_zh", {{"type_id", type_id}}); }
    bool delItemGift(int tid, int gift_id) { return deleteRows("item_gift", {{"tid", tid}, {"gift_id", gift_id}}); }
    bool delItemPao(int pid) { return deleteRows("item_pao", {{"pid", pid}}); }
    bool delItemReward(int reward_id, int tid) {
        return deleteRows("item_reward", {{"reward_id", reward_id}, {"tid", tid}});
    }
    bool delActivity(int id) { return deleteRows("activity", {{"id", id}}); }
    bool delItemMap(int map_id) { return deleteRows("item_map", {{"map_id", map_id}}); }
    bool delFuBen(int fid) { return deleteRows("fuben", {{"fid", fid}}); }
    bool delFuBenReward(int fid, int tid, int scores) {
        return deleteRows("fuben_rewards", {{"fid", fid}, {"tid", tid}, {"scores", scores}});
    }

    /// Creates and seeds every missing table, and stores the built-in versions.
    void initDB();
    // Each creates one table when it is missing.
    void initUcc() { createTable("ucc"); }
    void initActivity() { createTable("activity"); }
    void initUpdateTop() { createTable("user_ranking_date"); }
    void initRank() { createTable("user_ranking"); }
    void initSet() { createSeededTable(sqlstr_user_set); }
    void initItemDB() { createSeededTable(sqlstr_item); }
    void initUpgradeUser() { createSeededTable(sqlstr_upgrade_user); }
    void initUpgradeItem() { createSeededTable(sqlstr_upgrade_item); }
    void initUpgradeDiamond() { createSeededTable(sqlstr_upgrade_diamond); }
    void initShop() { createSeededTable(sqlstr_shop); }
    void initShopItem() { createSeededTable(sqlstr_shop_item); }
    void initAchievement() { createSeededTable(sqlstr_achievement); }
    void initAchieveType() { createSeededTable(sqlstr_achievetype); }
    void initMission() { createSeededTable(sqlstr_mission); }
    void initItemPao() { createSeededTable(sqlstr_item_pao); }
    void initItemGift() { createSeededTable(sqlstr_item_gift); }
    void initItemReward() { createSeededTable(sqlstr_item_reward); }
    void initMilitaryRank() { createSeededTable(sqlstr_militaryrank); }
    void initItemMap() { createSeededTable(sqlstr_item_map); }
    void initFuben() { createSeededTable(sqlstr_fuben); }
    void initFubenReward() { createSeededTable(sqlstr_fubenrewards); }
    /// The rankings in their older form, without areas.
    void initTop();
    void initDBVersion();

private:
    using Keys = std::initializer_list<std::pair<std::string_view, int>>;

    SQLite3DB();
    ~SQLite3DB();

    /// Runs `work` under the lock; when it throws, logs `failure` with SQLite's reason and gives false.
    bool attempt(std::string_view failure, const std::function<void(sql::Database&)>& work);
    template <class Row>
    std::vector<Row> loadTable(std::string_view orderColumn = "rowid");
    std::optional<DBItemPao> lastShell(Keys keys);
    bool deleteRows(std::string_view table, Keys keys = {});

    bool insertUcc(const DBUcc& login, int area_id, int cid);
    /// Replaces the logins and switches of the open database with the remembered ones.
    bool writeRememberedUcc();
    int getSetting(std::string_view column);
    void saveSetting(std::string_view column, int value);

    /// Runs `create` in one transaction unless the table is there.
    void createIfMissing(std::string_view table, const std::function<void(sql::Database&)>& create);
    void createTable(std::string_view table);
    void createSeededTable(const SeedText& seed);
    bool dropTable(std::string_view table);
    void rebuildOutdatedTables(const DBVersion& stored);
    void upDateDBVersion();

    std::recursive_mutex mutex_;
    std::unique_ptr<sql::Database> connection_;
    DBVersion cachedVersion_;
    std::optional<std::vector<DBUcc>> rememberedLogins_;
    /// The music and sound switches, remembered with the logins.
    struct Switches {
        int music = 0;
        int sound = 0;
    };
    std::optional<Switches> rememberedSwitches_;
};
