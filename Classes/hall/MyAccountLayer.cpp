/*
 * The account page opens its password and e-mail forms as children above itself. The form that
 * changes the address calls back into changeEmailLayer through its parent pointer, and the two
 * tags let the page find the e-mail windows again.
 */
#include "hall/MyAccountLayer.h"

#include "common/UiConstants.h"
#include "data/User.h"
#include "hall/SysModifyEmail.h"
#include "hall/SysModifyPwd.h"
#include "hall/SysShowEmail.h"

MyAccountLayer::MyAccountLayer() : AccountForm(TouchPriority::kForm) {}

bool MyAccountLayer::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_CURRENT_ACCOUNT", 30, {0, 180});
    addShownText(user->userAccount.uName, {0, 90});
    addButton("SET_CHANGE_PASSWORDS", 16, {0, -50}, kWidePictures, [this] { changeUserPwd(); });
    addButton("SET_BIND_THE_EMAIL", 16, {0, -190}, kWidePictures, [this] { createUserEmail(); });
    return true;
}

void MyAccountLayer::changeUserPwd() {
    addChild(SysModifyPwd::create(), 10);
}

void MyAccountLayer::createUserEmail() {
    if (hasEmailAddress(user->userAccount.email)) {
        addChild(SysShowEmail::create(), 10, kShowEmailTag);
    } else {
        addChild(SysModifyEmail::create(), 11, kModifyEmailTag);
    }
}

void MyAccountLayer::changeEmailLayer(bool show) {
    if (show) {
        // The old window goes first, so that a freshly built one is the single child under this
        // tag.
        removeChildByTag(kShowEmailTag);
        addChild(SysShowEmail::create(), 10, kShowEmailTag);
    } else if (!childByTag<SysModifyEmail>(kModifyEmailTag)) {
        addChild(SysModifyEmail::create(), 11, kModifyEmailTag);
    }
}
