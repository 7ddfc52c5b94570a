#include "hall/AccountForms.h"

#include <regex>

#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/LangText.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "hall/SysSetLayer.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "protocol/Md5.h"

namespace {

constexpr int kPasswordLimit = 12;
constexpr int kEmailLimit = 30;
constexpr int kShortest = 6;
constexpr int kLongest = 12;
constexpr float kOkSize = 16;
constexpr engine::Vec2 kOkOffset{0, -238};
constexpr char kOkPictures[] = "178_84";
constexpr char kWidePictures[] = "276_86";
constexpr float kShownSize = 48;
constexpr int kInvalidAccount = -1;
constexpr char kRegisterGuideKey[] = "register-accounting";

bool hasAddress(const std::string& email) {
    return !email.empty() && email != kUnsetText;
}

bool badLength(const std::string& text) {
    return text.size() < kShortest || text.size() > kLongest;
}

void addShownText(engine::Node* parent, const std::string& text, engine::Vec2 offset) {
    engine::Sprite* const bar = parent->addChild(engine::Sprite::create("set_show_bar.png"));
    if (!bar) return;
    bar->setPosition(VisibleRect::center() + offset);
    engine::Label* const label = bar->addChild(engine::Label::create(text, kShownSize));
    label->setColor(engine::kBlack);
    label->setMaxWidth(bar->width() - 40);
    label->setPosition({bar->width() / 2, bar->height() / 2});
}

}  // namespace

bool isEmail(const std::string& text) {
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", std::regex::extended);
    return std::regex_search(text, pattern);
}

MyAccountLayer::MyAccountLayer() : AccountForm(TouchPriority::kForm) {}

bool MyAccountLayer::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_CURRENT_ACCOUNT", 30, {0, 180});
    addShownText(this, user->userAccount.uName, {0, 90});
    addButton("SET_CHANGE_PASSWORDS", 16, {0, -50}, kWidePictures, [this] { changeUserPwd(); });
    addButton("SET_BIND_THE_EMAIL", 16, {0, -190}, kWidePictures, [this] { createUserEmail(); });
    return true;
}

void MyAccountLayer::changeUserPwd() {
    addChild(SysModifyPwd::create(), 10);
}

void MyAccountLayer::createUserEmail() {
    if (hasAddress(user->userAccount.email)) {
        addChild(SysShowEmail::create(), 10, kShowEmailTag);
    } else {
        addChild(SysModifyEmail::create(), 11, kModifyEmailTag);
    }
}

void MyAccountLayer::changeEmailLayer(bool show) {
    if (show) {
        removeChildByTag(kShowEmailTag);
        addChild(SysShowEmail::create(), 10, kShowEmailTag);
    } else if (!childByTag<SysModifyEmail>(kModifyEmailTag)) {
        addChild(SysModifyEmail::create(), 11, kModifyEmailTag);
    }
}

SysShowEmail::SysShowEmail() : AccountForm(TouchPriority::kForm - 1) {}

bool SysShowEmail::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_YOU_EMAIL", 30, {0, 110});
    addShownText(this, user->userAccount.email, {0, 0});
    addButton("SET_CHANGE_AN_EMAIL", 15, {0, -190}, kWidePictures, [this] { showModifyEmailButton(); });
    return true;
}

void SysShowEmail::showModifyEmailButton() {
    if (auto* const page = dynamic_cast<MyAccountLayer*>(parent())) page->changeEmailLayer(false);
}

SysModifyEmail::SysModifyEmail() : AccountForm(TouchPriority::kForm - 1) {
    restsOnOutsideTouch_ = true;
}

bool SysModifyEmail::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_PLEASE_ENTER_YOUR_EMAIL_ADDRESS_TO_BIND", 20, {0, 90});
    email_ = addField("set_input_a.png", {0, -20}, "TEXT_INPUT_YOUR_EMAIL", 26, kEmailLimit, false);
    addButton("CONTROL_OK", kOkSize, kOkOffset, kOkPictures, [this] { submitEmailChange(); });
    return true;
}

void SysModifyEmail::submitEmailChange() {
    if (!email_) return;
    const std::string email = email_->getInputText();
    if (email.empty()) {
        focus(email_);
        return;
    }
    if (!isEmail(email)) {
        showMessage(status::kEnterAddress);
        return;
    }
    send("/hall/updateEmail.do", {{"email", email}}, [this, email](const HttpPostJsonObject&) {
        const std::string previous = user->userAccount.email;
        user->userAccount.email = email;
        auto* const page = dynamic_cast<MyAccountLayer*>(parent());
        if (page) {
            page->changeEmailLayer(true);
            if (hasAddress(previous)) {
                DialogUtils::showPopArticle(page, status::kEmailChanged);
            } else {
                DialogUtils::showPopArticle(page, langText("ERROR_BIND_EMAIL_SUCCEED"));
            }
        }
        close();
    });
}

