/*
 * Passes a touch to its menu and closes when no button took it. The touch counts as taken either
 * way; a hidden picker lets it go by.
 */
#include "chat/ChatPicker.h"

#include "common/UiConstants.h"

ChatPicker::ChatPicker(bool clickSound)
    : ModalLayer({.priority = TouchPriority::kChatLists, .clickSound = clickSound}), menu_(engine::Menu::create()) {
    driveByHand(menu_);
}

void ChatPicker::close() {
    if (close_) {
        close_();
    } else {
        removeFromParent();
    }
}

bool ChatPicker::onTouchBegan(const engine::Touch& touch) {
    if (!isShown()) return false;
    ModalLayer::onTouchBegan(touch);
    if (!relay().isTracking()) close();
    return true;
}
