#include "login/UserAccLogin.h"

#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/StringUtils.h"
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
constexpr float kWatchInterval = 0.1f;
constexpr float kTick = 0.2f;
constexpr float kRequestLimit = 30;
constexpr float kSuccessDelay = 0.1f;

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Vec2 at,
                       engine::Size box = {}) {
    engine::Label* const label =
        parent->addChild(engine::Label::create(text, size, box, engine::HAlign::Center, engine::VAlign::Center));
    label->setOutline(2, engine::kBlack);
    label->setPosition(at);
    return label;
}

}  // namespace

UserAccLogin::UserAccLogin(std::function<void()> callback)
    : ModalLayer({.priority = TouchPriority::kForm}), callback_(std::move(callback)) {}

int UserAccLogin::checkLength(const std::string& text) {
    return text.size() < kShortest || text.size() > kLongest ? status::kNeedSixCharacters : 0;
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
    auto field = [&](engine::Vec2 offset, const char* placeholder) -> TextFieldWrapper* {
        engine::Sprite* const box = addChild(engine::Sprite::create("login_account_input.png"));
        if (!box) return nullptr;
        box->setPosition(centre + offset);
        TextFieldWrapper* const input = box->addChild(TextFieldWrapper::textFieldWithPlaceHolder(
            langText(placeholder).c_str(), FONT_A, kFieldSize, box->bounds()));
        input->setLimitLength(kFieldLimit);
        input->setCursorSpriteColor(engine::kBlack);
        return input;
    };
    account_ = field(kAccountInput, "TEXT_INPUT_YOUR_ACCOUNT");
    password_ = field(kPasswordInput, "TEXT_INPUT_YOUR_PASSWORDS");
    if (password_) password_->setIsPasswordInput(true);

    menu_ = addChild(engine::Menu::create());
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const login = menu_->addChild(MutiLangUtil::getControlButton(
            langText("LOGIN_LOGIN"), FONT_A, kButtonSize, engine::kWhite, engine::kBlack, "login_account_bt_1.png",
            "login_account_bt_2.png", [this] { submitData(); }))) {
        login->setPosition(centre - engine::Vec2{0, kLoginDrop});
    }
    if (engine::MenuItem* const close = menu_->addChild(
            engine::MenuItem::create("pure_login_close_1.png", "pure_login_close_2.png", [this] { this->close(); }))) {
        close->setPosition(centre + kCloseOffset);
    }
    driveByHand(menu_);
    return true;
}

void UserAccLogin::onExit() {
    if (account_) account_->closeIME();
    if (password_) password_->closeIME();
    ModalLayer::onExit();
}

bool UserAccLogin::onTouchBegan(const engine::Touch& touch) {
    for (TextFieldWrapper* const input : {account_, password_}) {
        if (input && input->isInTextField(touch)) {
            input->openIME();
            watchKeyboard();
        }
    }
    ModalLayer::onTouchBegan(touch);
    return true;
}

void UserAccLogin::watchKeyboard() {
    if (watching_) return;
    watching_ = true;
    schedule(&UserAccLogin::checkInputUsing, kWatchInterval);
}

void UserAccLogin::checkInputUsing() {
    if ((account_ && account_->isUsingText()) || (password_ && password_->isUsingText())) return;
    unschedule(&UserAccLogin::checkInputUsing);
    watching_ = false;
    runAction(engine::act::moveTo(kWatchInterval, {0, 0}));
}

void UserAccLogin::submitData() {
    if (!account_ || !password_) return;
    const std::string name = account_->getInputText();
    const std::string password = password_->getInputText();
    for (const auto& [field, text] : {std::pair{account_, name}, std::pair{password_, password}}) {
        if (text.empty()) {
            field->openIME();
            watchKeyboard();
            return;
        }
        if (const int code = checkLength(text)) {
            DialogUtils::showPopArticle(this, code);
            return;
        }
    }
    if (!busy_) busy_ = addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    schedule(&UserAccLogin::httpTimer, kTick);
    request_.send(HttpServer::Passport, "/passport/login.do",
                  {{"uName", name}, {"pWord", TovMD5(password).toString()}, {"regin", currentServerId()}},
                  [this](const HttpPostJsonObject& reply) { reg_back(reply); }, {.timeout = 0});
}

void UserAccLogin::reg_back(const HttpPostJsonObject& reply) {
    if (!reply.ok()) {
        unschedule(&UserAccLogin::httpTimer);
        if (busy_) busy_->removeFromParent();
        busy_ = nullptr;
        DialogUtils::showPopArticle(this, reply.get_msg());
        return;
    }
    uid_ = json::getInt(reply.get_data(), "uid", -1);
    user = std::make_unique<User>(uid_);
    user->setLoginTime();
    saveReduceUserInfo(reply.get_data());
    saveNewAccountInfo({.uid = user->uid,
                        .sk = user->sk,
                        .sort = DBUcc::kMostRecent,
                        .nick_name = user->getNickName(),
                        .area_id = currentServerId(),
                        .cid = channel_id});
    scheduleOnce(&UserAccLogin::login_success, kSuccessDelay);
}

void UserAccLogin::login_success() {
    unschedule(&UserAccLogin::httpTimer);
    if (busy_) busy_->removeFromParent();
    busy_ = nullptr;
    if (uid_ == -1) return;
    FreshHelp::finishUserFresh(uid_);
    notFreshPlayer = true;
    LoginJumpDirector::jumpScene();
}

void UserAccLogin::httpTimer() {
    elapsed_ = static_cast<float>(static_cast<double>(elapsed_) + kTick);
    if (elapsed_ < kRequestLimit) return;
    elapsed_ = 0;
    request_.cancel();
    reg_back(HttpPostJsonObject::failure(status::kTimeout));
}

void UserAccLogin::close() {
    removeFromParent();
}
