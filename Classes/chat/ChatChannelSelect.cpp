/*
 * Builds a popup with four buttons, one for each kind of line the player can send, and reports the
 * tapped one. The kind travels as a tag: createLayer puts it on each button, selectChannelCallBack
 * copies it to the popup, and ChatLayer's callback reads it from there. The last button stands for
 * the channel handed to create, so that value must be stored before the buttons are built.
 */
#include "chat/ChatChannelSelect.h"

#include "common/MutiLangUtil.h"
#include "common/VisibleRect.h"
#include "engine/Sprite.h"

namespace {

constexpr engine::Vec2 kBackgroundOffset{-386, -38};
constexpr float kButtonX = -386;
constexpr float kFontSize = 30;
constexpr float kTextDx = 0;
constexpr float kTextDy = -1;

}  // namespace

ChatChannelSelect* ChatChannelSelect::create(SelectCallback select, CloseCallback close, ChatTypes channelType) {
    ChatChannelSelect* picker = engine::make<ChatChannelSelect>();
    if (picker) picker->initWithTarget(std::move(select), std::move(close), channelType);
    return picker;
}

void ChatChannelSelect::initWithTarget(SelectCallback select, CloseCallback close, ChatTypes channelType) {
    select_ = std::move(select);
    setCloseCallback(std::move(close));
    channelType_ = channelType;
    createLayer();
}

void ChatChannelSelect::createLayer() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* background = engine::Sprite::create("chat_channel_type_bg.png")) {
        background->setPosition(centre + kBackgroundOffset);
        addChild(background);
    }
    // Rows are 48 apart, from 11 down to -133, measured from the screen centre.
    const std::pair<ChatTypes, float> buttons[] = {
        {kSpeakerChat, 11}, {kWorldChat, -37}, {kWhisperChat, -85}, {channelType_, -133}};
    for (const auto& [type, y] : buttons) {
        engine::MenuItem* button = MutiLangUtil::getControlButton(
            chatLabelOf(type), FONT_A, kFontSize, chatColorOf(type), engine::kBlack, "chat_channel_sel.png",
            "chat_channel_sel.png", [this](engine::MenuItem& item) { selectChannelCallBack(item); }, kTextDx, kTextDy,
            kTextDy);
        if (!button) continue;
        button->setPosition(centre + engine::Vec2(kButtonX, y));
        button->setTag(type);
        menu()->addChild(button);
    }
    addChild(menu());
}

void ChatChannelSelect::selectChannelCallBack(engine::MenuItem& button) {
    // The tag is set before the callback runs, because the callback gets only the popup and reads
    // the chosen type from it.
    setTag(button.tag());
    if (select_) select_(this);
    close();
}
