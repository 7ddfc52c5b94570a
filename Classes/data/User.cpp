/*
 * Holds the logged-in player and computes the statistics shown for them. Item, gem and upgrade
 * figures come from WorldData, are summed over the worn slots by wornTotal, and pass through buffs
 * and, for some, military rank on the way to the player's screen values. These sums are not
 * cached: each call works them out again from the maps and the clock, so a changed slot or an
 * expired buff shows at once.
 */
#include "data/User.h"

#include <algorithm>
#include <limits>

#include "data/ServerClock.h"
#include "data/StringUtils.h"
#include "data/WorldData.h"
#include "engine/Log.h"
#include "protocol/Format.h"
#include "socket/LoginPair.h"

namespace {

constexpr int kBaseHp = 1000;
constexpr int kHpPerLevel = 20;
constexpr int kHpPerAchievePoint = 5;
constexpr int kCombatPowerDivisor = 5000;
constexpr int kBaseVitality = 200;
constexpr int kVitalityPerVipLevel = 20;
constexpr int kTopVipLevel = 5;
constexpr int kSecondsPerHour = 3600;
constexpr int kNoSlot = -1;

// Pointers to members let getWorn and setWorn share one table; null stands for a type without a
// slot.
int User::*wornSlot(int itemType) {
    switch (itemType) {
        case ItemType::kWeapon: return &User::weapon;
        case ItemType::kCoat: return &User::coat;
        case ItemType::kShoe: return &User::shoe;
        case ItemType::kHair: return &User::hair;
        case ItemType::kFace: return &User::face;
        case ItemType::kOther1: return &User::other1;
        case ItemType::kOther2: return &User::other2;
        case ItemType::kOther3: return &User::other3;
        default: return nullptr;
    }
}

std::int64_t User::*buffEnd(int tid) {
    using namespace UserBuffUtils;
    switch (tid) {
        case user_buff_hp_id: return &User::hpTime;
        case user_buff_ap_id: return &User::apTime;
        case user_buff_dp_id: return &User::dpTime;
        case user_buff_cp_id: return &User::cpTime;
        case user_buff_double_exp: return &User::expTime;
        case user_buff_double_money: return &User::money1Time;
        case user_buff_double_weapon_exp: return &User::weaponTime;
        case user_buff_double_coat_exp: return &User::coatTime;
        case user_buff_double_shoe_exp: return &User::shoeTime;
        default: return nullptr;
    }
}

EquProperty baseProperty(int tid) {
    const Item* item = WorldData::getWorld_item(tid);
    return item ? EquProperty{item->ap, item->dp, item->cp, item->hp} : EquProperty{};
}

EquProperty upgradeBonus(int itemType, int level) {
    // Level 1 is the bare item, and the rows lie one below the level: level 3 reads row 2.
    const DBUpgradeItem* row = level == 1 ? nullptr : WorldData::getWorld_upgradeItem(level - 1);
    if (!row) return {};
    if (itemType == ItemType::kWeapon) return {.ap = row->weapon};
    // Whatever is neither weapon nor coat gets the shoe column, which is why getEquProperty bounds
    // the type before it calls this.
    return itemType == ItemType::kCoat ? EquProperty{.dp = row->coat} : EquProperty{.cp = row->shoe};
}

int raised(int value, int percent) {
    // Multiplied in 64 bits so that large values do not overflow, then rounded down: 155 raised by
    // 10 percent is 170.5 and gives 170.
    return static_cast<int>(std::int64_t{value} * (100 + percent) / 100);
}

int buffed(int value, int buffId) {
    const Item* buff = buffComparison(buffId) > 0 ? WorldData::getWorld_item(buffId) : nullptr;
    return buff ? raised(value, buff->effectValue()) : value;
}

}  // namespace

// Initialisers in one file run in order, so the record exists before the login source below is
// installed. That source reads this pointer whenever it is called and so follows a replaced
// record.
std::unique_ptr<User> user = std::make_unique<User>();

