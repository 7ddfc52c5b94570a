/*
 * Builds the battle's chat window from a text field, a send button and a scrolling view of the
 * global `battleChatList`. A line the player sends goes to the server and into the list in one
 * step, since the battle scene skips the player's own lines when they come back. The layer claims
 * touches itself and hands them to the field or the button, letting others through to the battle.
 * Once the field is opened, a timer watches it and puts the moved node back when typing ends.
 */
#include "battle/BattleChatLayer.h"

#include "battle/BattleSocket.h"
#include "chat/ChatInfo.h"
#include "chat/ChatScrollView.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

// From the visible top-left corner.
constexpr engine::Vec2 kBackground{117, -150};
constexpr engine::Vec2 kInput{117, -238.5F};
constexpr engine::Vec2 kSend{264, -236};
constexpr float kAreaMargin = 10;
constexpr float kInputFontSize = 14;
constexpr int kInputLimit = 50;
constexpr float kLineFontSize = 23;
constexpr int kRowsPerView = 4;
constexpr int kTouchPriority = -140;
constexpr float kInputWatchSeconds = 0.1F;
constexpr float kRestSeconds = 0.1F;
constexpr float kFadeSeconds = 5;

engine::Vec2 fromLeftTop(engine::Vec2 offset) {
    return VisibleRect::leftTop() + offset;
}

}  // namespace

// Expects the text ready to show, with the nickname already joined to it. No view is refreshed
// here, so the caller has to reload the one that is open.
void fileBattleChatLine(std::string shown) {
    ChatInfoEntity line;
    line.text = std::move(shown);
    battleChatList.push_back(std::move(line));
}

BattleChatLayer::BattleChatLayer(engine::Node* movedNode, std::function<void()> close, std::string nickname)
    : movedNode_(movedNode), close_(std::move(close)), nickname_(std::move(nickname)) {}

bool BattleChatLayer::init() {
    initChatUi();
    return true;
}

void BattleChatLayer::initChatUi() {
    engine::Sprite* background = addChild(engine::Sprite::create("chat_bg.png"));
    if (background) background->setPosition(fromLeftTop(kBackground));
    engine::Sprite* inputBackground = addChild(engine::Sprite::create("chat_input.png"));
    // An empty sprite stands in for a missing picture, because the text field needs a parent and a
    // place.
    if (!inputBackground) inputBackground = addChild(engine::Sprite::create());
    inputBackground->setPosition(fromLeftTop(kInput));
    // Read after the sprite is placed: the same rectangle frames the field and decides in
    // `onTouchBegan` whether a touch opens it.
    inputRect_ = inputBackground->bounds();
    input_ = TextFieldWrapper::textFieldWithPlaceHolder(langText("TEXT_INPUT_CHAT_TEXT").c_str(), FONT_A,
                                                        kInputFontSize, inputRect_);
    input_->setLimitLength(kInputLimit);
    input_->setTextColor(engine::kWhite);
    input_->setCursorSpriteColor(engine::kWhite);
    // The field sits in its box; its rectangle is in this layer's frame.
    inputBackground->addChild(input_);

    sendMenu_ = addChild(engine::Menu::create());
    // The menu gets no touch priority of its own, as this layer passes touches on to it by hand.
    sendMenu_->setTouchPriority(std::nullopt);
    sendMenu_->setPosition({0, 0});
    if (engine::MenuItem* send =
            engine::MenuItem::create("chat_send.png", "chat_send.png", [this] { sendChatFun(); })) {
        send->setPosition(fromLeftTop(kSend));
        sendMenu_->addChild(send);
    }

    const engine::Size backgroundSize = background ? background->size() : engine::Size{};
    areaSize_ = {backgroundSize.width - kAreaMargin, backgroundSize.height - kAreaMargin};
    // `kBackground` is the window's centre, so half the area is taken off to reach the list's
    // corner: an area of 200 by 100 starts at 17, -200 from the top left.
    const engine::Vec2 at = fromLeftTop({kBackground.x - areaSize_.width / 2, kBackground.y - areaSize_.height / 2});
    lines_ = addChild(
        ChatScrollView::create(movedNode_, battleChatList, areaSize_, at, FONT_A, kLineFontSize, kRowsPerView));
}

void BattleChatLayer::reloadChatData() {
    if (lines_) lines_->reloadChatData(battleChatList);
}

void BattleChatLayer::sendChatFun() {
    const std::string text = input_->getInputText();
    if (text.empty()) return;
    BattleSocket::sendBattleChat(text);
    fileBattleChatLine(getChatContext(nickname_, text));
    reloadChatData();
    input_->cleanInputText();
}

void BattleChatLayer::startFadeOut() {
    // Drops a timer that is already running, so the five seconds count from the latest call.
    stopFadeOut();
    fadingOut_ = true;
    scheduleOnce(&BattleChatLayer::close, kFadeSeconds);
}

void BattleChatLayer::stopFadeOut() {
    fadingOut_ = false;
    unschedule(&BattleChatLayer::close);
}

void BattleChatLayer::close() {
    fadingOut_ = false;
    // With a callback, the owner decides how the window goes away; without one it removes itself.
    if (close_) {
        close_();
    } else {
        removeFromParent();
    }
}

void BattleChatLayer::onEnter() {
    engine::Layer::onEnter();
    claimTouches(kTouchPriority, true);
}

void BattleChatLayer::onExit() {
    releaseTouches();
    engine::Layer::onExit();
}

bool BattleChatLayer::onTouchBegan(const engine::Touch& touch) {
    if (isVisible() && inputRect_.contains(toLocal(touch.location))) {
        input_->openIME();
        // A second tap in a field already in use must not start another watch.
        if (!inputInUse_) {
            inputInUse_ = true;
            schedule(&BattleChatLayer::checkInputUsing, kInputWatchSeconds);
        }
    } else {
        // `inputInUse_` stays set until the watch sees that typing has ended, so this touch is
        // still kept from the battle.
        input_->closeIME();
    }
    menuHasTouch_ = isVisible() && sendMenu_->onTouchBegan(touch);
    // Anything else passes to the battle below.
    if (!inputInUse_ && !menuHasTouch_) return false;
    stopFadeOut();
    return true;
}

void BattleChatLayer::onTouchEnded(const engine::Touch& touch) {
    if (menuHasTouch_) {
        startMusic(Sound::kClick);
        sendMenu_->onTouchEnded(touch);
    }
    menuHasTouch_ = false;
}

void BattleChatLayer::checkInputUsing() {
    engine::Node* moved = movedNode_;
    // The weak pointer reads null once the moved node is gone; nothing is left to put back then,
    // and the watch stops.
    if (!moved) return unschedule(&BattleChatLayer::checkInputUsing);
    if (input_->isUsingText()) return;
    unschedule(&BattleChatLayer::checkInputUsing);
    inputInUse_ = false;
    restY_ = 0;
    moved->runAction(engine::act::moveTo(kRestSeconds, {0, restY_}));
}
