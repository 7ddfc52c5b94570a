#pragma once

#include <string>

#include "hall/AccountForm.h"

class TextFieldWrapper;

/// Gives a guest account a name and a password.
class SysRegisteLayer : public AccountForm {
public:
    static SysRegisteLayer* create() { return engine::make<SysRegisteLayer>(); }
    SysRegisteLayer();
    void submit();

    /// 0 when the account name may be sent; else -1 for "SET_ACCOUNT_INVALID" or the error code to show.
    static int checkAccountName(const std::string& name);

protected:
    bool init() override;

private:
    TextFieldWrapper* account_ = nullptr;
    TextFieldWrapper* password_ = nullptr;
    TextFieldWrapper* again_ = nullptr;
};
