#pragma once

#include "hall/AccountForm.h"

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
