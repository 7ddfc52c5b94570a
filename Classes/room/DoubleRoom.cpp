/*
 * Adds to the common game room what a team room needs: vitality, the player's ranking and the
 * start of matching. Starting and getting ready both compare the player's vitality with
 * kVitalityCost and turn to buyVim when it is too low. The waiting display differs by role: the
 * host's matching layer is added to the parent by startBattle, a guest's to this room by
 * showDoubleRoomTime, which also takes either one down.
 */
#include "room/DoubleRoom.h"

#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Switches.h"
#include "data/User.h"
#include "engine/Label.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "room/RoomExits.h"
#include "room/RoomUser.h"
#include "room/SingleRoom.h"
#include "room/militaryrankLayer.h"

namespace {

constexpr engine::Color kYellow{253, 255, 76};
constexpr engine::Color kRewardsColor{0, 228, 255};
constexpr float kLabelSize = 28;
constexpr float kHeadSize = 26;
constexpr float kLineSize = 22;
constexpr int kTeamRankingList = 4;
constexpr int kToastZ = 200;
constexpr int kWaitingZ = 999;
constexpr int kMatchingZ = 200;
constexpr char kSeasonSwitch[] = "10";
constexpr int kRankPanelZ = 1300;
constexpr engine::Vec2 kRankingAt{20, -70};
constexpr engine::Size kRankingSize{440, 270};

// The position is an offset from the visible centre, and the label is returned so that callers can
// change its anchor or keep it.
engine::Label* label(engine::Node& parent, const std::string& text, float size, engine::Color color, engine::Vec2 at,
                     bool outlined) {
    engine::Label* const made = parent.addChild(engine::Label::create(text, size), 101);
    made->setColor(color);
    if (outlined) made->setOutline(2, engine::kBlack);
    made->setPosition(VisibleRect::center() + at);
    return made;
}

}  // namespace

bool DoubleRoom::init() {
    // The base class comes first: the labels and the rewards button below are added to what it has
    // set up, menu_ included.
    if (!GameRoom::init()) return false;
    // Each label ends where its number begins.
    label(*this, langText("T_ROOM_COST_VIM"), kLabelSize, kYellow, {-215, -215}, true)->setAnchor({1, 0.5f});
    label(*this, std::to_string(kVitalityCost), kLabelSize, kYellow, {-200, -215}, true)->setAnchor({0, 0.5f});
    label(*this, langText("T_ROOM_VIM"), kLabelSize, kYellow, {-215, -260}, true)->setAnchor({1, 0.5f});
    // Kept in a member because buyVim rewrites the number after a purchase.
    vitality_ = label(*this, formatText("%d", user->getVim()), kLabelSize, kYellow, {-200, -260}, true);
    vitality_->setAnchor({0, 0.5f});
    label(*this, langText("T_RANKING"), kHeadSize, engine::kWhite, {80, 220}, true);
    label(*this, langText("T_NICKNAME"), kHeadSize, engine::kWhite, {244, 220}, true);
    label(*this, langText("T_SCORES"), kHeadSize, engine::kWhite, {400, 220}, true);
    label(*this, langText("ROOM_SEASON_TIEM") + " " + specialSetMap[kSeasonSwitch], kLineSize, engine::kBlack,
          {220, -87}, false);
    // A player without an entry for the team list is shown as "999+", which needs a format of its
    // own because the place is then text and not a number.
    const auto place = user->rankMap.find(kTeamRankingList);
    const std::string own =
        place != user->rankMap.end()
            ? formatText("%s  %d  %s  %d", langText("T_MY_RANKING"), place->second, langText("TOP_MY_SCORES"),
                         user->scores)
            : formatText("%s  %s  %s  %d", langText("T_MY_RANKING"), "999+", langText("TOP_MY_SCORES"), user->scores);
    label(*this, own, kLineSize, engine::kBlack, {230, -127}, false);
    // The ranking table comes from a hook that may be unset; the room then opens without it.
    if (RoomExits::addRankingTable) {
        if (engine::Node* const ranking = RoomExits::addRankingTable(*this, 101, kTeamRankingList, kRankingSize))
            ranking->setPosition(VisibleRect::center() + kRankingAt);
    }
    if (engine::MenuItem* const rewards = menu_->addChild(MutiLangUtil::getControlButton(
            langText("ROOM_TOTIL_REWARDS"), FONT_A, 13, kRewardsColor, engine::kBlack, "room_double_top_1.png",
            "room_double_top_2.png", [this] { showQuest2(); }))) {
        rewards->setPosition(VisibleRect::center() + engine::Vec2{230, 276});
    }
    FreshHelp::showOverFresh(this);
    return true;
}

void DoubleRoom::startBattle() {
    startMusic(Sound::kClick);
    // With two players both seats must be filled and ready. With one player the test is passed
    // over.
    if (players() == 2 && !(sit(0) && sit(0)->hasReady() && sit(1) && sit(1)->hasReady())) {
        DialogUtils::showPopArticle(parent(), status::kNobodyReady, kToastZ, kToastZ);
        return;
    }
    // A host alone may match too: the server fills the side.
    if (user->getVim() >= kVitalityCost) {
        // The layer goes on the parent under this tag, by which showDoubleRoomTime finds and
        // removes it.
        parent()->addChild(PVPLayer::create(), kMatchingZ, Room::TAG_ROOM_MATCHING);
        return;
    }
    buyVim();
}

// Switches between ready and not ready. Taking it back needs no vitality, so only getting ready is
// checked, and the display changes at once without waiting for an answer.
void DoubleRoom::readyRoom() {
    startMusic(Sound::kClick);
    if (isReady()) {
        RoomTools::send(message::kReady, json::object({{"isReady", 0}}));
        return showReady(false);
    }
    if (user->getVim() < kVitalityCost) return buyVim();
    RoomTools::send(message::kReady, json::object({{"isReady", 1}}));
    showReady(true);
}

void DoubleRoom::buyVim() {
    purchase_.offer(parent(), [this] {
        // The amount is read inside the callback, so the label shows the vitality after the
        // purchase and not the one before it.
        if (vitality_) vitality_->setText(formatText("%d", user->getVim()));
    });
}

void DoubleRoom::showQuest2() {
    startMusic(Sound::kClick);
    if (parent()) parent()->addChild(militaryrankLayer::create(), kRankPanelZ);
}

// Follows the matching state sent by the server. The host only reacts to 0, which closes the layer
// opened by startBattle; a guest shows a waiting layer at 1 and removes it at any other value.
void DoubleRoom::showDoubleRoomTime(const Json::Value& data) {
    const int state = json::getInt(data, "o");
    if (Room::isHost) {
        if (state == 0 && parent()) parent()->removeChildByTag(Room::TAG_ROOM_MATCHING);
        return;
    }
    if (state == 1) {
        // The state may arrive as 1 more than once; the tag test keeps a second layer from being
        // stacked on the first.
        if (!childByTag<engine::Node>(kWaitingTag)) addChild(Matching2::create(), kWaitingZ, kWaitingTag);
    } else {
        removeChildByTag(kWaitingTag);
    }
}
