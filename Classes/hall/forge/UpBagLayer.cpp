/*
 * Fills three keyed lists from the worn slots and the player's bag, draws one page of one list as
 * icons, and hands a record to the tab when its icon is dropped left of the grid. An entry's key
 * fixes its page and cell, and a record carries its key along, so equipment that the tab gives
 * back returns to its old place. The add and sub methods adjust the lists and, for stacks, the
 * player's bag. setBagType has to follow creation, because it fills the menu and draws the first
 * page. Touches are offered to the menu first, then to the cells.
 */
#include "hall/forge/UpBagLayer.h"

#include <algorithm>
#include <cmath>

#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "data/Lookup.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "hall/forge/ForgeTab.h"
#include "items/EQTips.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"

namespace {

using engine::Vec2;

constexpr float kPageBottom = 30;
constexpr float kArrowReach = 120;
constexpr Vec2 kEquipmentTabAt{68, 404};
constexpr Vec2 kGemsTabAt{316, 404};
constexpr int kEquipmentPages = 4;
constexpr int kOtherPages = 3;
// Three pages of nine cells, the same room that kOtherPages gives: keys run from 0 to 26.
constexpr int kMostKeys = 27;
constexpr float kTapReach = 50;
// Above everything that the forge window draws.
constexpr int kTipZ = 20;
constexpr engine::Color kCountColor{255, 248, 170};
constexpr engine::Color kExpired{100, 100, 100};
constexpr int kCountTag = 100;
constexpr int kOverdueTag = 200;
constexpr float kOverdueShift = 34;
constexpr int kEquipmentBagEnd = 200;
// When the lists are first filled, a gem needs a bag id above this to enter the gem list; the
// combine list goes by item type alone.
constexpr int kPropsBagStart = 300;

struct WornSlot {
    int itemType;
    int bagId;
};
// Keys 0 to 3 of the equipment list.
constexpr std::array kWornSlots{WornSlot{ItemType::kWeapon, -3}, WornSlot{ItemType::kCoat, -2},
                                WornSlot{ItemType::kShoe, -1}, WornSlot{ItemType::kOther2, -4}};

// Gives 0 for a tid that the world data does not know, so callers need no null check.
int typeOf(int tid) {
    const Item* const item = WorldData::getWorld_item(tid);
    return item ? item->type : 0;
}

}  // namespace

bool UpBagLayer::init() {
    engine::Sprite* const back = addChild(engine::Sprite::create("bag_eq_bg.png"));
    if (back) {
        back->setAnchor({0, 0});
        setSize(back->size());
    }
    for (int cell = 0; cell < BagPacking::kCellsPerPage; ++cell) {
        if ((cells_[cell] = addChild(engine::Sprite::create("bag_lattice_bg.png"), 1))) {
            cells_[cell]->setPosition(BagPacking::cellCentre(cell));
        }
    }
    const float middle = width() / 2;
    if (engine::Sprite* const plate = addChild(engine::Sprite::create("page_bg.png"), 1))
        plate->setPosition({middle, kPageBottom});
    pageLabel_ = addChild(engine::Label::create("", 20), 2);
    pageLabel_->setPosition({middle, kPageBottom});
    menu_ = addChild(engine::Menu::create(), 3);
    menu_->setPosition({0, 0});
    // The layer's own touch handlers pass touches on to the menu, which lets them try the buttons
    // before the grid.
    menu_->setTouchPriority(std::nullopt);
    auto tabButton = [this](const char* key, engine::MenuCallback press) {
        engine::MenuItem* const button = MutiLangUtil::getControlButton(
            langText(key), FONT_A, 13, {108, 34}, engine::HAlign::Center, engine::VAlign::Center, engine::kWhite,
            engine::kBlack, "button_1_120_80.png", "button_2_120_80.png", "button_2_120_80.png", std::move(press));
        return button;
    };
    // The tab and arrow buttons are only made and placed here; they join the menu in setBagType,
    // which picks them by bag type.
    equipmentTab_ = tabButton("BAG_ITEMS", [this] { menuBagTabEQ(); });
    gemsTab_ = tabButton("BAG_PROPS", [this] { menuBagTabPR(); });
    if (equipmentTab_) equipmentTab_->setPosition(kEquipmentTabAt);
    if (gemsTab_) gemsTab_->setPosition(kGemsTabAt);
    left_ = engine::MenuItem::create("bag_left_1.png", "bag_left_2.png", [this] { menuBagLeft(); });
    right_ = engine::MenuItem::create("bag_right_1.png", "bag_right_2.png", [this] { menuBagRight(); });
    if (left_) left_->setPosition({middle - kArrowReach, kPageBottom});
    if (right_) right_->setPosition({middle + kArrowReach, kPageBottom});
    initItemMap();
    page_ = 1;
    pageLabel_->setText(formatText("%d/%d", 1, kEquipmentPages));
    return true;
}

