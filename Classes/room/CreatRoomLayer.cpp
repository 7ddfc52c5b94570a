/*
 * Shows the list of team and free rooms and turns the player's choice into an open room scene.
 * Creating a room goes straight to waiting for the battle connection, while joining first asks
 * over HTTP which server holds the room; both then send one message, chosen by pendingCode_. The
 * answer does not return to the sender: onTimer polls the battle queue ten times a second and
 * either reports a refusal or fills the Room statics and replaces the scene. The number dialog
 * asks and connects by itself as a child of the list, and relies on the list's onTimer to hear the
 * answer.
 */
#include "room/CreatRoomLayer.h"

#include <algorithm>

#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/TextFieldWrapper.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomSence.h"
#include "socket/Connections.h"
#include "socket/HttpPostJsonObject.h"
#include "socket/ServerAddress.h"

// Each layer has its own text. The list's holds the number last picked by askRoomServer or
// fastJoin, and fail() reads it to know which room to avoid; the dialog's holds what was typed
// there.
std::string CreatRoomLayer::roomIdString;
std::string CreatRoomSelectLayer::roomIdString;

namespace {

// Above the spinner at 101 and the number dialog at 100, so the lost-connection dialog covers
// both.
constexpr int kDisconnectedZ = 300;

constexpr float kDispatchSeconds = 0.1f;
constexpr float kKeepAliveSeconds = 5;
constexpr float kNoRoomDelay = 2;
constexpr float kPageDelay = 0.1f;
constexpr int kSpinnerZ = 101;
/// The battle server's number is the room number's first two characters.
constexpr std::size_t kServerDigits = 2;

constexpr engine::Vec2 kCreateAt{331, -50};
constexpr engine::Vec2 kTeamAt{331, 127};
constexpr engine::Vec2 kFindAt{331, -227};
constexpr engine::Vec2 kCloseAt{412, 274};
constexpr engine::Vec2 kListAt{-138, 38};
constexpr engine::Vec2 kTitleAt{-348, 268};
constexpr engine::Vec2 kListTitleAt{-138, 204};
// Indexed by tab minus one, since kTeamTab is 1 and kFreeTab is 2.
constexpr engine::Vec2 kTabAt[] = {{-137, 267}, {66, 267}};
constexpr engine::Vec2 kRefreshAt{-305, -275};
constexpr engine::Vec2 kFastJoinAt{35, -275};
constexpr engine::Vec2 kPrevAt{-274, -195};
constexpr engine::Vec2 kNextAt{-34, -195};
constexpr engine::Vec2 kPageAt{-154, -195};
constexpr float kRowX = -138;
constexpr float kFirstRowY = 151;
// With kFirstRowY the five rows sit at 151, 81, 11, -59 and -129 from the centre.
constexpr float kRowStep = 70;
// Offsets from the middle of a row button, in the order number, host, players and mode.
constexpr float kColumnX[] = {-238, -58, 98, 198};
constexpr engine::Color kCyan{0, 255, 255};
constexpr engine::Color kListTitleColor{255, 204, 0};
constexpr engine::Color kYellow{255, 255, 0};
constexpr engine::Color kRowText{43, 29, 58};
constexpr float kButtonText = 16;
constexpr float kRowTextSize = 22;

// The number dialog.
constexpr engine::Vec2 kDialogAt{0, 24};
constexpr engine::Vec2 kDialogTitleAt{0, 80};
constexpr engine::Vec2 kDialogOkAt{-140, -140};
constexpr engine::Vec2 kDialogCancelAt{140, -140};
constexpr engine::Vec2 kDialogCloseAt{324, 163};
constexpr engine::Color kDialogTitleColor{253, 255, 76};
constexpr float kFieldSize = 20;
constexpr int kLongestNumber = 30;
constexpr float kSlide = 0.1f;
constexpr float kInputWatchSeconds = 0.1f;

engine::MenuItem* textButton(const std::string& key, const std::string& normal, const std::string& pressed,
                             engine::MenuCallback callback, float size = kButtonText) {
    return MutiLangUtil::getControlButton(langText(key), FONT_A, size, engine::kWhite, engine::kBlack, normal, pressed,
                                          std::move(callback));
}

}  // namespace

