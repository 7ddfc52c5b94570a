/*
 * Builds the room screen, turns taps into requests for the server and redraws the seats from the
 * server's messages. Taps on the start, ready and seat buttons send requests; seats and figures
 * change when a message reaches renewAllSit, which addRoom, changeSit and leaveRoom share. The map
 * figures_ links a user id to the figure on screen, and its size also serves as the player count
 * in the start check. Map, room id, host flag and battle kind are static fields of Room, so code
 * outside the room uses them too, as Rewards does with the battle kind.
 */
#include "room/GameRoom.h"

#include <cstdlib>

#include "chat/ChatInfo.h"
#include "chat/ChatSocket.h"
#include "common/DialogUtils.h"
#include "common/Fonts.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/User.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomBtLayer.h"
#include "room/RoomExits.h"
#include "room/RoomTools.h"
#include "room/RoomUser.h"

namespace {

// This point and the positions below are offsets from the centre of the visible screen, not
// absolute places.
constexpr engine::Vec2 kBackAt{0, 81};
constexpr engine::Vec2 kTeamBackAt{-10, 33};
constexpr float kTeamMapScale = 0.6f;
constexpr int kTeamMapOpacity = 70;
constexpr engine::Vec2 kStripAt{-108, -236};
constexpr float kFirstSeatX = -356;
constexpr float kSeatStep = 240;
constexpr float kSeatY = 60;
constexpr float kFigureY = 32;
constexpr engine::Vec2 kStartAt{242, -198};
/// The team room's start button and number stand a little higher.
constexpr engine::Vec2 kTeamStartAt{242, -195};
constexpr engine::Vec2 kInviteAt{242, -274};
// Both seat buttons are given for seat 0, and init adds kSeatStep for each further seat: the
// closing button of seat 2 stands at -282 + 480 = 198.
constexpr float kCloseSeatX = -282;
constexpr float kCloseSeatY = 190;
constexpr float kOpenSeatX = -358;
constexpr float kOpenSeatY = 0;
constexpr engine::Vec2 kCarryAt{10, -183};
constexpr engine::Vec2 kMapAt{-258, -236};
constexpr float kButtonSize = 12;
constexpr float kCarrySize = 34;
constexpr engine::Color kCarryColor{253, 255, 76};
constexpr float kNumberLeft = -460;
constexpr float kNumberY = 290;
constexpr float kTeamNumberY = 292;
constexpr float kNumberGap = 8;
constexpr engine::Color kNumberColor{255, 214, 65};
constexpr engine::Size kDigit{30, 34};
constexpr int kToastZ = 200;
constexpr int kSeatZ = 100;
constexpr int kFigureZ = 101;
/// Over the room bar, the chat and every panel that the room opens.
constexpr int kPickerZ = 5000;

// Seats form one row with steps of 240: seat 0 is at -356, seat 1 at -116 and seat 3 at 364. Seat
// pictures and figures both take their x from here, which keeps a player in line with the seat.
float seatX(int seat) {
    return kFirstSeatX + kSeatStep * static_cast<float>(seat);
}

engine::MenuItem* textButton(const std::string& key, const std::string& normal, const std::string& pressed,
                             engine::MenuCallback callback) {
    return MutiLangUtil::getControlButton(langText(key), FONT_A, kButtonSize, engine::kWhite, engine::kBlack, normal,
                                          pressed, std::move(callback));
}

// The bar is a sibling under the same parent, so the result is null while the room has no parent
// or the parent has no such child. Callers have to test it.
RoomBtLayer* roomBar(const engine::Node* room) {
    return room->parent() ? room->parent()->childByTag<RoomBtLayer>(Room::TAG_ROOM_BT) : nullptr;
}

}  // namespace

// The host flag outlives a room because it is static. It is lowered here so that the role does not
// carry over, and renewAllSit raises it when the player's own row says so. The seat count must not
// exceed kSeats, the length of the array that startBattle fills.
GameRoom::GameRoom(int kind, int seats) : kind_(kind), seats_(seats) {
    Room::isHost = false;
}

