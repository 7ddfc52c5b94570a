#pragma once

#include <string>

#include "hall/AccountForm.h"

class TextFieldWrapper;

/// Whether the text holds an e-mail address somewhere in it.
bool isEmail(const std::string& text);

/// Binds or changes the e-mail address.
class SysModifyEmail : public AccountForm {
public:
    static SysModifyEmail* create() { return engine::make<SysModifyEmail>(); }
    SysModifyEmail();
    void submitEmailChange();

protected:
    bool init() override;

private:
    TextFieldWrapper* email_ = nullptr;
};
