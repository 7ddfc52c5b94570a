#pragma once

#include "login/PasswordLogin.h"

/// Adds another account to the device by its name and password.
class AccountLogin : public PasswordLogin {
public:
    static AccountLogin* create() { return engine::make<AccountLogin>(); }

protected:
    bool init() override;
    bool sendsArea() const override { return false; }
    void markGuideDone(int uid) override;
};