bool GameRoom::init() {
    claimTouches(TouchPriority::kMenu);
    const engine::Vec2 centre = VisibleRect::center();
    const bool team = kind_ == Room::kTeamRoom;
    if (engine::Sprite* const back = addChild(engine::Sprite::create(team ? "room_double_bg.png" : "room_bg.png"))) {
        back->setPosition(centre + (team ? kTeamBackAt : kBackAt));
    }
    if (engine::Sprite* const strip = addChild(engine::Sprite::create("room_single_bg3.png"))) {
        strip->setPosition(centre + kStripAt);
    }
    for (int seat = 0; seat < seats_; ++seat) {
        // The seat number doubles as the child's tag, which is how sit() finds the picture again.
        RoomSit* const picture = addChild(RoomSit::create(), kSeatZ, seat);
        picture->setPosition(centre + engine::Vec2{seatX(seat), kSeatY});
    }
    // At 102 the menu lies over the seat pictures (100) and the figures (101), so a figure does
    // not cover the buttons.
    menu_ = addChild(engine::Menu::create(), kFigureZ + 1);
    menu_->setPosition({0, 0});
    start_ = menu_->addChild(textButton("T_START", "room_join_1.png", "room_join_2.png", [this] { startBattle(); }));
    ready_ =
        menu_->addChild(textButton("T_READY", "button_1_154_72.png", "button_2_154_72.png", [this] { readyRoom(); }));
    // The same button with its two pictures swapped, so it looks pressed in. It shares its place
    // with ready_, and which of the two is visible is the record of the player's ready state.
    notReady_ =
        menu_->addChild(textButton("T_READY", "button_2_154_72.png", "button_1_154_72.png", [this] { readyRoom(); }));
    invite_ =
        menu_->addChild(textButton("T_YAOQING", "button_1_154_72.png", "button_2_154_72.png", [this] { Invite(); }));
    for (engine::MenuItem* button : {start_, ready_, notReady_}) {
        if (button) button->setPosition(centre + (button == start_ && team ? kTeamStartAt : kStartAt));
    }
    // The room opens as a guest sees it, not ready and without a start button. The start button
    // appears once renewAllSit finds the player to be host.
    if (start_) start_->setVisible(false);
    if (notReady_) notReady_->setVisible(false);
    if (invite_) invite_->setPosition(centre + kInviteAt);
    // Each seat gets both buttons whatever its state; closeSit and openSit look at the seat when
    // tapped and decide whether anything is sent.
    for (int seat = 0; seat < seats_; ++seat) {
        if (engine::MenuItem* const closer = menu_->addChild(
                engine::MenuItem::create("room_sit_bt1.png", "room_sit_bt1.png", [this, seat] { closeSit(seat); }), 0,
                seat)) {
            closer->setPosition(centre + engine::Vec2{kCloseSeatX + kSeatStep * static_cast<float>(seat), kCloseSeatY});
        }
        if (engine::MenuItem* const open = menu_->addChild(
                engine::MenuItem::create("room_sit_bt2.png", "room_sit_bt2.png", [this, seat] { openSit(seat); }), 0,
                seat)) {
            open->setPosition(centre + engine::Vec2{kOpenSeatX + kSeatStep * static_cast<float>(seat), kOpenSeatY});
        }
    }
    engine::Label* const carry = addChild(engine::Label::create(langText("T_ROOM_CARRY_ON_BAG"), kCarrySize), kSeatZ);
    carry->setColor(kCarryColor);
    carry->setOutline(2, engine::kBlack);
    carry->setPosition(centre + kCarryAt);

    engine::Label* const title = addChild(engine::Label::create(langText("ROOM_NO"), kCarrySize));
    title->setColor(kNumberColor);
    title->setOutline(2, engine::kBlack);
    title->setAnchor({0, 0.5f});
    const float numberY = team ? kTeamNumberY : kNumberY;
    title->setPosition(centre + engine::Vec2{kNumberLeft, numberY});
    // The title is anchored at its left edge, so the number can start at -460 plus the title's
    // width plus a gap of 8, whatever the length of the translated text.
    if (engine::DigitLabel* const number =
            addChild(engine::DigitLabel::create(RoomTools::roomNumberText(), "num4.png", kDigit))) {
        number->setPosition(centre +
                            engine::Vec2{kNumberLeft + title->width() + kNumberGap, numberY - kDigit.height / 2});
    }
    // A team room's map is the match's: it shows a picture of its own.
    const std::string map = team ? "room_map.png" : "room_map" + std::to_string(Room::MAP_ID) + ".png";
    if (engine::Sprite* const picture = addChild(engine::Sprite::create(map), kSeatZ, 999)) {
        if (team) {
            // Under the vitality lines, as a watermark.
            picture->setScale(kTeamMapScale);
            picture->setOpacity(kTeamMapOpacity);
        }
        picture->setPosition(centre + kMapAt);
    }
    // Has to be set before an invitation goes out, since sendInvite passes it on.
    Room::BATTLE_TYPE = kind_;
    startBackGroudMusic(Music::kRoom);
    return true;
}

bool GameRoom::onTouchBegan(const engine::Touch&) {
    return true;
}