namespace {

/// Requests and connections speak for the player of this record.
const bool kLoginPairInstalled = (setLoginPairSource([] { return LoginPair{user->uid, user->sk}; }), true);

}  // namespace

EquProperty& EquProperty::operator+=(const EquProperty& other) {
    return *this = {ap + other.ap, dp + other.dp, cp + other.cp, hp + other.hp};
}

int User::getExp() const {
    engine::log(formatText("[User::getExp]用户当前经验＝[%d]", userProperty.exp));
    return userProperty.exp;
}

void User::setExp(int value) {
    engine::log(formatText("[User::setExp]用户设置当前经验＝[%d]", value));
    userProperty.exp = value;
}

std::string User::getNickName() const {
    return userProperty.nickName == kUnsetText ? userAccount.uName : userProperty.nickName;
}

std::string User::getShortNickName(float size, float width) const {
    // getShortestString would return the whole name when `size` exceeds `width`; here such a width
    // gives an empty text.
    return size > width ? std::string() : StringUtils::getShortestString(getNickName(), size, width);
}

void User::setLoginTime() {
    loginHours = static_cast<int>(getCurrentTime() / kSecondsPerHour);
    setLocalLoginTime(deviceNow());
}

calendar::Time User::localLoginTime() const {
    using namespace std::chrono;
    // Month and day are 0 until setLocalLoginTime has run, and such a date converts to an
    // unspecified day. Check localYear first.
    const year_month_day date{year(localYear), month(static_cast<unsigned>(localMonth)),
                              day(static_cast<unsigned>(localDay))};
    return local_days(date) + hours(localHour) + minutes(localMinute) + seconds(localSecond);
}

void User::setLocalLoginTime(calendar::Time time) {
    using namespace std::chrono;
    // floor goes to the earlier midnight even for times before 1970, so the time of day is never
    // negative.
    const local_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(time - midnight);
    localYear = static_cast<int>(date.year());
    localMonth = static_cast<int>(static_cast<unsigned>(date.month()));
    localDay = static_cast<int>(static_cast<unsigned>(date.day()));
    localHour = static_cast<int>(clock.hours().count());
    localMinute = static_cast<int>(clock.minutes().count());
    localSecond = static_cast<int>(clock.seconds().count());
}

int User::getLoginDistanceTime() const {
    // Both sides are divided before the subtraction, which counts hour boundaries and not elapsed
    // hours: a login at second 7199 and a call at 7201 give 2 - 1 = 1.
    return static_cast<int>(getCurrentTime() / kSecondsPerHour) - loginHours;
}

int User::getWorn(int itemType) const {
    const auto slot = wornSlot(itemType);
    return slot ? this->*slot : 0;
}

void User::setWorn(int itemType, int tid) {
    if (const auto slot = wornSlot(itemType)) this->*slot = tid;
}

std::int64_t User::getBuffTime(int tid) const {
    const auto member = buffEnd(tid);
    return member ? this->*member : 0;
}

void User::setBuffTime(int tid, std::int64_t end) {
    // A negative end is stored as 0, which stands for no buff; an item without a buff is ignored.
    if (const auto member = buffEnd(tid)) this->*member = std::max<std::int64_t>(end, 0);
}

int User::tidIsExist(int tid) const {
    // The map is ordered by `bagId`, so the first hit is the lowest slot, and the last hit in
    // tidToBagId is the highest.
    for (const auto& [bagId, slot] : bagMap) {
        if (slot.tid == tid) return bagId;
    }
    return kNoSlot;
}

int User::tidToBagId(int tid) const {
    int last = kNoSlot;
    for (const auto& [bagId, slot] : bagMap) {
        if (slot.tid == tid) last = bagId;
    }
    return last;
}

