#pragma once

#include <string>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "hall/FormRequest.h"
#include "hall/KeyboardWatch.h"

class TextFieldWrapper;
class HttpPostJsonObject;

/// What the two logins by account name and password share: the fields and their keyboard watch, the checks, the
/// request with its 30-second limit, and the saved login. Each dialog draws its own look.
class PasswordLogin : public ModalLayer {
public:
    /// 0 when an account name or password of this many bytes may be sent, else the error code.
    static int checkLength(const std::string& text);

    void submitData();
    void close();

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    PasswordLogin();
    void onExit() override;

    engine::Menu* menu() const { return menu_; }
    void setFields(TextFieldWrapper* account, TextFieldWrapper* password);
    engine::Menu* addMenu();
    /// Whether the request names the chosen area.
    virtual bool sendsArea() const = 0;
    /// Marks the account as past the first-play guide, 0.1 s after the reply.
    virtual void markGuideDone(int uid) = 0;

private:
    void reg_back(const HttpPostJsonObject& reply);
    void login_success();

    TextFieldWrapper* account_ = nullptr;
    TextFieldWrapper* password_ = nullptr;
    engine::Menu* menu_ = nullptr;
    FormRequest request_{*this};
    KeyboardWatch keyboard_{*this};
    int uid_ = -1;
};
