/*
 * Fills a combatant's record from plain values, derives two fields from them, aid from uid and
 * musicId from weapon, and hands out small fixed tables keyed by number.
 */
#include "battle/BattleUserEntity.h"

namespace {

// Every positive uid becomes 1, while zero and negative ones pass through: 57 gives 1, -3 stays
// -3.
int aidOf(int uid) {
    return uid <= 0 ? uid : 1;
}

}  // namespace

// hp sets both the current life and its limit, so a combatant starts at full life. o, o2 and o3
// become mask, wing and pet.
BattleUserEntity::BattleUserEntity(int uid, int sex, int xp, int vitality, int dp, int hp, int cp, int ap, int hair,
                                   int face, int coat, int shoe, int weapon, int o, int o2, int o3, int vip, int flag,
                                   std::string nickName, int level, int host, int sk1, int sk2, int sk3)
    : ap(ap),
      coat(coat),
      cp(cp),
      currentLife(hp),
      dp(dp),
      sex(sex),
      face(face),
      hair(hair),
      lifeLimit(hp),
      vitality(vitality),
      xp(xp),
      uid(uid),
      weapon(weapon),
      shoe(shoe),
      vip(vip),
      level(level),
      nickName(std::move(nickName)),
      flag(flag),
      aid(aidOf(uid)),
      host(host),
      mask(o),
      wing(o2),
      pet(o3),
      sk1(sk1),
      sk2(sk2),
      sk3(sk3) {
    // Needs weapon, which the initialiser list has set by now.
    initMusicId();
}

// The short form takes looks and identity without any fighting values.
BattleUserEntity::BattleUserEntity(int uid, int sex, int hair, int face, int coat, int shoe, int weapon, int o, int vip)
    : coat(coat),
      sex(sex),
      face(face),
      hair(hair),
      uid(uid),
      weapon(weapon),
      shoe(shoe),
      vip(vip),
      aid(aidOf(uid)),
      mask(o) {
    initMusicId();
}

void BattleUserEntity::initMusicId() {
    // The walking sound of each vehicle.
    switch (weapon) {
        case 5: musicId = 6; break;
        case 9: musicId = 5; break;
        case 7: musicId = 7; break;
        default: musicId = 8;
    }
}

// The table is built on the first call; callers receive a copy, so their changes do not reach it.
std::map<int, int> BattleUserEntity::getBossFileIdMap() {
    static const std::map<int, int> table{{5, 1}, {10, 1}, {15, 2}, {20, 2}, {25, 1}};
    return table;
}

std::map<int, int> BattleUserEntity::getSkillPidMap() {
    static const std::map<int, int> table{{0, -1}, {1, 997}, {2, 998}, {3, -1}, {4, -1}};
    return table;
}

std::map<int, int> BattleUserEntity::getSkillMaxNumMap() {
    static const std::map<int, int> table{{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}};
    return table;
}
