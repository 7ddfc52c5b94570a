#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

class ChatScrollView;
class TextFieldWrapper;

namespace engine {
class Menu;
}

/// Files a line of this battle's chat, as shown, into `battleChatList`.
void fileBattleChatLine(std::string shown);

/// The battle's chat window over the lines of this battle: it sends the player's lines as message 3001 and fades
/// away 5 s after the last line unless touched. While the player types, the moved node (the battle scene) may be
/// lifted; it is put back when the keyboard closes.
class BattleChatLayer : public engine::Layer {
public:
    static BattleChatLayer* create(engine::Node* movedNode, std::function<void()> close, std::string nickname) {
        return engine::make<BattleChatLayer>(movedNode, std::move(close), std::move(nickname));
    }
    BattleChatLayer(engine::Node* movedNode, std::function<void()> close, std::string nickname);
    bool init() override;

    void reloadChatData();
    void startFadeOut();
    void stopFadeOut();
    void close();
    void sendChatFun();

    bool isFadingOut() const { return fadingOut_; }
    TextFieldWrapper* inputField() const { return input_; }
    ChatScrollView* lineView() const { return lines_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }

protected:
    void onEnter() override;
    void onExit() override;

private:
    void initChatUi();
    void checkInputUsing();

    bool fadingOut_ = false;
    engine::Weak<engine::Node> movedNode_;
    std::function<void()> close_;
    TextFieldWrapper* input_ = nullptr;
    engine::Rect inputRect_;
    engine::Menu* sendMenu_ = nullptr;
    bool menuHasTouch_ = false;
    ChatScrollView* lines_ = nullptr;
    engine::Size areaSize_;
    float restY_ = 0;
    bool inputInUse_ = false;
    std::string nickname_;
};
