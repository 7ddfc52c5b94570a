/*
 * Stacks the saved-login list and a menu of two buttons on a full picture. The list works by
 * itself once added; this layer only opens the form for a new account on top of it, or removes
 * itself together with all it holds.
 */
#include "login/AccountMag.h"

#include "common/VisibleRect.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "login/AccountListView.h"
#include "login/AccountLogin.h"

namespace {

constexpr int kManagerPriority = -129;
constexpr engine::Vec2 kBackOffset{-400, 240};
constexpr engine::Vec2 kAddOffset{400, 240};
// Minus half of the list's 410 by 520 view, which centres it when its position is its lower left
// corner.
constexpr engine::Vec2 kListOffset{-205, -260};

}  // namespace

AccountMag::AccountMag() : ModalLayer({.priority = kManagerPriority}) {}

bool AccountMag::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("set_back.jpg"))) back->setPosition(centre);
    if (engine::Sprite* const frame = addChild(engine::Sprite::create("login_acc_bg.png"))) frame->setPosition(centre);
    engine::Menu* const menu = addChild(engine::Menu::create());
    // With the menu at the origin, the buttons' positions can be given in this layer's
    // coordinates.
    menu->setPosition({0, 0});
    if (engine::MenuItem* const back = menu->addChild(
            engine::MenuItem::create("set_back_button_1.png", "set_back_button_2.png", [this] { close(); }))) {
        back->setPosition(centre + kBackOffset);
    }
    if (engine::MenuItem* const add = menu->addChild(
            engine::MenuItem::create("login_acc_add_1.png", "login_acc_add_2.png", [this] { addNewAccount(); }))) {
        add->setPosition(centre + kAddOffset);
    }
    driveByHand(menu);
    AccountListView* const list = addChild(AccountListView::create(), 1);
    list->setPosition(centre + kListOffset);
    return true;
}

void AccountMag::addNewAccount() {
    // Depth 5 puts the form above the list, which lies at 1.
    addChild(AccountLogin::create(), 5);
}

void AccountMag::close() {
    removeFromParent();
}
