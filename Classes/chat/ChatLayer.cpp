/*
 * Runs the large chat window: it shows one tab's lines in a table, sends what the player types or
 * picks, and passes touches on to its own menus. The shown tab chooses the list on display, while
 * the chat type chooses how the next line is sent. Typed text and picked faces both go through
 * sendChat, which checks the line, gives it to ChatSocket, files it with addChat and reloads the
 * table. The type and face popups are built on first use, then only shown or hidden. A picked
 * whisper partner arrives in setWhisperChat, from the partner picker or by notification.
 */
#include "chat/ChatLayer.h"

#include "chat/ChatBuySpeaker.h"
#include "chat/ChatChannelSelect.h"
#include "chat/ChatNavigation.h"
#include "chat/ChatScrollView.h"
#include "chat/ChatSocket.h"
#include "chat/FaceExpression.h"
#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/ServerClock.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

constexpr engine::Vec2 kBackgroundOffset{0, -33};
constexpr engine::Vec2 kInputOffset{-20, -199};
constexpr engine::Vec2 kSendOffset{310, -202};
constexpr engine::Vec2 kFaceOffset{412, -204};
constexpr engine::Vec2 kCloseOffset{409, 150};
constexpr engine::Vec2 kTypeButtonOffset{-327, -199};
constexpr engine::Vec2 kTypeLabelOffset{-394, -198};
constexpr float kTabY = 148;
constexpr float kTabX[] = {-358, -216, -73};
constexpr const char* kTabKeys[] = {"CHAT_WORLD_CHANNEL", "CHAT_CURRENT_CHANNEL", "CHAT_WHISPER_CHANNEL"};
constexpr engine::Color kTabColour{253, 255, 76};
constexpr engine::Color kTabSelectedColour{220, 196, 172};
constexpr float kTabFontSize = 29;
constexpr float kTypeFontSize = 29;
/// What lies between the window's edge and the type button.
constexpr float kTypeLabelWidth = 96;
constexpr float kInputFontSize = 24;
constexpr float kTableFontSize = 32;
constexpr int kRowsPerView = 8;
constexpr float kTableMargin = 30;
constexpr float kTableOtherHeight = 80;
constexpr float kTableDrop = 20;
constexpr float kInputWatchSeconds = 0.1f;
constexpr float kRestSeconds = 0.1f;

}  // namespace

ChatLayer* ChatLayer::create(engine::Node* owner, CloseCallback close, std::string nickname, int mode,
                             ShowChatChannel firstTab) {
    ChatLayer* window = engine::make<ChatLayer>();
    if (!window) return nullptr;
    // initChatUi reads the owner and the mode while it builds the first table, so the fields are
    // set before it runs.
    window->owner_ = owner;
    window->close_ = std::move(close);
    window->nickname_ = std::move(nickname);
    window->mode_ = mode == kChatInHall ? kChatInHall : kChatInRoom;
    window->initChatUi(firstTab);
    return window;
}

// Builds a button that calls the given method and shows the same picture in both states.
// buttonMenu_ must already exist. If the button can't be made, nothing is added and the result is
// null.
engine::MenuItem* ChatLayer::imageButton(const std::string& picture, engine::Vec2 offset, void (ChatLayer::*action)()) {
    engine::MenuItem* button = engine::MenuItem::create(picture, picture, [this, action] { (this->*action)(); });
    if (button) {
        button->setPosition(VisibleRect::center() + offset);
        buttonMenu_->addChild(button);
    }
    return button;
}