CreatRoomLayer::CreatRoomLayer() : ModalLayer({.priority = RoomTools::kPickerPriority}) {}

// Builds the widgets first and asks for the list last, so that pageLabel_ and rows_ exist before a
// reply fills them.
bool CreatRoomLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("max_layer_bg1136.jpg")))
        back->setPosition(centre);
    if (engine::Sprite* const list = addChild(engine::Sprite::create("room_list_bg.png"))) {
        list->setPosition(centre + kListAt);
    }
    menu_ = addChild(engine::Menu::create(), 2);
    // With the menu at the origin, its buttons can use the same centre-based positions as the
    // sprites and labels beside it.
    menu_->setPosition({0, 0});
    const std::tuple<const char*, engine::Vec2, engine::MenuCallback> images[] = {
        {"creat_creat", kCreateAt, [this] { menuCreatBack(); }},
        {"creat_team", kTeamAt, [this] { createDoubleRoom(); }},
        {"creat_find", kFindAt, [this] { menuFindBack(); }},
        {"creat_close", kCloseAt, [this] { close(); }}};
    for (const auto& [stem, offset, callback] : images) {
        const std::string base = stem;
        // A button for the current language is preferred; when there is none, the plain pair of
        // images with the same stem is used, such as creat_find_1.png and creat_find_2.png.
        if (engine::MenuItem* const button = menu_->addChild(MutiLangUtil::getButtonByLanguageType(base, callback))) {
            button->setPosition(centre + offset);
        } else if (engine::MenuItem* const plain =
                       menu_->addChild(engine::MenuItem::create(base + "_1.png", base + "_2.png", callback))) {
            plain->setPosition(centre + offset);
        }
    }
    engine::Label* const title = addChild(engine::Label::create(langText("CHOOSE_MODE"), 36), 2);
    title->setColor(kCyan);
    title->setOutline(2, engine::kBlack);
    title->setPosition(centre + kTitleAt);
    engine::Label* const listTitle = addChild(engine::Label::create(langText("ROOM_LIST"), 35), 2);
    listTitle->setColor(kListTitleColor);
    listTitle->setOutline(2, engine::kBlack);
    listTitle->setPosition(centre + kListTitleAt);
    for (int tab = kTeamTab; tab <= kFreeTab; ++tab) {
        // The tab number is also the button's tag, and the callback captures it by value because
        // the loop variable is gone by the time of a tap.
        tabs_[tab - 1] = menu_->addChild(
            MutiLangUtil::getControlButton(langText(tab == kTeamTab ? "MODE_RANK" : "MODE_FREE"), FONT_A, kButtonText,
                                           engine::kWhite, engine::kBlack, "button_1_148_78.png", "button_2_148_78.png",
                                           "button_3_148_78.png", [this, tab] { showRoomList(tab); }),
            0, tab);
        if (tabs_[tab - 1]) tabs_[tab - 1]->setPosition(centre + kTabAt[tab - 1]);
    }
    if (engine::MenuItem* const refresh = menu_->addChild(
            textButton("REFRESH_LIST", "button_1_156_86.png", "button_2_156_86.png", [this] { getRoomList(); }), 0,
            3)) {
        refresh->setPosition(centre + kRefreshAt);
    }
    if (engine::MenuItem* const fast = menu_->addChild(
            textButton("FAST_JOIN", "button_1_156_86.png", "button_2_156_86.png", [this] { fastJoin(); }), 0, 4)) {
        fast->setPosition(centre + kFastJoinAt);
    }
    if (engine::MenuItem* const prev = menu_->addChild(
            engine::MenuItem::create("bag_left_1.png", "bag_left_2.png", [this] { prevPage(); }), 0, 5)) {
        prev->setPosition(centre + kPrevAt);
    }
    if (engine::MenuItem* const next = menu_->addChild(
            engine::MenuItem::create("bag_right_1.png", "bag_right_2.png", [this] { nextPage(); }), 0, 6)) {
        next->setPosition(centre + kNextAt);
    }
    if (engine::Sprite* const box = addChild(engine::Sprite::create("page_bg.png"), 2))
        box->setPosition(centre + kPageAt);
    pageLabel_ = addChild(engine::Label::create("0/0", 20), 3);
    pageLabel_->setColor(kYellow);
    pageLabel_->setPosition(centre + kPageAt);
    for (int index = 0; index < kRowsPerPage; ++index) {
        RowButton& row = rows_[index];
        // The callback captures the row's index, not a room number: rows are reused for every
        // page, so the number has to be read at the moment of the tap.
        row.button = menu_->addChild(engine::MenuItem::create("button_1_612_60.png", "button_2_612_60.png",
                                                              [this, index] { joinSpecRoom(rows_[index].number); }));
        // A row without a button stays null in rows_, and updateButtonTextAction skips it.
        if (!row.button) continue;
        row.button->setPosition(centre + engine::Vec2{kRowX, kFirstRowY - kRowStep * static_cast<float>(index)});
        for (int column = 0; column < 4; ++column) {
            engine::Label* const text = row.button->addChild(engine::Label::create(" ", kRowTextSize), 1);
            text->setColor(kRowText);
            text->setPosition({row.button->width() / 2 + kColumnX[column], row.button->height() / 2});
            row.columns[column] = text;
        }
        // Hidden until updateButtonTextAction finds a room for the row.
        row.button->setVisible(false);
    }
    driveByHand(menu_);
    // onTimer is the only reader of the battle queue here, so no create or join, not even the
    // dialog's, gets its answer unless this schedule runs.
    schedule(&CreatRoomLayer::onTimer, kDispatchSeconds);
    schedule(&CreatRoomLayer::battleCycle, kKeepAliveSeconds);
    const std::string key = FreshHelp::getEntityByStep(freshHelpStep).key;
    // The help icon appears only while the player's current step belongs to the arena steps.
    if (key.starts_with("arena-")) FreshHelp::showIcon(this, freshHelpStep, key);
    // This is the one place where failed_ is emptied: refreshing the list does not give fast join
    // a second try at a room that failed.
    failed_.clear();
    tab_ = kTeamTab;
    // The current tab's button is disabled; showRoomList keeps that rule when the tab changes.
    if (tabs_[0]) tabs_[0]->setEnabled(false);
    getRoomList();
    return true;
}

