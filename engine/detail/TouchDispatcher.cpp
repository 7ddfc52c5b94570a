/*
 * Hands each finger's touch to nodes and remembers, by finger id, which handlers took it. A
 * touch's beginning picks its claimers and listeners; later moves, ends and cancels go to just
 * those, through `tell`. The handler lists and the open touches share the same `Handler` objects,
 * so clearing a handler's node also silences it in touches under way.
 */
#include "engine/detail/TouchDispatcher.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

TouchDispatcher& touchDispatcher() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

// The node is cleared before the erase because open touches and copied lists may still hold the
// handler.
void TouchDispatcher::remove(Handlers& handlers, const Node& node) {
    for (const auto& handler : handlers) {
        if (handler->node == &node) handler->node = nullptr;
    }
    std::erase_if(handlers, [](const auto& handler) { return !handler->node; });
}

void TouchDispatcher::addTargeted(Node& node, int priority, bool swallow) {
    remove(targeted_, node);
    // Lower priorities come first, and a newcomer goes ahead of its equals: adding 5 to 0, 5, 5
    // puts it at index 1.
    const auto place = std::ranges::find_if(targeted_, [&](const auto& other) { return other->priority >= priority; });
    targeted_.insert(place, std::make_shared<Handler>(Handler{&node, priority, swallow}));
}

void TouchDispatcher::removeTargeted(Node& node) {
    remove(targeted_, node);
}

void TouchDispatcher::addMulti(Node& node) {
    remove(multi_, node);
    multi_.insert(multi_.begin(), std::make_shared<Handler>(Handler{&node}));
}

void TouchDispatcher::removeMulti(Node& node) {
    remove(multi_, node);
}

// A node off the stage is passed over but stays registered.
Node* TouchDispatcher::activeNode(const Handler& handler) {
    return handler.node && handler.node->isOnStage() ? handler.node.get() : nullptr;
}

void TouchDispatcher::began(int id, Vec2 location) {
    // An id still open is cancelled first, or its handlers would never hear that touch finish.
    cancel(id);
    Finger finger{{id, location, location, location}};
    // Copies: a handler registered by a hook waits for the next touch.
    Handlers listeners = multi_;
    for (const auto& handler : Handlers(targeted_)) {
        Node* const node = activeNode(*handler);
        if (!node || !node->onTouchBegan(finger.touch)) continue;
        finger.claimers.push_back(handler);
        if (handler->swallows) {
            // A swallowed touch reaches neither later targeted handlers nor any multi-touch
            // listener.
            listeners.clear();
            break;
        }
    }
    for (const auto& handler : listeners) {
        if (Node* const node = activeNode(*handler)) {
            node->onMultiTouchBegan(finger.touch);
            finger.listeners.push_back(handler);
        }
    }
    fingers_[id] = std::move(finger);
}

void TouchDispatcher::tell(Finger finger, Hook targeted, Hook multi) {
    for (const auto& handler : finger.claimers) {
        if (Node* const node = activeNode(*handler)) (node->*targeted)(finger.touch);
    }
    for (const auto& handler : finger.listeners) {
        if (Node* const node = activeNode(*handler)) (node->*multi)(finger.touch);
    }
}

void TouchDispatcher::moved(int id, Vec2 location) {
    const auto found = fingers_.find(id);
    if (found == fingers_.end()) return;
    Touch& touch = found->second.touch;
    touch.previous = std::exchange(touch.location, location);
    tell(found->second, &Node::onTouchMoved, &Node::onMultiTouchMoved);
}

void TouchDispatcher::ended(int id, Vec2 location) {
    // Taken out of the map before the hooks run, so a hook that cancels all touches cannot finish
    // this one twice.
    auto entry = fingers_.extract(id);
    if (!entry) return;
    Touch& touch = entry.mapped().touch;
    touch.previous = std::exchange(touch.location, location);
    tell(std::move(entry.mapped()), &Node::onTouchEnded, &Node::onMultiTouchEnded);
}

void TouchDispatcher::cancel(int id) {
    if (auto entry = fingers_.extract(id)) {
        tell(std::move(entry.mapped()), &Node::onTouchCancelled, &Node::onMultiTouchCancelled);
    }
}

void TouchDispatcher::cancelAll() {
    while (!fingers_.empty()) cancel(fingers_.begin()->first);
}

}  // namespace engine::detail