// The order matters: the input picture supplies inputRect_ for the text field, the tabs must exist
// before changeChatChannel walks them, tableSize_ must be known before it creates the table, and
// the text field must exist before changeChatType clears it.
void ChatLayer::initChatUi(ShowChatChannel firstTab) {
    const engine::Vec2 centre = VisibleRect::center();
    engine::Sprite* background = engine::Sprite::create("chat_big_bg.png");
    engine::Sprite* inputBackground = engine::Sprite::create("chat_big_input.png");
    if (background) {
        background->setPosition(centre + kBackgroundOffset);
        addChild(background);
    }
    if (inputBackground) {
        inputBackground->setPosition(centre + kInputOffset);
        addChild(inputBackground);
        inputRect_ = inputBackground->bounds();
    }
    textField_ = TextFieldWrapper::textFieldWithPlaceHolder(langText("TEXT_INPUT_CHAT_TEXT").c_str(), FONT_A,
                                                            kInputFontSize, inputRect_);
    textField_->setLimitLength(kInputLimit);
    textField_->setTextColor(engine::kWhite);
    textField_->setCursorSpriteColor(engine::kWhite);
    if (inputBackground) inputBackground->addChild(textField_.get());

    buttonMenu_ = engine::Menu::create();
    // The window itself passes touches to this menu and to the tab menu, in onTouchBegan and
    // onTouchEnded.
    buttonMenu_->setTouchPriority(std::nullopt);
    imageButton("chat_big_send.png", kSendOffset, &ChatLayer::sendChatFun);
    imageButton("chat_face.png", kFaceOffset, &ChatLayer::showFaceLayer);
    imageButton("chat_close.png", kCloseOffset, &ChatLayer::close);
    imageButton("chat_type_change_bt.png", kTypeButtonOffset, &ChatLayer::showChangeChatTypeMenu);
    addChild(buttonMenu_.get());

    tabMenu_ = engine::Menu::create();
    tabMenu_->setTouchPriority(std::nullopt);
    for (int tab = kWorldChannel; tab <= kWhisperChannel; ++tab) {
        engine::MenuItem* button = MutiLangUtil::getControlButton(
            langText(kTabKeys[tab]), FONT_A, kTabFontSize, kTabColour, kTabSelectedColour, kTabSelectedColour,
            engine::kBlack, engine::kBlack, engine::kBlack, "chat_channel_bt_1.png", "chat_channel_bt_2.png",
            "chat_channel_bt_2.png", [this](engine::MenuItem& item) { changeChatChannelSelector(item); }, 0, 0, 0, 0);
        if (!button) continue;
        button->setPosition(centre + engine::Vec2(kTabX[tab], kTabY));
        button->setTag(tab);
        tabMenu_->addChild(button);
    }
    addChild(tabMenu_.get());

    const engine::Size backgroundSize = background ? background->size() : engine::Size();
    // A 900 by 500 background with an input box 60 high leaves a table of 870 by 360.
    tableSize_ = {backgroundSize.width - kTableMargin, backgroundSize.height - inputRect_.height - kTableOtherHeight};
    changeChatChannel(firstTab);
    changeChatType(kWorldChat);
}

TextFieldWrapper* ChatLayer::inputField() const {
    return textField_;
}

ChatScrollView* ChatLayer::lineTable() const {
    return table_;
}

FaceExpression* ChatLayer::facePicker() const {
    return facePicker_;
}

ChatChannelSelect* ChatLayer::typePicker() const {
    return typePicker_;
}

// The middle tab depends on where the window lives. The result refers to the live global list, not
// to a copy.
const std::list<ChatInfoEntity>& ChatLayer::listOfTab(ShowChatChannel tab) const {
    if (tab == kWorldChannel) return chatWorldList;
    if (tab == kCurrentChannel) return mode_ == kChatInHall ? chatHallList : chatRoomList;
    return chatWhisperList;
}

void ChatLayer::changeChatChannel(ShowChatChannel tab) {
    shownTab_ = tab;
    // The button of the shown tab is disabled so that it can't be picked again, and the others are
    // enabled.
    for (const auto& child : tabMenu_->children()) {
        if (auto* button = dynamic_cast<engine::MenuItem*>(child.get())) button->setEnabled(button->tag() != tab);
    }
    if (table_) {
        table_->reloadChatData(listOfTab(tab));
        return;
    }
    // For a table of 870 by 360 the corner lies at -435, -200 from the screen centre: half the
    // size, with the drop of 20 added to the height's half.
    const engine::Vec2 corner =
        VisibleRect::center() + engine::Vec2(-tableSize_.width / 2, -kTableDrop - tableSize_.height / 2);
    table_ = ChatScrollView::create(owner_ ? owner_.get() : this, listOfTab(tab), tableSize_, corner, FONT_A,
                                    kTableFontSize, kRowsPerView);
    addChild(table_.get());
}

