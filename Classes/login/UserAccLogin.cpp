#include "login/UserAccLogin.h"

#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Action.h"
#include "login/LoginJumpDirector.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "protocol/Md5.h"
#include "socket/Channel.h"

namespace {

constexpr int kVeilOpacity = 60;
constexpr float kPanelDrop = 39;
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
constexpr int kFieldLimit = 12;
constexpr int kShortest = 6;
constexpr int kLongest = 12;
constexpr float kSuccessDelay = 0.1f;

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

PasswordLogin::PasswordLogin() : ModalLayer({.priority = TouchPriority::kForm}) {}

int PasswordLogin::checkLength(const std::string& text) {
    return text.size() < kShortest || text.size() > kLongest ? status::kNeedSixCharacters : 0;
}

void PasswordLogin::setFields(TextFieldWrapper* account, TextFieldWrapper* password) {
    account_ = account;
    password_ = password;
    keyboard_.add(account);
    keyboard_.add(password);
}

engine::Menu* PasswordLogin::addMenu() {
    menu_ = addChild(engine::Menu::create(), 1);
    menu_->setPosition({0, 0});
    driveByHand(menu_);
    return menu_;
}

void PasswordLogin::onExit() {
    keyboard_.closeAll();
    ModalLayer::onExit();
}

bool PasswordLogin::onTouchBegan(const engine::Touch& touch) {
    keyboard_.focusAt(touch);
    // A second finger is not passed on while the first one is tracked.
    if (!relay().isTracking()) ModalLayer::onTouchBegan(touch);
    return true;
}

void PasswordLogin::submitData() {
    if (!account_ || !password_) return;
    const std::string name = account_->getInputText();
    const std::string password = password_->getInputText();
    for (const auto& [field, text] : {std::pair{account_, name}, std::pair{password_, password}}) {
        if (text.empty()) {
            keyboard_.focus(field);
            return;
        }
        if (const int code = checkLength(text)) {
            DialogUtils::showPopArticle(this, code);
            return;
        }
    }
    HttpParams params{{"uName", name}, {"pWord", TovMD5(password).toString()}};
    if (sendsArea()) params["regin"] = std::to_string(currentServerId());
    request_.send(HttpServer::Passport, "/passport/login.do", std::move(params),
                  [this](const HttpPostJsonObject& reply) { reg_back(reply); });
}

void PasswordLogin::reg_back(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        DialogUtils::showPopArticle(this, reply.get_msg());
        return;
    }
    uid_ = json::getInt(reply.get_data(), "uid", -1);
    user = std::make_unique<User>(uid_);
    user->setLoginTime();
    saveReduceUserInfo(reply.get_data());
    LoginJumpDirector::rememberLogin();
    scheduleOnce(&PasswordLogin::login_success, kSuccessDelay);
}

void PasswordLogin::login_success() {
    if (uid_ == -1) return;
    markGuideDone(uid_);
    notFreshPlayer = true;
    LoginJumpDirector::jumpScene();
}

void PasswordLogin::close() {
    removeFromParent();
}

bool UserAccLogin::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kVeilOpacity));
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
    if (engine::MenuItem* const login = buttons->addChild(MutiLangUtil::getControlButton(
            langText("LOGIN_LOGIN"), FONT_A, kButtonSize, engine::kWhite, engine::kBlack, "login_account_bt_1.png",
            "login_account_bt_2.png", [this] { submitData(); }))) {
        login->setPosition(centre - engine::Vec2{0, kLoginDrop});
    }
    if (engine::MenuItem* const close = buttons->addChild(
            engine::MenuItem::create("pure_login_close_1.png", "pure_login_close_2.png", [this] { this->close(); }))) {
        close->setPosition(centre + kCloseOffset);
    }
    return true;
}

void UserAccLogin::markGuideDone(int uid) {
    FreshHelp::finishUserFresh(uid);
}
