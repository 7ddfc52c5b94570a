#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "protocol/ItemIds.h"

namespace server {

/// One stack of one item.
struct BagSlot {
    int tid = 0;
    int num = 0;

    bool operator==(const BagSlot&) const = default;
};

/// The state of a piece of equipment, worn or in the bag.
struct Upgrade {
    int level = 1;
    int exp = 0;
    /// The tids of the gems; 0 is an empty socket.
    std::array<int, 3> sockets{0, 0, kClosedSocket};
    /// yyyyMMddHH.
    int timeLimit = kPermanent;

    bool operator==(const Upgrade&) const = default;
};

/// A task that the player has been given.
struct Mission {
    /// The numbers are the client's.
    enum class State { kOpen = 0, kComplete = 2, kClaimed = 3 };

    State state = State::kOpen;
    int progress = 0;
};

/// A letter with one attachment at most.
struct Mail {
    std::string title;
    std::string content;
    /// yyyyMMdd.
    int sentOn = 0;
    int tid = 0;
    int num = 0;
};

/// What starts afresh at 03:00.
struct Daily {
    bool loginGiftTaken = false;
    bool rankGiftTaken = false;
    int freeDrawsUsed = 0;
    int vitalityRefills = 0;
};

/// What has happened that the client has not been told yet; `Record::news` delivers it as "am".
struct News {
    std::vector<int> newMissions;
    std::vector<int> completedMissions;
    std::vector<int> achievements;
    bool levelUp = false;
};

/// All that is kept about one player. A new member also needs its line in PlayerCodec.cpp.
struct Player {
    /// The numbers are the client's.
    enum class FirstGift { kLocked = 0, kReady = 1, kTaken = 2 };

    /// The tid in the slot for an `ItemType`, 0 when it is empty.
    int wearing(int itemType) const {
        const auto found = worn.find(itemType);
        return found == worn.end() ? 0 : found->second;
    }

    int uid = 0;
    std::string nickname;
    std::string accountName;
    /// Empty while the account is a guest's.
    std::string passwordHash;
    std::string email;
    /// 1 is a boy, 0 a girl.
    int sex = 0;
    /// The channel that the player registered in, which tells their language.
    int channel = 0;
    bool tutorialDone = false;
    bool guideDone = false;

    int level = 1;
    int exp = 0;
    int coins = 0;
    int diamonds = 0;
    int vitality = 0;
    /// When the next point of vitality began to grow, in seconds of server time; 0 while it is full.
    std::int64_t vitalitySince = 0;

    int vipLevel = 0;
    int vipExp = 0;
    /// yyyyMMddHH.
    int vipUntil = 0;
    /// Returns every Monday.
    bool vipGiftTaken = false;
    FirstGift firstGift = FirstGift::kLocked;

    /// Tids by `ItemType`. What is worn has no bag slot.
    std::map<int, int> worn;
    /// By bag id.
    std::map<int, BagSlot> bag;
    /// By tid: a player owns one copy of a piece of equipment at most.
    std::map<int, Upgrade> upgrades;
    /// The end, yyyyMMddHHmm, by the tid of the buff's item.
    std::map<int, std::int64_t> buffs;

    // Game days, counted from 1970.
    int dailyDay = 0;
    int lastVisitDay = 0;
    int consecutiveDays = 0;
    Daily daily;

    int militaryScore = 0;
    /// The colour of the rank badge: 2 blue, 3 red, otherwise green.
    int badgeColour = 0;
    /// Contest wins in a row; a season is a calendar month.
    int seasonStreak = 0;
    int bestStreak = 0;
    /// Battles of any kind won, or lost, in a row up to the last one.
    int winsInARow = 0;
    int lossesInARow = 0;
    /// Streak prizes earned and not claimed yet: the pack's tid by record id.
    std::map<int, int> streakPrizes;
    int lastStreakPrizeId = 0;
    /// The player's place by ranking list.
    std::map<int, int> places;
    /// Stars by stage id; a stage is open once it is listed.
    std::map<int, int> stars{{1, 0}};

    /// By mission id.
    std::map<int, Mission> missions;
    int missionsClaimed = 0;
    std::set<int> achievements;
    int achievementPoints = 0;
    News news;

    std::set<int> friends;
    std::set<int> claimedActivities;
    /// The lucky draw's five prizes, paid for and not yet picked from.
    std::vector<BagSlot> dealt;
    /// By mail id.
    std::map<int, Mail> mail;
    int lastMailId = 0;
};

}  // namespace server