void UpBagLayer::onEnter() {
    Layer::onEnter();
    claimTouches(kTouchPriority, true);
}

void UpBagLayer::onExit() {
    releaseTouches();
    Layer::onExit();
}

// Builds the lists without drawing anything. One bag entry can land in more than one list, with a
// separate key and a separate copy of its count in each, so a later change to a stack has to be
// made in every list that holds it.
void UpBagLayer::initItemMap() {
    auto& equipment = entries(kEquipment);
    for (std::size_t key = 0; key < kWornSlots.size(); ++key) {
        const int tid = user->getWorn(kWornSlots[key].itemType);
        // A bare worn slot leaves its key unused: without shoes key 2 is missing and the third
        // cell of page one stays empty.
        if (tid == 0) continue;
        equipment[static_cast<int>(key)] = {.typeId = Bag::kEquipment,
                                            .bagId = kWornSlots[key].bagId,
                                            .key = static_cast<int>(key),
                                            .tid = tid,
                                            .num = 1};
    }
    // Carried equipment starts at key 4 even when worn slots are bare, which keeps keys 0 to 3 for
    // worn pieces. With two carried pieces the keys are 4 and 5.
    int next = static_cast<int>(kWornSlots.size());
    int gemKey = 0;
    int combineKey = 0;
    for (const auto& [bagId, entry] : user->bagMap) {
        const UpGradeBag cell{.typeId = entry.typeId, .bagId = bagId, .tid = entry.tid, .num = entry.num};
        if (bagId <= kEquipmentBagEnd) {
            UpGradeBag& placed = equipment[next] = cell;
            placed.key = next++;
        }
        const int type = typeOf(entry.tid);
        if (bagId > kPropsBagStart && ItemType::isGem(type)) {
            UpGradeBag& placed = entries(kGems)[gemKey] = cell;
            placed.key = gemKey++;
        }
        if (ItemType::isGem(type) || type == ItemType::kLuckyStone) {
            UpGradeBag& placed = entries(kCombine)[combineKey] = cell;
            placed.key = combineKey++;
        }
    }
}

int UpBagLayer::pageCount(int list) const {
    return list == kEquipment ? kEquipmentPages : kOtherPages;
}

void UpBagLayer::showPageLabel() {
    pageLabel_->setText(formatText("%d/%d", page_, pageCount(shown_)));
}

// Type 1 offers equipment alone, type 2 equipment and gems, and type 3 the combine list alone. The
// button of the list shown first is disabled, as pressing it would change nothing.
void UpBagLayer::setBagType(int type) {
    bagType_ = type;
    menu_->removeAllChildren();
    for (engine::MenuItem* const arrow : {left_.get(), right_.get()}) {
        if (arrow) menu_->addChild(arrow);
    }
    if (type != 3 && equipmentTab_) {
        menu_->addChild(equipmentTab_.get());
        equipmentTab_->setEnabled(false);
    }
    if (type != 1 && gemsTab_) {
        menu_->addChild(gemsTab_.get());
        gemsTab_->setEnabled(type == 2);
    }
    page_ = 1;
    setPage(type == 3 ? kCombine : kEquipment, 1);
}

// Does nothing when the key has no icon, so callers may use it for entries on other pages. Lists
// count from 1 and the arrays from 0, hence the shift by one.
void UpBagLayer::removeIcon(int list, int key) {
    auto& icons = icons_.at(list - 1);
    if (const auto found = icons.find(key); found != icons.end()) {
        found->second->removeFromParent();
        icons.erase(found);
    }
}