// Removes the previous spinner before adding one, so calling it twice in a row still leaves a
// single spinner.
void CreatRoomLayer::showBusy() {
    removeProgress();
    spinner_ = addChild(Progress::create(), kSpinnerZ, SharedTag::kBusyOverlay);
}

void CreatRoomLayer::removeProgress() {
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
    // Cleared by hand so that the spinner_.get() tests in askRoomServer and armAnswerTimeOut see
    // at once that nothing is shown.
    spinner_ = {};
}

void CreatRoomLayer::getRoomList() {
    // Starting a new request lifts the mark that enterRoom sets; while it stands, ceBattleLogin
    // and the answer time-out do nothing.
    enteringRoom_ = false;
    showBusy();
    listRequest_.send(HttpServer::Hall, "/battle/getRoomList.do", {},
                      [this](const HttpPostJsonObject& reply) { getRoomList_back(reply); },
                      {.timeout = RoomTools::kRequestSeconds});
}

// Rebuilds both lists from the reply. Only a time-out is reported; on another failure, or a reply
// without its list, the rooms already shown stay as they are.
void CreatRoomLayer::getRoomList_back(const HttpPostJsonObject& reply) {
    removeProgress();
    const int result = reply.get_msg();
    if (result == status::kTimeout) return RoomTools::showError(this, result);
    if (result != status::kOk || !json::has(reply.get_data(), "v")) return;
    teamRooms_.clear();
    freeRooms_.clear();
    for (const Json::Value& entry : json::getArray(reply.get_data(), "v")) {
        const int kind = json::getInt(entry, "t");
        const std::string host = json::getString(entry, "h");
        // Entries of another kind and those whose host is "-1" are dropped before they get a
        // position, so positions stay free of gaps.
        if ((kind != Room::kTeamRoom && kind != Room::kFreeRoom) || host == "-1") continue;
        std::map<int, Row>& rooms = kind == Room::kTeamRoom ? teamRooms_ : freeRooms_;
        // Keys count from 1 in the order of the reply. updateButtonTextAction looks rooms up by
        // this position, not by room number.
        rooms[static_cast<int>(rooms.size()) + 1] =
            Row{json::getInt(entry, "id"), host, json::getInt(entry, "n"), json::getInt(entry, "s")};
    }
    page_ = {{kTeamTab, 1}, {kFreeTab, 1}};
    // No tab has the number 0, so showRoomList cannot take its early return for an unchanged tab,
    // and the new rooms are drawn even if the team tab was already open.
    tab_ = 0;
    showRoomList(kTeamTab);
}

