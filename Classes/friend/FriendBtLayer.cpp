/*
 * Opens a small popup of three buttons for one player and carries out the one pressed: start a
 * whisper, show the player's card, or add or delete a friend. All server calls go through the one
 * request_, under a busy overlay that hangs on the surrounding window and not on the popup. A
 * successful reply changes the shared maps in `user`, then runs callback_ so that the opener can
 * redraw, then closes the popup. A timeout only lifts the overlay, and the popup waits on for the
 * late reply. Adding a friend may take two requests in a row, the second for the new friend's
 * card.
 */
#include "friend/FriendBtLayer.h"

#include "chat/ChatInfo.h"
#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "data/User.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "friend/RoleInfo.h"
#include "friend/RoleTips.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"

namespace {

constexpr int kPopupPriority = -141;
constexpr float kReplyDelay = 0.5f;
constexpr float kOverlaySeconds = 30;
constexpr std::size_t kMostFriends = 30;
constexpr int kNoticeZ = 10;
constexpr int kNoticeTag = 10;
constexpr int kDialogZ = 50;
constexpr float kButtonX = 62;
constexpr float kButtonYs[] = {115, 69, 23};

// The rows of FriendList draw their level, power and icon from these three fields, so an entry has
// to pass through here before a reload can show the card's figures.
void takeCard(UserFriend& entry, const RoleInfo& card) {
    entry.l = card.level;
    entry.xp = card.power;
    entry.w = card.weapon;
}

}  // namespace

FriendBtLayer::FriendBtLayer(int mode, engine::Vec2, int uid, std::string nickname, engine::Node* parent,
                             std::function<void()> callback)
    : ModalLayer({.priority = kPopupPriority}),
      mode_(mode),
      uid_(uid),
      nickname_(std::move(nickname)),
      parent_(parent),
      callback_(std::move(callback)) {}

// The overlay is a child of the window and would outlive a popup that goes in mid-request. With
// nothing pending it is left alone, because FriendLayer puts its own overlay under the same tag.
FriendBtLayer::~FriendBtLayer() {
    if (request_.pending()) removeProgress();
}

bool FriendBtLayer::init() {
    engine::Menu* const menu = addChild(engine::Menu::create());
    menu->setPosition({0, 0});
    const auto button = [&](const char* key, engine::MenuCallback press, float y) {
        engine::MenuItem* const item = menu->addChild(MutiLangUtil::getControlButton(
            langText(key), FONT_A, 10, engine::kWhite, engine::kBlack, "chat_channel_bt_1.png", "chat_channel_bt_2.png",
            "chat_channel_bt_2.png", std::move(press)));
        if (item) item->setPosition({kButtonX, y});
    };
    button(
        "FRIEND_BUTTON_CHAT", [this] { chatItemBack(); }, kButtonYs[0]);
    button(
        "FRIEND_BUTTON_CHECK", [this] { check(); }, kButtonYs[1]);
    // Only a friend gets the delete button; the other three modes share the add button in the same
    // slot.
    if (mode_ == kFriend) {
        button(
            "FRIEND_BUTTON_DEL", [this] { askDelFriend(); }, kButtonYs[2]);
    } else {
        button(
            "FRIEND_BUTTON_ADD", [this] { sendAddFriend(); }, kButtonYs[2]);
    }
    driveByHand(menu);
    return true;
}

bool FriendBtLayer::onTouchBegan(const engine::Touch& touch) {
    engine::log("[FriendBtLayer::onTouchBegan]");
    // The base class has to see the touch first, since the test below asks its relay whether a
    // button is now being tracked. While a request is pending the popup stays, because the reply
    // handlers work on its members.
    ModalLayer::onTouchBegan(touch);
    // A touch beside the buttons closes the popup without acting.
    if (!relay().isTracking() && !request_.pending()) removeFromParent();
    return true;
}

