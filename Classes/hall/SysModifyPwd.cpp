/*
 * The form collects the old password and the new one twice, and submitPwd stops at the first check
 * that fails. An empty old or new field gets the keyboard, while a wrong length or a mismatch gets
 * a message. Nothing is sent until all checks have passed.
 */
#include "hall/SysModifyPwd.h"

#include "common/DialogUtils.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Md5.h"

namespace {

constexpr int kPasswordLimit = 12;

}  // namespace

SysModifyPwd::SysModifyPwd() : AccountForm(TouchPriority::kForm - 1) {}

bool SysModifyPwd::init() {
    if (!AccountForm::init()) return false;
    addLabel("SET_ORIGNAL_PASSWORS", 28, {0, 210});
    addLabel("SET_NEW_PASSWORDS", 28, {0, 70});
    addLabel("SET_PASSWORDS_AGAIN", 28, {0, -70});
    old_ = addField("set_input_b.png", {0, 140}, "TEXT_INPUT_ORG_PASSWORDS", 16, kPasswordLimit, true);
    new_ = addField("set_input_b.png", {0, 0}, "TEXT_INPUT_NEW_PASSWORDS", 16, kPasswordLimit, true);
    again_ = addField("set_input_b.png", {0, -140}, "TEXT_INPUT_YOUR_PASSWORDS_AGAIN", 16, kPasswordLimit, true);
    addOkButton([this] { submitPwd(); });
    return true;
}

void SysModifyPwd::submitPwd() {
    if (!old_ || !new_ || !again_) return;
    const std::string old = old_->getInputText();
    const std::string fresh = new_->getInputText();
    if (old.empty()) return focus(old_);
    if (badPasswordLength(old)) return showMessage(status::kNeedSixCharacters);
    if (fresh.empty()) return focus(new_);
    if (badPasswordLength(fresh)) return showMessage(status::kNeedSixCharacters);
    // The repeated entry needs no length check of its own, since it must equal a password that has
    // just passed one.
    if (again_->getInputText() != fresh) return showMessage(status::kPasswordsDiffer);
    // Both passwords go out as MD5 text, not as typed.
    send("/hall/updatePwd.do", {{"pwd", TovMD5(fresh).toString()}, {"oldPwd", TovMD5(old).toString()}},
         [this](const HttpPostJsonObject&) {
             // Shown on the parent, because this form is about to close.
             if (engine::Node* const page = parent()) DialogUtils::showPopArticle(page, status::kPasswordChanged);
             close();
         });
}
