/*
 * Declares the chat window's state and the calls that drive it. The tab on show and the type of
 * the next line are kept apart, so the player can read one channel while writing to another.
 * Button taps, popup picks and notifications change this state, and the refresh methods hand the
 * matching global list to the table, each only when its own tab is on show.
 */
#pragma once

#include <functional>
#include <string>

#include "chat/ChatInfo.h"
#include "engine/Label.h"
#include "engine/Menu.h"

class ChatChannelSelect;
class ChatScrollView;
class FaceExpression;
class TextFieldWrapper;

/// The large chat window of the lobby and the two- and four-player rooms: one channel's lines, the kind of line to
/// send, faces, and the input box. It files the player's own lines, which the server does not echo.
class ChatLayer : public engine::Layer {
public:
    using CloseCallback = std::function<void()>;

    static constexpr int kSendInterval = 5;
    static constexpr int kInputLimit = 50;

    /// `owner` hosts the measuring of lines; `close` hides the window (without it the window removes itself).
    static ChatLayer* create(engine::Node* owner, CloseCallback close, std::string nickname, int mode,
                             ShowChatChannel firstTab);

    void changeChatChannel(ShowChatChannel tab);
    void changeChatChannelSelector(engine::MenuItem& tab);
    void changeChatType(ChatTypes type);
    void changeChatTypeSelector(ChatChannelSelect* picker);
    void changeChatTypeShowLabel(ChatTypes type);
    void showChangeChatTypeMenu();
    void closeChatChannelSelect();
    void showFaceLayer();
    void closeFaceLayer();
    void showSelectedFace(FaceExpression* picker, const std::string& code);
    void setWhisperChat(engine::Object* pick);
    void sendChatFun();
    void sendChat(std::string message);
    void buySpeakerSuccess(engine::Object* item);
    void buySpeakerFailed();
    void refreshWorldContext();
    void refreshHallContext();
    void refreshRoomContext();
    void refreshWhisperContext();
    // Returns where the window lives, a ChatCurrentType value. The type of the next line comes
    // from selectedChatType.
    int getCurrentChatType() const { return mode_; }
    void close();
    void checkInputUsing();
    void modifyPosition();

    ChatTypes selectedChatType() const { return chatType_; }
    ShowChatChannel shownTab() const { return shownTab_; }
    int whisperPartner() const { return whisperUid_; }
    TextFieldWrapper* inputField() const;
    ChatScrollView* lineTable() const;
    engine::Menu* tabMenu() const { return tabMenu_; }
    FaceExpression* facePicker() const;
    ChatChannelSelect* typePicker() const;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    void initChatUi(ShowChatChannel firstTab);
    const std::list<ChatInfoEntity>& listOfTab(ShowChatChannel tab) const;
    void refreshAll();
    void reloadShownTab();
    engine::MenuItem* imageButton(const std::string& picture, engine::Vec2 offset, void (ChatLayer::*action)());

    // True from the first touch down until a touch ends, or until a hidden window turns the touch
    // down.
    bool tracking_ = false;
    // Weak, so the window does not keep its owner alive. If the owner is gone, the window takes
    // its place when the table is created.
    engine::Weak<engine::Node> owner_;
    CloseCallback close_;
    engine::Ref<TextFieldWrapper> textField_;
    // The bounds of the input picture, which decide whether a touch opens the keyboard.
    engine::Rect inputRect_;
    engine::Ref<engine::Menu> buttonMenu_;
    // Kept from touch down to touch end, so that the end goes to the menu that took the start.
    bool buttonMenuTookTouch_ = false;
    engine::Ref<ChatScrollView> table_;
    engine::Size tableSize_;
    float restingOffset_ = 0;
    bool watchingInput_ = false;
    std::string nickname_;
    engine::Ref<FaceExpression> facePicker_;
    engine::Ref<ChatChannelSelect> typePicker_;
    engine::Ref<engine::Label> typeLabel_;
    engine::Ref<engine::Menu> tabMenu_;
    bool tabMenuTookTouch_ = false;
    int mode_ = kChatInHall;
    // The time of the last line sent, or -1 before the first.
    std::int64_t lastSendTime_ = -1;
    int sendInterval_ = kSendInterval;
    // Looked up in the bag before a speaker line, and one is taken off after it is sent.
    int speakerTid_ = 122;
    ShowChatChannel shownTab_ = kWorldChannel;
    ChatTypes chatType_ = kWorldChat;
    // Stays -1 until setWhisperChat stores a pick.
    int whisperUid_ = -1;
    std::string whisperName_;
};
