/*
 * Builds a message box from a background picture, a text label and one row of buttons. init
 * supplies the picture, and each get... method then adds the label and picks a button layout,
 * which goes through newMenu so that the dialog has a single menu at a time. Cancel and close
 * buttons end in menuclose, while a caller's callback replaces that behaviour. Two-button dialogs
 * also share the static bCancelMenuDisp, which is released by menuclose or onExit.
 */
#include "common/DialogA.h"

#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Sprite.h"

namespace {

constexpr char kBackground[] = "dialog.png";
constexpr char kButtonNormal[] = "button_1_178_84.png";
constexpr char kButtonPressed[] = "button_2_178_84.png";
constexpr char kCloseNormal[] = "close_11.png";
constexpr char kClosePressed[] = "close_21.png";
constexpr char kDefaultButtonText[] = "OK";
// Shown in the Chinese edition when the language file lacks them.
constexpr char kChineseOk[] = "确定";
constexpr char kChineseCancel[] = "取消";
constexpr float kMessageSize = 36;
constexpr engine::Size kMessageBox{500, 180};
constexpr float kButtonSize = 16;
constexpr engine::Color kButtonTextColor{255, 214, 65};
constexpr engine::Vec2 kButtonRowOffset{0, -120};
constexpr float kTwoButtonSpread = 110;
constexpr float kOkCancelSpread = 100;
constexpr float kOkLift = 20;
// Subtracted from the picture's top right corner. This one is used in a menu that already sits 120
// below the centre, the next one in a menu at the centre. For a picture 400 high they give 200 +
// 20 - 120 = 100 and 200 - 100 = 100, the same height on screen, so kButtonRowOffset and this
// value must change together.
constexpr engine::Vec2 kCloseInset{68, -20};
constexpr engine::Vec2 kLowCloseInset{68, 100};

}  // namespace

bool DialogA::bCancelMenuDisp = false;

DialogA::DialogA(int priority) : ModalLayer({.priority = priority}), messageSize_(kMessageSize) {}

bool DialogA::init() {
    backgroundPicture_ = kBackground;
    defaultButtonText_ = kDefaultButtonText;
    setClickSound(true);
    background_ = addChild(engine::Sprite::create(backgroundPicture_));
    // Moves the whole layer, so the label and the menus are placed by offsets within the dialog,
    // not by screen coordinates.
    setPosition(VisibleRect::center());
    return true;
}

void DialogA::onExit() {
    // A quit prompt that leaves with its scene must not leave the back key dead.
    if (raisedTwoButtonFlag_) bCancelMenuDisp = false;
    // Cleared with the shared flag, so a later exit of this dialog cannot release a flag that
    // another one has raised since.
    raisedTwoButtonFlag_ = false;
}

// Adds a label on each call and removes none, unlike newMenu, so filling the same dialog twice
// would draw one text over the other.
void DialogA::createMessageLayer(const std::string& text, float size) {
    engine::Label* const label =
        engine::Label::create(text, size, kMessageBox, engine::HAlign::Center, engine::VAlign::Center);
    label->setColor(engine::kWhite);
    if (background_) label->setPosition(background_->position());
    addChild(label);
}

// Only creates the button; it shows once the caller has added it to a menu.
engine::MenuItem* DialogA::createButtun(const std::string& text, engine::MenuCallback callback) {
    return MutiLangUtil::getControlButton(text, FONT_A, kButtonSize, kButtonTextColor, engine::kBlack, kButtonNormal,
                                          kButtonPressed, std::move(callback));
}

engine::MenuItem* DialogA::createButtun(engine::MenuCallback callback) {
    return createButtun(langText("CONTROL_OK"), std::move(callback));
}

// Replaces the earlier button row, if there is one. Every new menu has to be handed to driveByHand
// again, since that call applies to the menu it is given.
engine::Menu* DialogA::newMenu(engine::Vec2 position) {
    if (menu_) menu_->removeFromParent();
    menu_ = addChild(engine::Menu::create());
    menu_->setPosition(position);
    driveByHand(menu_);
    return menu_;
}

engine::MenuCallback DialogA::closing() {
    // The callback is kept by a button inside the dialog, so it holds the dialog weakly: a strong
    // reference would form a cycle, and a click that comes after the dialog is gone does nothing.
    return [self = engine::Weak<DialogA>(this)] {
        if (DialogA* const dialog = self.get()) dialog->menuclose();
    };
}

engine::MenuItem* DialogA::closeButton() {
    return engine::MenuItem::create(kCloseNormal, kClosePressed, closing());
}

void DialogA::createButtonLayer(const std::string& text) {
    newMenu(background_->position() + kButtonRowOffset)->addChild(createButtun(text, closing()));
}

void DialogA::createButtonLayerWithFun(const std::string& text, engine::MenuCallback callback) {
    newMenu(background_->position() + kButtonRowOffset)->addChild(createButtun(text, std::move(callback)));
}

