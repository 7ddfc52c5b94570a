/*
 * Builds the layers that fit Room::BATTLE_TYPE and then runs the room from two timers. onTimer()
 * takes the messages of the battle connection and passes each to dispatch() or, when its status is
 * not ok, to dispatchError(). Both find their target layers by tag, so a layer that this kind of
 * room lacks is passed over. get1V1Msg() leads on to the battle, deleteRoom() to the lobby after a
 * kick-out or a missing room, and backHall() to the lobby after a lost connection. deleteRoom()
 * sets leaving_, which ends the dispatching.
 */
#include "room/RoomSence.h"

#include "chat/ChatInfo.h"
#include "chat/ChatLayer.h"
#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/ItemIds.h"
#include "protocol/Json.h"
#include "room/DoubleRoom.h"
#include "room/GameRoom.h"
#include "room/RoomBaom.h"
#include "room/RoomBtLayer.h"
#include "room/RoomMapDownload.h"
#include "room/RoomMapLayer.h"
#include "room/RoomTools.h"
#include "room/SingleRoom.h"
#include "socket/Connections.h"

namespace {

constexpr float kDispatchSeconds = 0.1f;
constexpr float kKeepAliveSeconds = 5;
constexpr float kKickedOutDelay = 1.5f;
constexpr float kNoRoomDelay = 2;
constexpr int kDisconnectedZ = 300;
constexpr int kSeatsAsked = 11;
/// On the room's bottom strip, and under the room bar's pickers.
constexpr int kChatButtonZ = 1;
constexpr int kMapDownloadTag = 124;
constexpr int kMapDownloadZ = 250;
/// The map picker may lack this many of the server's maps.
constexpr unsigned kSpareMaps = 12;

// The contest's two daily windows, in server hours.
constexpr int kContestMorningFrom = 8;
constexpr int kContestMorningTo = 10;
constexpr int kContestEveningFrom = 20;
constexpr int kContestEveningTo = 22;

// The guide has steps for other screens as well; the prefix of the key tells whether the current
// one belongs to a room, so that init() shows no icon for a foreign step.
bool guideStepIsOurs() {
    const std::string key = FreshHelp::getEntityByStep(freshHelpStep).key;
    return key.starts_with("singleRoom-") || key.starts_with("doubleRoom-");
}

}  // namespace

// When no layer could be made, the caller gets null and no empty scene.
engine::Scene* RoomSence::scene() {
    RoomSence* const layer = create();
    return layer ? engine::Scene::create(layer) : nullptr;
}

bool RoomSence::init() {
    // The base comes first, and if it fails no timer is started and no room layer is built.
    if (!SystemAnnouncement::init()) return false;
    schedule(&RoomSence::onTimer, kDispatchSeconds);
    schedule(&RoomSence::battleCycle, kKeepAliveSeconds);
    if (engine::Sprite* const back = addChild(engine::Sprite::create("max_layer_bg1136.jpg"))) {
        back->setPosition(VisibleRect::center());
    }
    // The kind is read once, here. Changing BATTLE_TYPE later does not rebuild the layers, though
    // other methods of this scene read it again.
    switch (Room::BATTLE_TYPE) {
        case Room::kEncounter:
        case Room::kMelee: createSingleRoom(); break;
        // A streak of 3 at nine in the morning leads straight to the single room. The same streak
        // at three in the afternoon, or no streak at nine, leads to the sign-up.
        case Room::kContest:
            // A running streak goes straight on in these hours; otherwise the sign-up comes first.
            if ((contestTimeComparison(kContestMorningFrom, kContestMorningTo) ||
                 contestTimeComparison(kContestEveningFrom, kContestEveningTo)) &&
                user->lianshengWinSeason > 0) {
                createSingleRoom();
            } else {
                createBaomingRoom();
            }
            break;
        case Room::kTeamRoom: createDoubleRoom(); break;
        case Room::kFreeRoom: createMutiRoom(); break;
        default: break;
    }
    if (guideStepIsOurs()) FreshHelp::showIcon(this, freshHelpStep, FreshHelp::getEntityByStep(freshHelpStep).key);
    if (Room::BATTLE_TYPE == Room::kTeamRoom || Room::BATTLE_TYPE == Room::kFreeRoom) initChat();
    user->reSetFriend();
    return true;
}

void RoomSence::initChat() {
    addChatWindow(kChatInRoom, kChatButtonZ);
}

// The bar gets no tag here, unlike in the team and free rooms. dispatch() looks for it by
// TAG_ROOM_BT, so the map messages do not reach it in a single room.
void RoomSence::createSingleRoom() {
    addChild(SingleRoom::create(), 1, Room::TAG_ROOM_SINGLE);
    addChild(RoomBtLayer::create(), 2);
}

// The sign-up stands without a room bar, so dispatch() finds none and skips the steps that need
// one.
void RoomSence::createBaomingRoom() {
    addChild(RoomBaom::create(), 1, Room::TAG_ROOM_BAOMING);
}

