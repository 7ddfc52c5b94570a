/*
 * Runs the chat connection's receiving side and the notices drawn over a scene. A fast timer reads
 * the connection's queue and dispatches each message by code to a handler, which updates the
 * player's data, the chat lists or the invitations. Handlers for chat lines only raise flags; a
 * second timer turns these into refreshes of the chat window and strip. Scheduled, personal and
 * server announcements all meet in one scrolling banner, while loudspeaker lines get a bubble of
 * their own. Connection owner, invitations and schedule are global, so they outlive a single
 * layer.
 */
#include "chat/SystemAnnouncement.h"

#include <tinyxml.h>

#include <algorithm>

#include "chat/ChatInfo.h"
#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "chat/ChatNavigation.h"
#include "chat/ChatSocket.h"
#include "common/DialogUtils.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/LoginReturn.h"
#include "common/Progress.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/XmlText.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "socket/Connections.h"
#include "socket/LoginPair.h"
#include "socket/ServerAddress.h"
#include "socket/StatusMember.h"

// The announcement schedule by entry id; of two entries with the same id, the later one in the
// file wins.
std::map<int, SysAnnoEntity> SystemAnnouncementMap;
namespace {

/// The chat button's place, and the whisper mark over it.
constexpr engine::Vec2 kChatButtonOffset{-430, -275};
constexpr int kChatWindowZ = 3;
constexpr char kWhisperNotice[] = "chat_bt_actions.scml";
/// The player whose connection, lines and invitations the chat holds.
int chatOwnerUid = 0;
}  // namespace
// Set once the schedule has been read. A failed read leaves it false, so the next call tries
// again.
bool isInitSysAnno = false;
// Invitations waiting to be shown, by room number: a second one for the same room replaces the
// first, and the lowest room number is shown first.
std::map<int, BattleInviteObj> battleInviteMap;
// While this is false, invitations stay in the map and wait.
bool isInvite = true;
bool beNewFriend = false;

namespace {

constexpr char kScheduleFile[] = "sys_anno_res.xml";

constexpr float kKeepAliveSeconds = 5;
constexpr float kScheduleSeconds = 60;
constexpr float kQueueSeconds = 0.1f;
constexpr float kInviteSeconds = 2;
constexpr float kBannerStepSeconds = 0.02f;
constexpr float kSpeakerSeconds = 10;

constexpr int kBannerZ = 9999;
constexpr engine::Vec2 kBannerOffset{0, 198};
constexpr float kBannerFontSize = 22;
// Passes of the banner when no request has set another number.
constexpr int kLocalPasses = 2;

constexpr int kSpeakerZ = 5;
constexpr engine::Vec2 kSpeakerOffset{0, 273};
constexpr int kSpeakerIconTag = 4;
constexpr int kSpeakerTextTag = 5;
constexpr float kSpeakerIconSide = 60;
constexpr float kSpeakerFontSize = 23;
constexpr float kSpeakerFaceScale = 0.7f;
/// Between the icon and the text, and around the text.
constexpr float kSpeakerMargin = 10;

constexpr int kInviteTag = 210;
constexpr int kInviteZ = 1000;

constexpr int kVipAnnouncedAbove = 3;
// The notice is due from 8000 upward.
constexpr int kPowerAnnouncedAbove = 7999;
/// From this time of day every schedule entry is due again.
constexpr int kRearmHour = 23;
constexpr int kRearmMinute = 58;

// Marks the player online without looking for such a state in the row.
UserFriend friendOfRow(const Json::Value& row) {
    UserFriend player;
    player.fid = json::getInt(row, "fid");
    player.name = json::getString(row, "n");
    player.l = json::getInt(row, "l");
    player.w = json::getInt(row, "w");
    player.xp = json::getInt(row, "xp");
    player.online = true;
    return player;
}

/// "msg", or "errorMsg" when that is 0; either may come as a number or as its decimal text.
int resultOf(const Json::Value& root) {
    const int msg = readStatusMember(root, "msg");
    return msg != 0 ? msg : readStatusMember(root, "errorMsg");
}

/// What each handled message writes to the log: its data, its rows, or both.
struct LoggedParts {
    bool data;
    bool rows;
};

LoggedParts loggedParts(message::Code code) {
    switch (code) {
        case message::kOnlineFriends:
        case message::kBattleInvite:
        case message::kIsOnline:
        case message::kFans:
        case message::kNewFan: return {true, true};
        case message::kOnlinePlayers: return {false, true};
        case message::kHallChat:
        case message::kWhisper:
        case message::kLoudspeaker:
        case message::kAnnouncement: return {true, false};
        default: return {false, false};
    }
}

void logPayload(message::Code code, const Json::Value& data, const Json::Value& rows) {
    const LoggedParts parts = loggedParts(code);
    if (parts.data) engine::log(formatText("%d:get_data:%s", code, json::write(data)));
    if (parts.rows) engine::log(formatText("%d:get_rows:%s", code, json::write(rows)));
}

// Puts the player's uid into the settings key, so that players sharing a device keep separate
// records; 0 stands in when there is no user.
std::string userKey(const char* pattern) {
    return formatText(pattern, user ? user->uid : 0);
}

}  // namespace

