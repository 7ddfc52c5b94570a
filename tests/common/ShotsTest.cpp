/*
 * Builds widgets on a flat backdrop, lets frames pass and saves a picture of each arrangement
 * under a fixed name, to be judged by eye. The fixture's constructor lays the backdrop, and a test
 * then hangs its widgets on root, runs some frames and calls shoot. Where a picture is taken per
 * language, useLanguage comes before the widgets are created and the language code ends the
 * picture's name. The automatic check common to the tests sits in TearDown, which fails if a
 * resource was asked for and not found.
 */
#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameHelp.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/RoleViewSprite.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/UserHallHeadSprite.h"
#include "data/User.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "protocol/ErrorCodes.h"
#include "tests/common/KitTest.h"

namespace {

/// Pictures of the kit on a plain backdrop, saved where the screenshots go, to be looked at.
class Shots : public KitTest {
protected:
    // The backdrop goes in before a test adds anything, so widgets added later at the same order
    // are drawn over it.
    Shots() {
        root->addChild(engine::ColorLayer::create({96, 150, 214}));
        frame();
    }
    /// Every picture and text that the widgets asked for exists.
    void TearDown() override { EXPECT_THAT(engine::missingResources(), testing::IsEmpty()); }
};

TEST_F(Shots, Dialogs) {
    for (const int type : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
        useLanguage(type);
        DialogA* const dialog = DialogA::create();
        dialog->get2BtLayerWithFun(langText("ERROR_CONNECTION_TIMEOUT"), nullptr);
        dialog->setPosition(VisibleRect::center());
        root->addChild(dialog);
        frame();
        shoot(std::string("dialog_two_buttons_") + Language::code(type));
        // The dialog is closed and given a frame before the next language puts its own at the same
        // centre, so that two dialogs do not share a picture.
        dialog->menuclose();
        frame();
    }
    // The loop ends in Vietnamese, so English has to be chosen again for the picture whose name
    // ends in en.
    useLanguage(Language::kEnglish);
    DialogUtils::showErrorDialog(root, status::kSessionExpired, nullptr, true);
    frame();
    shoot("dialog_ok_close_en");
}

TEST_F(Shots, ToastAndBusyOverlay) {
    DialogUtils::showPopArticle(root, status::kBought);
    frame();
    shoot("toast_en");
    // The toast gets 2.8 seconds to run its course, so that it does not show in the picture of the
    // overlay.
    run(2.8);
    root->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    frame();
    shoot("busy_overlay_en");
}

TEST_F(Shots, Figures) {
    user = std::make_unique<User>(7);
    // The nine columns go to initRoleSprite in this order, while the head takes columns 0, 2, 3
    // and 6. The third row, for example, gives a head made from 0, 32, 42 and 58.
    const int dressed[][9] = {
        {0, 1, 0, 0, 0, 0, 0, 0, 0},         {1, 1, 0, 0, 0, 0, 0, 0, 0},         {0, 1, 32, 42, 12, 22, 58, 84, 314},
        {1, 1, 31, 41, 11, 21, 51, 81, 311}, {1, 1, 35, 45, 15, 25, 55, 85, 317},
    };
    float x = 110;
    for (const auto& one : dressed) {
        RoleViewSprite* const figure =
            RoleViewSprite::initRoleSprite(one[0], one[1], one[2], one[3], one[4], one[5], one[6], one[7], one[8]);
        figure->setPosition({x, 390});
        root->addChild(figure);
        RoleViewSprite* const head = RoleViewSprite::initRoleHeadSprite(one[0], one[2], one[3], one[6]);
        head->setPosition({x, 100});
        root->addChild(head);
        // Five columns stand at x = 110, 338, 566, 794 and 1022, which fits the 1136 units of the
        // design area. A sixth would start at 1250, outside the picture.
        x += 228;
    }
    run(0.5);
    shoot("figures");
}

TEST_F(Shots, ButtonsAndTextField) {
    const char* pictures[][2] = {{"button_1_178_84.png", "button_2_178_84.png"}, {"close_11.png", "close_21.png"}};
    float y = 520;
    // One row per language: English at y = 520, Chinese at 410 and Vietnamese at 300.
    for (const int type : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
        useLanguage(type);
        engine::MenuItem* const normal =
            MutiLangUtil::getControlButton(langText("CONTROL_OK"), FONT_A, 16, {255, 214, 65}, engine::kBlack,
                                           pictures[0][0], pictures[0][1], nullptr);
        engine::MenuItem* const pressed =
            MutiLangUtil::getControlButton(langText("CONTROL_CANCEL"), FONT_A, 16, {255, 214, 65}, engine::kBlack,
                                           pictures[0][0], pictures[0][1], nullptr);
        // The pressed look is forced, as no touch is held down while the picture is taken.
        pressed->setSelected(true);
        normal->setPosition({200, y});
        pressed->setPosition({420, y});
        root->addChild(engine::Menu::create({normal, pressed}));
        y -= 110;
    }
    engine::Sprite* const close = root->addChild(engine::Sprite::create(pictures[1][0]));
    close->setPosition({600, 520});
    useLanguage(Language::kEnglish);
    // Each field lies in a holder at its rectangle's corner, on a plain well.
    const auto addField = [this](const char* placeholder, engine::Rect box) {
        // The well is a single pixel, so its scale equals its size: a scale of 440 by 60 gives a
        // well of 440 by 60.
        engine::Image pixel(1, 1);
        pixel.pixels = {255, 246, 223, 255};
        engine::Sprite* const well = root->addChild(engine::Sprite::create(std::make_shared<engine::Texture>(pixel)));
        well->setScale({box.width, box.height});
        // The sprite is placed by its middle and the holder by its corner. For the box {640, 380,
        // 440, 60} these are (860, 410) and (640, 380).
        well->setPosition(box.center());
        engine::Node* const holder = root->addChild(engine::Node::create());
        holder->setPosition(box.origin());
        return holder->addChild(TextFieldWrapper::textFieldWithPlaceHolder(placeholder, FONT_A, 13, box));
    };
    TextFieldWrapper* const field = addField(nullptr, {640, 380, 440, 60});
    TextFieldWrapper* const password = addField("Password", {640, 280, 440, 60});
    TextFieldWrapper* const empty = addField(nullptr, {640, 180, 440, 60});
    // Password mode is on before the text is set, so the secret is entered as a password from the
    // start.
    password->setIsPasswordInput(true);
    password->setInputText("secret");
    empty->cleanInputText();
    // The keyboard is opened first, so the picture shows a field in use, holding a text meant to
    // be wider than its box.
    field->openIME();
    field->insertText("Hello, 你好, xin chào, a long line that scrolls");
    run(0.1);
    shoot("buttons_and_text_field");
}

TEST_F(Shots, GuideAndHelp) {
    for (const int type : {Language::kEnglish, Language::kChinese}) {
        useLanguage(type);
        // The stored step is put back to 1 in each pass, so both languages begin the guide at the
        // same point. The 7 in the key is the number handed to init.
        engine::settings::setInt("FreshStep_7", 1);
        ASSERT_TRUE(FreshHelp::init(7));
        engine::Node* const screen = root->addChild(engine::Node::create());
        FreshHelp::showIcon(screen, 0, "hallMenu-package");
        run(0.4);
        shoot(std::string("guide_hint_") + Language::code(type));
        // The hint hangs on a node of its own, so removing that node clears it away before the
        // help is drawn.
        screen->removeFromParent();
        GameHelp* const help = root->addChild(GameHelp::create());
        help->initBattleHelp();
        frame();
        shoot(std::string("help_battle_") + Language::code(type));
        help->close();
    }
    useLanguage(Language::kVietnamese);
    GameHelp* const help = root->addChild(GameHelp::create());
    help->initHallHelp();
    frame();
    shoot("help_hall_vi");
}

TEST_F(Shots, PlayerPanel) {
    for (const int type : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
        useLanguage(type);
        // A new user in each pass keeps the hair, level and other values of one language from
        // leaking into the next.
        user = std::make_unique<User>(7);
        user->userProperty.nickName = type == Language::kChinese ? "炮手小明" : "Mira the Bold Gunner";
        user->userProperty.sex = type == Language::kChinese ? 1 : 0;
        user->setLevel(type == Language::kEnglish ? 7 : 23);
        user->setHair(type == Language::kChinese ? 31 : 0);
        user->setVim(user->getUserVimLimit() * 3 / 4);
        user->junLevel = 1 + type % 3;
        UserHallHeadSprite* const panel = root->addChild(UserHallHeadSprite::initUserHallHeadSprite());
        // From the top left corner at (0, 640) this comes to (189, 569).
        panel->setPosition(VisibleRect::leftTop() + engine::Vec2(189, -71));
        // The coins are a child of the panel, so their position counts from the panel and they
        // leave the screen with it.
        engine::Sprite* const coins = panel->addChild(getMoneyNum(12400));
        coins->setPosition({420, 110});
        run(3.2);
        shoot(std::string("player_panel_") + Language::code(type));
        panel->removeFromParent();
    }
}

}  // namespace
