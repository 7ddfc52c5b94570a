/*
 * Three password fields, null until init has built them, feed one submit step that checks them and
 * sends the change.
 */
#pragma once

#include "hall/AccountForm.h"

class TextFieldWrapper;

/// Changes the password.
class SysModifyPwd : public AccountForm {
public:
    static SysModifyPwd* create() { return engine::make<SysModifyPwd>(); }
    SysModifyPwd();
    void submitPwd();

protected:
    bool init() override;

private:
    TextFieldWrapper* old_ = nullptr;
    TextFieldWrapper* new_ = nullptr;
    TextFieldWrapper* again_ = nullptr;
};
