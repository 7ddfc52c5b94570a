#pragma once

#include <map>
#include <string>

#include "data/UserRecords.h"

namespace engine {
class Sprite;
}

/// Owned items by `tid`: the player's own, or those on another player's card.
using UpgradeMap = std::map<int, UserUpgrade>;

// What an item gives its owner, counting upgrades and gems and ignoring its time limit. An item without an upgrade
// record counts nothing. Cards, rankings and the lobby's statistics line add these up over worn items.
int getEqAp(const UpgradeMap& upgrades, int tid);
int getEqDp(const UpgradeMap& upgrades, int tid);
int getEqCp(const UpgradeMap& upgrades, int tid);
int getEqHp(const UpgradeMap& upgrades, int tid);

/// The bonus that an upgrade level adds to the one statistic its item type raises, in the order ap, dp, cp, hp.
/// Level 1 adds nothing; the bonus of level n is the table row of level n - 1.
struct UpgradeBonus {
    int ap = 0, dp = 0, cp = 0, hp = 0;
};
UpgradeBonus getUpgradeBonus(int itemType, int level);

/// The icon's file name; every gift pack shares one.
std::string getEqString(int tid);
/// A new icon sprite, or null when its picture is missing.
engine::Sprite* getEqSprite(int tid);

/// The upgrade-level frame and the rarity shine of item icons.
class EqUtils {
public:
    EqUtils() = delete;

    /// Tag of the level frame on its icon and of the number on the frame.
    static constexpr int kLevelTag = 100;

    /// For the logged-in player's own item; an item without a record gets nothing, and loses an earlier frame.
    static void setEqLevelBG(engine::Sprite* icon, int tid);
    /// For an item on another player's card.
    static void setTopEqLevelBG(const UpgradeMap& cardUpgrades, engine::Sprite* icon, int tid);
    /// The frame alone, for a level given outright.
    static void setEqLevelBGForLevel(engine::Sprite* icon, int level);
    /// The frame picture of a level.
    static std::string levelFrame(int level);

private:
    static void decorate(const UpgradeMap& upgrades, engine::Sprite* icon, int tid);
};