// Returns 1 when the schedule is loaded, now or by an earlier call, and 0 when the file can't be
// read. Attributes missing from an entry leave the defaults of SysAnnoEntity in place.
int initSystemAnnouncementMap() {
    if (isInitSysAnno) return 1;
    SystemAnnouncementMap.clear();
    const auto bytes = engine::files::read(kScheduleFile);
    if (!bytes) return 0;

    TiXmlDocument document;
    parseXmlText(document, *bytes);
    const TiXmlElement* entry = TiXmlHandle(&document).FirstChildElement("root").FirstChildElement().ToElement();
    for (; entry; entry = entry->NextSiblingElement()) {
        SysAnnoEntity anno;
        entry->QueryIntAttribute("id", &anno.id);
        if (const char* key = entry->Attribute("key")) anno.key = key;
        entry->QueryIntAttribute("hour", &anno.hour);
        entry->QueryIntAttribute("min", &anno.min);
        // A comparison result of -1 means that the time of day has been reached. An entry for
        // 12:00 that is loaded at 15:00 thus starts as done, instead of being announced three
        // hours late. Hour -1 marks an entry without a time, which stays active.
        if (anno.hour != -1 && timeCellComparisonSec(anno.hour, anno.min) == -1) anno.active = 0;
        SystemAnnouncementMap[anno.id] = anno;
    }
    isInitSysAnno = true;
    return 1;
}

// Drops what belongs to the previous player: the connection, the chat lines, the invitations and
// the new-fan mark. The owner goes back to 0, so that the next init takes the chat over as if for
// the first time.
void resetChatForNewLogin() {
    chatNetter.stop();
    clearChatLists();
    battleInviteMap.clear();
    beNewFriend = false;
    chatOwnerUid = 0;
}

BannerText::BannerText(std::string text, float fontSize, engine::Color colour)
    : label_(engine::Label::create(std::move(text), fontSize)) {
    label_->setColor(colour);
    // Node and label both hang from their lower left corner, so that setPart can place the text by
    // plain offsets.
    label_->setAnchor({0, 0});
    addChild(label_.get());
    setAnchor({0, 0});
}

// Gives the node the size of the slice and shifts the label back by the slice's origin, so that
// the slice begins at the node's own corner. A slice at x = 30 puts the label at -30.
void BannerText::setPart(const engine::Rect& part) {
    part_ = part;
    setSize(part.size());
    label_->setPosition({-part.x, -part.y});
}

SystemAnnouncement::SystemAnnouncement() = default;
SystemAnnouncement::~SystemAnnouncement() = default;

