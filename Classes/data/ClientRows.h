#pragma once

#include <map>
#include <string>

// The rows of the tables that the game itself writes.

/// One saved login.
struct DBUcc {
    static constexpr int kMostRecent = 1;

    int uid = 0;
    std::string sk;
    int sort = 0;  ///< Its place among the logins of one area and channel.
    std::string nick_name;
    int area_id = 0;  ///< The area's full server id.
    int cid = 0;
};

/// One row of a cached ranking list.
struct DBTop {
    int area_id = 0;
    int rank_id = 0;
    int rank_order = 0;
    int uid = 0;
    std::string nick_name;
    int rank_value = 0;
};

/// The ids under which refresh times are stored, besides those of the ranking lists 1 to 5.
namespace RefreshId {

inline constexpr int kActivities = 1000;
inline constexpr int kMilitaryReward = 1001;

}  // namespace RefreshId

struct DBActivity {
    int id = 0;
    std::string times;
    std::string contents;
    std::string names;
    int tids = 0;
    std::string reward_content;
    int nums = 0;
    int is_used = 0;
    // By reward slot, from 1.
    std::map<int, int> rewardItems;
    std::map<int, int> rewardCounts;
};

/// The version of each table; `online_version` is the code of the last update pack applied.
struct DBVersion {
    int item = 0, upgrade_user = 0, upgrade_item = 0, upgrade_diamond = 0, shop = 0, shop_item = 0, achievement = 0;
    int mission = 0, item_pao = 0, achieve_type = 0, rank = 0, mset = 0, item_gift = 0, top = 0, item_reward = 0;
    int online_version = 0, militaryrank = 0, init_version = 0, item_map = 0, fuben = 0, fubenreward = 0;
    std::string name = "v1.0.1";
};
