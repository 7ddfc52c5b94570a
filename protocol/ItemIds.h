#pragma once

#include <array>

/// The values of `Item::type`.
namespace ItemType {

inline constexpr int kWeapon = 1;
inline constexpr int kCoat = 2;
inline constexpr int kShoe = 3;
inline constexpr int kHair = 4;
inline constexpr int kFace = 5;
inline constexpr int kOther1 = 6;
inline constexpr int kExperience = 7;
inline constexpr int kBuff = 8;
inline constexpr int kApGem = 9;
inline constexpr int kDpGem = 10;
inline constexpr int kCpGem = 11;
inline constexpr int kHpGem = 12;
inline constexpr int kLuckyStone = 13;
inline constexpr int kGiftPack = 14;
inline constexpr int kTicket = 15;
inline constexpr int kCoins = 16;
inline constexpr int kDiamonds = 17;
inline constexpr int kOther2 = 18;
inline constexpr int kOther3 = 19;

/// The type that each of the eight slots takes.
inline constexpr std::array kWorn{kHair, kWeapon, kCoat, kFace, kShoe, kOther1, kOther2, kOther3};

constexpr bool isWorn(int type) {
    return (type >= kWeapon && type <= kOther1) || type == kOther2 || type == kOther3;
}

/// Whether the forge upgrades it and sets gems into it.
constexpr bool isForgeable(int type) {
    return (type >= kWeapon && type <= kShoe) || type == kOther2;
}

constexpr bool isGem(int type) {
    return type >= kApGem && type <= kHpGem;
}

}  // namespace ItemType

/// The items that code names; all others are known only through the tables.
namespace ItemId {

inline constexpr int kDefaultWeapon = 1;
inline constexpr int kFirstWeapon = 1;
inline constexpr int kLastWeapon = 10;
inline constexpr int kFirstExperience = 112;
inline constexpr int kLastExperience = 114;
inline constexpr int kFirstLuckyStone = 119;
inline constexpr int kLastLuckyStone = 121;
inline constexpr int kLoudspeaker = 122;
inline constexpr int kContestTicket = 136;
/// Three packs in a row.
inline constexpr int kFirstLoginPack = 141;
/// Every gift pack shows this item's icon.
inline constexpr int kPackIcon = 143;
inline constexpr int kFirstStreakPack = 147;
inline constexpr int kLastStreakPack = 151;
inline constexpr int kCoins = 152;
inline constexpr int kDiamonds = 153;
inline constexpr int kFirstRechargePack = 154;
inline constexpr std::array kGuidePacks{189, 200};
/// Used by the stack, each giving its effect in coins.
inline constexpr std::array kCoinItems{125, 145, 146, kCoins, 159, 160, 161};

}  // namespace ItemId

/// The items that start the nine buffs.
namespace UserBuffUtils {

inline constexpr int user_buff_hp_id = 115;
inline constexpr int user_buff_ap_id = 116;
inline constexpr int user_buff_dp_id = 117;
inline constexpr int user_buff_cp_id = 118;
inline constexpr int user_buff_double_exp = 123;
inline constexpr int user_buff_double_money = 124;
inline constexpr int user_buff_double_weapon_exp = 129;
inline constexpr int user_buff_double_coat_exp = 130;
inline constexpr int user_buff_double_shoe_exp = 131;

struct Buff {
    int tid;
    /// The key of its end time in a user record's "userBuff".
    const char* key;
};

inline constexpr std::array<Buff, 9> kBuffs{{{user_buff_hp_id, "hpTime"},
                                             {user_buff_ap_id, "apTime"},
                                             {user_buff_dp_id, "dpTime"},
                                             {user_buff_cp_id, "cpTime"},
                                             {user_buff_double_exp, "expTime"},
                                             {user_buff_double_money, "money1Time"},
                                             {user_buff_double_weapon_exp, "weaponTime"},
                                             {user_buff_double_coat_exp, "coatTime"},
                                             {user_buff_double_shoe_exp, "shoeTime"}}};

}  // namespace UserBuffUtils

/// Bag n holds the slot ids from n * `kIdsPerBag`.
namespace Bag {

inline constexpr int kEquipment = 1;
inline constexpr int kOrnaments = 2;
inline constexpr int kProps = 3;
inline constexpr int kIdsPerBag = 100;
inline constexpr int kCapacity = 27;

}  // namespace Bag

/// The `sex` of an item, offer or prize that suits every player.
inline constexpr int kBothSexes = 2;
/// The `timeLimit` of an item that never expires.
inline constexpr int kPermanent = -1;
/// The `solt3` of an item whose third socket has not been opened.
inline constexpr int kClosedSocket = -1;
/// The `DBMission::type` of a task that returns every day.
inline constexpr int kDailyMissionType = 3;
