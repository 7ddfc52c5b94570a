/*
 * Keeps three views of the bag in step: user->bagMap holds the entries by bag id, arrangement_
 * assigns them to cells by key, and icons_ holds the sprites drawn for the open tab and page.
 * Drawing reads the arrangement, so arrangeBag() has to come first. A touch is offered to the menu
 * and then to the cells. The key and bag id it selects stay set after it ends, so that later calls
 * such as addBag() and removeBagGoods() act on the same item.
 */
#include "hall/bag/EQBagLayer.h"

#include <algorithm>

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
#include "items/EQTips.h"
#include "items/ItemTipOwner.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"

namespace {

using engine::Vec2;

constexpr std::array kTabAt{Vec2{68, 404}, Vec2{192, 404}, Vec2{316, 404}};
constexpr std::array kTabTexts{"BAG_ITEMS", "BAG_ADORN", "BAG_PROPS"};
constexpr float kTabTextSize = 13;
constexpr engine::Size kTabTextBox{108, 34};
constexpr float kPageBottom = 30;
constexpr float kArrowReach = 120;
constexpr float kPageTextSize = 20;
constexpr float kCountSize = 20;
constexpr engine::Color kCountColor{255, 248, 170};
constexpr engine::Color kExpired{100, 100, 100};
constexpr float kOverdueShift = 34;
constexpr int kPropsTab = 3;
// Up to and including this guide step a tap on equipment or adornments opens no tip; props open
// theirs at any step.
constexpr int kLastGuideStepWithoutTips = 17;

// The mark carries kOverdueTag, by which reSetOverdue() finds it again.
void markExpired(engine::Sprite* icon) {
    icon->setColor(kExpired);
    if (engine::Sprite* const mark =
            icon->addChild(engine::Sprite::create("overdue.png"), 1, EQBagLayer::kOverdueTag)) {
        mark->setPosition({icon->width() / 2 + kOverdueShift, icon->height() / 2 + kOverdueShift});
    }
}

bool isGuidePack(int tid) {
    return std::ranges::find(ItemId::kGuidePacks, tid) != ItemId::kGuidePacks.end();
}

}  // namespace

bool EQBagLayer::init() {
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
    if (engine::Sprite* const page = addChild(engine::Sprite::create("page_bg.png"), 1)) {
        page->setPosition({middle, kPageBottom});
    }
    pageLabel_ = addChild(engine::Label::create("", kPageTextSize), 2);
    pageLabel_->setPosition({middle, kPageBottom});
    menu_ = addChild(engine::Menu::create(), 3);
    menu_->setPosition({0, 0});
    // The menu gets no priority of its own, because this layer passes touches on to it by hand.
    menu_->setTouchPriority(std::nullopt);
    for (int tab = 0; tab < BagPacking::kTabs; ++tab) {
        engine::MenuItem* const button = MutiLangUtil::getControlButton(
            langText(kTabTexts[tab]), FONT_A, kTabTextSize, kTabTextBox, engine::HAlign::Center, engine::VAlign::Center,
            engine::kWhite, engine::kBlack, "button_1_120_80.png", "button_2_120_80.png", "button_2_120_80.png",
            [this, tab] { showTab(tab + 1); });
        if (!(tabs_[tab] = button)) continue;
        button->setPosition(kTabAt[tab]);
        menu_->addChild(button);
    }
    if (engine::MenuItem* const left =
            engine::MenuItem::create("bag_left_1.png", "bag_left_2.png", [this] { menuBagLeft(); })) {
        left->setPosition({middle - kArrowReach, kPageBottom});
        menu_->addChild(left);
    }
    if (engine::MenuItem* const right =
            engine::MenuItem::create("bag_right_1.png", "bag_right_2.png", [this] { menuBagRight(); })) {
        right->setPosition({middle + kArrowReach, kPageBottom});
        menu_->addChild(right);
    }
    // The button of the open tab is kept disabled, and tab 1 is the one open at the start.
    if (tabs_[0]) tabs_[0]->setEnabled(false);
    showPageLabel();
    arrangeBag();
    setLatticeGoods(1, 1);
    return true;
}

void EQBagLayer::onEnter() {
    Layer::onEnter();
    claimTouches(kTouchPriority, true);
}

