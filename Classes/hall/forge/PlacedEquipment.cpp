/*
 * Keeps one equipment record and its icon for a forge tab, and turns the tab's touches into menu
 * presses or drags of that icon. A touch that the menu takes at its start stays with the menu
 * until it ends; otherwise a hit on the icon starts a drag, and the place of release decides
 * whether the piece stays.
 */
#include "hall/forge/PlacedEquipment.h"

#include "common/EqUtils.h"
#include "common/VisibleRect.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "hall/forge/UpBagLayer.h"

namespace {
constexpr int kIconZ = 2;
}

void PlacedEquipment::place(engine::Node& tab, UpBagLayer& picker, const UpGradeBag& placed) {
    // This must come first, since it resets `cell` and `icon`; for the same reason `placed` must
    // not refer to `cell` itself.
    takeBack(picker);
    cell = placed;
    icon = tab.addChild(getEqSprite(placed.tid), kIconZ);
    if (icon && slot) icon->setPosition(slot->position());
    EqUtils::setEqLevelBG(icon, placed.tid);
}

void PlacedEquipment::takeBack(UpBagLayer& picker) {
    if (!cell) return;
    picker.addUpGradeBag(*cell, 1);
    if (icon) icon->removeFromParent();
    icon = nullptr;
    cell.reset();
}

bool PlacedEquipment::touchBegan(engine::Menu& menu, const engine::Touch& touch) {
    dragging_ = false;
    // A second finger while the menu follows the first.
    if (menuTouch_) return true;
    menuTouch_ = menu.onTouchBegan(touch);
    dragging_ = !menuTouch_ && cell && icon && icon->contains(touch.location);
    return menuTouch_ || dragging_;
}

void PlacedEquipment::touchMoved(engine::Menu& menu, const engine::Node& tab, const engine::Touch& touch) {
    if (menuTouch_) {
        menu.onTouchMoved(touch);
    } else if (dragging_ && icon) {
        icon->setPosition(tab.toLocal(touch.location));
    }
}

PlacedEquipment::Release PlacedEquipment::touchEnded(engine::Menu& menu, UpBagLayer& picker,
                                                     const engine::Touch& touch) {
    if (menuTouch_) {
        menuTouch_ = false;
        menu.onTouchEnded(touch);
        return Release::None;
    }
    if (!dragging_) return Release::None;
    dragging_ = false;
    // The screen's middle decides, wherever the drag began; a release exactly on it puts the icon
    // back on the slot.
    if (touch.location.x > VisibleRect::center().x && cell) {
        takeBack(picker);
        return Release::TakenBack;
    }
    if (icon && slot) icon->setPosition(slot->position());
    return Release::Kept;
}
