/*
 * Shows an invitation to a battle room and, when accepted, takes the player into it. Accepting
 * looks up the room's battle server over HTTP, connects to it and sends a join message. The answer
 * does not come back through a callback: a timer started with the dialog reads the battle
 * connection's queue and hands each message on. A successful join fills the shared Room data and
 * replaces the scene, while failures are shown on the parent node.
 */
#include "friend/BattleInviteLayer.h"

#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "common/Fonts.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomSence.h"
#include "socket/Connections.h"
#include "socket/HttpPostJsonObject.h"
#include "socket/ServerAddress.h"

namespace {

constexpr int kShadeOpacity = 100;
constexpr float kPollSeconds = 0.1f;
constexpr float kNoRoomDelay = 2;
constexpr int kSpinnerZ = 101;
constexpr int kDisconnectedZ = 300;
/// The first characters of a room number name its battle server.
constexpr std::size_t kServerDigits = 2;

constexpr engine::Vec2 kTitleAt{0, 90};
constexpr engine::Vec2 kCloseAt{310, 170};
constexpr engine::Vec2 kOkAt{-130, -145};
constexpr engine::Vec2 kCancelAt{130, -145};
constexpr engine::Vec2 kInviterAt{0, 20};
constexpr engine::Vec2 kKindAt{0, -50};
constexpr engine::Vec2 kWarningAt{0, -90};
constexpr engine::Size kInviterBox{520, 120};
constexpr engine::Size kLineBox{520, 50};
constexpr float kTitleSize = 34;
constexpr float kTextSize = 30;
constexpr float kButtonSize = 16;
constexpr engine::Color kTitleColour{255, 214, 65};
constexpr engine::Color kTextColour{255, 246, 223};
constexpr engine::Color kWarningColour{255, 0, 0};

// Here `at` is an offset from the middle of the visible screen, not from the parent, as with the
// other positions above.
engine::Label* addText(engine::Node& parent, const std::string& text, engine::Size box, engine::Vec2 at,
                       engine::Color colour, engine::VAlign align = engine::VAlign::Center) {
    engine::Label* const label =
        parent.addChild(engine::Label::create(text, kTextSize, box, engine::HAlign::Center, align), 1);
    label->setColor(colour);
    label->setOutline(2, engine::kBlack);
    label->setPosition(VisibleRect::center() + at);
    return label;
}

engine::MenuItem* textButton(const std::string& key, engine::MenuCallback callback) {
    return MutiLangUtil::getControlButton(langText(key), FONT_A, kButtonSize, engine::kWhite, engine::kBlack,
                                          "button_1_178_84.png", "button_2_178_84.png", std::move(callback));
}

}  // namespace

BattleInviteLayer::BattleInviteLayer(int roomKind, std::string nickname, int roomNumber)
    : ModalLayer({.priority = RoomTools::kWindowPriority}),
      roomKind_(roomKind),
      nickname_(std::move(nickname)),
      roomNumber_(roomNumber) {}

bool BattleInviteLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeOpacity), -1);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("dialog.png"))) back->setPosition(centre);
    engine::Label* const title = addChild(engine::Label::create(langText("FRIEND_INVITED_BATTLE"), kTitleSize), 1);
    title->setColor(kTitleColour);
    title->setOutline(2, engine::kBlack);
    title->setPosition(centre + kTitleAt);

    addText(*this, formatText(langText("FRIEND_INVITED_BATTLE_1"), nickname_), kInviterBox, kInviterAt, kTextColour);
    // Any kind other than kTeamRoom is worded as a free battle. The invitation's kind serves only
    // this text; the room entered takes its kind from the join answer.
    const std::string kind = langText(roomKind_ == Room::kTeamRoom ? "T_QUALIFYING" : "T_FREE");
    addText(*this, formatText(langText("FRIEND_INVITED_BATTLE_2"), kind), kLineBox, kKindAt, kTextColour);
    // At the top of its box, clear of the buttons below.
    addText(*this, langText("FRIEND_INVITED_BATTLE_3"), kLineBox, kWarningAt, kWarningColour, engine::VAlign::Top);

    engine::Menu* const menu = addChild(engine::Menu::create(), 2);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); }))) {
        closer->setPosition(centre + kCloseAt);
    }
    if (engine::MenuItem* const accept = menu->addChild(textButton("CONTROL_OK", [this] { ok(); }))) {
        accept->setPosition(centre + kOkAt);
    }
    if (engine::MenuItem* const cancel = menu->addChild(textButton("CONTROL_CANCEL", [this] { close(); }))) {
        cancel->setPosition(centre + kCancelAt);
    }
    driveByHand(menu);

    // The invitation expires by itself, counted from here.
    scheduleOnce(&BattleInviteLayer::close, kLifeSeconds);
    schedule(&BattleInviteLayer::onTimer, kPollSeconds);
    return true;
}

void BattleInviteLayer::onEnter() {
    ModalLayer::onEnter();
    // Lets other code close the invitation by name, without a pointer to it; onExit ends the
    // observation.
    observe("BattleInviteLayer::close", [this] { close(); });
}

