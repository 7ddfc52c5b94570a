/*
 * Opens the help window in its battle and hall forms. One test matches the picture to the screen's
 * width, the other shows that touches neither close the window nor reach the button below it until
 * the close button is pressed.
 */
#include "common/GameHelp.h"
#include "engine/Sprite.h"
#include "tests/common/KitTest.h"

namespace {

class Help : public KitTest {};

// Takes the first child that is a sprite, so the help picture has to come before any other sprite;
// without one the result is empty.
std::string helpPicture(const GameHelp* help) {
    for (const auto& child : help->children()) {
        if (dynamic_cast<const engine::Sprite*>(child.get())) return child->shownPicture();
    }
    return {};
}

TEST_F(Help, TheBattleHelpFitsTheWindowsWidth) {
    GameHelp* const wide = GameHelp::create();
    wide->initBattleHelp();
    EXPECT_EQ(helpPicture(wide), "help_battle-en.png");

    stage_.setDesignSize({960, 640});
    VisibleRect::reset();
    GameHelp* const narrow = GameHelp::create();
    narrow->initBattleHelp();
    EXPECT_EQ(helpPicture(narrow), "960help_battle-en.png");
}

TEST_F(Help, OnlyTheCloseButtonTakesItAway) {
    int pressedBelow = 0;
    engine::MenuItem* const below =
        engine::MenuItem::create("button_1_178_84.png", "", [&pressedBelow] { ++pressedBelow; });
    below->setPosition({300, 300});
    root->addChild(engine::Menu::create({below}));
    // The reference keeps the window alive after it closes, so isOnStage can still be asked.
    const engine::Ref<GameHelp> help = root->addChild(GameHelp::create());
    help->initHallHelp();
    EXPECT_EQ(helpPicture(help), "help_hall-en.png");
    frame();
    tap({300, 300});
    tap({20, 20});
    EXPECT_TRUE(help->isOnStage());
    EXPECT_EQ(pressedBelow, 0);
    // The close button stands at the right edge, its height below the middle.
    tap({1136 - 42, 320 - 84});
    EXPECT_FALSE(help->isOnStage());
    tap({300, 300});
    EXPECT_EQ(pressedBelow, 1);
}

}  // namespace
