/*
 * Takes an account name and password from two text fields, logs in at the passport server and
 * moves on into the game. A derived dialog hands over its fields with setFields and its buttons
 * with addMenu before submitData can send anything. A good reply reaches reg_back, which keeps the
 * uid in uid_, creates the global user and starts a short timer; login_success then reads uid_ and
 * changes the scene.
 */
#include "login/PasswordLogin.h"

#include "common/DialogUtils.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "data/Area.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "login/LoginJumpDirector.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "protocol/Md5.h"

namespace {

constexpr int kShortest = 6;
constexpr int kLongest = 12;
constexpr float kSuccessDelay = 0.1f;

}  // namespace

PasswordLogin::PasswordLogin() : ModalLayer({.priority = TouchPriority::kForm}) {}

// Both bounds pass: 6 and 12 bytes give 0, while 5 and 13 give the same error code.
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
    // Focus is decided for every finger, including one that the relay is not given below.
    keyboard_.focusAt(touch);
    // A second finger is not passed on while the first one is tracked.
    if (!relay().isTracking()) ModalLayer::onTouchBegan(touch);
    return true;
}

void PasswordLogin::submitData() {
    if (!account_ || !password_) return;
    const std::string name = account_->getInputText();
    const std::string password = password_->getInputText();
    // The name is tested before the password and the first failure ends the attempt, so one
    // message appears at most. An empty field gets the focus and no message.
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
    // A reply without a uid leaves -1 here, and login_success stops on that value.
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