// Goes one level above the opener: for a popup opened by FriendList, parent_ is the list and the
// result is the FriendLayer around it. An opener without a parent is returned itself, and with
// neither the result is null, so callers test it.
engine::Node* FriendBtLayer::window() const {
    // The chat view hands over no parent: the popup's own is its list or view.
    engine::Node* const parent = parent_.get() ? parent_.get() : this->parent();
    return parent && parent->parent() ? parent->parent() : parent;
}

// The old overlay is taken off first because an addition followed by a card fetch comes here twice
// but removes the overlay once; a second copy would be left on the window.
void FriendBtLayer::showProgress() {
    if (engine::Node* const on = window()) {
        on->removeChildByTag(SharedTag::kBusyOverlay);
        on->addChild(Progress::create(), 30, SharedTag::kBusyOverlay);
    }
}

void FriendBtLayer::removeProgress() {
    if (engine::Node* const on = window()) on->removeChildByTag(SharedTag::kBusyOverlay);
}

void FriendBtLayer::finish() {
    removeFromParent();
}

// A whisper from the friends or online list closes the whole window, and the popup goes with it.
// From a chat line only the popup closes, so the chat stays open for the message.
void FriendBtLayer::chatItemBack() {
    ChatSomeInfoEntity* const partner = ChatSomeInfoEntity::create();
    partner->uid = uid_;
    partner->name = nickname_;
    engine::notify("setWhisperChat", partner);
    if (mode_ == kFriend || mode_ == kOnline) {
        if (engine::Node* const friends = window()) friends->removeFromParent();
    } else if (mode_ == kChatLine) {
        finish();
    }
}

// A card already at hand is shown without a request. window() is asked before finish(), because it
// may need the popup's own parent, which finish() takes away.
void FriendBtLayer::check() {
    if (const RoleInfo* card = findRoleInfo(uid_)) {
        if (engine::Node* const on = window()) on->addChild(RoleTips::create(), 40)->initRoleTips(*card);
        finish();
        return;
    }
    fetchCard(true);
}

// showCard tells the two uses apart: check() wants the card displayed, while addFriendOver() only
// needs its figures for the new entry. The card asked for is that of uid_, so uid_ must be right
// before the call.
void FriendBtLayer::fetchCard(bool showCard) {
    showProgress();
    request_.send(
        HttpServer::Hall, "/hall/getUserInfo.do", {{"buid", uid_}},
        [this, showCard](const HttpPostJsonObject& reply) { goRoleTips(reply, showCard); },
        waiting([this, showCard](const HttpPostJsonObject& reply) { goRoleTips(reply, showCard); }));
}

PendingRequestOptions FriendBtLayer::waiting(HttpCallback late) {
    return {.timeout = kOverlaySeconds, .delay = kReplyDelay, .onLateReply = std::move(late)};
}

void FriendBtLayer::goRoleTips(const HttpPostJsonObject& reply, bool showCard) {
    removeProgress();
    engine::Node* const on = window();
    const int code = reply.get_msg();
    // The overlay goes after 30 s; the popup stays for a reply that comes later.
    if (code == status::kTimeout) return;
    if (code != status::kOk) {
        if (on) DialogUtils::showPopArticle(on, code, kNoticeZ, kNoticeTag);
        finish();
        return;
    }
    const RoleInfo& card = saveRoleInfo(reply.get_data());
    if (showCard) {
        // Only the friend and online lists have an entry worth refreshing here; for a chat line or
        // a fan the card is shown and no map changes. The contains() test keeps at() from throwing
        // when the player has left the map.
        std::map<int, UserFriend>* const entries = mode_ == kFriend   ? &user->friendMap
                                                   : mode_ == kOnline ? &user->onlineMap
                                                                      : nullptr;
        if (entries && entries->contains(uid_)) takeCard(entries->at(uid_), card);
        if (on) on->addChild(RoleTips::create(), 40)->initRoleTips(card);
    } else if (const auto added = user->friendMap.find(uid_); added != user->friendMap.end()) {
        // After an addition the card is not shown, only a notice. The entry is marked online here,
        // which moves it to the front group at the next reload.
        takeCard(added->second, card);
        added->second.online = true;
        if (on) DialogUtils::showPopArticle(on, langText("FRIEND_ADD_SUCCEED"), kNoticeZ, kNoticeTag);
    }
    // The callback rereads the maps, so it has to follow the changes above. finish() comes last
    // because the popup may not survive its own removal.
    if (callback_) callback_();
    finish();
}