void BattleInviteLayer::onExit() {
    stopObserving("BattleInviteLayer::close");
    // The overlay lies on the scene, and would lock it once the dialog is gone.
    removeProgress();
    // Both hold callbacks that capture this dialog, so they are cancelled before it goes.
    request_.cancel();
    connect_.cancel();
    ModalLayer::onExit();
}

bool BattleInviteLayer::onTouchBegan(const engine::Touch& touch) {
    engine::log("[BattleInviteLayer::ccTouchBegan]");
    return ModalLayer::onTouchBegan(touch);
}

void BattleInviteLayer::close() {
    removeFromParent();
}

// May be called repeatedly, since several paths end the wait: it does nothing once the spinner is
// gone, and clearing the reference lets ok() add a new one.
void BattleInviteLayer::removeProgress() {
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
    spinner_ = {};
}

void BattleInviteLayer::fail(int code) {
    removeProgress();
    RoomTools::showError(parent(), code);
}

// Splits the room number by its digits: for 1234567, "12" selects the server and "34567" is sent
// later as the room id. A number of two digits or fewer leaves no id, so it fails before any
// request.
void BattleInviteLayer::ok() {
    roomText_ = formatText("%d", roomNumber_);
    if (roomText_.size() <= kServerDigits) return fail(status::kNoSuchRoom);
    // A second press while the spinner is up does not add another.
    if (!spinner_.get() && parent()) spinner_ = parent()->addChild(Progress::create(), kSpinnerZ);
    request_.send(HttpServer::Battle, "/battle/getRoomServer.do", {{"room", roomText_.substr(0, kServerDigits)}},
                  [this](const HttpPostJsonObject& reply) { ceBattleLogin(reply); }, {.timeout = 0});
}

void BattleInviteLayer::ceBattleLogin(const HttpPostJsonObject& reply) {
    const int result = reply.get_msg();
    if (result != status::kOk) return fail(result);
    // Must come before the connection starts, as start() is given no address of its own.
    setRoomServer(reply.get_data());
    connect_.start([this](bool connected) { asynchronousConnectBattle(connected); });
}

// The spinner goes whether or not the connection succeeded. After the join message is sent, the
// outcome arrives through onTimer.
void BattleInviteLayer::asynchronousConnectBattle(bool connected) {
    removeProgress();
    if (!connected) return RoomTools::showError(parent(), status::kConnectionFailed);
    engine::log("roomId = " + roomText_);
    RoomTools::send(
        message::kJoinRoom,
        json::object({{"uid", user->uid}, {"roomId", roomText_.substr(kServerDigits)}, {"sessionKey", user->sk}}));
}

// Runs from the moment the dialog opens, not just after ok(). Once a message has led into a room,
// entering_ ends the loop, so the rest of that batch is not dispatched here.
void BattleInviteLayer::onTimer() {
    if (entering_) return;
    if (battleNetterExceptionProcessor.takeBreak()) {
        DialogUtils::showErrorDialog(
            parent(), errorText(status::kDisconnected), [this] { backHall(); }, true, kDisconnectedZ, kDisconnectedZ);
    }
    for (const JsonObjectPair& message : battleNetter.queue().get_protocal_content()) {
        dispatch(message);
        if (entering_) return;
    }
}

// A failed message of any code is shown as an error, while successful ones other than the two join
// answers are ignored.
void BattleInviteLayer::dispatch(const JsonObjectPair& message) {
    const int result = message.json.get_msg();
    if (result == status::kOk) {
        if (message.code == message::kJoinRoom) enterRoom(Room::kFreeRoom, message);
        if (message.code == message::kJoinedTeamRoom) enterRoom(Room::kTeamRoom, message);
        return;
    }
    removeProgress();
    // Only this error also ends the invitation, after 2 seconds; the others leave it open for
    // another try. The same code raised locally in ok() does not come through here.
    if (result == status::kNoSuchRoom) scheduleOnce(&BattleInviteLayer::deleteRoom, kNoRoomDelay);
    RoomTools::showError(parent(), result);
}

// RoomSence::scene() takes no arguments, so the room's data must be in the Room statics and
// BATTLE_FLAG before the scene is replaced.
void BattleInviteLayer::enterRoom(int kind, const JsonObjectPair& message) {
    const Json::Value& data = message.json.get_data();
    Room::BATTLE_TYPE = kind;
    Room::ROOM_ID = json::getInt(data, "roomId");
    Room::MAP_ID = json::getInt(data, "m");
    BATTLE_FLAG = json::getInt(data, "f");
    Room::DATA = data;
    Room::ROWS = message.json.get_rows();
    entering_ = true;
    unschedule(&BattleInviteLayer::onTimer);
    removeProgress();
    engine::stage().replaceScene(RoomSence::scene());
}

// Runs after the delay set in dispatch: it drops the battle connection and starts the lobby music
// before closing. The error shown earlier lies on the parent, so closing does not take it along.
void BattleInviteLayer::deleteRoom() {
    startMusic(Sound::kClick);
    RoomTools::stopConnection("BattleInviteLayer::deleteRoom");
    startBackGroudMusic(Music::kLobby);
    close();
}

// Reached from the dialog that reports a lost connection.
void BattleInviteLayer::backHall() {
    close();
}