// Gives null for a seat out of range, so a seat number from a message, including the -1 used for a
// missing one, can be passed in unchecked.
RoomSit* GameRoom::sit(int seat) const {
    return seat >= 0 && seat < seats_ ? childByTag<RoomSit>(seat) : nullptr;
}

// The number of players picks the rule, and the flags are then read by side. Two players may start
// only from opposite sides: flags 1,0,1,0 give kStart, while 1,1,0,0 give kNotAllReady. Four
// players need all four flags, and one or three are turned down without a look at the flags.
GameRoom::StartCheck GameRoom::checkStart(int players, const bool (&ready)[kSeats]) {
    switch (players) {
        case 1:
        case 3: return StartCheck::kNotAllReady;
        case 4: return ready[0] && ready[1] && ready[2] && ready[3] ? StartCheck::kStart : StartCheck::kNobodyReady;
        case 2:
            if ((ready[0] && ready[1]) || (ready[2] && ready[3])) return StartCheck::kNotAllReady;
            return (ready[0] || ready[1]) && (ready[2] || ready[3]) ? StartCheck::kStart : StartCheck::kNobodyReady;
        default: return StartCheck::kStart;
    }
}

void GameRoom::startBattle() {
    startMusic(Sound::kClick);
    bool ready[kSeats] = {};
    // Seats beyond seats_ keep the false from the initialiser, so a smaller room can use the same
    // check.
    for (int seat = 0; seat < seats_; ++seat) ready[seat] = sit(seat) && sit(seat)->hasReady();
    switch (checkStart(static_cast<int>(figures_.size()), ready)) {
        case StartCheck::kStart:
            RoomTools::send(message::kStartFreeBattle, json::object({{"mapId", Room::MAP_ID}}));
            break;
        case StartCheck::kNotAllReady:
            DialogUtils::showPopArticle(parent(), status::kNotAllReady, kToastZ, kToastZ);
            break;
        case StartCheck::kNobodyReady: DialogUtils::showPopArticle(parent(), status::kNobodyReady); break;
    }
}

void GameRoom::readyRoom() {
    startMusic(Sound::kClick);
    // A visible ready_ button means that the player is not ready yet, so this tap makes him ready.
    // The state is read before showReady swaps the buttons, and the screen changes without waiting
    // for an answer.
    const bool becomesReady = ready_ && ready_->isVisible();
    RoomTools::send(message::kReady, json::object({{"isReady", becomesReady ? 1 : 0}}));
    showReady(becomesReady);
}

void GameRoom::showReady(bool ready) {
    if (notReady_) notReady_->setVisible(ready);
    if (ready_) ready_->setVisible(!ready);
    if (RoomBtLayer* const bar = roomBar(this)) ready ? bar->disableBts() : bar->enableBts();
    if (invite_) invite_->setEnabled(!ready);
}

void GameRoom::openSit(int seat) {
    // A ready player keeps his seat: the tap ends here before any request is sent.
    if (notReady_ && notReady_->isVisible()) return;
    RoomSit* const picture = sit(seat);
    if (!picture) return;
    if (Room::isHost && picture->isLocked()) {
        RoomTools::send(message::kOpenSeat, json::object({{"oldSitId", seat}}));
    }
    if (picture->isEmpty()) RoomTools::send(message::kChangeSeat, json::object({{"sitId", seat}}));
}

void GameRoom::closeSit(int seat) {
    RoomSit* const picture = sit(seat);
    if (!Room::isHost || !picture || !picture->showsShut()) return;
    startMusic(Sound::kClick);
    RoomTools::send(message::kCloseSeat, json::object({{"oldSitId", seat}}));
}

void GameRoom::Invite() {
    startMusic(Sound::kClick);
    // The picker goes into the room's parent, so that kPickerZ is compared with the room bar and
    // not only with the room's own children. Without a parent or a picker function nothing opens.
    if (!parent() || !RoomExits::friendPicker) return;
    parent()->addChild(RoomExits::friendPicker([this](ChatSomeInfoEntity* pick) { sendInvite(pick); }), kPickerZ);
}

void GameRoom::sendInvite(ChatSomeInfoEntity* pick) {
    if (!pick) return;
    ChatSocket::sendBattleInvite(pick->uid, inviteNumber(BATTLE_FLAG, Room::ROOM_ID), Room::BATTLE_TYPE);
}

// Joins the digits instead of adding the values: flag 2 and room 345 give "2345", and so 2345. The
// joined digits have to fit an int.
int GameRoom::inviteNumber(int battleFlag, int roomId) {
    return std::atoi(formatText("%d%d", battleFlag, roomId).c_str());
}