// Sets the button states before the early return, so they are right even when the tab does not
// change. A real change starts again at page 1.
void CreatRoomLayer::showRoomList(int tab) {
    if (tabs_[0]) tabs_[0]->setEnabled(tab != kTeamTab);
    if (tabs_[1]) tabs_[1]->setEnabled(tab != kFreeTab);
    if (tab == tab_) return;
    tab_ = tab;
    page_[tab] = 1;
    updateButtonText();
}

void CreatRoomLayer::updateButtonText() {
    // The redraw comes a moment later and reads tab_ and page_ only then, so it shows the state as
    // it is at that time.
    scheduleOnce(&CreatRoomLayer::updateButtonTextAction, kPageDelay);
}

// Fills the five rows from the current page. With 12 rooms pageCount gives (12 + 4) / 5 = 3 pages,
// and page 3 shows positions 11 and 12 and hides the other three rows.
void CreatRoomLayer::updateButtonTextAction() {
    const std::map<int, Row>& rooms = tabRooms(tab_);
    const int pages = pageCount(rooms.size());
    pageLabel_->setText(pages == 0 ? "0/0" : formatText("%d/%d", page_[tab_], pages));
    for (int index = 0; index < kRowsPerPage; ++index) {
        RowButton& row = rows_[index];
        if (!row.button) continue;
        // Positions start at 1: on page 2 the first row looks up (2 - 1) * 5 + 0 + 1 = 6.
        const auto found = rooms.find((page_[tab_] - 1) * kRowsPerPage + index + 1);
        if (found == rooms.end()) {
            // joinSpecRoom refuses a negative number, so an emptied row cannot join the room it
            // showed before.
            row.number = -1;
            row.button->setVisible(false);
            for (engine::Label* column : row.columns) column->setText(" ");
            continue;
        }
        const Row& room = found->second;
        row.number = room.number;
        row.columns[0]->setText(formatText("%d", room.number));
        row.columns[1]->setText(room.host);
        // The total is worked out from the two counts: 2 players and 3 free seats show as 2/5.
        row.columns[2]->setText(formatText("%d/%d", room.players, room.players + room.freeSeats));
        row.columns[3]->setText(langText(tab_ == kTeamTab ? "MODE_RANK_2" : "MODE_FREE_2"));
        row.button->setVisible(true);
    }
}

void CreatRoomLayer::prevPage() {
    scheduleOnce(&CreatRoomLayer::prevPageAction, kPageDelay);
}

void CreatRoomLayer::nextPage() {
    scheduleOnce(&CreatRoomLayer::nextPageAction, kPageDelay);
}

// The page stops at 1 and does not wrap round. An empty list has no pages, so the step is left out
// and "0/0" stays.
void CreatRoomLayer::prevPageAction() {
    if (pageCount(tabRooms(tab_).size()) == 0) return;
    page_[tab_] = std::max(1, page_[tab_] - 1);
    updateButtonText();
    startMusic(Sound::kClick);
}

