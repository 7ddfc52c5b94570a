/*
 * Draws the login dialog for a typed account: a veil, a panel with its texts, two input fields,
 * and a menu with login and close buttons. init builds all of it and passes the fields to
 * PasswordLogin, whose submitData and close the buttons call. After a successful login the base
 * class calls markGuideDone, which records the account as past the first-play guide.
 */
#include "login/UserAccLogin.h"

#include "common/FreshHelp.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"

namespace {

constexpr int kVeilOpacity = 60;
constexpr float kPanelDrop = 39;
// The title, words and label positions are measured inside the panel; the input and button offsets
// start from the middle of the screen.
constexpr engine::Vec2 kTitleAt{321, 357};
constexpr engine::Vec2 kWordsAt{311, 285};
constexpr engine::Size kWordsBox{484, 70};
constexpr engine::Vec2 kAccountLabelAt{81, 210};
constexpr engine::Vec2 kPasswordLabelAt{81, 120};
constexpr engine::Vec2 kAccountInput{52, -25};
constexpr engine::Vec2 kPasswordInput{52, -115};
constexpr float kLoginDrop = 190;
constexpr engine::Vec2 kCloseOffset{280, 128};
constexpr float kTitleSize = 38;
constexpr float kWordsSize = 24;
constexpr float kLabelSize = 36;
constexpr float kFieldSize = 16;
constexpr float kButtonSize = 23;
// PasswordLogin::checkLength refuses more than 12 bytes, so raising only this limit would let
// players type texts that are then refused.
constexpr int kFieldLimit = 12;

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Vec2 at,
                       engine::Size box = {}) {
    engine::Label* const label =
        parent->addChild(engine::Label::create(text, size, box, engine::HAlign::Center, engine::VAlign::Center));
    label->setOutline(2, engine::kBlack);
    label->setPosition(at);
    return label;
}

TextFieldWrapper* addField(engine::Node* parent, const std::string& picture, engine::Vec2 at, const char* placeholder,
                           bool hidden) {
    engine::Sprite* const box = parent->addChild(engine::Sprite::create(picture));
    // Without its picture there is no field: null goes to setFields, and submitData then returns
    // without sending.
    if (!box) return nullptr;
    box->setPosition(at);
    TextFieldWrapper* const input = box->addChild(
        TextFieldWrapper::textFieldWithPlaceHolder(langText(placeholder).c_str(), FONT_A, kFieldSize, box->bounds()));
    input->setLimitLength(kFieldLimit);
    input->setCursorSpriteColor(engine::kBlack);
    input->setIsPasswordInput(hidden);
    return input;
}

}  // namespace

bool UserAccLogin::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kVeilOpacity));
    // The four texts are children of the panel and go missing with it; the fields and buttons hang
    // on the dialog itself.
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("pure_login_bg.png"))) {
        panel->setPosition(centre - engine::Vec2{0, kPanelDrop});
        addText(panel, langText("LOGIN_PURE_LOGIN_TITLE"), kTitleSize, kTitleAt);
        addText(panel, langText("LOGIN_PURE_LOGIN_WORDS"), kWordsSize, kWordsAt, kWordsBox);
        addText(panel, langText("LOGIN_PURE_ACC"), kLabelSize, kAccountLabelAt);
        addText(panel, langText("LOGIN_PURE_PWD"), kLabelSize, kPasswordLabelAt);
    }
    setFields(addField(this, "login_account_input.png", centre + kAccountInput, "TEXT_INPUT_YOUR_ACCOUNT", false),
              addField(this, "login_account_input.png", centre + kPasswordInput, "TEXT_INPUT_YOUR_PASSWORDS", true));
    engine::Menu* const buttons = addMenu();
    // addMenu puts the menu at the origin, so button positions are in the dialog's own
    // coordinates.
    if (engine::MenuItem* const login = buttons->addChild(MutiLangUtil::getControlButton(
            langText("LOGIN_LOGIN"), FONT_A, kButtonSize, engine::kWhite, engine::kBlack, "login_account_bt_1.png",
            "login_account_bt_2.png", [this] { submitData(); }))) {
        login->setPosition(centre - engine::Vec2{0, kLoginDrop});
    }
    // The variable named close hides the method inside this statement, which is why the callback
    // writes this->close().
    if (engine::MenuItem* const close = buttons->addChild(
            engine::MenuItem::create("pure_login_close_1.png", "pure_login_close_2.png", [this] { this->close(); }))) {
        close->setPosition(centre + kCloseOffset);
    }
    return true;
}

void UserAccLogin::markGuideDone(int uid) {
    FreshHelp::finishUserFresh(uid);
}
