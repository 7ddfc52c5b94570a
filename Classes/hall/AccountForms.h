#pragma once

#include <string>

#include "hall/AccountForm.h"

class TextFieldWrapper;

/// Whether the text holds an e-mail address somewhere in it.
bool isEmail(const std::string& text);

/// The player's account: its name, and the ways to change the password and the e-mail address.
class MyAccountLayer : public AccountForm {
public:
    static constexpr int kShowEmailTag = 200;
    static constexpr int kModifyEmailTag = 100;
    static MyAccountLayer* create() { return engine::make<MyAccountLayer>(); }
    MyAccountLayer();

    void changeUserPwd();
    void createUserEmail();
    void changeEmailLayer(bool show);

protected:
    bool init() override;
};

/// The bound e-mail address.
class SysShowEmail : public AccountForm {
public:
    static SysShowEmail* create() { return engine::make<SysShowEmail>(); }
    SysShowEmail();
    void showModifyEmailButton();

protected:
    bool init() override;
};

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