void CreatRoomLayer::nextPageAction() {
    const int pages = pageCount(tabRooms(tab_).size());
    if (pages == 0) return;
    // Stops at the last page, whose number is taken from the list as it is now.
    page_[tab_] = std::min(pages, page_[tab_] + 1);
    updateButtonText();
    startMusic(Sound::kClick);
}

void CreatRoomLayer::menuCreatBack() {
    startMusic(Sound::kClick);
    // Has to be set before the wait starts, because connectedForPending picks the message from it.
    // No room number exists yet, so getRoomServer is not asked.
    pendingCode_ = message::kCreateFreeRoom;
    enteringRoom_ = false;
    showBusy();
    wait_.start([this](bool ok) { connectedForPending(ok); });
}

void CreatRoomLayer::createDoubleRoom() {
    startMusic(Sound::kClick);
    pendingCode_ = message::kCreateTeamRoom;
    enteringRoom_ = false;
    showBusy();
    wait_.start([this](bool ok) { connectedForPending(ok); });
}

// Common end of a failed attempt. The spinner is not removed here but in the callback given to
// showError.
void CreatRoomLayer::fail(int code) {
    RoomTools::showError(this, code, [this] { removeProgress(); });
    const std::optional<int> number =
        roomIdString.empty() ? std::nullopt : std::optional(std::atoi(roomIdString.c_str()));
    // Text that is empty or does not start with a number gives no positive value and is not
    // remembered. A remembered room is passed over by fast join but can still be tapped in the
    // list.
    if (number && *number > 0) failed_.insert(*number);
}

void CreatRoomLayer::joinSpecRoom(int number) {
    showBusy();
    // An empty row carries -1; the spinner just shown is taken down again and nothing is sent.
    if (number < 0) return removeProgress();
    startMusic(Sound::kClick);
    askRoomServer(std::to_string(number));
}

// Picks the highest number among rooms with a free seat that have not failed, or -1 if none is
// left. With 1203 and 1187 open and 1250 full it gives 1203; once 1203 is in failed it gives 1187.
int CreatRoomLayer::bestRoom(const std::map<int, Row>& rooms, const std::set<int>& failed) {
    int best = -1;
    for (const auto& [position, room] : rooms) {
        if (room.freeSeats > 0 && room.number >= 0 && !failed.contains(room.number)) best = std::max(best, room.number);
    }
    return best;
}

void CreatRoomLayer::fastJoin() {
    enteringRoom_ = false;
    showBusy();
    // Looks only at the tab being shown, so fast join never crosses from team rooms to free rooms.
    const int best = bestRoom(tabRooms(tab_), failed_);
    if (best < 0) {
        RoomTools::showText(this, "FAST_JOIN_FAIL", [this] { removeProgress(); });
        const int last = std::atoi(roomIdString.c_str());
        // atoi gives 0 when no room has been asked for yet, and 0 is not recorded.
        if (last > 0) failed_.insert(last);
        return;
    }
    startMusic(Sound::kClick);
    const std::string number = std::to_string(best);
    if (number.size() <= kServerDigits) {
        // Too short to name a battle server: this room cannot be joined.
        roomIdString = number;
        pendingCode_ = -1;
        failed_.insert(best);
        RoomTools::showText(this, "FAST_JOIN_FAIL", [this] { removeProgress(); });
        return;
    }
    askRoomServer(number);
}

// Splits the number in two: for "12345" the server is asked for with "12", and connectedForPending
// later joins room "345" there. A number of two characters or fewer leaves no room part and fails
// before any request.
void CreatRoomLayer::askRoomServer(const std::string& number) {
    enteringRoom_ = false;
    roomIdString = number;
    // Marks the attempt as a join, overwriting the code that an earlier create may have left.
    pendingCode_ = -1;
    if (number.size() <= kServerDigits) {
        if (!spinner_.get()) showBusy();
        return fail(status::kNoSuchRoom);
    }
    // joinSpecRoom and fastJoin have already put up a spinner; this covers a direct call.
    if (!spinner_.get()) showBusy();
    serverRequest_.send(HttpServer::Battle, "/battle/getRoomServer.do", {{"room", number.substr(0, kServerDigits)}},
                        [this](const HttpPostJsonObject& reply) { ceBattleLogin(reply); },
                        {.timeout = RoomTools::kRequestSeconds});
}