// Rebuilds the icon from the entry, which also brings its count up to date. The old icon has to go
// first, because the map keeps one pointer per key and overwriting it would leave the former
// sprite on the layer.
void UpBagLayer::drawEntry(int list, UpGradeBag& entry) {
    removeIcon(list, entry.key);
    // Key 13 on page 2 gives 13 - 9 = 4, the fifth cell; on page 1 it gives 13, which is outside
    // the grid, so nothing is drawn.
    const int cell = entry.key - BagPacking::kCellsPerPage * (page_ - 1);
    if (cell < 0 || cell >= BagPacking::kCellsPerPage) return;
    engine::Sprite* const icon = addChild(getEqSprite(entry.tid), 2);
    if (!icon) return;
    icon->setPosition(BagPacking::cellCentre(cell));
    icons_.at(list - 1)[entry.key] = icon;
    entry.shown = true;
    if (list == kEquipment) {
        EqUtils::setEqLevelBG(icon, entry.tid);
        // A result of 0 greys the icon and adds the overdue mark; the piece stays in the list and
        // can still be dragged.
        if (EqComparison(entry.tid) == 0) {
            icon->setColor(kExpired);
            if (engine::Sprite* const mark = icon->addChild(engine::Sprite::create("overdue.png"), 1, kOverdueTag)) {
                mark->setPosition({icon->width() / 2 + kOverdueShift, icon->height() / 2 + kOverdueShift});
            }
        }
        return;
    }
    engine::Label* const count = icon->addChild(engine::Label::create(formatText("%d", entry.num), 20), 3, kCountTag);
    count->setColor(kCountColor);
    count->setOutline(2, engine::kBlack);
    count->setPosition({icon->width() / 2, 0});
}

// Removes and draws icons of the given list only. A switch from another list therefore needs
// clearEQSprite beforehand, or that list's icons would stay on the grid.
void UpBagLayer::setPage(int list, int page) {
    shown_ = list;
    page_ = page;
    for (auto& [key, entry] : entries(list)) {
        const int cell = key - BagPacking::kCellsPerPage * (page - 1);
        if (cell < 0 || cell >= BagPacking::kCellsPerPage) {
            removeIcon(list, key);
        } else {
            drawEntry(list, entry);
        }
    }
    showPageLabel();
}

// Takes away the sprites of all three lists but leaves the entries, so setPage can draw them
// again.
void UpBagLayer::clearEQSprite() {
    for (int list = kEquipment; list <= kCombine; ++list) {
        for (auto& [key, icon] : icons_.at(list - 1)) icon->removeFromParent();
        icons_.at(list - 1).clear();
    }
}

UpGradeBag* UpBagLayer::getUpGradeBag(int list, int cell) {
    // The inverse of the cell sum in drawEntry: page 2, cell 4 gives 18 + 4 - 9 = key 13.
    return lookUp(entries(list), page_ * BagPacking::kCellsPerPage + cell - BagPacking::kCellsPerPage);
}

void UpBagLayer::addUpGradeBag(const UpGradeBag& record, int) {
    // Type 1 takes back any record, type 2 only those with equipment bag ids, which include the
    // negative ids of worn pieces; under type 3 the call has no effect.
    if (bagType_ != 1 && !(bagType_ == 2 && record.bagId < kEquipmentBagEnd)) return;
    // The record's own key is used again, so the piece reappears in the cell it was dragged from.
    UpGradeBag& entry = entries(kEquipment)[record.key] = record;
    entry.shown = false;
    // Drawn only while the equipment list is the one shown.
    if (shown_ == kEquipment) drawEntry(kEquipment, entry);
}

// Takes n from a stack in the list that belongs to the bag type. With 5 held, n = 2 leaves 3 and
// returns false, n = 5 removes the entry and returns true, and n = 6 changes nothing and returns
// false. False thus means either a refusal or a partial take; only the latter lowers `record.num`.
// `record` must be a copy and not the list's own entry, or n would come off twice.
bool UpBagLayer::subUpGradeBag(UpGradeBag& record, int n) {
    if (bagType_ == 1) return false;
    const int list = bagType_ == 2 ? kGems : kCombine;
    UpGradeBag* const entry = lookUp(entries(list), record.key);
    if (!entry || n > entry->num) return false;
    if (n < entry->num) {
        entry->num -= n;
        record.num -= n;
        const auto& icons = icons_.at(list - 1);
        if (const auto icon = icons.find(entry->key); icon != icons.end()) {
            if (auto* count = icon->second->childByTag<engine::Label>(kCountTag))
                count->setText(formatText("%d", entry->num));
        }
        // The bag receives the entry's count instead of losing n itself, so the two agree
        // afterwards.
        if (UserBag* const held = lookUp(user->bagMap, entry->bagId)) held->num = entry->num;
        return false;
    }
    removeIcon(list, entry->key);
    user->bagMap.erase(entry->bagId);
    // Erased last, because the two steps above still read the key and bag id through `entry`.
    entries(list).erase(entry->key);
    if (bagType_ == 3) record.num = 0;
    return true;
}