bool User::bagIsFull(int bag) const {
    // A bag owns the ids from bag * kIdsPerBag up to the next bag's first id, so the two bounds
    // enclose just its occupied slots.
    return std::distance(bagMap.lower_bound(bag * Bag::kIdsPerBag), bagMap.lower_bound((bag + 1) * Bag::kIdsPerBag)) >=
           Bag::kCapacity;
}

void User::decreaseBag(int tid, int count) {
    const auto slot = bagMap.find(tidIsExist(tid));
    if (slot == bagMap.end()) return;
    // Only this slot is drawn on: taking 5 from a slot of 3 removes it and leaves other slots with
    // the same item untouched.
    slot->second.num -= count;
    if (slot->second.num <= 0) bagMap.erase(slot);
}

void User::reSetFriend() {
    for (auto& [fid, entry] : friendMap) entry.invited = false;
}

EquProperty User::getEquProperty(const UserUpgrade& upgrade) const {
    const Item* item = WorldData::getWorld_item(upgrade.tid);
    // Only 0 means expired. Permanent items report -1 and must get through, so this cannot become
    // a test for `<= 0`.
    if (!item || EqComparison(upgrade.tid) == 0) return {};
    EquProperty total = baseProperty(upgrade.tid);
    if (item->type < ItemType::kWeapon || item->type > ItemType::kShoe) return total;

    total += upgradeBonus(item->type, upgrade.level);
    for (const int gem : {upgrade.solt1, upgrade.solt2, upgrade.solt3}) {
        if (gem > 0) total += baseProperty(gem);
    }
    return total;
}

EquProperty User::wornTotal() const {
    EquProperty total;
    for (const int itemType : ItemType::kWorn) {
        // Worn items are looked up by tid, so one without an entry in upgradeMap adds nothing, not
        // even its base figures.
        if (const UserUpgrade* upgrade = lookUp(upgradeMap, getWorn(itemType))) total += getEquProperty(*upgrade);
    }
    return total;
}

int User::getUserHp() const {
    // Level 10 with 4 achievement points gives 1000 + 20 * 9 + 5 * 4 = 1200 before equipment.
    return kBaseHp + kHpPerLevel * (getLevel() - 1) + kHpPerAchievePoint * userProperty.achievePoint + getUserEquHp();
}

int User::getAp() const {
    return buffed(getUserAp(), UserBuffUtils::user_buff_ap_id);
}

int User::getDp() const {
    return buffed(getUserDp(), UserBuffUtils::user_buff_dp_id);
}

int User::getCp() const {
    const DBmilitaryrank* rank = WorldData::getWorld_militaryrank(scores);
    // The rank's percentage applies to the buffed value, with rounding after each step: 155 with
    // 10 percent twice becomes 170 and then 187, whereas a single 20 percent would give 186.
    return raised(buffed(getUserCp(), UserBuffUtils::user_buff_cp_id), rank ? rank->cp : 0);
}

int User::getHp() const {
    return buffed(getUserHp(), UserBuffUtils::user_buff_hp_id);
}

int User::getXp() const {
    // The product is taken in 64 bits and divided last, so small statistics are not rounded away:
    // 1200 hp with 100, 50 and 20 gives 1200 + 100000 / 5000 = 1220.
    const std::int64_t power = getHp() + std::int64_t{getAp()} * getDp() * getCp() / kCombatPowerDivisor;
    return static_cast<int>(std::min<std::int64_t>(power, std::numeric_limits<int>::max()));
}

int User::getUserVimLimit() const {
    // VIP counts only with hours left and a level from 1 to 5. Level 3 then gives 200 + 20 * 3 =
    // 260 before the rank's share.
    const bool isVip = VipComparison(1) > 0 && getVipLevel() >= 1 && getVipLevel() <= kTopVipLevel;
    const DBmilitaryrank* rank = WorldData::getWorld_militaryrank(scores);
    return kBaseVitality + (isVip ? kVitalityPerVipLevel * getVipLevel() : 0) + (rank ? rank->vim : 0);
}