void CreatRoomLayer::ceBattleLogin(const HttpPostJsonObject& reply) {
    const int result = reply.get_msg();
    if (result != status::kOk) return fail(result);
    // A room has opened in the meantime, so this reply must not start another connection.
    if (enteringRoom_) return;
    // The address from the reply is stored before the wait for the connection begins.
    setRoomServer(reply.get_data());
    wait_.start([this](bool ok) { connectedForPending(ok); });
}

// Runs when the connection wait ends, for creates and joins alike. It only sends; the answer
// arrives through onTimer, which is why the time-out is armed last.
void CreatRoomLayer::connectedForPending(bool ok) {
    if (!ok) return fail(status::kConnectionFailed);
    if (pendingCode_ == message::kCreateFreeRoom || pendingCode_ == message::kCreateTeamRoom) {
        RoomTools::send(static_cast<message::Code>(pendingCode_), json::object({{"uid", user->uid}}));
    } else {
        RoomTools::send(message::kJoinRoom, json::object({{"uid", user->uid},
                                                          {"roomId", roomIdString.substr(kServerDigits)},
                                                          {"sessionKey", user->sk}}));
    }
    armAnswerTimeOut();
}

void CreatRoomLayer::armAnswerTimeOut() {
    // The count at sending time is kept. If it was 2 and a refusal raises it to 3, the two no
    // longer match when the time is up, and no second error is shown.
    const int refused = refusals_;
    // A room server that never answers must not leave the list under its spinner for ever; a refusal has answered
    // already, and a room that opens takes the list away.
    after(RoomTools::kRequestSeconds, [this, refused] {
        if (refused == refusals_ && spinner_.get() && !enteringRoom_) fail(status::kTimeout);
    });
}

// Handles a broken connection first, then the messages waiting in the queue. A refusal lets the
// loop go on, while a create or join that succeeded leaves it, since the scene is being replaced.
void CreatRoomLayer::onTimer() {
    if (battleNetterExceptionProcessor.takeBreak()) {
        // Nothing that the spinner waits for can come now; the dialog's cross must leave a list that can be left.
        removeProgress();
        DialogUtils::showErrorDialog(
            this, errorText(status::kDisconnected), [this] { backHall(); }, true, kDisconnectedZ, kDisconnectedZ);
    }
    for (const JsonObjectPair& message : battleNetter.queue().get_protocal_content()) {
        const int result = message.json.get_msg();
        const Json::Value& data = message.json.get_data();
        if (result != status::kOk) {
            // Counted before anything else so that a pending answer time-out knows that the server
            // has spoken.
            ++refusals_;
            // The connection is stopped two seconds later by deleteRoom; the error itself is still
            // reported below.
            if (result == status::kNoSuchRoom) scheduleOnce(&CreatRoomLayer::deleteRoom, kNoRoomDelay);
            // A session error says nothing about the room, so it bypasses fail() and the room is
            // not marked as failed. The spinner goes after six seconds.
            if (status::isSessionError(result)) {
                RoomTools::showError(this, result);
                after(6, [this] { removeProgress(); });
            } else {
                fail(result);
            }
            continue;
        }
        const Json::Value& rows = message.json.get_rows();
        switch (message.code) {
            case message::kCreateFreeRoom: return getCreatRoom(data, rows);
            case message::kCreateTeamRoom: return getCreatDoubleRoom(data, rows);
            case message::kJoinRoom: return addRoom(data, rows);
            case message::kJoinedTeamRoom: return addDoubleRoom(data, rows);
            default: break;
        }
    }
}

void CreatRoomLayer::getCreatRoom(const Json::Value& data, const Json::Value& rows) {
    enterRoom(Room::kFreeRoom, data, rows);
}

