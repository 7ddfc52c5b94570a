/*
 * Shows a full-screen help picture with a close button over it. The caller picks the hall or the
 * battle picture through one of the init methods; both then add the button, which the modal layer
 * drives, and pressing it removes the window from its parent.
 */
#include "common/GameHelp.h"

#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"

namespace {

constexpr float kNarrowWindow = 960;

}  // namespace

GameHelp::GameHelp() : ModalLayer({.priority = TouchPriority::kHelpPicture}) {}

void GameHelp::addCloseButton(float heightsBelowMiddle) {
    engine::MenuItem* const close =
        engine::MenuItem::create("help_close_1.png", "help_close_2.png", [this] { this->close(); });
    close->setPosition(VisibleRect::right() + engine::Vec2(-close->width() / 2, -close->height() * heightsBelowMiddle));
    engine::Menu* const menu = addChild(engine::Menu::create({close}));
    menu->setPosition({});
    driveByHand(menu);
}

void GameHelp::initHallHelp() {
    // Without a picture the button is still added, so the window can be closed.
    if (engine::Sprite* const picture = addChild(MutiLangUtil::getSpriteByLanguageType("help_hall"))) {
        picture->setPosition(VisibleRect::center());
    }
    addCloseButton(1);
}

void GameHelp::initBattleHelp() {
    const engine::Size window = engine::stage().size();
    // At a width of exactly 960 the narrow picture is chosen.
    const char* const name = window.width > kNarrowWindow ? "help_battle" : "960help_battle";
    if (engine::Sprite* const picture = addChild(MutiLangUtil::getSpriteByLanguageType(name))) {
        picture->setPosition(window.center());
    }
    addCloseButton(0.5f);
}

void GameHelp::close() {
    removeFromParent();
}
