#pragma once

#include <functional>

#include "chat/ChatInfo.h"
#include "chat/ChatPicker.h"

/// The chat window's popup for the kind of line to send. Its tag carries the pick to the callback.
class ChatChannelSelect : public ChatPicker {
public:
    using SelectCallback = std::function<void(ChatChannelSelect* picker)>;

    /// `channelType` is the window's own channel: lobby or room.
    static ChatChannelSelect* create(SelectCallback select, CloseCallback close, ChatTypes channelType);
    ChatChannelSelect() : ChatPicker(true) {}

    void selectChannelCallBack(engine::MenuItem& button);

private:
    void initWithTarget(SelectCallback select, CloseCallback close, ChatTypes channelType);
    void createLayer();

    SelectCallback select_;
    ChatTypes channelType_ = kHallChat;
};
