#pragma once

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "hall/FormRequest.h"
#include "hall/KeyboardWatch.h"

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
    void reg_back(const HttpPostJsonObject& reply);

    engine::Sprite* boy_ = nullptr;
    engine::Sprite* girl_ = nullptr;
    TextFieldWrapper* nickname_ = nullptr;
    engine::Menu* menu_ = nullptr;
    FormRequest request_{*this};
    bool boyChosen_ = false;
    KeyboardWatch keyboard_{*this};
};
