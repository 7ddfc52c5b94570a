/*
 * Shows the user's stored e-mail address above a button for changing it. The button works through
 * the parent page and does nothing when that parent is not a MyAccountLayer.
 */
#include "hall/SysShowEmail.h"

#include "common/UiConstants.h"
#include "data/User.h"
#include "hall/MyAccountLayer.h"

SysShowEmail::SysShowEmail() : AccountForm(TouchPriority::kForm - 1) {}

bool SysShowEmail::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_YOU_EMAIL", 30, {0, 110});
    addShownText(user->userAccount.email, {0, 0});
    addButton("SET_CHANGE_AN_EMAIL", 15, {0, -190}, kWidePictures, [this] { showModifyEmailButton(); });
    return true;
}

void SysShowEmail::showModifyEmailButton() {
    if (auto* const page = dynamic_cast<MyAccountLayer*>(parent())) page->changeEmailLayer(false);
}