void ChatLayer::changeChatChannelSelector(engine::MenuItem& tab) {
    engine::log(formatText("[ChatLayer::changeChatChannelSelector]%d", tab.tag()));
    changeChatChannel(static_cast<ShowChatChannel>(tab.tag()));
}

// Sets the type and its label. A whisper also needs a partner, so it opens the partner picker and
// leaves the input alone until setWhisperChat fills it. The other types clear the input, which
// also removes an old whisper prefix.
void ChatLayer::changeChatType(ChatTypes type) {
    chatType_ = type;
    changeChatTypeShowLabel(type);
    if (type == kWhisperChat) {
        if (!ChatNavigation::whisperPartner) return;
        // The picker may call back after the window is gone, and the weak pointer then reads as
        // null.
        engine::Weak<ChatLayer> self(this);
        if (engine::Node* picker = ChatNavigation::whisperPartner([self](ChatSomeInfoEntity* pick) {
                if (ChatLayer* window = self) window->setWhisperChat(pick);
            })) {
            addChild(picker);
        }
        return;
    }
    textField_->cleanInputText();
}

void ChatLayer::changeChatTypeSelector(ChatChannelSelect* picker) {
    changeChatType(static_cast<ChatTypes>(picker->tag()));
}

void ChatLayer::changeChatTypeShowLabel(ChatTypes type) {
    if (!typeLabel_) {
        typeLabel_ = engine::Label::create({}, kTypeFontSize);
        typeLabel_->setOutline(2);
        typeLabel_->setMaxWidth(kTypeLabelWidth);
        typeLabel_->setPosition(VisibleRect::center() + kTypeLabelOffset);
        addChild(typeLabel_.get());
    }
    typeLabel_->setText(chatLabelOf(type));
    typeLabel_->setColor(chatColorOf(type));
}

void ChatLayer::showChangeChatTypeMenu() {
    if (typePicker_) {
        typePicker_->setVisible(!typePicker_->isVisible());
        return;
    }
    // The popup can be kept for later use because mode_ does not change after create.
    typePicker_ =
        ChatChannelSelect::create([this](ChatChannelSelect* picker) { changeChatTypeSelector(picker); },
                                  [this] { closeChatChannelSelect(); }, mode_ == kChatInHall ? kHallChat : kRoomChat);
    addChild(typePicker_.get());
}

void ChatLayer::closeChatChannelSelect() {
    if (typePicker_) typePicker_->setVisible(false);
}

void ChatLayer::showFaceLayer() {
    if (facePicker_) {
        facePicker_->setVisible(!facePicker_->isVisible());
        return;
    }
    facePicker_ = FaceExpression::create(
        [this](FaceExpression* picker, const std::string& code) { showSelectedFace(picker, code); },
        [this] { closeFaceLayer(); });
    addChild(facePicker_.get());
}

void ChatLayer::closeFaceLayer() {
    if (facePicker_) facePicker_->setVisible(false);
}

void ChatLayer::showSelectedFace(FaceExpression*, const std::string& code) {
    sendChat(code);
}

// Takes the picked partner and starts a whisper by putting the prefix into the input box. The
// player's own uid or a negative one brings a message and a return to the world channel. An object
// of another type is ignored.
void ChatLayer::setWhisperChat(engine::Object* object) {
    auto* pick = dynamic_cast<ChatSomeInfoEntity*>(object);
    if (!pick) return;
    setVisible(true);
    whisperUid_ = pick->uid;
    if (user && whisperUid_ == user->uid) {
        DialogUtils::showPopArticle(this, langText("CHAT_CHOOSE_SELF_FAILED"));
        changeChatType(kWorldChat);
    } else if (whisperUid_ >= 0) {
        // Set directly, as changeChatType would open the partner picker again.
        chatType_ = kWhisperChat;
        whisperName_ = pick->name;
        changeChatTypeShowLabel(kWhisperChat);
        textField_->setInputText(getWhisperToOtherStartWord(whisperName_));
        engine::notify("hideMinChatLayer");
    } else {
        DialogUtils::showPopArticle(this, langText("CHAT_CHOOSE_WHISPER_FAILED"));
        changeChatType(kWorldChat);
    }
}