void EQBagLayer::onExit() {
    releaseTouches();
    Layer::onExit();
}

void EQBagLayer::showPageLabel() {
    pageLabel_->setText(formatText("%d/%d", page_, BagPacking::kPages));
}

void EQBagLayer::arrangeBag() {
    arrangement_ = BagPacking::arrange(user->bagMap);
}

// Sprites and map are cleared together, so that no key is left pointing at a removed icon.
void EQBagLayer::cleanLatticeGoods() {
    for (auto& [key, icon] : icons_) icon->removeFromParent();
    icons_.clear();
}

void EQBagLayer::drawCell(const UpGradeBag& cell, bool withCount) {
    // A negative index means that the key is not on the open page. Nothing is drawn then, so
    // callers need not check the page themselves.
    const int index = BagPacking::cellOf(cell.key, tab_, page_);
    if (index < 0) return;
    engine::Sprite* const icon = addChild(getEqSprite(cell.tid), 2, cell.tid);
    if (!icon) return;
    icon->setPosition(BagPacking::cellCentre(index));
    icons_[cell.key] = icon;
    if (tab_ == 1) EqUtils::setEqLevelBG(icon, cell.tid);
    // An EqComparison() of 0 is what counts as expired here; props are not tested.
    if (tab_ != kPropsTab && EqComparison(cell.tid) == 0) markExpired(icon);
    if (tab_ == kPropsTab && withCount) {
        engine::Label* const count =
            icon->addChild(engine::Label::create(formatText("%d", cell.num), kCountSize), 3, kCountTag);
        count->setColor(kCountColor);
        count->setOutline(2, engine::kBlack);
        count->setPosition({icon->width() / 2, 0});
    }
}

// The tab and page should be the open ones: drawCell() checks each key against tab_ and page_, not
// against these parameters.
void EQBagLayer::setLatticeGoods(int tab, int page) {
    cleanLatticeGoods();
    for (int cell = 0; cell < BagPacking::kCellsPerPage; ++cell) {
        if (const UpGradeBag* const found = lookUp(arrangement_, BagPacking::keyAt(tab, page, cell))) {
            drawCell(*found, true);
        }
    }
}

// Packs one entry per call, so several new entries need several calls. The pointer leads into
// arrangement_ and is meant for use before that changes again.
const UpGradeBag* EQBagLayer::addArrangeBag() {
    const std::optional<UpGradeBag> added = BagPacking::firstMissing(user->bagMap, arrangement_);
    if (!added) return nullptr;
    return &(arrangement_[added->key] = *added);
}

// Both parameters are ignored. What gets drawn is whatever the arrangement lacks, so the new entry
// must already be in user->bagMap.
void EQBagLayer::addBagGoods(const UserBag&, int) {
    if (const UpGradeBag* const added = addArrangeBag()) drawCell(*added, false);
}

// A tid of zero or less means that nothing was swapped out, and the bag stays as it is. Otherwise
// the item takes over the bag id and the key of the last selected cell.
void EQBagLayer::addBag(int tid) {
    if (tid <= 0) return;
    const UserBag entry{BagPacking::tabOf(selectedBagId_), selectedBagId_, tid, 1};
    user->bagMap[selectedBagId_] = entry;
    // The swapped-out item takes the cell that the worn one left, not the first hole of the bag.
    const UpGradeBag cell{.typeId = entry.typeId, .bagId = entry.bagId, .key = selectedKey_, .tid = tid, .num = 1};
    arrangement_[selectedKey_] = cell;
    // The old icon is taken off before drawCell() puts the new one under the same key; otherwise
    // it would stay on the layer with nothing pointing to it.
    if (auto drawn = icons_.find(selectedKey_); drawn != icons_.end()) {
        drawn->second->removeFromParent();
        icons_.erase(drawn);
    }
    drawCell(cell, false);
}

