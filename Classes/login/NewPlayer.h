#pragma once

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "socket/PendingRequest.h"

class TextFieldWrapper;
class HttpPostJsonObject;

/// The registration of a new player: a nickname and a sex, sent to the account server.
class NewPlayer : public ModalLayer {
public:
    static constexpr int kTag = 3001;
    static NewPlayer* create() { return engine::make<NewPlayer>(); }
    NewPlayer();

    void createNewAccout();
    void close();

    /// 0 when the nickname may be sent, else the error code to show.
    static int checkNickname(const std::string& name);
    bool boyChosen() const { return boyChosen_; }

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onExit() override;

private:
    void chooseSex(bool boy);
    void checkInputUsing();
    void watchKeyboard();
    void reg_back(const HttpPostJsonObject& reply);
    void httpTimer();

    engine::Sprite* boy_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    TextFieldWrapper* nickname_ = nullptr;
    engine::Menu* menu_ = nullptr;
    PendingRequest request_;
    engine::Node* busy_ = nullptr;
    bool boyChosen_ = false;
    bool watching_ = false;
    float elapsed_ = 0;
};