bool SystemAnnouncement::init() {
    if (!engine::Layer::init()) return false;

    // An open connection speaks for the player who opened it; after a new login it must not go on doing so.
    const int uid = currentLoginPair().uid;
    // An owner of 0 means that nobody holds the chat yet, so there is nothing to reset.
    if (chatOwnerUid != 0 && chatOwnerUid != uid) resetChatForNewLogin();
    chatOwnerUid = uid;
    chatStatus_ = static_cast<int>(ChatConnects::connectChat());
    engine::log(formatText("[SystemAnnouncement::init]chatStatus->%d", chatStatus_));
    // A status of 0 or less counts as not connected, and the exception processor is told so.
    if (chatStatus_ <= 0) chatNetterExceptionProcessor.set_disconnected(true);
    schedule(&SystemAnnouncement::chatCycle, kKeepAliveSeconds);
    // For server 3 this gives "/a3.json".
    GET_ACTIVITY = formatText("/a%d.json", currentServerId());

    engine::Sprite* background = engine::Sprite::create("announcement_bg.png");
    if (background) {
        background->setPosition(VisibleRect::center() + kBannerOffset);
        background->setVisible(false);
        addChild(background, kBannerZ);
        sysAnnoBgSize_ = background->size();
    }
    sysAnnoBg_ = background;
    // Has to come before checkTimer, which returns at once without it. The background must also be
    // in place by then, as a due announcement is shown straight away.
    setUp_ = true;

    // Checked once now, because the timer's own first call comes a whole interval later.
    checkTimer();
    schedule(&SystemAnnouncement::checkTimer, kScheduleSeconds);
    schedule(&SystemAnnouncement::onTimer, kQueueSeconds);
    schedule(&SystemAnnouncement::showChatTimer, kQueueSeconds);
    // Invitations left over from an earlier layer need their timer started here: getBattleInvite
    // starts it only when the map was empty.
    if (!battleInviteMap.empty()) schedule(&SystemAnnouncement::runBattleInvite, kInviteSeconds);
    return true;
}

void SystemAnnouncement::onEnter() {
    engine::Layer::onEnter();
    observe("showSystemAnnouncement", [this](engine::Object* request) { showSystemAnnouncement(request); });
    observe("showChatSpeaker", [this](engine::Object* item) { showChatSpeaker(item); });
    observe("hideMinChatLayer", [this](engine::Object* object) { hideMinChatLayer(object); });
    observe("closeBattleInvite", [this](engine::Object* object) { closeBattleInvite(object); });
    claimTouches(TouchPriority::kTextField, true);
}

void SystemAnnouncement::onExit() {
    // The names have to match those observed in onEnter.
    for (const char* name : {"showSystemAnnouncement", "showChatSpeaker", "hideMinChatLayer", "closeBattleInvite"}) {
        stopObserving(name);
    }
    releaseTouches();
    engine::Layer::onExit();
}

void SystemAnnouncement::setChatLayer(ChatLayer* window) {
    chatLayer_ = window;
}

void SystemAnnouncement::setChatMinLayer(ChatMinLayer* strip) {
    chatMinLayer_ = strip;
}

// Needs a current `user`, whose nickname the window takes. The window is built at once but hidden,
// so that it can receive lines before it is first opened. The button's z-order is kept for the
// whisper mark, which is added later at the same level.
void SystemAnnouncement::addChatWindow(int chatType, int buttonZ) {
    ChatLayer* const window = ChatLayer::create(
        this, [this] { closeChatLayer(); }, user->getNickName(), chatType, kWorldChannel);
    if (window) {
        window->setVisible(false);
        addChild(window, kChatWindowZ);
    }
    setChatLayer(window);

    chatButtonZ_ = buttonZ;
    engine::Menu* const menu = addChild(engine::Menu::create(), buttonZ);
    menu->setPosition({0, 0});
    // The scene hands its touches to this menu itself, ahead of its other menus'.
    menu->setTouchPriority(std::nullopt);
    if (engine::MenuItem* const chat =
            menu->addChild(engine::MenuItem::create("chat_bt_2.png", "chat_bt_1.png", [this] { showChatLayer(); }))) {
        chat->setPosition(VisibleRect::center() + kChatButtonOffset);
    }
    chatMenu_ = menu;
}

