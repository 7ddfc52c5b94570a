/*
 * This form turns a guest into a named account. Submitting checks the name, then the password,
 * then its repetition, and puts the keyboard on the first field that fails. The reply updates the
 * player record, ends this form's guide hint and tells the settings panel to swap its register
 * button for the account one.
 */
#include "hall/SysRegisteLayer.h"

#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/LangText.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "hall/SysSetLayer.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "protocol/Md5.h"

namespace {

constexpr int kAccountLimit = 12;
constexpr int kPasswordLimit = 12;
constexpr int kShortest = 6;
constexpr int kLongest = 12;
constexpr int kInvalidAccount = -1;
constexpr char kRegisterGuideKey[] = "register-accounting";

}  // namespace

SysRegisteLayer::SysRegisteLayer() : AccountForm(TouchPriority::kForm - 1) {}

bool SysRegisteLayer::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_ACCOUNTING", 25, {0, 200});
    addLabel("SET_PASSWORDS", 25, {0, 80});
    addLabel("SET_PASSWORDS_AGAIN", 25, {0, -40});
    account_ = addField("set_input_c.png", {0, 140}, "TEXT_INPUT_YOUR_ACCOUNT", 16, kAccountLimit, false);
    password_ = addField("set_input_c.png", {0, 20}, "TEXT_INPUT_YOUR_PASSWORDS", 16, kPasswordLimit, true);
    again_ = addField("set_input_c.png", {0, -100}, "TEXT_INPUT_YOUR_PASSWORDS_AGAIN", 16, kPasswordLimit, true);
    addOkButton([this] { submit(); });
    FreshHelp::showIcon(this, 0, kRegisterGuideKey);
    return true;
}

int SysRegisteLayer::checkAccountName(const std::string& name) {
    const int weight = StringUtils::getUtf8CharLength(name, 2);
    // Both ends are allowed: a weight of 6 or 12 passes, 5 or 13 is refused.
    if (weight < kShortest || weight > kLongest) return kInvalidAccount;
    if (!StringUtils::isValidAccount(name)) return kInvalidAccount;
    // The first failing check decides the code, so a name that is both malformed and sensitive is
    // reported once.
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
    // Zero means the name is accepted, so any other value, -1 included, enters this branch.
    if (const int code = checkAccountName(name)) {
        focus(account_);
        // The value -1 is this class's own mark with its own text; the other codes go to the error
        // dialog.
        if (code == kInvalidAccount) {
            showMessage(langText("SET_ACCOUNT_INVALID"));
        } else {
            DialogUtils::showErrorDialog(this, code);
        }
        return;
    }
    if (password.empty()) return focus(password_);
    if (badPasswordLength(password)) {
        focus(password_);
        return showMessage(langText("SET_PASSWORD_INVALID"));
    }
    if (again_->getInputText() != password) {
        focus(again_);
        return showMessage(status::kPasswordsDiffer);
    }
    send("/hall/updateAccount.do", {{"uName", name}, {"pWord", TovMD5(password).toString()}},
         [this](const HttpPostJsonObject& reply) {
             // The name in the reply is preferred over the typed one, with the current name given
             // as the fallback.
             user->userAccount.uName = json::getString(reply.get_data(), "uName", user->userAccount.uName);
             saveUserInfo(reply.get_data());
             FreshHelp::checkComplete(this, kRegisterGuideKey, nullptr, "", true);
             // The parent is looked up before close, and the button swap is skipped when this form
             // was opened from something other than the settings panel.
             if (auto* const panel = dynamic_cast<SysSetLayer*>(parent())) panel->createMyAccountLayer();
             close();
         });
}