void CreatRoomLayer::getCreatDoubleRoom(const Json::Value& data, const Json::Value& rows) {
    // Done before enterRoom, while this layer still hangs under its parent in the current scene.
    FreshHelp::checkComplete(parent(), "arena-qualifying", nullptr, "", false);
    enterRoom(Room::kTeamRoom, data, rows);
}

void CreatRoomLayer::addRoom(const Json::Value& data, const Json::Value& rows) {
    // Replies to a join carry the map, which is stored before the room scene is built; the replies
    // to a create leave MAP_ID untouched.
    Room::MAP_ID = json::getInt(data, "m");
    enterRoom(Room::kFreeRoom, data, rows);
}

void CreatRoomLayer::addDoubleRoom(const Json::Value& data, const Json::Value& rows) {
    Room::MAP_ID = json::getInt(data, "m");
    enterRoom(Room::kTeamRoom, data, rows);
}

// Hands the reply over through the Room statics. They must all be set before RoomSence::scene()
// runs, because the scene receives no arguments.
void CreatRoomLayer::enterRoom(int kind, const Json::Value& data, const Json::Value& rows) {
    Room::BATTLE_TYPE = kind;
    Room::ROOM_ID = json::getInt(data, "roomId");
    BATTLE_FLAG = json::getInt(data, "f");
    Room::DATA = data;
    Room::ROWS = rows;
    enteringRoom_ = true;
    // From here on this layer takes no more messages from the queue, so later ones are not used up
    // by a list that is going away.
    unschedule(&CreatRoomLayer::onTimer);
    engine::stage().replaceScene(RoomSence::scene());
}

void CreatRoomLayer::battleCycle() {
    // Without a connection the beat is skipped; the schedule goes on and resumes sending once
    // there is one.
    if (RoomTools::isConnected()) battleNetter.send(keepAliveMessage());
}

void CreatRoomLayer::menuFindBack() {
    startMusic(Sound::kClick);
    enteringRoom_ = false;
    // As a child of the list the dialog leaves onTimer running, and one step below the spinner it
    // is covered when the list shows one.
    CreatRoomSelectLayer* const dialog = addChild(CreatRoomSelectLayer::create(), kSpinnerZ - 1);
    // Opens with an offset of 24 in y; modifyPosition later slides the dialog to {0, 0}.
    dialog->setPosition(kDialogAt);
}

void CreatRoomLayer::close() {
    startMusic(Sound::kClick);
    removeFromParent();
}

void CreatRoomLayer::backHall() {
    removeFromParent();
}

// Runs two seconds after the server reports that a room does not exist. It ends the connection and
// returns to the lobby music, but the list stays open.
void CreatRoomLayer::deleteRoom() {
    startMusic(Sound::kClick);
    RoomTools::stopConnection("CreatRoomLayer::deleteRoom");
    startBackGroudMusic(Music::kLobby);
}

CreatRoomSelectLayer::CreatRoomSelectLayer() : ModalLayer({.priority = RoomTools::kPickerPriority}) {}

bool CreatRoomSelectLayer::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("dialog.png"))) back->setPosition(centre);
    engine::Label* const title = addChild(engine::Label::create(langText("ROOM_SEARCH"), 34), 2);
    title->setColor(kDialogTitleColor);
    title->setOutline(2, engine::kBlack);
    title->setPosition(centre + kDialogTitleAt);
    if (engine::Sprite* const frame = addChild(engine::Sprite::create("creat_select_num.png"), 1)) {
        frame->setPosition(centre);
        // The field is a child of the frame and takes its bounds; without the frame image field_
        // stays null, which is why its users test it.
        field_ = frame->addChild(TextFieldWrapper::textFieldWithPlaceHolder(langText("ROOM_SEARCH").c_str(), FONT_A,
                                                                            kFieldSize, frame->bounds()));
        field_->setLimitLength(kLongestNumber);
    }
    engine::Menu* const menu = addChild(engine::Menu::create(), 3);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const ok = menu->addChild(
            textButton("T_OK", "button_1_178_84.png", "button_2_178_84.png", [this] { menuOKBack(); }))) {
        ok->setPosition(centre + kDialogOkAt);
    }
    if (engine::MenuItem* const cancel = menu->addChild(
            textButton("T_CANCEL", "button_1_178_84.png", "button_2_178_84.png", [this] { menuCloseBack(); }))) {
        cancel->setPosition(centre + kDialogCancelAt);
    }
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_11.png", "close_21.png", [this] { menuCloseBack(); }))) {
        closer->setPosition(centre + kDialogCloseAt);
    }
    driveByHand(menu);
    return true;
}