void RoomSence::createDoubleRoom() {
    addChild(DoubleRoom::create(), 1, Room::TAG_ROOM_DOUBLE);
    addChild(RoomBtLayer::create(), 2, Room::TAG_ROOM_BT);
}

void RoomSence::createMutiRoom() {
    addChild(GameRoom::create(), 1, Room::TAG_ROOM_MUTI);
    addChild(RoomBtLayer::create(), 2, Room::TAG_ROOM_BT);
}

void RoomSence::onEnter() {
    SystemAnnouncement::onEnter();
    // No invitation pops up inside a room.
    isInvite = false;
    // Observed only while the scene is on stage; onExit() ends it, so that the notification does
    // not reach a room the player has left.
    observe("showWhisperChatActions", [this] { showWhisperChatActions(); });
}

// The answer returns as a kSeats message, which dispatch() hands to refreshSeats() to draw the
// seats.
void RoomSence::onEntryFinished() {
    if (Room::BATTLE_TYPE == Room::kTeamRoom || Room::BATTLE_TYPE == Room::kFreeRoom) {
        RoomTools::send(message::kSeats, json::object({{"uis", kSeatsAsked}}));
    }
}

// Undoes onEnter() and calls the base last, so that the base is still active while this class
// takes its own part back.
void RoomSence::onExit() {
    isInvite = true;
    stopObserving("showWhisperChatActions");
    SystemAnnouncement::onExit();
}

void RoomSence::onTimer() {
    // The dialog's button goes through backHall(), which does not stop the connection, as it is
    // already broken.
    if (battleNetterExceptionProcessor.takeBreak()) {
        DialogUtils::showErrorDialog(
            this, errorText(status::kDisconnected), [this] { backHall(); }, true, kDisconnectedZ, kDisconnectedZ);
    }
    for (const JsonObjectPair& message : battleNetter.queue().get_protocal_content()) {
        // Tested before each message and not once per tick: after deleteRoom() the rest of the
        // batch would act on a room that is being replaced.
        if (leaving_) return;
        const int code = message.json.get_msg();
        if (code == status::kOk) {
            dispatch(message);
        } else {
            dispatchError(message, code);
        }
    }
}

// `leave` is the number the server sent when a player left or a seat was closed, and -1 when the
// seats are only redrawn, as after kSeats, kReady and kOpenSeat.
void RoomSence::refreshSeats(const JsonObject& message, int leave) {
    // init() builds one kind of room, so at most one of the two tags is found. Trying both lets
    // the same message serve either kind.
    for (const int tag : {Room::TAG_ROOM_MUTI, Room::TAG_ROOM_DOUBLE}) {
        if (auto* const room = childByTag<GameRoom>(tag))
            room->renewAllSit(message.get_rows(), message.get_data(), leave);
    }
}

// The layers are looked up for each message and not kept in members, so no pointer can go stale
// when a layer is removed. A null one means that this room has no such layer, which is why the
// cases test before they call.
void RoomSence::dispatch(const JsonObjectPair& message) {
    const Json::Value& data = message.json.get_data();
    const Json::Value& rows = message.json.get_rows();
    auto* const freeRoom = childByTag<GameRoom>(Room::TAG_ROOM_MUTI);
    auto* const teamRoom = childByTag<DoubleRoom>(Room::TAG_ROOM_DOUBLE);
    auto* const bar = childByTag<RoomBtLayer>(Room::TAG_ROOM_BT);
    switch (message.code) {
        case message::kJoinRoom:
            if (freeRoom) freeRoom->addRoom(rows, data);
            // Runs after addRoom() and draws the map that Room::MAP_ID names at that point.
            if (bar) bar->createMaps(Room::MAP_ID);
            break;
        case message::kSeats:
            engine::log("1003:get_data:" + json::write(data));
            engine::log("1003:get_rows:" + json::write(rows));
            refreshSeats(message.json, -1);
            break;
        case message::kPlayerLeftRoom:
        case message::kCloseSeat: refreshSeats(message.json, json::getInt(data, "leave")); break;
        case message::kStartFreeBattle:
            if (freeRoom) freeRoom->conetBattleServer(data);
            break;
        case message::kChangeSeat:
            for (const int tag : {Room::TAG_ROOM_MUTI, Room::TAG_ROOM_DOUBLE}) {
                if (auto* const room = childByTag<GameRoom>(tag)) room->changeSit(rows, data);
            }
            break;
        case message::kReady:
        case message::kOpenSeat: refreshSeats(message.json, -1); break;
        case message::kMatch: get1V1Msg(data); break;
        case message::kStopMatching:
            // An answer that arrives after the matching layer has gone is ignored.
            if (auto* const matching = childByTag<PVPLayer>(Room::TAG_ROOM_MATCHING)) matching->cancelMatch(data);
            break;
        case message::kJoinedTeamRoom:
            if (teamRoom) teamRoom->addRoom(rows, data);
            break;
        case message::kMatchingState:
            if (teamRoom) teamRoom->showDoubleRoomTime(data);
            break;
        case message::kPlayerLooks:
            if (freeRoom) freeRoom->updateRoomUserRole(data);
            if (teamRoom) teamRoom->updateRoomUserRole(data);
            break;
        case message::kKickedOut:
            RoomTools::showText(this, "T_ROOM_KICK_OUT");
            // The delay leaves the text up for 1.5 s before the scene changes. Messages are still
            // handled meanwhile, since leaving_ is set only in deleteRoom().
            scheduleOnce(&RoomSence::deleteRoom, kKickedOutDelay);
            break;
        case message::kChooseMap:
            // Has to run before the check below, which takes a bar without a node under
            // kMapPictureTag as the sign that the picture is not on the device. kMapDownloadTag
            // keeps a second choice made during a download from opening another overlay.
            if (bar) bar->showChangeMaps(data);
            // A member fights on the host's map too: fetch its pictures when this device lacks them.
            if (bar && !bar->childByTag(RoomBtLayer::kMapPictureTag) && !childByTag(kMapDownloadTag)) {
                addChild(RoomMapDownload::create([this] {
                             // The bar is looked up again because it may have gone while the
                             // download ran. It draws the map that Room::MAP_ID names by then,
                             // which may differ from the one that started the download.
                             if (auto* const shown = childByTag<RoomBtLayer>(Room::TAG_ROOM_BT))
                                 shown->createMaps(Room::MAP_ID);
                         }),
                         kMapDownloadZ, kMapDownloadTag);
            }
            break;
        case message::kChangeWeapon: changeWeapon(data); break;
        case message::kRoomChat: receiveChatInfo(data); break;
        case message::kNewMaps: {
            const auto local = static_cast<unsigned>(WorldData::getAllWorld_itemMapList().size());
            if (rows.size() > local - kSpareMaps) {
                // The picker is a child of the bar and is there only while open; rows that arrive
                // after it has closed are dropped.
                if (RoomMapLayer* const picker =
                        bar ? bar->childByTag<RoomMapLayer>(RoomBtLayer::kMapPickerTag) : nullptr) {
                    picker->refreshNewMaps(rows);
                }
            } else {
                RoomTools::showText(this, "T_ROOM_MAP_ENOUGH");
            }
            break;
        }
        default: break;
    }
}