void EQBagLayer::addNewBag(int bagId, int tid) {
    // The bag that the id lies in, whatever tab is open.
    const UserBag entry{BagPacking::tabOf(bagId), bagId, tid, 1};
    user->bagMap[bagId] = entry;
    const Item* const item = WorldData::getWorld_item(tid);
    if (!item) return;
    // The range test relies on the equipment types being numbered in a row from kWeapon to kShoe.
    const bool equipment = item->type >= ItemType::kWeapon && item->type <= ItemType::kShoe;
    const bool adornment = item->type == ItemType::kHair || item->type == ItemType::kFace;
    // Drawn at once only if the item's own tab is open. Otherwise it is just packed, and its icon
    // appears when that tab is shown. Items of other types go into the bag map alone.
    if ((equipment && tab_ == 1) || (adornment && tab_ == 2)) {
        addBagGoods(entry, 1);
    } else if (equipment || adornment) {
        addArrangeBag();
    }
}

void EQBagLayer::takeFromEntry(int bagId, int n) {
    UserBag* const entry = lookUp(user->bagMap, bagId);
    if (!entry) return;
    entry->num -= n;
    // The arrangement is keyed by cell, so the entry has to be searched for by its bag id.
    const auto packed = std::ranges::find(arrangement_, bagId, [](const auto& cell) { return cell.second.bagId; });
    const int key = packed == arrangement_.end() ? 0 : packed->first;
    const auto drawn = icons_.find(key);
    // Only ids past the keys of the first two tabs and of the third can keep a remainder here.
    if (bagId > 3 * BagPacking::kKeysPerTab - 1 && entry->num > 0) {
        if (packed != arrangement_.end()) packed->second.num = entry->num;
        if (drawn != icons_.end()) {
            if (auto* count = drawn->second->childByTag<engine::Label>(kCountTag)) {
                count->setText(formatText("%d", entry->num));
            }
        }
        return;
    }
    // The entry goes as a whole, and dragged_ is cleared before its icon is removed, so that
    // restoreTouchGoods() cannot move a sprite that is gone. The other cells keep their places.
    if (drawn != icons_.end()) {
        if (drawn->second == dragged_) dragged_ = nullptr;
        drawn->second->removeFromParent();
        icons_.erase(drawn);
    }
    if (packed != arrangement_.end()) arrangement_.erase(packed);
    user->bagMap.erase(bagId);
}

// Takes out the bag entry only. The packed cell and its icon stay until addBag() replaces them or
// the bag is packed and drawn anew.
void EQBagLayer::removeBagAllTouchGoods() {
    user->bagMap.erase(selectedBagId_);
}

// Applies to the last selected icon, and only if it is drawn and carries the mark.
void EQBagLayer::reSetOverdue() {
    const auto drawn = icons_.find(selectedKey_);
    if (drawn == icons_.end() || !drawn->second->childByTag(kOverdueTag)) return;
    drawn->second->setColor(engine::kWhite);
    drawn->second->removeChildByTag(kOverdueTag);
}

// Puts the icon back in the cell where the touch began and lets go of it. A second call does
// nothing.
void EQBagLayer::restoreTouchGoods() {
    if (!dragged_) return;
    if (touchCell_ >= 0) dragged_->setPosition(BagPacking::cellCentre(touchCell_));
    dragged_ = nullptr;
}

// Returns to page 1 as well. Both numbers are set before flashBag(), which draws from them.
void EQBagLayer::showTab(int tab) {
    tab_ = tab;
    page_ = 1;
    showPageLabel();
    flashBag();
    for (int index = 0; index < BagPacking::kTabs; ++index) {
        if (tabs_[index]) tabs_[index]->setEnabled(index + 1 != tab);
    }
    startMusic(Sound::kClick);
    engine::Node* const window = tipParent_.get();
    if (tab == 1) FreshHelp::checkComplete(window, "package-equipment", window, "package-equipWeapon", false);
    if (tab == kPropsTab) FreshHelp::checkComplete(window, "package-props", window, "package-pack1", false);
}

// On the first page only the click sounds; the pages do not wrap round.
void EQBagLayer::menuBagLeft() {
    if (page_ > 1) {
        --page_;
        showPageLabel();
        flashBag();
    }
    startMusic(Sound::kClick);
}

void EQBagLayer::menuBagRight() {
    if (page_ < BagPacking::kPages) {
        ++page_;
        showPageLabel();
        flashBag();
    }
    startMusic(Sound::kClick);
}