void GameRoom::addRoom(const Json::Value& rows, const Json::Value& data) {
    // The map is kept when the message has no "m".
    Room::MAP_ID = json::getInt(data, "m", Room::MAP_ID);
    renewAllSit(rows, data, -1);
}

// Applies the rows as an update, not as a full replacement: a seat that no row names keeps its
// look, and a figure stays until its user id comes in as leave. Callers pass -1 when nobody left.
void GameRoom::renewAllSit(const Json::Value& rows, const Json::Value&, int leave) {
    const engine::Vec2 centre = VisibleRect::center();
    if (rows.isArray()) {
        // A team room reads its two rows only.
        const Json::ArrayIndex read =
            kind_ == Room::kTeamRoom ? std::min<Json::ArrayIndex>(rows.size(), 2) : rows.size();
        for (Json::ArrayIndex index = 0; index < read; ++index) {
            const Json::Value& row = rows[index];
            const int uid = json::getInt(row, "u");
            const int seat = json::getInt(row, "s", -1);
            const int host = json::getInt(row, "h");
            if (seat < 0 || seat >= seats_) continue;
            if (RoomSit* const picture = sit(seat)) picture->reNewSit(json::getInt(row, "r", 2), host);
            if (uid == user->uid) {
                Room::SIT_ID = static_cast<int>(index);
                if (host > 0) Room::isHost = true;
            }
            // A row without a player still renews its seat picture above, but gets no figure.
            if (uid <= 0 || seat < 0 || seat >= seats_) continue;
            // The reference points into the map, so a new user id creates an empty entry that is
            // filled at once. A known user id keeps its figure and is only moved, so changing
            // seats does not build the role again.
            RoomUser*& figure = figures_[uid];
            if (!figure) {
                figure = addChild(RoomUser::create(), kFigureZ, uid == user->uid ? RoomUser::kOwnTag : 0);
                figure->createRole(uid);
            }
            figure->setPosition(centre + engine::Vec2{seatX(seat), kFigureY});
        }
    }
    if (Room::isHost) {
        for (const Json::Value& row : rows) {
            if (RoomSit* const picture = sit(json::getInt(row, "s", -1))) picture->showShutPic();
        }
        // Both ready buttons go, as a host has neither. showReady would not do here, because it
        // leaves one of the two visible.
        if (ready_) ready_->setVisible(false);
        if (notReady_) notReady_->setVisible(false);
        if (start_) start_->setVisible(true);
        // The bar and the invitation come back together, also for a ready player who became host.
        if (RoomBtLayer* const bar = roomBar(this)) bar->enableBts();
        if (invite_) invite_->setEnabled(true);
    }
    // Runs after the rows, so a leaver who is still listed in them is taken away too. The entry
    // must go together with the node: it would otherwise hold a dead pointer and still count as a
    // player in the start check.
    if (leave > 0) {
        const auto found = figures_.find(leave);
        if (found != figures_.end()) {
            if (found->second) found->second->removeFromParent();
            figures_.erase(found);
        }
    }
}

void GameRoom::leaveRoom(const Json::Value& rows, const Json::Value& data) {
    renewAllSit(rows, data, json::getInt(data, "leave"));
}

void GameRoom::conetBattleServer(const Json::Value& data) {
    Room::ROOM_ID = json::getInt(data, "roomId", Room::ROOM_ID);
    Room::MAP_ID = json::getInt(data, "mapId", Room::MAP_ID);
    endBackGroundMusic();
    // The room id, the map and this marker are all in place before the scene is handed over.
    Room::WHERE = Room::kIntoBattle;
    RoomTools::replaceByHandOver();
}

void GameRoom::updateRoomUserRole(const Json::Value& data) {
    // Uses find and not the index operator, which would add an empty entry for an unknown user id
    // and so raise the player count. A message about someone without a figure is dropped.
    const auto found = figures_.find(json::getInt(data, "u"));
    if (found == figures_.end() || !found->second) return;
    found->second->updateRole(json::getInt(data, "sex"), json::getInt(data, "w"), json::getInt(data, "h"),
                              json::getInt(data, "f"), json::getInt(data, "c"), json::getInt(data, "s"),
                              json::getInt(data, "v"), json::getInt(data, "o"), json::getString(data, "nn"),
                              json::getInt(data, "l"), json::getInt(data, "sc"), json::getInt(data, "j"));
}

void GameRoom::changeWeapon(const Json::Value& data) {
    const auto found = figures_.find(json::getInt(data, "u"));
    if (found != figures_.end() && found->second) found->second->updateWeapon(json::getInt(data, "w"));
}
