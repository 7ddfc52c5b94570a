#include "hall/AccountForm.h"

#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/UserRecords.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "socket/ErrorLogin.h"

namespace {

constexpr engine::Color kLabelColor{253, 255, 76};
constexpr engine::Color kButtonColor{255, 214, 65};
constexpr engine::Vec2 kBackInset{80, -80};
constexpr int kShortestPassword = 6;
constexpr int kLongestPassword = 12;
constexpr float kShownSize = 48;
constexpr float kShownMargin = 40;
constexpr float kOkSize = 16;
constexpr engine::Vec2 kOkOffset{0, -238};

}  // namespace

AccountForm::AccountForm(int priority) : ModalLayer({.priority = priority}) {}

bool AccountForm::hasEmailAddress(const std::string& email) {
    return !email.empty() && email != kUnsetText;
}

bool AccountForm::badPasswordLength(const std::string& text) {
    return text.size() < kShortestPassword || text.size() > kLongestPassword;
}

bool AccountForm::init() {
    if (engine::Sprite* const back = addChild(engine::Sprite::create("set_back.jpg"))) {
        back->setPosition(VisibleRect::center());
    }
    menu_ = addChild(engine::Menu::create(), 1);
    menu_->setPosition({0, 0});
    driveByHand(menu_);
    if (engine::MenuItem* const back = menu_->addChild(
            engine::MenuItem::create("set_back_button_1.png", "set_back_button_2.png", [this] { close(); }))) {
        back->setPosition(VisibleRect::leftTop() + kBackInset);
    }
    return true;
}

void AccountForm::onExit() {
    keyboard_.closeAll();
    ModalLayer::onExit();
}

void AccountForm::addLabel(const std::string& key, float size, engine::Vec2 offset) {
    MutiLangUtil::addControlLabel(key, FONT_A, size, kLabelColor, engine::kBlack, this, VisibleRect::center() + offset);
}

void AccountForm::addShownText(const std::string& text, engine::Vec2 offset) {
    engine::Sprite* const bar = addChild(engine::Sprite::create("set_show_bar.png"));
    if (!bar) return;
    bar->setPosition(VisibleRect::center() + offset);
    engine::Label* const label = bar->addChild(engine::Label::create(text, kShownSize));
    label->setColor(engine::kBlack);
    label->setMaxWidth(bar->width() - kShownMargin);
    label->setPosition({bar->width() / 2, bar->height() / 2});
}

engine::MenuItem* AccountForm::addOkButton(engine::MenuCallback callback) {
    return addButton("CONTROL_OK", kOkSize, kOkOffset, kOkPictures, std::move(callback));
}

engine::MenuItem* AccountForm::addButton(const std::string& key, float size, engine::Vec2 offset,
                                         const std::string& pictures, engine::MenuCallback callback) {
    engine::MenuItem* const button = menu_->addChild(MutiLangUtil::getControlButton(
        langText(key), FONT_A, size, kButtonColor, engine::kBlack, "button_1_" + pictures + ".png",
        "button_2_" + pictures + ".png", std::move(callback)));
    if (button) button->setPosition(VisibleRect::center() + offset);
    return button;
}

TextFieldWrapper* AccountForm::addField(const std::string& picture, engine::Vec2 offset, const std::string& placeholder,
                                        float size, int limit, bool hidden) {
    engine::Sprite* const box = addChild(engine::Sprite::create(picture));
    if (!box) return nullptr;
    box->setPosition(VisibleRect::center() + offset);
    TextFieldWrapper* const field = box->addChild(
        TextFieldWrapper::textFieldWithPlaceHolder(langText(placeholder).c_str(), FONT_A, size, box->bounds()));
    field->setLimitLength(limit);
    field->setIsPasswordInput(hidden);
    keyboard_.add(field);
    return field;
}

bool AccountForm::onTouchBegan(const engine::Touch& touch) {
    engine::log("[AccountForm::onTouchBegan]");
    if (!keyboard_.focusAt(touch) && restsOnOutsideTouch_) keyboard_.rest();
    ModalLayer::onTouchBegan(touch);
    return true;
}

void AccountForm::focus(TextFieldWrapper* field) {
    keyboard_.focus(field);
}

void AccountForm::showMessage(int code) {
    DialogUtils::showPopArticle(this, code);
}

void AccountForm::showMessage(const std::string& text) {
    DialogUtils::showPopArticle(this, text);
}

void AccountForm::send(std::string path, HttpParams params, std::function<void(const HttpPostJsonObject&)> onSuccess) {
    request_.send(HttpServer::Hall, std::move(path), std::move(params),
                  [this, onSuccess = std::move(onSuccess)](const HttpPostJsonObject& reply) {
                      const int code = reply.get_msg();
                      if (code == status::kOk) {
                          onSuccess(reply);
                      } else if (status::isSessionError(code)) {
                          DialogUtils::showErrorDialog(
                              this, code, [] { ErrorLogin::jumpToLoginScene(); }, false);
                      } else {
                          showMessage(code);
                      }
                  });
}
