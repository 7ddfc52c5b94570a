#pragma once

#include <array>
#include <string>

// The pieces of the player record. Servers write a text that has not been set as "0".
inline constexpr char kUnsetText[] = "0";

struct UserAccount {
    std::string uName = kUnsetText;
    std::string email = kUnsetText;
    int loginDay = 0;  ///< Consecutive days with a login.
    int area = 0;      ///< `areaRegin` at the last reply.
};

struct UserProperty {
    std::string nickName = kUnsetText;
    int sex = 0;
    int level = 0;
    int exp = 0;
    int money1 = 0;  ///< Gold coins.
    int money2 = 0;  ///< Diamonds.
    int groupId = 0;
    int ticket = 0;
    int groupGood = 0;
    int achievePoint = 0;
    int achieveNum = 0;
    // Totals that screens note down; the record itself computes its statistics afresh.
    int ap = 0;
    int dp = 0;
    int xp = 0;
    int cp = 0;
    int hp = 0;
    int vLevel = 0;
    int vExp = 0;
    int vDate = 0;  ///< The end of VIP as yyyyMMddHH; 0 or less for none.
    int missionNum = 0;
};

/// One bag slot.
struct UserBag {
    int typeId = 0;  ///< The bag, 1 to 3.
    int bagId = 0;   ///< The slot.
    int tid = 0;
    int num = 0;
};

/// The state of an owned item, shared by all its copies.
struct UserUpgrade {
    int tid = 0;
    int level = 0;  ///< 1 until upgraded.
    int exp = 0;
    // The gems in its sockets; 0 is empty, and the third is closed while below 0.
    int solt1 = 0;
    int solt2 = 0;
    int solt3 = 0;
    int timeLimit = 0;  ///< yyyyMMddHH, or `kPermanent`.
};

struct UserMission {
    // Values of `state`. Rewarded tasks are not kept.
    static constexpr int kNew = 0;
    static constexpr int kRewarded = 1;
    static constexpr int kComplete = 2;
    /// Rewarded in the tasks window; a daily task stays so until the day turns.
    static constexpr int kClaimed = 3;

    int missionId = 0;
    int state = kNew;
    int daily = 0;
};

struct UserAchievement {
    int achieveId = 0;
};

/// Another player, as the friend lists show them.
struct UserFriend {
    int fid = 0;
    int w = 0;   ///< The weapon shown beside the name.
    int xp = 0;  ///< Combat power.
    int l = 0;   ///< Level.
    bool online = false;
    bool invited = false;  ///< Already asked into the current room.
    std::string name = kUnsetText;
};

/// The stars `s` won in campaign stage `f`.
struct UserFuBen {
    int f = 0;
    int s = 0;
};

/// One mail.
struct UserEmail {
    // Values of `state`.
    static constexpr int kNew = 1;
    static constexpr int kClaimed = 2;
    static constexpr int kRead = 4;

    /// Unused while `tid` is 0.
    struct Attachment {
        int tid = 0;
        int num = 0;
    };

    int id = 0;
    int owner = 0;
    std::string title;
    std::string content;
    std::string date;
    int state = 0;
    std::array<Attachment, 4> attachments;
};
