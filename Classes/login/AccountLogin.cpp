/*
 * Builds the account and password form over a dark veil and hands its two inputs to the base class
 * through `setFields`. The OK button calls `submitData`, and the other button closes the form.
 * Everything is placed by offsets from the centre of the visible area, so the form stays together
 * on any screen size.
 */
#include "login/AccountLogin.h"

#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"

namespace {

constexpr int kVeilOpacity = 60;
constexpr engine::Color kLabelColor{253, 255, 76};
constexpr float kLabelSize = 20;
// Each label stands 60 higher than its input box: 120 over 60 for the account, -10 over -70 for
// the password.
constexpr engine::Vec2 kAccountLabel{0, 120};
constexpr engine::Vec2 kPasswordLabel{0, -10};
constexpr engine::Vec2 kAccountInput{0, 60};
constexpr engine::Vec2 kPasswordInput{0, -70};
constexpr int kFieldLimit = 12;
constexpr float kFieldSize = 16;
constexpr float kOkSize = 16;
constexpr engine::Color kOkColor{255, 214, 65};
constexpr engine::Vec2 kOkOffset{0, -160};
constexpr engine::Vec2 kCloseOffset{324, 163};
/// Past every step of the guide.
constexpr int kGuideDoneStep = 50;

}  // namespace

bool AccountLogin::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kVeilOpacity));
    if (engine::Sprite* const panel = addChild(engine::Sprite::create("dialog.png"))) panel->setPosition(centre);
    MutiLangUtil::addControlLabel("SET_ACCOUNTING", FONT_A, kLabelSize, kLabelColor, engine::kBlack, this,
                                  centre + kAccountLabel);
    MutiLangUtil::addControlLabel("SET_PASSWORDS", FONT_A, kLabelSize, kLabelColor, engine::kBlack, this,
                                  centre + kPasswordLabel);
    // Builds one input box and returns its text field, or null when the box picture yields no
    // sprite; that null goes straight on to `setFields`.
    auto field = [&](engine::Vec2 offset, const char* placeholder, bool hidden) -> TextFieldWrapper* {
        engine::Sprite* const box = addChild(engine::Sprite::create("login_new_acc_input.png"));
        if (!box) return nullptr;
        box->setPosition(centre + offset);
        // The field is a child of the box and takes the box's own bounds, so it moves with the box
        // and needs no position here.
        TextFieldWrapper* const input = box->addChild(TextFieldWrapper::textFieldWithPlaceHolder(
            langText(placeholder).c_str(), FONT_A, kFieldSize, box->bounds()));
        input->setLimitLength(kFieldLimit);
        input->setIsPasswordInput(hidden);
        return input;
    };
    // C++ leaves open which of the two calls runs first. The layout does not depend on it, since
    // each box is placed by its own offset.
    setFields(field(kAccountInput, "TEXT_INPUT_YOUR_ACCOUNT", false),
              field(kPasswordInput, "TEXT_INPUT_YOUR_PASSWORDS", true));
    engine::Menu* const buttons = addMenu();
    if (engine::MenuItem* const ok = buttons->addChild(
            MutiLangUtil::getControlButton(langText("CONTROL_OK"), FONT_A, kOkSize, kOkColor, engine::kBlack,
                                           "button_1_178_84.png", "button_2_178_84.png", [this] { submitData(); }))) {
        ok->setPosition(centre + kOkOffset);
    }
    // The local pointer `close` hides the method of the same name inside the lambda, hence the
    // explicit `this->close()`.
    if (engine::MenuItem* const close =
            buttons->addChild(engine::MenuItem::create("close_11.png", "close_21.png", [this] { this->close(); }))) {
        close->setPosition(centre + kCloseOffset);
    }
    return true;
}

// The step is stored per player: for uid 7 the key is "FreshStep_7", so other accounts on the
// device keep their own progress.
void AccountLogin::markGuideDone(int uid) {
    engine::settings::setInt("FreshStep_" + std::to_string(uid), kGuideDoneStep);
}