// Takes a world position and gives -1 between or outside the cells.
int EQBagLayer::cellAt(engine::Vec2 world) const {
    for (int cell = 0; cell < BagPacking::kCellsPerPage; ++cell) {
        if (cells_[cell] && cells_[cell]->contains(world)) return cell;
    }
    return -1;
}

bool EQBagLayer::onTouchBegan(const engine::Touch& touch) {
    // While one touch is in progress, a further one is claimed but selects nothing.
    if (menuTouch_ || touching_) return true;
    touching_ = true;
    dragged_ = nullptr;
    touchTid_ = 0;
    if (menu_->onTouchBegan(touch)) {
        menuTouch_ = true;
        return true;
    }
    const int cell = cellAt(touch.location);
    if (cell < 0) {
        // Outside the cells the touch is let go, and the flag must be cleared with it, or the next
        // touch would be taken for a second one.
        touching_ = false;
        return false;
    }
    const int key = BagPacking::keyAt(tab_, page_, cell);
    const auto drawn = icons_.find(key);
    const UpGradeBag* const packed = lookUp(arrangement_, key);
    // An empty cell still claims the touch, but with dragged_ null the move and the release do
    // nothing.
    if (drawn == icons_.end() || !packed) return true;
    const UserBag* const entry = lookUp(user->bagMap, packed->bagId);
    if (!entry) return true;
    dragged_ = drawn->second;
    selectedKey_ = key;
    selectedBagId_ = packed->bagId;
    touchTid_ = entry->tid;
    touchCell_ = cell;
    // The tip is given the size of the stack for props; anything else counts as one.
    touchCount_ = tab_ == kPropsTab ? entry->num : 1;
    return true;
}

void EQBagLayer::onTouchMoved(const engine::Touch& touch) {
    if (menuTouch_) {
        menu_->onTouchMoved(touch);
        return;
    }
    // An expired item does not follow the finger, so it cannot be carried over to the role panel.
    if (!touching_ || !dragged_ || EqComparison(touchTid_) == 0) return;
    dragged_->setPosition(toLocal(touch.location));
}

// The tip is added to the window, not to the grid; if that window is gone, no tip is made.
void EQBagLayer::openTip(int count) {
    engine::Node* const parent = tipParent_.get();
    if (!parent) return;
    EQTips* const tip = EQTips::create();
    tip->initTips(selectedBagId_, touchTid_, false, count, window_);
    parent->addChild(tip, 10);
}

void EQBagLayer::onTouchEnded(const engine::Touch& touch) {
    touching_ = false;
    if (menuTouch_) {
        menuTouch_ = false;
        menu_->onTouchEnded(touch);
        return;
    }
    if (!dragged_) return;
    const int cell = cellAt(touch.location);
    const engine::Vec2 home = BagPacking::cellCentre(touchCell_);
    // Props cannot be worn, so the icon goes home wherever it is dropped. Only a release on the
    // cell where the touch began counts as a tap.
    if (tab_ == kPropsTab) {
        dragged_->setPosition(home);
        if (cell == touchCell_) {
            openTip(touchCount_);
            if (isGuidePack(touchTid_)) {
                engine::Node* const window = tipParent_.get();
                FreshHelp::checkComplete(window, "package-pack1", window, "package-useProps", false);
            }
        } else {
            dragged_ = nullptr;
        }
    } else if (dragged_->position().x < 0) {
        // Dropped over the role panel: kept as dragged, so that a refused wear can put it back.
        dragged_->setPosition(home);
        if (window_) window_->changeEuipment(touchTid_);
    } else {
        dragged_->setPosition(home);
        if (cell == touchCell_) {
            // A release on another cell does not move the item there; the icon is simply back
            // home.
            if (freshHelpStep > kLastGuideStepWithoutTips) openTip(1);
        } else {
            dragged_ = nullptr;
        }
    }
    // Cleared last, as the wearing and the tip above still need it. From here getTouchTid() gives
    // 0, while the selected key and bag id remain.
    touchTid_ = 0;
}

// A cancelled drag ends with the icon back in its cell, and neither wearing nor a tip follows.
void EQBagLayer::onTouchCancelled(const engine::Touch& touch) {
    touching_ = false;
    if (menuTouch_) {
        menuTouch_ = false;
        menu_->onTouchCancelled(touch);
        return;
    }
    restoreTouchGoods();
}