void RoomSence::dispatchError(const JsonObjectPair& message, int code) {
    (void)message;
    // Each of these three codes ends the search for an opponent: an open matching layer goes and
    // the connection stops, while the room below stays. With no matching layer the connection is
    // left alone.
    if (code == status::kNoTicket || code == status::kNotSignedUp || code == status::kNoVitality) {
        if (engine::Node* const matching = childByTag<engine::Node>(Room::TAG_ROOM_MATCHING)) {
            RoomTools::stopConnection("RoomSence::onTimer");
            matching->removeFromParent();
        }
        // The only way to learn that the server used the ticket up.
        if (code == status::kNoTicket) user->decreaseBag(ItemId::kContestTicket, 1);
    }
    // The two seconds leave time to read the error that showError() puts up below before
    // deleteRoom() changes the scene.
    if (code == status::kNoSuchRoom) scheduleOnce(&RoomSence::deleteRoom, kNoRoomDelay);
    RoomTools::showError(this, code);
}

void RoomSence::get1V1Msg(const Json::Value& data) {
    if (Room::BATTLE_TYPE == Room::kEncounter || Room::BATTLE_TYPE == Room::kMelee) {
        // Saved, so that the lobby after the battle goes on from the step that follows it.
        FreshHelp::checkComplete(this, "singleRoom-start", nullptr, "", true);
    } else if (Room::BATTLE_TYPE == Room::kTeamRoom) {
        FreshHelp::checkComplete(this, "doubleRoom-start", nullptr, "", false);
    }
    // A match without "mapId" keeps the map chosen so far.
    Room::MAP_ID = json::getInt(data, "mapId", Room::MAP_ID);
    startMusic(Sound::kClick);
    // Set before replaceByHandOver(), which creates the next scene at once, so that scene already
    // finds the new value.
    Room::WHERE = Room::kIntoBattle;
    RoomTools::replaceByHandOver();
}

void RoomSence::changeWeapon(const Json::Value& data) {
    for (const int tag : {Room::TAG_ROOM_MUTI, Room::TAG_ROOM_DOUBLE}) {
        if (auto* const room = childByTag<GameRoom>(tag)) room->changeWeapon(data);
    }
}

// A tick with the connection closed sends nothing, and the timer runs on.
void RoomSence::battleCycle() {
    if (RoomTools::isConnected()) battleNetter.send(keepAliveMessage());
}

void RoomSence::deleteRoom() {
    if (leaving_) return;
    // A kick-out and a missing room can both ask for this method; the flag lets only the first
    // through, so the lobby scene is not created twice.
    leaving_ = true;
    unschedule(&RoomSence::deleteRoom);
    startMusic(Sound::kClick);
    // The connection is stopped before the scene is replaced, so the lobby does not start with the
    // old room's connection still open.
    RoomTools::stopConnection("RoomSence::deleteRoom");
    startBackGroudMusic(Music::kLobby);
    RoomTools::replaceByLobby();
}

void RoomSence::backHall() {
    RoomTools::replaceByLobby();
}
