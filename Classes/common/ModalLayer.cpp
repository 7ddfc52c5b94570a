/*
 * Routes touches on a modal window to the parts registered with it. The layer claims touches when
 * it enters the stage, the relay asks the parts from the newest to the oldest, and the one that
 * accepts gets the rest of that touch. One touch is tracked at a time, by its id, until it ends or
 * is cancelled.
 */
#include "common/ModalLayer.h"

#include <algorithm>

#include "common/GameMusic.h"
#include "common/UiConstants.h"
#include "engine/Menu.h"

void TouchRelay::add(engine::Node* part) {
    if (part) parts_.emplace_back(part);
}

bool TouchRelay::began(const engine::Touch& touch) {
    tracked_ = nullptr;
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
        engine::Node* const node = part->get();
        // A part that is gone or off the stage is passed over without being removed from the list.
        if (node && node->isOnStage() && node->onTouchBegan(touch)) {
            tracked_ = node;
            return true;
        }
    }
    return false;
}

void TouchRelay::moved(const engine::Touch& touch) {
    if (engine::Node* const node = tracked_.get()) node->onTouchMoved(touch);
}

bool TouchRelay::ended(const engine::Touch& touch) {
    engine::Node* const node = tracked_.get();
    // Tracking ends before the part's handler runs, as that handler may close the window.
    tracked_ = nullptr;
    if (!node) return false;
    node->onTouchEnded(touch);
    return true;
}

void TouchRelay::cancelled(const engine::Touch& touch) {
    engine::Node* const node = tracked_.get();
    tracked_ = nullptr;
    if (node) node->onTouchCancelled(touch);
}

ModalLayer::ModalLayer(ModalOptions options) : options_(options) {}

void ModalLayer::onEnter() {
    claimTouches(options_.priority, true);
}

void ModalLayer::driveByHand(engine::Node* part) {
    if (auto* menu = dynamic_cast<engine::Menu*>(part)) menu->setTouchPriority(std::nullopt);
    relay_.add(part);
}

bool ModalLayer::onTouchBegan(const engine::Touch& touch) {
    // A second finger never reaches the parts while the first is tracked; it is only blocked or
    // let through.
    if (relay_.isTracking()) return options_.blocksBelow;
    if (!relay_.began(touch)) return options_.blocksBelow;
    trackedTouch_ = touch.id;
    return true;
}

void ModalLayer::onTouchMoved(const engine::Touch& touch) {
    if (options_.forwardsMoves && touch.id == trackedTouch_) relay_.moved(touch);
}

void ModalLayer::onTouchEnded(const engine::Touch& touch) {
    if (!relay_.isTracking() || touch.id != trackedTouch_) return;
    if (options_.clickSound) startMusic(Sound::kClick);
    relay_.ended(touch);
}

void ModalLayer::onTouchCancelled(const engine::Touch& touch) {
    if (touch.id == trackedTouch_) relay_.cancelled(touch);
}
