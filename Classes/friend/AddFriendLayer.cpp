/*
 * Runs the dialog that adds a friend by nickname. The typed name passes local checks first, then
 * one request adds the friend and a second fetches that player's card, which completes the new
 * entry in the user's friend map. Both requests share one PendingRequest and one busy overlay, and
 * the friend's id is held in a field between them. The dialog stays open on a refusal, so another
 * name can be tried, and removes itself once the card request is answered.
 */
#include "friend/AddFriendLayer.h"

#include "chat/ChatSocket.h"
#include "common/DialogUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "friend/FriendLayer.h"
#include "friend/RoleInfo.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"

namespace {

constexpr int kDialogPriority = -131;
constexpr int kShadeOpacity = 100;
constexpr float kReplyDelay = 0.5f;
constexpr float kOverlaySeconds = 30;
constexpr float kWatchInterval = 0.1f;
constexpr std::size_t kMostFriends = 30;
// Caps what the field accepts; whether a name may be sent is decided separately, by kShortest and
// kLongest.
constexpr int kNameLimit = 24;
constexpr int kShortest = 3;
constexpr int kLongest = 12;
constexpr int kNoticeZ = 10;
constexpr int kNoticeTag = 10;
constexpr int kDialogZ = 50;
constexpr int kDialogTag = 50;
constexpr engine::Vec2 kTitleAt{0, 90};
constexpr engine::Vec2 kCloseAt{310, 170};
constexpr engine::Vec2 kOkAt{0, -135};
constexpr engine::Vec2 kFieldAt{0, -20};
constexpr engine::Color kTitleColour{255, 214, 65};

}  // namespace

// The checks run in order and the first failure decides the code. Both length bounds are
// inclusive: a weight of 3 or 12 passes, 2 or 13 is refused.
int checkFriendName(const std::string& name) {
    const int weight = StringUtils::getUtf8CharLength(name, 2);
    if (weight < kShortest || weight > kLongest) return status::kNeedThreeCharacters;
    if (!StringUtils::checkTextChineseOrNumberOrLetter(name)) return status::kCheckNickname;
    if (StringUtils::haveSensitiveWord(name)) return status::kCheckNickname;
    if (name.find(' ') != std::string::npos) return status::kNicknameHasSpaces;
    return 0;
}

AddFriendLayer::AddFriendLayer() : ModalLayer({.priority = kDialogPriority}) {}
AddFriendLayer::~AddFriendLayer() = default;

bool AddFriendLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("dialog.png"))) back->setPosition(centre);
    engine::Label* const title = addChild(engine::Label::create(langText("FRIEND_ADD_FRIENDNAME"), 30), 1);
    title->setColor(kTitleColour);
    title->setOutline(2, engine::kBlack);
    title->setPosition(centre + kTitleAt);
    if (engine::Sprite* const frame = addChild(engine::Sprite::create("creat_select_num.png"), 1)) {
        frame->setPosition(centre + kFieldAt);
        field_ = frame->addChild(TextFieldWrapper::textFieldWithPlaceHolder(" ", FONT_A, 26, frame->bounds()));
        field_->setLimitLength(kNameLimit);
    }
    menu_ = addChild(engine::Menu::create(), 2);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu_->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); }))) {
        closer->setPosition(centre + kCloseAt);
    }
    if (engine::MenuItem* const ok = menu_->addChild(MutiLangUtil::getControlButton(
            langText("CONTROL_OK"), FONT_A, 10, engine::kWhite, engine::kBlack, "button_1_178_84.png",
            "button_2_178_84.png", "button_2_178_84.png", [this] { sendAddFriend(); }))) {
        ok->setPosition(centre + kOkAt);
    }
    driveByHand(menu_);
    return true;
}

void AddFriendLayer::onExit() {
    if (field_) field_->closeIME();
    if (request_.pending()) removeChildByTag(SharedTag::kBusyOverlay);
}

// Messages go on the parent so that they outlast this dialog, which goRoleTips removes right after
// showing one. Without a parent the dialog itself carries them.
engine::Node* AddFriendLayer::window() const {
    return parent() ? parent() : const_cast<AddFriendLayer*>(this);
}

// Every path returns true, so the layer claims the touch wherever it lands; the base class's own
// answer is ignored. A touch outside the field also closes the keyboard and slides the layer back
// to its origin.
bool AddFriendLayer::onTouchBegan(const engine::Touch& touch) {
    engine::log("[AddFriendLayer::onTouchBegan]");
    if (relay().isTracking()) return true;
    if (field_ && field_->isInTextField(touch)) {
        field_->openIME();
        watchKeyboard();
        return true;
    }
    runAction(engine::act::moveTo(kWatchInterval, {0, 0}));
    if (field_) field_->closeIME();
    ModalLayer::onTouchBegan(touch);
    return true;
}

