/*
 * Shows a grid of emote buttons and passes its own touches on to the menu by hand. onEnter()
 * claims the touches and onExit() gives them back; in between, onTouchBegan() records in
 * menuHasTouch_ whether the menu took the touch, and onTouchEnded() forwards only a touch that it
 * did take.
 */
#include "battle/Expression.h"

#include "common/GameMusic.h"
#include "common/UiConstants.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

constexpr int kEmotes = 12;
constexpr int kColumns = 4;
constexpr float kColumnStep = 70;
constexpr float kFirstX = 42;
constexpr float kTopY = 169;
constexpr float kRowStep = 66;
constexpr int kTouchPriority = -142;

}  // namespace

bool Expression::init() {
    createLayer();
    return true;
}

void Expression::createLayer() {
    engine::Sprite* background = addChild(engine::Sprite::create("expression_bg.png"));
    // Without a background the size is zero, and the menu then sits on the picker's own origin.
    const engine::Size size = background ? background->size() : engine::Size{};
    if (background) background->setPosition({0, 0});
    // The menu's origin is the background's lower-left corner.
    menu_ = addChild(engine::Menu::create());
    menu_->setTouchPriority(std::nullopt);
    menu_->setPosition({-size.width / 2, -size.height / 2});
    for (int i = 0; i < kEmotes; ++i) {
        const std::string name = "f" + std::to_string(i + 1);
        const std::string picture = "expression_" + name + ".png";
        engine::MenuItem* button = engine::MenuItem::create(picture, picture, [this, name] {
            if (chosen_) chosen_(*this, name);
            close();
        });
        if (!button) continue;
        // Index 5 is column 1, row 1: x = 70 + 42 = 112 and y = 169 - 66 = 103, with name "f6" and
        // tag 6.
        button->setPosition({static_cast<float>(i % kColumns) * kColumnStep + kFirstX,
                             kTopY - static_cast<float>(i / kColumns) * kRowStep});
        menu_->addChild(button, 0, i + 1);
    }
}

void Expression::close() {
    removeFromParent();
}

void Expression::onEnter() {
    engine::Layer::onEnter();
    claimTouches(kTouchPriority, true);
}

void Expression::onExit() {
    releaseTouches();
    engine::Layer::onExit();
}

bool Expression::onTouchBegan(const engine::Touch& touch) {
    menuHasTouch_ = menu_->onTouchBegan(touch);
    if (!menuHasTouch_) close();
    return true;
}

void Expression::onTouchEnded(const engine::Touch& touch) {
    if (!menuHasTouch_) return;
    // Cleared before the menu runs, since a button's callback closes the picker.
    menuHasTouch_ = false;
    startMusic(Sound::kClick);
    menu_->onTouchEnded(touch);
}
