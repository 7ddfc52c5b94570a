#pragma once

#include <functional>

#include "chat/ChatInfo.h"
#include "engine/Menu.h"

/// The chat window's popup for the kind of line to send. Its tag carries the pick to the callback.
class ChatChannelSelect : public engine::Layer {
public:
    using SelectCallback = std::function<void(ChatChannelSelect* picker)>;
    using CloseCallback = std::function<void()>;

    /// `channelType` is the window's own channel: lobby or room.
    static ChatChannelSelect* create(SelectCallback select, CloseCallback close, ChatTypes channelType);

    void selectChannelCallBack(engine::MenuItem& button);
    void close();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void initWithTarget(SelectCallback select, CloseCallback close, ChatTypes channelType);
    void createLayer();

    SelectCallback select_;
    CloseCallback close_;
    engine::Ref<engine::Menu> menu_;
    bool menuTookTouch_ = false;
    ChatTypes channelType_ = kHallChat;
};