// Finds the lowest unused key, so gaps left by used-up stacks are filled before the list grows; -1
// means that all 27 are taken.
int UpBagLayer::freeKey(const std::map<int, UpGradeBag>& list) const {
    for (int key = 0; key < kMostKeys; ++key) {
        if (!list.contains(key)) return key;
    }
    return -1;
}

namespace {

/// The entry of the same bag slot: two stacks of one item stay two.
UpGradeBag* sameSlot(std::map<int, UpGradeBag>& list, int bagId) {
    const auto found = std::ranges::find(list, bagId, [](const auto& entry) { return entry.second.bagId; });
    return found == list.end() ? nullptr : &found->second;
}

}  // namespace

// Adds n to the stack of this bag slot in both the gem and the combine list, or opens a new entry
// where a list has none.
void UpBagLayer::addDiGradeBag2(int tid, int bagId, int n) {
    for (const int list : {kGems, kCombine}) {
        auto& entries = this->entries(list);
        UpGradeBag* entry = sameSlot(entries, bagId);
        if (entry) {
            entry->num += n;
        } else {
            const int key = freeKey(entries);
            if (key < 0) continue;
            entry = &(entries[key] = {.typeId = Bag::kProps, .bagId = bagId, .key = key, .tid = tid, .num = n});
        }
        // The bag is written on the gem pass alone, and with the total instead of an increase. A
        // stack of 3 that gains 2 becomes 5 in both lists and 5 in the bag, not 7.
        if (list != kGems) continue;
        UserBag& held = user->bagMap[bagId];
        held = {Bag::kProps, bagId, tid, entry->num};
        if (shown_ == kGems) drawEntry(kGems, *entry);
    }
}

// Updates both lists as addDiGradeBag2 does, but draws and writes the bag on the combine pass, and
// only under bag type 3.
void UpBagLayer::addDiGradeBag3(int tid, int bagId, int n, bool addToBag) {
    for (const int list : {kGems, kCombine}) {
        auto& entries = this->entries(list);
        UpGradeBag* entry = sameSlot(entries, bagId);
        const bool merged = entry != nullptr;
        if (entry) {
            entry->num += n;
        } else {
            const int key = freeKey(entries);
            if (key < 0) continue;
            entry = &(entries[key] = {.typeId = Bag::kProps, .bagId = bagId, .key = key, .tid = tid, .num = n});
        }
        if (list != kCombine || bagType_ != 3) continue;
        if (shown_ == kCombine) drawEntry(kCombine, *entry);
        UserBag* const held = lookUp(user->bagMap, bagId);
        // A merged entry already holds the new total, so that is stored. For a new entry whose
        // slot the bag already knows, `addToBag` decides: with 2 in the bag and n = 1, true makes
        // it 3 and false leaves 2.
        if (merged || !held) {
            user->bagMap[bagId] = {Bag::kProps, bagId, tid, merged ? entry->num : n};
        } else if (addToBag) {
            held->num += n;
        }
    }
}

void UpBagLayer::menuBagTabEQ() {
    clearEQSprite();
    setPage(kEquipment, 1);
    if (equipmentTab_) equipmentTab_->setEnabled(false);
    if (gemsTab_) gemsTab_->setEnabled(true);
}

void UpBagLayer::menuBagTabPR() {
    clearEQSprite();
    // Any type but 2 serves directly as the list number, so type 3 opens the combine list.
    setPage(bagType_ == 2 ? kGems : bagType_, 1);
    if (gemsTab_) gemsTab_->setEnabled(false);
    if (equipmentTab_) equipmentTab_->setEnabled(true);
    if (bagType_ == 2) {
        // The picker sits in a tab and the tab in the forge window, so the window is two levels
        // up; it is null while either link is missing.
        engine::Node* const forge = parent() ? parent()->parent() : nullptr;
        FreshHelp::checkComplete(forge, "plant-showProps", forge, "plant-moveInsetOre", false);
    }
}

void UpBagLayer::menuBagLeft() {
    if (page_ > 1) setPage(shown_, page_ - 1);
    startMusic(Sound::kClick);
}