// Remembers whether the menu took the touch, so that the end of a touch goes to the menu only if
// its beginning did.
bool SystemAnnouncement::onTouchBegan(const engine::Touch& touch) {
    engine::Menu* const menu = chatMenu_;
    chatTouched_ = menu && menu->onTouchBegan(touch);
    return chatTouched_;
}

void SystemAnnouncement::onTouchEnded(const engine::Touch& touch) {
    if (engine::Menu* const menu = chatMenu_; chatTouched_ && menu) menu->onTouchEnded(touch);
    chatTouched_ = false;
}

// Works as a switch: with the window open, the button closes it. If the whisper mark is showing,
// it is cleared and the window opens on the whisper channel. The strip is hidden while the window
// is open, and closeChatLayer brings it back.
void SystemAnnouncement::showChatLayer() {
    startMusic(Sound::kClick);
    ChatLayer* const window = chatLayer();
    if (!window) return;
    if (window->isVisible()) {
        closeChatLayer();
        return;
    }
    if (ScmlPlayer* const notice = whisperNotice_; notice && notice->isVisible()) {
        notice->setVisible(false);
        window->changeChatChannel(kWhisperChannel);
    }
    window->setVisible(true);
    if (ChatMinLayer* const strip = chatMinLayer()) strip->setVisible(false);
}

void SystemAnnouncement::closeChatLayer() {
    if (ChatLayer* const window = chatLayer()) window->setVisible(false);
    if (ChatMinLayer* const strip = chatMinLayer()) strip->setVisible(true);
}

// An open window needs no mark. The mark is created on first use and afterwards only shown and
// hidden.
void SystemAnnouncement::showWhisperChatActions() {
    ChatLayer* const window = chatLayer();
    if (!window || window->isVisible()) return;
    if (ScmlPlayer* const notice = whisperNotice_) {
        notice->setVisible(true);
        return;
    }
    if (ScmlPlayer* const notice = ScmlPlayer::create(kWhisperNotice)) {
        notice->setPosition(VisibleRect::center() + kChatButtonOffset);
        whisperNotice_ = addChild(notice, chatButtonZ_);
    }
}

void SystemAnnouncement::chatCycle() {
    ChatSocket::sendKeepAlive();
}

void SystemAnnouncement::onTimer(float) {
    for (const JsonObjectPair& message : chatNetter.queue().get_protocal_content()) dispatch(message);
}

// Checks the result before looking at the content. A session error opens a dialog that leads back
// to the login; other results that are not OK are dropped without reaching the log or a handler.
void SystemAnnouncement::dispatch(const JsonObjectPair& message) {
    const int result = resultOf(message.json.get_root());
    if (status::isSessionError(result)) {
        DialogUtils::showErrorDialog(
            this, result, [] { returnToLogin(); }, false);
        return;
    }
    if (result != status::kOk) return;

    const Json::Value& data = message.json.get_data();
    const Json::Value& rows = message.json.get_rows();
    logPayload(message.code, data, rows);
    switch (message.code) {
        case message::kOnlineFriends: getOnlineFriend(rows); break;
        case message::kOnlinePlayers: getOnlinePlayer(rows); break;
        case message::kBattleInvite: getBattleInvite(data); break;
        case message::kHallChat:
        case message::kWhisper:
        case message::kLoudspeaker: receiveChatInfo(data); break;
        case message::kIsOnline: getIsOnline(data); break;
        case message::kFans: getFenSi(rows); break;
        case message::kAnnouncement: addServerSysAnnountcement(data); break;
        // Only noted here; the message carries nothing that is stored.
        case message::kNewFan: beNewFriend = true; break;
        default: break;
    }
}