// Nothing is sent until the question is confirmed. The dialog belongs to the window and can
// outlast the popup, hence the weak pointer; its z of 50 puts it over the overlay (30) and the
// card (40).
void FriendBtLayer::askDelFriend() {
    engine::Node* const on = window();
    if (!on) return;
    DialogA* const dialog =
        DialogUtils::showErrorDialog(on, langText("FRIEND_DEL_TEXT"), [self = engine::Weak<FriendBtLayer>(this)] {
            if (self) self->sendDelFriend();
        });
    if (dialog) dialog->setZ(kDialogZ);
}

void FriendBtLayer::sendDelFriend() {
    showProgress();
    request_.send(
        HttpServer::Chat, "/chat/delFriend.do", {{"friendId", uid_}},
        [this](const HttpPostJsonObject& reply) { delFriendOver(reply); },
        waiting([this](const HttpPostJsonObject& reply) { delFriendOver(reply); }));
}

void FriendBtLayer::delFriendOver(const HttpPostJsonObject& reply) {
    removeProgress();
    const int code = reply.get_msg();
    if (code == status::kTimeout) return;
    // A friend whom the server no longer lists is gone all the same.
    if (code == status::kOk || code == status::kNoSuchFriend) {
        user->friendMap.erase(uid_);
        if (callback_) callback_();
    } else if (engine::Node* const on = window()) {
        DialogUtils::showPopArticle(on, code, kNoticeZ, kNoticeTag);
    }
    finish();
}

// Two cases are refused without asking the server: the player's own nickname, tested first, and a
// full list. With 29 friends the request goes out; with 30 it does not.
void FriendBtLayer::sendAddFriend() {
    engine::Node* const on = window();
    const char* refusal = nullptr;
    if (nickname_ == user->getNickName())
        refusal = "FRIEND_ADD_FALSE";
    else if (user->friendMap.size() >= kMostFriends)
        refusal = "FRIEND_ADD_FULL";
    if (refusal) {
        if (on) DialogUtils::showPopArticle(on, langText(refusal), kNoticeZ, kNoticeTag);
        finish();
        return;
    }
    showProgress();
    request_.send(
        HttpServer::Chat, "/chat/addFriendByName.do", {{"nickName", nickname_}},
        [this](const HttpPostJsonObject& reply) { addFriendOver(reply); },
        waiting([this](const HttpPostJsonObject& reply) { addFriendOver(reply); }));
}

void FriendBtLayer::addFriendOver(const HttpPostJsonObject& reply) {
    const int code = reply.get_msg();
    if (code == status::kTimeout) {
        removeProgress();
        return;
    }
    if (code != status::kOk) {
        removeProgress();
        if (engine::Node* const on = window()) DialogUtils::showPopArticle(on, code, kNoticeZ, kNoticeTag);
        finish();
        return;
    }
    const Json::Value& data = reply.get_data();
    UserFriend entry;
    entry.fid = json::getInt(data, "u");
    entry.name = json::getString(data, "n");
    const RoleInfo* card = findRoleInfo(entry.fid);
    if (card) takeCard(entry, *card);
    // The entry is stored before its card is fetched, since goRoleTips() looks it up in friendMap.
    // A fan who becomes a friend leaves the fans' map at the same time.
    user->friendMap[entry.fid] = entry;
    user->fansMap.erase(entry.fid);
    // The request went by nickname, so the id in the reply is the one that counts: fetchCard() and
    // goRoleTips() both work by uid_.
    uid_ = entry.fid;
    if (card) {
        removeProgress();
        if (callback_) callback_();
        finish();
        return;
    }
    // The overlay of the first request is still up here and is replaced by that of the second.
    fetchCard(false);
}