// The confirm button stands 110 left of the middle and runs the callback; the cancel button, 110
// right, and the corner button both close the dialog.
void DialogA::create2ButtonLayer(const std::string& okText, const std::string& cancelText,
                                 engine::MenuCallback callback) {
    engine::Menu* const menu = newMenu(background_->position() + kButtonRowOffset);
    const engine::Size picture = background_->size();
    menu->addChild(createButtun(okText, std::move(callback)))->setPosition({-kTwoButtonSpread, 0});
    menu->addChild(createButtun(cancelText, closing()))->setPosition({kTwoButtonSpread, 0});
    if (engine::MenuItem* const close = menu->addChild(closeButton())) {
        close->setPosition({picture.width / 2 - kCloseInset.x, picture.height / 2 - kCloseInset.y});
    }
    // The shared flag blocks another two-button prompt, and the member notes that this dialog
    // raised it, which onExit checks before releasing it.
    bCancelMenuDisp = true;
    raisedTwoButtonFlag_ = true;
}

void DialogA::createButtonLayerWithFun(engine::MenuCallback callback, bool withClose) {
    engine::Menu* const menu = newMenu(background_->position());
    const engine::Size picture = background_->size();
    engine::MenuItem* const ok = menu->addChild(createButtun(std::move(callback)));
    // Measured up from the bottom edge of the picture: with a picture 400 high and a button 84
    // high, y is -200 + 84 + 20 = -96.
    ok->setPosition({0, -picture.height / 2 + ok->height() + kOkLift});
    if (!withClose) return;
    if (engine::MenuItem* const close = menu->addChild(closeButton())) {
        close->setPosition({picture.width / 2 - kLowCloseInset.x, picture.height / 2 - kLowCloseInset.y});
    }
}

// Same button height as the layout above, but with a cancel button beside it in place of the
// corner one.
void DialogA::createButtonLayerWithFunCancel(engine::MenuCallback callback) {
    engine::Menu* const menu = newMenu(background_->position());
    const engine::Size picture = background_->size();
    engine::MenuItem* const ok = menu->addChild(createButtun(std::move(callback)));
    const float y = -picture.height / 2 + ok->height() + kOkLift;
    ok->setPosition({-kOkCancelSpread, y});
    menu->addChild(createButtun(langText("CONTROL_CANCEL"), closing()))->setPosition({kOkCancelSpread, y});
}

void DialogA::getCommonLayer(const std::string& text) {
    createMessageLayer(text, messageSize_);
    createButtonLayer(defaultButtonText_);
}

void DialogA::getCommonLayerWithFun(const std::string& text, engine::MenuCallback callback) {
    createMessageLayer(text, messageSize_);
    createButtonLayerWithFun(defaultButtonText_, std::move(callback));
}

// While another two-button prompt holds the flag, this adds neither text nor buttons, and the
// callback is dropped without being run.
void DialogA::get2BtLayerWithFun(const std::string& text, engine::MenuCallback callback) {
    if (bCancelMenuDisp) return;
    createMessageLayer(text, messageSize_);
    std::string ok = langText("CONTROL_OK");
    std::string cancel = langText("CONTROL_CANCEL");
    // An empty language text would leave a button without a caption, so each of the two falls back
    // on its own.
    create2ButtonLayer(ok.empty() ? kChineseOk : ok, cancel.empty() ? kChineseCancel : cancel, std::move(callback));
}

// Differs from getCommonLayerWithFun only in the caption, which comes from the language file
// instead of the fixed default.
void DialogA::getBtLayerWithFun(const std::string& text, engine::MenuCallback callback) {
    createMessageLayer(text, messageSize_);
    createButtonLayerWithFun(langText("CONTROL_OK"), std::move(callback));
}

void DialogA::getCommonLayerWithObjFun(const std::string& text, engine::MenuCallback callback, bool withClose) {
    createMessageLayer(text, messageSize_);
    createButtonLayerWithFun(std::move(callback), withClose);
}

void DialogA::getCommonLayerWithObjFun(const std::string& text, engine::MenuCallback callback, bool withClose,
                                       bool clickSound) {
    getCommonLayerWithObjFun(text, std::move(callback), withClose);
    // init has already switched the click sound on, so the caller's choice has to be applied here,
    // after creation.
    setClickSound(clickSound);
}

void DialogA::getCommonLayerWithObjFunCancel(const std::string& text, engine::MenuCallback callback) {
    createMessageLayer(text, messageSize_);
    createButtonLayerWithFunCancel(std::move(callback));
}

void DialogA::menuclose() {
    removeFromParent();
    // Disabling the row keeps a second tap from running a button again, and the null pointer tells
    // newMenu that there is no row to remove.
    if (menu_) menu_->setEnabled(false);
    menu_ = nullptr;
    raisedTwoButtonFlag_ = false;
    bCancelMenuDisp = false;
}