// Files an incoming line and raises the flag that showChatTimer acts on. Lines without a valid
// sender and the player's own are ignored, and lobby lines are dropped while the window is in its
// room mode.
void SystemAnnouncement::receiveChatInfo(const Json::Value& data) {
    const int uid = json::getInt(data, "uid");
    if (uid <= 0 || (user && uid == user->uid)) return;
    const auto type = static_cast<ChatTypes>(json::getInt(data, "t"));
    if (type == kHallChat && chatLayer_ && chatLayer_->getCurrentChatType() == kChatInRoom) return;

    // A missing fid and an explicit null both become -1.
    const int fid = json::has(data, "fid") && !json::member(data, "fid").isNull() ? json::getInt(data, "fid") : -1;
    const ChatInfoEntity line(type, -1, uid, json::getInt(data, "v"), json::getString(data, "n"), fid, "",
                              json::getString(data, "s"));
    addChat(line, true);
    if (type == kSpeakerChat) {
        ChatSomeInfoEntity* item = ChatSomeInfoEntity::create();
        // Loudspeaker lines go into the bubble as well as into the lists.
        item->text = getShowChatContext(line);
        showChatSpeaker(item);
    }
    switch (type) {
        case kWhisperChat: hasNewWhisperChat = true; break;
        case kHallChat: hasNewHallChat = true; break;
        case kRoomChat: hasNewRoomChat = true; break;
        // World and loudspeaker lines share this flag.
        default: hasNewWorldChat = true; break;
    }
}

void SystemAnnouncement::getOnlineFriend(const Json::Value& rows) {
    if (user) {
        // The answer lists only who is online, so everyone is set offline first; a friend missing
        // from the rows stays that way. Rows about players who are not friends are skipped.
        for (auto& [fid, known] : user->friendMap) known.online = false;
        for (const Json::Value& row : rows) {
            const auto found = user->friendMap.find(json::getInt(row, "fid"));
            if (found == user->friendMap.end()) continue;
            found->second.online = true;
            found->second.l = json::getInt(row, "l");
            found->second.w = json::getInt(row, "w");
            found->second.xp = json::getInt(row, "xp");
        }
    }
    engine::notify("FriendLayer::myFriend");
}

void SystemAnnouncement::getOnlinePlayer(const Json::Value& rows) {
    if (user) {
        // This list is replaced as a whole, whereas getFenSi adds to the fans already known.
        user->onlineMap.clear();
        for (const Json::Value& row : rows) {
            const UserFriend player = friendOfRow(row);
            user->onlineMap[player.fid] = player;
        }
    }
    engine::notify("FriendLayer::returnOnlineList");
}

void SystemAnnouncement::getIsOnline(const Json::Value& data) {
    if (!user) return;
    const auto found = user->friendMap.find(json::getInt(data, "uid"));
    // The friend is looked up by "uid" here, although the question was sent with "fid".
    if (found != user->friendMap.end()) found->second.online = json::getInt(data, "q") == 1;
}

void SystemAnnouncement::getFenSi(const Json::Value& rows) {
    if (user) {
        for (const Json::Value& row : rows) {
            const UserFriend fan = friendOfRow(row);
            user->fansMap[fan.fid] = fan;
        }
    }
    engine::notify("FriendLayer::returnFenSi");
}

void SystemAnnouncement::getBattleInvite(const Json::Value& data) {
    BattleInviteObj invitation{json::getInt(data, "roomId"), json::getInt(data, "roomType"),
                               json::getString(data, "nickName")};
    // Tested before the insertion, while an empty map still shows that no invitations were
    // waiting.
    if (battleInviteMap.empty()) schedule(&SystemAnnouncement::runBattleInvite, kInviteSeconds);
    battleInviteMap[invitation.roomId] = std::move(invitation);
}

