/*
 * Works out what an owned item is worth and dresses its icon. The four statistic getters share
 * `formulaA`, which adds the item's own value, the bonus of its upgrade level and the values of
 * its gems, with definitions looked up in `WorldData` by id. Decoration starts from the same
 * upgrade records: `decorate` finds the level, has `setEqLevelBGForLevel` draw the numbered frame,
 * and adds a shine for two of the ranks.
 */
#include "common/EqUtils.h"

#include "common/LangText.h"
#include "common/ScmlPlayer.h"
#include "data/Lookup.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"

namespace {

constexpr float kLevelFontSize = 15;
constexpr engine::Vec2 kLevelNumberAt{13, 12};
constexpr int kFineQuality = 2;
constexpr int kBestQuality = 3;

/// One statistic of an item definition, chosen by a member pointer, so that the four formulas are one.
using Statistic = int Item::*;

// Both member pointers must name the same statistic. With a base ap of 10, a level bonus of 6 and
// two gems worth 3 each, the result is 22.
int formulaA(const UpgradeMap& upgrades, int tid, Statistic statistic, int UpgradeBonus::*bonus) {
    const UserUpgrade* upgrade = lookUp(upgrades, tid);
    if (!upgrade) return 0;
    int total = 0;
    // A missing definition drops the base value and the level bonus, while the gems below still
    // count.
    if (const Item* item = WorldData::getWorld_item(tid)) {
        total += item->*statistic;
        total += getUpgradeBonus(item->type, upgrade->level).*bonus;
    }
    for (const int gem : {upgrade->solt1, upgrade->solt2, upgrade->solt3}) {
        // Zero or a negative id means there is no gem to look up. The same gem in two slots counts
        // twice.
        if (gem <= 0) continue;
        if (const Item* stone = WorldData::getWorld_item(gem)) total += stone->*statistic;
    }
    return total;
}

}  // namespace

UpgradeBonus getUpgradeBonus(int itemType, int level) {
    UpgradeBonus bonus;
    if (level <= 1) return bonus;
    const DBUpgradeItem* row = WorldData::getWorld_upgradeItem(level - 1);
    if (!row) return bonus;
    // One field at most is filled, so asking for the dp bonus of a weapon gives 0.
    switch (itemType) {
        case ItemType::kWeapon: bonus.ap = row->weapon; break;
        case ItemType::kCoat: bonus.dp = row->coat; break;
        case ItemType::kShoe: bonus.cp = row->shoe; break;
        case ItemType::kOther2: bonus.hp = row->chi; break;
        default: break;
    }
    return bonus;
}

int getEqAp(const UpgradeMap& upgrades, int tid) {
    return formulaA(upgrades, tid, &Item::ap, &UpgradeBonus::ap);
}

int getEqDp(const UpgradeMap& upgrades, int tid) {
    return formulaA(upgrades, tid, &Item::dp, &UpgradeBonus::dp);
}

int getEqCp(const UpgradeMap& upgrades, int tid) {
    return formulaA(upgrades, tid, &Item::cp, &UpgradeBonus::cp);
}

int getEqHp(const UpgradeMap& upgrades, int tid) {
    return formulaA(upgrades, tid, &Item::hp, &UpgradeBonus::hp);
}

std::string getEqString(int tid) {
    const Item* item = WorldData::getWorld_item(tid);
    if (item && item->type == ItemType::kGiftPack) tid = ItemId::kPackIcon;
    return formatText("eqs%d.png", tid);
}

engine::Sprite* getEqSprite(int tid) {
    return engine::Sprite::create(getEqString(tid));
}

// The last picture covers whatever is outside the bands, so 5 and 16 both get the first frame.
std::string EqUtils::levelFrame(int level) {
    if (level >= 6 && level <= 9) return "bag_lattice_bg2.png";
    if (level >= 10 && level <= 12) return "bag_lattice_bg3.png";
    if (level == 13 || level == 14) return "bag_lattice_bg4.png";
    if (level == 15) return "bag_lattice_bg5.png";
    return "bag_lattice_bg1.png";
}

void EqUtils::setEqLevelBGForLevel(engine::Sprite* icon, int level) {
    if (!icon) return;
    // Removed before the new one is made, so a reused icon never stacks frames. The number is a
    // child of the frame and goes with it.
    icon->removeChildByTag(kLevelTag);
    engine::Sprite* const frame = engine::Sprite::create(levelFrame(level));
    if (!frame) return;
    frame->setPosition({icon->width() / 2, icon->height() / 2});
    icon->addChild(frame, 0, kLevelTag);
    engine::Label* const number = engine::Label::create(formatText("%d", level), kLevelFontSize);
    number->setColor(engine::kWhite);
    number->setPosition(kLevelNumberAt);
    frame->addChild(number, 0, kLevelTag);
}

void EqUtils::setEqLevelBG(engine::Sprite* icon, int tid) {
    decorate(user->upgradeMap, icon, tid);
}

void EqUtils::setTopEqLevelBG(const UpgradeMap& cardUpgrades, engine::Sprite* icon, int tid) {
    decorate(cardUpgrades, icon, tid);
}

void EqUtils::decorate(const UpgradeMap& upgrades, engine::Sprite* icon, int tid) {
    if (!icon) return;
    // Has to come before the record check, or a reused icon would keep the level of the item it
    // showed earlier.
    icon->removeChildByTag(kLevelTag);
    const UserUpgrade* upgrade = lookUp(upgrades, tid);
    if (!upgrade) return;
    setEqLevelBGForLevel(icon, upgrade->level);
    const Item* item = WorldData::getWorld_item(tid);
    if (!item || (item->rank != kFineQuality && item->rank != kBestQuality)) return;
    if (ScmlPlayer* const shine = ScmlPlayer::create(item->rank == kFineQuality ? "b_rarea.scml" : "b_rareb.scml")) {
        shine->setPosition({icon->width() / 2, icon->height() / 2});
        icon->addChild(shine);
    }
}
