#pragma once

#include <functional>

#include "login/PasswordLogin.h"

/// Logs in with an account name and a password instead of the account saved on this device.
class UserAccLogin : public PasswordLogin {
public:
    static UserAccLogin* create(std::function<void()> callback) {
        return engine::make<UserAccLogin>(std::move(callback));
    }
    explicit UserAccLogin(std::function<void()> callback) : callback_(std::move(callback)) {}

protected:
    bool init() override;
    bool sendsArea() const override { return true; }
    void markGuideDone(int uid) override;

private:
    /// Kept for the login scene; the dialog itself leaves for the game.
    std::function<void()> callback_;
};