// Shows at most one invitation per tick, and none while a dialog is open, a progress display is up
// or invitations are held back. The timer stops itself on the first unhindered tick that finds the
// map empty.
void SystemAnnouncement::runBattleInvite() {
    if (childByTag(kInviteTag) || isProgress() || !isInvite) return;
    if (battleInviteMap.empty()) {
        unschedule(&SystemAnnouncement::runBattleInvite);
        return;
    }
    const auto first = battleInviteMap.begin();
    if (ChatNavigation::battleInvite) {
        if (engine::Node* dialog =
                ChatNavigation::battleInvite(first->second.roomType, first->second.nickName, first->second.roomId)) {
            addChild(dialog, kInviteZ, kInviteTag);
        }
    }
    // Erased whether or not a dialog came up, so an invitation is tried just once. It comes last
    // because the dialog is built from the entry.
    battleInviteMap.erase(first);
}

// Handles one kind of news per tick for the window, in the order whisper, lobby, world, room. If a
// whisper and a room line arrive together, the whisper is refreshed on the first tick and the room
// on the next, since its flag stays set until then. The world list is refreshed in each case.
void SystemAnnouncement::showChatTimer() {
    if (chatMinLayer_ && (hasNewWorldChat || hasNewHallChat || hasNewRoomChat || hasNewWhisperChat)) {
        chatMinLayer_->refreshWorldContext();
    }
    ChatLayer* window = chatLayer_;
    if (!window) return;
    if (hasNewWhisperChat) {
        engine::notify("showWhisperChatActions");
        window->refreshWhisperContext();
        window->refreshWorldContext();
        hasNewWhisperChat = false;
    } else if (hasNewHallChat) {
        window->refreshHallContext();
        window->refreshWorldContext();
        hasNewHallChat = false;
    } else if (hasNewWorldChat) {
        window->refreshWorldContext();
        hasNewWorldChat = false;
    } else if (hasNewRoomChat) {
        window->refreshRoomContext();
        window->refreshWorldContext();
        hasNewRoomChat = false;
    }
}

void SystemAnnouncement::hideMinChatLayer(engine::Object*) {
    if (chatMinLayer_) chatMinLayer_->setVisible(false);
}

// Passed on only if the connection attempt in init failed.
void SystemAnnouncement::closeBattleInvite(engine::Object*) {
    if (chatStatus_ <= 0) engine::notify("BattleInviteLayer::close");
}

void SystemAnnouncement::checkTimer() {
    if (!setUp_) return;
    for (auto& [id, anno] : SystemAnnouncementMap) {
        // An entry is due while it is active and either has no time or its time has been reached.
        if (!anno.active || (anno.hour != -1 && timeCellComparisonSec(anno.hour, anno.min) != -1)) continue;
        // An entry whose key has no text stays active and is looked at again on the next check.
        if (!langValueMap.contains(anno.key)) continue;
        engine::Ref<SysShowAnnoEnity> request = SysShowAnnoEnity::create(langValueMap.find(anno.key)->second);
        if (request->text.empty()) continue;
        showSystemAnnouncement(request);
        // Marks the entry as done, or it would start over with each check.
        anno.active = 0;
    }
    if (user) {
        const int vip = user->getVipLevel();
        const std::string vipKey = userKey("user_vip_level_%d");
        // The highest level announced is stored, so each rise is announced once: with 4 stored,
        // level 5 is announced, and then 5 is stored.
        if (vip > kVipAnnouncedAbove && engine::settings::getInt(vipKey) < vip) {
            engine::settings::setInt(vipKey, vip);
            engine::Ref<SysShowAnnoEnity> request = SysShowAnnoEnity::create(
                formatText(langText(formatText("SYS_ANNO_USER_VIP_%d", vip)), user->getNickName()));
            showSystemAnnouncement(request);
        }
        const std::string powerKey = userKey("user_xp_1_%d");
        // Stored as a plain yes or no, so a player gets this notice a single time.
        if (user->getXp() > kPowerAnnouncedAbove && !engine::settings::getBool(powerKey)) {
            engine::settings::setBool(powerKey, true);
            engine::Ref<SysShowAnnoEnity> request =
                SysShowAnnoEnity::create(langText("SYS_ANNO_UP_USER_XP_1", user->getNickName()));
            showSystemAnnouncement(request);
        }
    }
    // From 23:58 every entry is due again, so that tomorrow's times come round.
    if (timeCellComparisonSec(kRearmHour, kRearmMinute) == -1) {
        for (auto& [id, anno] : SystemAnnouncementMap) anno.active = 1;
    }
}