// A touch in the field opens the keyboard and is consumed here. A touch elsewhere settles the
// dialog, closes the keyboard and then goes through the usual modal handling.
bool CreatRoomSelectLayer::onTouchBegan(const engine::Touch& touch) {
    if (field_ && field_->isInTextField(touch)) {
        field_->openIME();
        // The flag lets repeated taps in the field share one running watch.
        if (!watchingInput_) {
            watchingInput_ = true;
            schedule(&CreatRoomSelectLayer::checkInputUsing, kInputWatchSeconds);
        }
        return true;
    }
    modifyPosition();
    if (field_) field_->closeIME();
    return ModalLayer::onTouchBegan(touch);
}

// Polls until the field is no longer in use, then stops its own schedule and clears the flag, so
// that the next tap can start a new watch.
void CreatRoomSelectLayer::checkInputUsing() {
    if (field_ && field_->isUsingText()) return;
    unschedule(&CreatRoomSelectLayer::checkInputUsing);
    watchingInput_ = false;
    modifyPosition();
}

void CreatRoomSelectLayer::modifyPosition() {
    // Both a touch outside and the end of typing can call this; stopping the earlier slide keeps
    // two moves from running together.
    stopAllActions();
    runAction(engine::act::moveTo(kSlide, {0, 0}));
}

void CreatRoomSelectLayer::menuOKBack() {
    startMusic(Sound::kClick);
    roomIdString = field_ ? field_->getInputText() : std::string();
    if (field_) field_->closeIME();
    // Two characters name only a server: "12" is turned down here, while "123" asks for server
    // "12" and joins room "3". A missing field gives empty text and ends here too.
    if (roomIdString.size() <= kServerDigits) return RoomTools::showError(this, status::kNoSuchRoom);
    removeProgress();
    // Drops the wait of an earlier attempt, so that its callback does not act on the number just
    // typed.
    wait_.cancel();
    spinner_ = addChild(Progress::create(), kSpinnerZ, SharedTag::kBusyOverlay);
    request_.send(HttpServer::Battle, "/battle/getRoomServer.do", {{"room", roomIdString.substr(0, kServerDigits)}},
                  [this](const HttpPostJsonObject& reply) { ceBattleLogin(reply); },
                  {.timeout = RoomTools::kRequestSeconds});
}

void CreatRoomSelectLayer::ceBattleLogin(const HttpPostJsonObject& reply) {
    const int result = reply.get_msg();
    if (result != status::kOk) {
        removeProgress();
        return RoomTools::showError(this, result);
    }
    setRoomServer(reply.get_data());
    wait_.start([this](bool ok) { connected(ok); });
}

void CreatRoomSelectLayer::connected(bool ok) {
    // The spinner goes before the join is sent, so the dialog can be used again while the list
    // waits for the answer.
    removeProgress();
    if (!ok) return RoomTools::showError(this, status::kConnectionFailed);
    RoomTools::send(
        message::kJoinRoom,
        json::object({{"uid", user->uid}, {"roomId", roomIdString.substr(kServerDigits)}, {"sessionKey", user->sk}}));
}

void CreatRoomSelectLayer::removeProgress() {
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
    spinner_ = {};
}

void CreatRoomSelectLayer::menuCloseBack() {
    startMusic(Sound::kClick);
    removeProgress();
    // The keyboard is closed while the field still belongs to the dialog, before the dialog leaves
    // its parent.
    if (field_) field_->closeIME();
    removeFromParent();
}
