/*
 * A typed address passes an empty check and a pattern check before it is sent. The reply handler
 * then stores it in the player record, has the account page show it and closes the form.
 */
#include "hall/SysModifyEmail.h"

#include <regex>

#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "data/User.h"
#include "hall/MyAccountLayer.h"
#include "protocol/ErrorCodes.h"

namespace {

constexpr int kEmailLimit = 30;

}  // namespace

bool isEmail(const std::string& text) {
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", std::regex::extended);
    return std::regex_search(text, pattern);
}

SysModifyEmail::SysModifyEmail() : AccountForm(TouchPriority::kForm - 1) {
    restsOnOutsideTouch_ = true;
}

bool SysModifyEmail::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_PLEASE_ENTER_YOUR_EMAIL_ADDRESS_TO_BIND", 20, {0, 90});
    email_ = addField("set_input_a.png", {0, -20}, "TEXT_INPUT_YOUR_EMAIL", 26, kEmailLimit, false);
    addOkButton([this] { submitEmailChange(); });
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
        // Read before the next line overwrites it: whether an address existed decides between the
        // "changed" and the "bound" message.
        const std::string previous = user->userAccount.email;
        user->userAccount.email = email;
        auto* const page = dynamic_cast<MyAccountLayer*>(parent());
        if (page) {
            page->changeEmailLayer(true);
            if (hasEmailAddress(previous)) {
                DialogUtils::showPopArticle(page, status::kEmailChanged);
            } else {
                DialogUtils::showPopArticle(page, langText("ERROR_BIND_EMAIL_SUCCEED"));
            }
        }
        close();
    });
}
