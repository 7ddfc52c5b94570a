#pragma once

#include <functional>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "socket/PendingRequest.h"

class TextFieldWrapper;
class HttpPostJsonObject;

/// Logs in with an account name and a password instead of the account saved on this device.
class UserAccLogin : public ModalLayer {
public:
    static UserAccLogin* create(std::function<void()> callback) {
        return engine::make<UserAccLogin>(std::move(callback));
    }
    explicit UserAccLogin(std::function<void()> callback);

    void submitData();
    void close();

    /// 0 when an account name or password of this many bytes may be sent, else the error code.
    static int checkLength(const std::string& text);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onExit() override;

private:
    void checkInputUsing();
    void watchKeyboard();
    void reg_back(const HttpPostJsonObject& reply);
    void login_success();
    void httpTimer();

    std::function<void()> callback_;
    TextFieldWrapper* account_ = nullptr;
    TextFieldWrapper* password_ = nullptr;
    engine::Menu* menu_ = nullptr;
    PendingRequest request_;
    engine::Node* busy_ = nullptr;
    bool watching_ = false;
    float elapsed_ = 0;
    int uid_ = -1;
};
