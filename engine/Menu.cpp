/*
 * Turns touches into button presses. Menu follows one finger at a time: its start picks and
 * selects an item, its moves switch that selection off and on, and its end lets go of the item and
 * then runs the callback if the finger is still on it. MenuItem keeps up to three child nodes as
 * looks; changes of look or state go through showLook, which leaves at most one of them visible.
 */
#include "engine/Menu.h"

#include "engine/Sprite.h"

namespace engine {
namespace {

constexpr int kLookZ = -1;

Sprite* look(const std::string& picture) {
    return picture.empty() ? nullptr : Sprite::create(picture);
}

}  // namespace

MenuItem::MenuItem() {
    setAnchor({0.5f, 0.5f});
}

MenuItem* MenuItem::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                           MenuCallback callback) {
    return create(look(normal), look(selected), look(disabled), std::move(callback));
}

MenuItem* MenuItem::create(const std::string& normal, const std::string& selected, MenuCallback callback) {
    return create(look(normal), look(selected), nullptr, std::move(callback));
}

MenuItem* MenuItem::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    MenuItem* const item = make<MenuItem>();
    item->setLooks(normal, selected, disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::setPictures(const std::string& normal, const std::string& selected, const std::string& disabled) {
    setLooks(look(normal), look(selected), look(disabled));
}

void MenuItem::setLooks(Node* normal, Node* selected, Node* disabled) {
    // The size comes first, since the loop centres each look in it.
    setSize(normal ? normal->size() : Size());
    for (const auto& [slot, next] :
         {std::pair(&normal_, normal), std::pair(&selected_, selected), std::pair(&disabled_, disabled)}) {
        // An old look stays attached if it has a place among the new ones, so swapping normal and
        // selected detaches neither.
        if (*slot && *slot != normal && *slot != selected && *slot != disabled) (*slot)->removeFromParent();
        *slot = next;
        if (!next) continue;
        next->setAnchor({0.5f, 0.5f});
        next->setPosition(size().center());
        // One node may fill several slots; it is added just once.
        if (next->parent() != this) addChild(next, kLookZ);
    }
    showLook();
}

void MenuItem::showLook() {
    // Disabled outranks selected. A missing special look falls back to the normal one, so a
    // disabled item without a disabled look shows normal even while selected.
    Node* const special = !enabled_ ? disabled_.get() : isSelected_ ? selected_.get() : nullptr;
    for (Node* const each : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (each) each->setVisible(each == (special ? special : normal_.get()));
    }
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    showLook();
}

void MenuItem::setSelected(bool selected) {
    isSelected_ = selected;
    showLook();
}

void MenuItem::activate() {
    // A copy, since the callback may give the item another.
    if (const MenuCallback callback = callback_; enabled_) callback(*this);
}

void MenuItem::setLookColor(Color color) {
    setColor(color);
    for (Node* const each : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (each) each->setColor(color);
    }
}

void MenuItem::setOpacity(int opacity) {
    Node::setOpacity(opacity);
    for (Node* const each : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (each) each->setOpacity(opacity);
    }
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* const menu = make<Menu>();
    for (MenuItem* const item : items) menu->addChild(item);
    return menu;
}

void Menu::setTouchPriority(std::optional<int> priority) {
    priority_ = priority;
    releaseTouches();
    // Off stage the priority is just stored, and onEnter makes the claim.
    if (priority_ && isOnStage()) claimTouches(*priority_);
}

void Menu::onEnter() {
    // Claimed on each entry, because Node::exit releases touches.
    if (priority_) claimTouches(*priority_);
}

void Menu::onExit() {
    // Without this, an item held down as the menu leaves could still look pressed on the next
    // entry.
    letGoOfItem();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Where buttons overlap, the one drawn on top is the one the player sees.
    for (auto child = children().rbegin(); child != children().rend(); ++child) {
        auto* const item = dynamic_cast<MenuItem*>(child->get());
        if (item && item->isVisible() && item->isEnabled() && item->contains(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    // The same finger coming down again means that its end was never passed on.
    if (pressed_ && touch.id != touchId_) return false;
    letGoOfItem();
    if (!enabled_ || !isShown()) return false;
    pressed_ = itemAt(touch.location);
    touchId_ = touch.id;
    if (pressed_) pressed_->setSelected(true);
    return pressed_;
}

bool Menu::isOnPressedItem(const Touch& touch) const {
    // The item may have been removed, moved or hidden during the press. Callers make sure that
    // pressed_ is not null.
    return pressed_->parent() == this && pressed_->isShown() && pressed_->contains(touch.location);
}

void Menu::onTouchMoved(const Touch& touch) {
    if (pressed_ && touch.id == touchId_) pressed_->setSelected(isOnPressedItem(touch));
}

void Menu::onTouchEnded(const Touch& touch) {
    if (!pressed_ || touch.id != touchId_) return;
    MenuItem* const fired = enabled_ && isOnPressedItem(touch) ? pressed_.get() : nullptr;
    // Done before the callback, so that it finds the press already over. The plain pointer stays
    // valid even if this drops the last Ref, since objects are freed only when the frame ends.
    letGoOfItem();
    if (fired) fired->activate();
}

void Menu::onTouchCancelled(const Touch& touch) {
    if (touch.id == touchId_) letGoOfItem();
}

void Menu::letGoOfItem() {
    if (pressed_) pressed_->setSelected(false);
    pressed_ = nullptr;
}

}  // namespace engine