void ChatLayer::sendChatFun() {
    if (!textField_->getInputText().empty()) sendChat(textField_->getInputText());
}

// Sends one line of the chosen type. The checks run in this order: waiting time, loudspeaker,
// empty text, sensitive words. Only a line that passes them reaches the socket and sets the clock,
// so one refused for its content costs the player no wait.
void ChatLayer::sendChat(std::string message) {
    const std::int64_t now = getCurrentTime();
    // A negative time means that nothing has been sent yet. With the interval of 5, after a line
    // at 100 one at 105 is refused and one at 106 goes through.
    if (lastSendTime_ >= 0 && now - lastSendTime_ <= sendInterval_) {
        // Refused lines leave the clock alone.
        addSystemChat(ChatInfoEntity(kSystemChat, -1, -1, 0, "", -1, "", langText("CHAT_TOO_FAST")), chatType_,
                      shownTab_);
        refreshAll();
    } else {
        int bagId = -1;
        if (chatType_ == kSpeakerChat) {
            bagId = user ? user->tidIsExist(speakerTid_) : -1;
            // Without a loudspeaker in the bag the message goes to the purchase popup.
            // buySpeakerSuccess sends the text it is handed through this method, so the checks
            // start again.
            if (bagId <= 0) {
                engine::Weak<ChatLayer> self(this);
                addChild(ChatBuySpeaker::create(
                    [self](engine::Object* item) {
                        if (ChatLayer* window = self) window->buySpeakerSuccess(item);
                    },
                    [self] {
                        if (ChatLayer* window = self) window->buySpeakerFailed();
                    },
                    message));
                return;
            }
        }
        // The prefix is cut before the empty check, so a whisper box holding nothing but its
        // prefix counts as empty.
        if (chatType_ == kWhisperChat) message = cutWhisperStartWord(message, whisperName_);
        if (message.empty()) {
            DialogUtils::showPopArticle(this, langText("CHAT_CONTENT_NULL"));
            return;
        }
        if (StringUtils::haveSensitiveWord(message)) {
            DialogUtils::showPopArticle(this, langText("ERROR_CHECK_INPUT_TEXT"));
            return;
        }
        const int vip = user && VipComparison(1) > 0 ? user->getVipLevel() : 0;
        const ChatInfoEntity line(chatType_, bagId, user ? user->uid : -1, vip, nickname_, whisperUid_, whisperName_,
                                  message);
        if (chatType_ == kRoomChat) {
            ChatSocket::sendRoomChat(line);
        } else {
            ChatSocket::sendHallChat(line);
        }
        if (chatType_ == kWhisperChat) {
            // The prefix goes back in, ready for the next whisper to the same partner.
            textField_->setInputText(getWhisperToOtherStartWord(whisperName_));
        } else {
            textField_->cleanInputText();
        }
        lastSendTime_ = now;
        // addChat works on its own copy, so the text in line is still raw when getShowChatContext
        // formats it for the loudspeaker notification below.
        addChat(line, chatType_ != kWhisperChat);
        if (chatType_ == kSpeakerChat) {
            // A bagId above 0 can only have come from user, so user is not null here.
            user->decreaseBag(speakerTid_, 1);
            ChatSomeInfoEntity* item = ChatSomeInfoEntity::create();
            item->text = getShowChatContext(line);
            engine::notify("showChatSpeaker", item);
        }
    }
    reloadShownTab();
    engine::notify("refreshWorldContext");
}

// After a send, refills the table only if the new line belongs to the tab on show. The world tab
// takes lines of each type, so it is refilled whatever was sent, while a world line sent from the
// whisper tab leaves the table as it is.
void ChatLayer::reloadShownTab() {
    if (shownTab_ == kWhisperChannel && chatType_ == kWhisperChat) {
        table_->reloadChatData(chatWhisperList);
    } else if (shownTab_ == kCurrentChannel && chatType_ == kHallChat) {
        table_->reloadChatData(chatHallList);
    } else if (shownTab_ == kCurrentChannel && chatType_ == kRoomChat) {
        table_->reloadChatData(chatRoomList);
    } else if (shownTab_ == kWorldChannel) {
        table_->reloadChatData(chatWorldList);
    }
}

