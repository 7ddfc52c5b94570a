#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "data/Lookup.h"
#include "data/UserRecords.h"
#include "protocol/Calendar.h"
#include "protocol/ItemIds.h"

namespace engine {
class Node;
}

/// The four statistics of an item or of everything worn.
struct EquProperty {
    int ap = 0;
    int dp = 0;
    int cp = 0;
    int hp = 0;

    EquProperty& operator+=(const EquProperty& other);
    bool operator==(const EquProperty&) const = default;
};

/// The logged-in player. Replies replace the entries of its maps, so keep ids and not pointers. Engine thread only.
struct User {
    explicit User(int userId = 0) : uid(userId) {}

    int getSex() const { return userProperty.sex; }
    int getRevertSex() const { return getSex() == 0 ? 1 : 0; }
    int getLevel() const { return userProperty.level; }
    void setLevel(int value) { userProperty.level = value; }
    int getMoney1() const { return userProperty.money1; }
    void setMoney1(int value) { userProperty.money1 = value; }
    int getMoney2() const { return userProperty.money2; }
    void setMoney2(int value) { userProperty.money2 = value; }
    int getVipLevel() const { return userProperty.vLevel; }
    void setVipLevel(int value) { userProperty.vLevel = value; }
    int getVipExp() const { return userProperty.vExp; }
    void setVipExp(int value) { userProperty.vExp = value; }
    int getVipDate() const { return userProperty.vDate; }
    void setVipDate(int value) { userProperty.vDate = value; }
    int getExp() const;
    void setExp(int value);
    void setAp(int value) { userProperty.ap = value; }
    void setDp(int value) { userProperty.dp = value; }
    void setXp(int value) { userProperty.xp = value; }
    void setCp(int value) { userProperty.cp = value; }
    void setHp(int value) { userProperty.hp = value; }
    int getHair() const { return hair; }
    void setHair(int value) { hair = value; }
    int getWeapon() const { return weapon; }
    void setWeapon(int value) { weapon = value; }
    int getCoat() const { return coat; }
    void setCoat(int value) { coat = value; }
    int getFace() const { return face; }
    void setFace(int value) { face = value; }
    int getShoe() const { return shoe; }
    void setShoe(int value) { shoe = value; }
    int getOther1() const { return other1; }
    void setOther1(int value) { other1 = value; }
    int getOther2() const { return other2; }
    void setOther2(int value) { other2 = value; }
    int getOther3() const { return other3; }
    void setOther3(int value) { other3 = value; }
    int getVim() const { return vim; }
    void setVim(int value) { vim = value; }
    int getScores() const { return scores; }
    void setScores(int value) { scores = value; }
    int getLoginGift() const { return loginGift; }
    void setLoginGift(int value) { loginGift = value; }
    int getVipGift() const { return vipGift; }
    void setVipGift(int value) { vipGift = value; }
    int getFirstGift() const { return firstGift; }
    void setFirstGift(int value) { firstGift = value; }
    int getLoginDay() const { return userAccount.loginDay; }
    int getV(int index) const { return valueOrEmpty(propertyExMap, index); }
    void setV(int index, int value) { propertyExMap[index] = value; }

    /// The account name stands in while there is no nickname.
    std::string getNickName() const;
    /// The nickname, cut with "..." to fit `width`.
    std::string getShortNickName(float size, float width) const;

    /// Notes the device's clock at the moment that the server calls `today`.
    void setLoginTime();
    /// The device's wall clock at login.
    calendar::Time localLoginTime() const;
    void setLocalLoginTime(calendar::Time time);
    /// Full hours that have struck since the login.
    int getLoginDistanceTime() const;

    /// The item worn in the slot of an `ItemType`; 0 when it is empty or the type has no slot.
    int getWorn(int itemType) const;
    void setWorn(int itemType, int tid);
    /// The end of the buff that the item starts, as yyyyMMddHHmm; 0 when there is none.
    std::int64_t getBuffTime(int tid) const;
    void setBuffTime(int tid, std::int64_t end);

    /// The first slot that holds the item, or -1.
    int tidIsExist(int tid) const;
    /// The last slot that holds the item, or -1.
    int tidToBagId(int tid) const;
    bool bagIsFull(int bag) const;
    /// Takes from the first slot that holds the item, and drops that slot when it is used up.
    void decreaseBag(int tid, int count);

    /// Lets every friend be invited again.
    void reSetFriend();

    /// What an owned item gives with its upgrades and gems; nothing once it has expired.
    EquProperty getEquProperty(const UserUpgrade& upgrade) const;
    int getUserEquAp() const { return wornTotal().ap; }
    int getUserEquDp() const { return wornTotal().dp; }
    int getUserEquCp() const { return wornTotal().cp; }
    int getUserEquHp() const { return wornTotal().hp; }

    // Before buffs and military rank.
    int getUserAp() const { return getUserEquAp(); }
    int getUserDp() const { return getUserEquDp(); }
    int getUserCp() const { return getUserEquCp(); }
    int getUserHp() const;

    // As shown to the player.
    int getAp() const;
    int getDp() const;
    int getCp() const;
    int getHp() const;
    /// Combat power.
    int getXp() const;
    void resetXp() { setXp(getXp()); }
    int getUserVimLimit() const;

    int uid;
    std::string sk;
    int loginHours = 0;
    /// The server's time at login, yyyyMMddHHmmss.
    std::string today;
    /// The device's wall clock at the same moment; the year is 0 until then.
    int localYear = 0, localMonth = 0, localDay = 0, localHour = 0, localMinute = 0, localSecond = 0;

    UserAccount userAccount;
    UserProperty userProperty;
    std::map<int, int> propertyExMap;

    int hair = 0, weapon = 0, coat = 0, face = 0, shoe = 0, other1 = 0, other2 = 0, other3 = 0;
    std::int64_t apTime = 0, dpTime = 0, cpTime = 0, hpTime = 0, expTime = 0, money1Time = 0;
    std::int64_t weaponTime = 0, shoeTime = 0, coatTime = 0;
    std::map<int, UserBag> bagMap;          ///< By `bagId`.
    std::map<int, UserUpgrade> upgradeMap;  ///< By `tid`.

    std::map<int, UserMission> missionMap;
    std::map<int, UserAchievement> achievementMap;
    /// Achievements that the lobby has still to announce.
    std::list<int> newAchievementList;
    /// A level-up that has still to be announced; 0 for none.
    int amLevel = 0;

    // By the other player's id.
    std::map<int, UserFriend> friendMap;
    std::map<int, UserFriend> onlineMap;
    std::map<int, UserFriend> fansMap;

    int vim = 0;
    int scores = 0;              ///< Military score.
    int loginGift = 0;           ///< 1 once taken today.
    int vipGift = 0;             ///< 1 once taken.
    int firstGift = 0;           ///< 1 when ready, 2 once taken.
    int lianshengWinSeason = 0;  ///< This season's win streak.
    int lianshengHigh = 0;       ///< The best win streak.
    int v4 = 0;                  ///< Free lucky draws used today.
    int jifenGift = 0;           ///< State of the daily military reward.
    int junLevel = 0;            ///< Colour of the rank badge.
    int vimBuy = 0;              ///< Vitality refills bought today.

    std::map<int, int> rankMap;      ///< The player's place in each ranking list.
    std::map<int, int> activityMap;  ///< 1 for each activity whose gift was taken.
    std::map<int, UserEmail> emailMap;
    std::map<int, UserFuBen> fubenMap;

private:
    EquProperty wornTotal() const;
};

/// Never null; every login replaces it.
extern std::unique_ptr<User> user;