// Polls until the field is no longer in use, then slides the layer back to its origin and ends the
// poll. The first line keeps repeated taps on the field from scheduling it twice.
void AddFriendLayer::watchKeyboard() {
    if (isScheduled("AddFriendLayer::watchKeyboard")) return;
    schedule("AddFriendLayer::watchKeyboard", kWatchInterval, [this] {
        if (field_ && field_->isUsingText()) return;
        unschedule("AddFriendLayer::watchKeyboard");
        runAction(engine::act::moveTo(kWatchInterval, {0, 0}));
    });
}

void AddFriendLayer::close() {
    removeFromParent();
}

// Refusals are settled before the overlay or any request exists. The full list is tested before
// the empty name, so a player with 30 friends gets that message even with a blank field; with 29
// the addition goes on.
void AddFriendLayer::sendAddFriend() {
    const std::string name = field_ ? field_->getInputText() : std::string();
    if (name == user->getNickName()) {
        DialogUtils::showPopArticle(window(), langText("FRIEND_ADD_FALSE"), kNoticeZ, kNoticeTag);
        return;
    }
    if (user->friendMap.size() >= kMostFriends) {
        DialogUtils::showPopArticle(window(), langText("FRIEND_ADD_FULL"), kNoticeZ, kNoticeTag);
        return;
    }
    // An empty name is no error: the keyboard opens so that the player can type one.
    if (name.empty()) {
        if (field_) field_->openIME();
        watchKeyboard();
        return;
    }
    if (const int code = checkFriendName(name)) {
        DialogUtils::showErrorDialog(this, code, kDialogZ, kDialogTag);
        return;
    }
    addChild(Progress::create(), 10, SharedTag::kBusyOverlay);
    request_.send(
        HttpServer::Chat, "/chat/addFriendByName.do", {{"nickName", name}},
        [this](const HttpPostJsonObject& reply) { addFriendOver(reply); },
        waiting([this](const HttpPostJsonObject& reply) { addFriendOver(reply); }));
}

PendingRequestOptions AddFriendLayer::waiting(HttpCallback late) {
    return {.timeout = kOverlaySeconds, .delay = kReplyDelay, .onLateReply = std::move(late)};
}

// May run twice for one request: first with kTimeout, which only lifts the overlay, then with the
// late reply, which is handled like a prompt one.
void AddFriendLayer::addFriendOver(const HttpPostJsonObject& reply) {
    const int code = reply.get_msg();
    // The overlay goes after 30 s; the dialog stays for a reply that comes later.
    if (code == status::kTimeout) {
        removeChildByTag(SharedTag::kBusyOverlay);
        return;
    }
    if (code != status::kOk) {
        removeChildByTag(SharedTag::kBusyOverlay);
        DialogUtils::showPopArticle(window(), code, kNoticeZ, kNoticeTag);
        return;
    }
    const Json::Value& data = reply.get_data();
    UserFriend entry;
    entry.fid = json::getInt(data, "u");
    entry.name = json::getString(data, "n");
    // Replaces the whole entry if the id is already present. Level, power and weapon are filled in
    // later by goRoleTips.
    user->friendMap[entry.fid] = entry;
    newFriend_ = entry.fid;
    ChatSocket::sendIsOnline(entry.fid);
    // The overlay is left up here, so after a prompt reply it covers both requests until
    // goRoleTips removes it.
    request_.send(
        HttpServer::Hall, "/hall/getUserInfo.do", {{"buid", entry.fid}},
        [this](const HttpPostJsonObject& card) { goRoleTips(card); },
        waiting([this](const HttpPostJsonObject& card) { goRoleTips(card); }));
}

void AddFriendLayer::goRoleTips(const HttpPostJsonObject& reply) {
    removeChildByTag(SharedTag::kBusyOverlay);
    // Taken first, because the messages below must be placed on a node that survives the removal
    // at the end.
    engine::Node* const on = window();
    const int code = reply.get_msg();
    if (code == status::kTimeout) return;
    if (code == status::kOk) {
        const RoleInfo& card = saveRoleInfo(reply.get_data());
        // Uses find rather than indexing, so an entry that has gone from the map in the meantime
        // is not created again.
        if (const auto added = user->friendMap.find(newFriend_); added != user->friendMap.end()) {
            added->second.l = card.level;
            added->second.xp = card.power;
            added->second.w = card.weapon;
        }
        // Calls the friend list only when the dialog was opened on one; on another parent just the
        // map changes.
        if (auto* const friends = dynamic_cast<FriendLayer*>(on)) friends->myFriend();
        DialogUtils::showPopArticle(on, langText("FRIEND_ADD_SUCCEED"), kNoticeZ, kNoticeTag);
    } else {
        // Only the card failed to arrive: the friend added by addFriendOver stays in the map, and
        // the dialog closes all the same.
        DialogUtils::showErrorDialog(on, code, kDialogZ, kDialogTag);
    }
    removeFromParent();
}