// Each of the four checks the shown tab, and the lobby and room ones also the mode, so at most one
// of them reloads the table.
void ChatLayer::refreshAll() {
    refreshWorldContext();
    refreshHallContext();
    refreshRoomContext();
    refreshWhisperContext();
}

void ChatLayer::buySpeakerSuccess(engine::Object* object) {
    if (auto* item = dynamic_cast<ChatSomeInfoEntity*>(object)) sendChat(item->text);
}

void ChatLayer::buySpeakerFailed() {
    DialogUtils::showPopArticle(this, langText("ERROR_AIP"));
}

void ChatLayer::refreshWorldContext() {
    if (shownTab_ == kWorldChannel) table_->reloadChatData(chatWorldList);
}

void ChatLayer::refreshHallContext() {
    if (shownTab_ == kCurrentChannel && mode_ == kChatInHall) table_->reloadChatData(chatHallList);
}

void ChatLayer::refreshRoomContext() {
    if (shownTab_ == kCurrentChannel && mode_ == kChatInRoom) table_->reloadChatData(chatRoomList);
}

void ChatLayer::refreshWhisperContext() {
    if (shownTab_ == kWhisperChannel) table_->reloadChatData(chatWhisperList);
}

void ChatLayer::close() {
    if (close_) {
        close_();
    } else {
        removeFromParent();
    }
}

void ChatLayer::onEnter() {
    engine::Layer::onEnter();
    claimTouches(TouchPriority::kChatWindow, true);
    observe("setWhisperChat", [this](engine::Object* pick) { setWhisperChat(pick); });
}

// Gives up the touches and the notification taken in onEnter, before the base class leaves.
void ChatLayer::onExit() {
    releaseTouches();
    stopObserving("setWhisperChat");
    engine::Layer::onExit();
}

// The first touch decides whether the input box gets or loses the keyboard. Both menus are then
// offered the touch and their answers kept, since onTouchEnded passes the end only to a menu that
// took the start. A visible window returns true even if neither menu wanted the touch.
bool ChatLayer::onTouchBegan(const engine::Touch& touch) {
    engine::log("[ChatLayer::ccTouchBegan]");
    if (!tracking_) {
        tracking_ = true;
        // inputRect_ is in the window's own coordinates, so the touch is converted and the test
        // still holds when the window has moved.
        if (isVisible() && inputRect_.contains(toLocal(touch.location))) {
            textField_->openIME();
            if (!watchingInput_) {
                watchingInput_ = true;
                schedule(&ChatLayer::checkInputUsing, kInputWatchSeconds);
            }
        } else {
            modifyPosition();
            textField_->closeIME();
        }
    }
    buttonMenuTookTouch_ = buttonMenu_->onTouchBegan(touch);
    tabMenuTookTouch_ = tabMenu_->onTouchBegan(touch);
    if (isVisible()) return true;
    // This touch is turned down. Left set, the flag would make the next touch skip the keyboard
    // step.
    tracking_ = false;
    return false;
}

void ChatLayer::onTouchEnded(const engine::Touch& touch) {
    for (const auto& [took, menu] :
         {std::pair{buttonMenuTookTouch_, buttonMenu_.get()}, {tabMenuTookTouch_, tabMenu_.get()}}) {
        if (!took) continue;
        startMusic(Sound::kClick);
        menu->onTouchEnded(touch);
    }
    buttonMenuTookTouch_ = tabMenuTookTouch_ = false;
    tracking_ = false;
}

// Runs every 0.1 seconds after the input box is tapped. Once the text field is no longer in use,
// the check unschedules itself and sends the window back to its resting place.
void ChatLayer::checkInputUsing() {
    if (textField_->isUsingText()) return;
    unschedule(&ChatLayer::checkInputUsing);
    watchingInput_ = false;
    modifyPosition();
}

void ChatLayer::modifyPosition() {
    // A move still running from an earlier call would compete with the new one.
    stopAllActions();
    runAction(engine::act::moveTo(kRestSeconds, {0, restingOffset_}));
}