// Starts a new banner run. A running announcement is replaced, except that a local request never
// displaces one from the server. Requests are not queued: one that is turned away here is gone.
void SystemAnnouncement::showSystemAnnouncement(engine::Object* object) {
    const std::lock_guard lock(sysAnnoLock_);
    auto* request = dynamic_cast<SysShowAnnoEnity*>(object);
    engine::Sprite* background = sysAnnoBg_;
    if (!request || !background || request->text.empty()) return;
    if (sysAnnoRunning_) {
        if (!request->server && sysAnnoServer_) return;
        stopSysAnnountcement();
    }
    // Only now, or the stop above would put back its default.
    sysAnnoPassesWanted_ = request->passes;
    sysAnnoServer_ = request->server;

    if (BannerText* old = sysAnnoLabel_) old->removeFromParent();
    BannerText* label = BannerText::create(request->text, kBannerFontSize, sysAnnoColour_);
    background->addChild(label);
    sysAnnoLabelSize_ = label->labelSize();
    // A slice of width 0 keeps the text unseen until the first step.
    label->setPart({0, 0, 0, sysAnnoLabelSize_.height});
    // Starts at the right edge, centred in height: a text 26 high on a background 40 high sits at
    // y = 7.
    label->setPosition({sysAnnoBgSize_.width, (sysAnnoBgSize_.height - sysAnnoLabelSize_.height) * 0.5f});
    sysAnnoLabel_ = label;
    startSysAnnouncement();
}

void SystemAnnouncement::startSysAnnouncement() {
    if (sysAnnoRunning_) return;
    sysAnnoRunning_ = true;
    if (engine::Sprite* background = sysAnnoBg_) background->setVisible(true);
    schedule(&SystemAnnouncement::moveSysAnnouncement, kBannerStepSeconds);
}

// Also puts the pass counters back, so that the next run counts from zero.
void SystemAnnouncement::stopSysAnnountcement() {
    if (!sysAnnoRunning_) return;
    sysAnnoRunning_ = false;
    sysAnnoPassesWanted_ = kLocalPasses;
    sysAnnoPassesDone_ = 0;
    if (engine::Sprite* background = sysAnnoBg_) background->setVisible(false);
    unschedule(&SystemAnnouncement::moveSysAnnouncement);
}

// Moves the banner one step in three phases. With a window of 400, a text of 600 and a speed of 2,
// the slice first widens as the text enters (at x = 300 it is 100 wide). At the left edge the node
// stands still and the slice's start advances instead, still 400 wide. Once the start passes 200,
// no text is left to follow, and the slice narrows by 2 per step until it is gone and the pass is
// counted.
void SystemAnnouncement::moveSysAnnouncement() {
    BannerText* label = sysAnnoLabel_;
    if (!label) return stopSysAnnountcement();
    const float windowWidth = sysAnnoBgSize_.width;
    const float labelWidth = sysAnnoLabelSize_.width;
    const float labelHeight = sysAnnoLabelSize_.height;

    const float x = label->position().x - sysAnnoSpeed_;
    // Held at the left edge; from there on the movement comes from the slice alone.
    label->setPosition({std::max(x, 0.0f), label->position().y});
    float shown = 0;
    if (x < windowWidth) shown = std::min({windowWidth - x, labelWidth, windowWidth});
    float clipped = 0;
    if (x <= 0) clipped = label->part().x + sysAnnoSpeed_;
    // True once the text's end has come into the window. A text shorter than the window gets here
    // as soon as it touches the left edge.
    if (clipped > 0 && clipped + windowWidth > labelWidth) {
        const float rest = label->part().width - sysAnnoSpeed_;
        if (rest <= 0) {
            ++sysAnnoPassesDone_;
            label->setPosition({windowWidth, (sysAnnoBgSize_.height - labelHeight) * 0.5f});
            // Hide the finished pass until the next step draws the new one in.
            label->setPart({0, 0, 0, labelHeight});
            // Stopping also hides the background; otherwise the next step begins another pass from
            // the right.
            if (sysAnnoPassesDone_ >= sysAnnoPassesWanted_) stopSysAnnountcement();
            return;
        }
        shown = rest;
    }
    label->setPart({clipped, 0, shown, labelHeight});
}