SysModifyPwd::SysModifyPwd() : AccountForm(TouchPriority::kForm - 1) {}

bool SysModifyPwd::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_ORIGNAL_PASSWORS", 28, {0, 210});
    addLabel("SET_NEW_PASSWORDS", 28, {0, 70});
    addLabel("SET_PASSWORDS_AGAIN", 28, {0, -70});
    old_ = addField("set_input_b.png", {0, 140}, "TEXT_INPUT_ORG_PASSWORDS", 16, kPasswordLimit, true);
    new_ = addField("set_input_b.png", {0, 0}, "TEXT_INPUT_NEW_PASSWORDS", 16, kPasswordLimit, true);
    again_ = addField("set_input_b.png", {0, -140}, "TEXT_INPUT_YOUR_PASSWORDS_AGAIN", 16, kPasswordLimit, true);
    addButton("CONTROL_OK", kOkSize, kOkOffset, kOkPictures, [this] { submitPwd(); });
    return true;
}

void SysModifyPwd::submitPwd() {
    if (!old_ || !new_ || !again_) return;
    const std::string old = old_->getInputText();
    const std::string fresh = new_->getInputText();
    if (old.empty()) return focus(old_);
    if (badLength(old)) return showMessage(status::kNeedSixCharacters);
    if (fresh.empty()) return focus(new_);
    if (badLength(fresh)) return showMessage(status::kNeedSixCharacters);
    if (again_->getInputText() != fresh) return showMessage(status::kPasswordsDiffer);
    send("/hall/updatePwd.do", {{"pwd", TovMD5(fresh).toString()}, {"oldPwd", TovMD5(old).toString()}},
         [this](const HttpPostJsonObject&) {
             if (engine::Node* const page = parent()) DialogUtils::showPopArticle(page, status::kPasswordChanged);
             close();
         });
}

SysRegisteLayer::SysRegisteLayer() : AccountForm(TouchPriority::kForm - 1) {}

bool SysRegisteLayer::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_ACCOUNTING", 25, {0, 200});
    addLabel("SET_PASSWORDS", 25, {0, 80});
    addLabel("SET_PASSWORDS_AGAIN", 25, {0, -40});
    account_ = addField("set_input_c.png", {0, 140}, "TEXT_INPUT_YOUR_ACCOUNT", 16, kPasswordLimit, false);
    password_ = addField("set_input_c.png", {0, 20}, "TEXT_INPUT_YOUR_PASSWORDS", 16, kPasswordLimit, true);
    again_ = addField("set_input_c.png", {0, -100}, "TEXT_INPUT_YOUR_PASSWORDS_AGAIN", 16, kPasswordLimit, true);
    addButton("CONTROL_OK", kOkSize, kOkOffset, kOkPictures, [this] { submit(); });
    FreshHelp::showIcon(this, 0, kRegisterGuideKey);
    return true;
}

int SysRegisteLayer::checkAccountName(const std::string& name) {
    const int weight = StringUtils::getUtf8CharLength(name, 2);
    if (weight < kShortest || weight > kLongest) return kInvalidAccount;
    if (!StringUtils::isValidAccount(name)) return kInvalidAccount;
    if (!StringUtils::checkTextChineseOrNumberOrLetter(name)) return status::kCheckNickname;
    if (StringUtils::haveSensitiveWord(name)) return status::kCheckNickname;
    if (name.find(' ') != std::string::npos) return status::kNicknameHasSpaces;
    return 0;
}

void SysRegisteLayer::submit() {
    if (!account_ || !password_ || !again_) return;
    const std::string name = account_->getInputText();
    const std::string password = password_->getInputText();
    if (name.empty()) return focus(account_);
    if (const int code = checkAccountName(name)) {
        focus(account_);
        if (code == kInvalidAccount) {
            showMessage(langText("SET_ACCOUNT_INVALID"));
        } else {
            DialogUtils::showErrorDialog(this, code);
        }
        return;
    }
    if (password.empty()) return focus(password_);
    if (badLength(password)) {
        focus(password_);
        return showMessage(langText("SET_PASSWORD_INVALID"));
    }
    if (again_->getInputText() != password) {
        focus(again_);
        return showMessage(status::kPasswordsDiffer);
    }
    send("/hall/updateAccount.do", {{"uName", name}, {"pWord", TovMD5(password).toString()}},
         [this](const HttpPostJsonObject& reply) {
             user->userAccount.uName = json::getString(reply.get_data(), "uName", user->userAccount.uName);
             saveUserInfo(reply.get_data());
             FreshHelp::checkComplete(this, kRegisterGuideKey, nullptr, "", true);
             if (auto* const panel = dynamic_cast<SysSetLayer*>(parent())) panel->createMyAccountLayer();
             close();
         });
}