void UpBagLayer::menuBagRight() {
    const int last = bagType_ == 3 ? kOtherPages : pageCount(shown_);
    if (page_ < last) setPage(shown_, page_ + 1);
    startMusic(Sound::kClick);
}

bool UpBagLayer::onTouchBegan(const engine::Touch& touch) {
    // Keys start at 0, so -1 matches no entry and makes the later move and release do nothing.
    touched_ = -1;
    if (menuTouch_) return true;
    if (menu_->onTouchBegan(touch)) {
        menuTouch_ = true;
        return true;
    }
    for (int cell = 0; cell < BagPacking::kCellsPerPage; ++cell) {
        if (!cells_[cell] || !cells_[cell]->contains(touch.location)) continue;
        // An empty cell still claims the touch but leaves `touched_` at -1; only a touch that
        // misses the buttons and the whole grid is refused.
        if (const UpGradeBag* const entry = getUpGradeBag(shown_, cell)) touched_ = entry->key;
        touchedCell_ = cell;
        return true;
    }
    return false;
}

void UpBagLayer::onTouchMoved(const engine::Touch& touch) {
    if (menuTouch_) {
        menu_->onTouchMoved(touch);
        return;
    }
    const auto& icons = icons_.at(shown_ - 1);
    if (const auto icon = icons.find(touched_); icon != icons.end()) icon->second->setPosition(toLocal(touch.location));
}

void UpBagLayer::onTouchEnded(const engine::Touch& touch) {
    if (menuTouch_) {
        // Reset before the menu is told, so the flag is already clear for whatever the button's
        // callback does.
        menuTouch_ = false;
        menu_->onTouchEnded(touch);
        return;
    }
    UpGradeBag* const found = lookUp(entries(shown_), touched_);
    if (!found) return;
    // Copied because the entry may be erased below, or by the tab through subUpGradeBag, while its
    // key is still needed.
    const UpGradeBag record = *found;
    const Vec2 at = toLocal(touch.location);
    const Vec2 home = BagPacking::cellCentre(touchedCell_);
    auto iconOf = [this, list = shown_](int key) -> engine::Sprite* {
        const auto& icons = icons_.at(list - 1);
        const auto icon = icons.find(key);
        return icon == icons.end() ? nullptr : icon->second;
    };
    // Zero is the picker's left edge, so any release beyond it counts as a drop on the tab, at
    // whatever height.
    if (at.x < 0 && tab_) {
        if (tabTag_ == ForgeTab::kUpgradeTag || (tabTag_ == ForgeTab::kInsetTag && shown_ == kEquipment)) {
            // The entry leaves the list before the tab is called. Were the order reversed, a
            // record that the tab gave straight back under the same key would be erased again.
            removeIcon(shown_, record.key);
            entries(shown_).erase(record.key);
            if (tabTag_ == ForgeTab::kUpgradeTag) {
                tab_->setUpItem(record);
            } else {
                tab_->setInsetItem(record);
            }
        } else if (tabTag_ == ForgeTab::kInsetTag) {
            // A gem stays listed until the tab subtracts it, so its icon goes home first; the call
            // may remove that icon.
            if (engine::Sprite* const icon = iconOf(record.key)) icon->setPosition(home);
            tab_->insetDiamond(record);
        } else {
            tab_->setComposeItem(record);
            // Looked up afresh, since the tab may have used up the stack during the call; only
            // what is left has an icon to send home.
            const UpGradeBag* const left = lookUp(entries(shown_), record.key);
            engine::Sprite* const icon = iconOf(record.key);
            if (left && left->num >= 1 && icon) icon->setPosition(home);
        }
        touched_ = -1;
        return;
    }
    if (engine::Sprite* const icon = iconOf(record.key)) icon->setPosition(home);
    const Vec2 offset = at - home;
    // Measured from the cell's centre, not from where the finger went down. A release 30 across
    // and 40 up is exactly 50 away and opens no card.
    if (isFreshOver && std::hypot(offset.x, offset.y) < kTapReach && parent()) {
        EQTips* const tip = EQTips::create();
        tip->initUpGradeTips(record.tid);
        // The card is modal: on the forge window, above its tab buttons and close button, which a card held by
        // the tab would be drawn under.
        engine::Node* const window = parent()->parent() ? parent()->parent() : parent();
        window->addChild(tip, kTipZ);
    }
    touched_ = -1;
}