// The server sets the number of passes itself, and its mark lets the request displace whatever is
// running.
void SystemAnnouncement::addServerSysAnnountcement(const Json::Value& data) {
    engine::Ref<SysShowAnnoEnity> request =
        SysShowAnnoEnity::create(json::getString(data, "s"), json::getInt(data, "n"), true);
    showSystemAnnouncement(request);
}

// Shows one loudspeaker line at a time: the bubble is built on first use and kept, and a newer
// line takes the place of the old text.
void SystemAnnouncement::showChatSpeaker(engine::Object* object) {
    auto* item = dynamic_cast<ChatSomeInfoEntity*>(object);
    if (!item || !setUp_) return;
    engine::Sprite* bubble = speakerBubble_;
    // Room is kept for an icon of 60 by 60 even if its picture can't be loaded.
    engine::Size icon{kSpeakerIconSide, kSpeakerIconSide};
    if (!bubble) {
        bubble = engine::Sprite::create("chat_speaker_bg.png");
        if (!bubble) return;
        if (engine::Sprite* speaker = engine::Sprite::create("chat_speaker.png")) {
            speaker->setPosition({speaker->width() * 0.5f, bubble->height() * 0.5f});
            bubble->addChild(speaker, 0, kSpeakerIconTag);
        }
        bubble->setPosition(VisibleRect::center() + kSpeakerOffset);
        addChild(bubble, kSpeakerZ);
        speakerBubble_ = bubble;
    } else {
        bubble->setVisible(true);
        bubble->removeChildByTag(kSpeakerTextTag);
    }
    if (engine::Node* speaker = bubble->childByTag(kSpeakerIconTag)) icon = speaker->size();

    // The text gets what the icon leaves: in a bubble 500 wide with an icon of 60, that is 500 -
    // 60 - 10 = 430.
    engine::Label* text = getShowLabel(
        item->text, FONT_A, kSpeakerFontSize, 0,
        {bubble->width() - icon.width - kSpeakerMargin, bubble->height() - kSpeakerMargin}, kSpeakerFaceScale);
    text->setColor(chatColorOf(kSpeakerChat));
    // Placed by its centre so that its left edge stays 10 beyond the icon, whatever its width.
    text->setPosition({icon.width + text->width() * 0.5f + kSpeakerMargin, bubble->height() * 0.5f});
    bubble->addChild(text, 0, kSpeakerTextTag);

    // The previous line's timer is cancelled, or it would hide the new line before its ten seconds
    // are over.
    if (speakerTimerArmed_) unschedule(&SystemAnnouncement::hideSpeaker);
    speakerTimerArmed_ = true;
    scheduleOnce(&SystemAnnouncement::hideSpeaker, kSpeakerSeconds);
}

// Only hides the bubble, so that showChatSpeaker can use it again.
void SystemAnnouncement::hideSpeaker() {
    unschedule(&SystemAnnouncement::hideSpeaker);
    speakerTimerArmed_ = false;
    if (engine::Sprite* bubble = speakerBubble_) bubble->setVisible(false);
}
