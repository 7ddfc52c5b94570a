/*
 * Takes the player from choosing a quick battle to waiting for foes. RoomAct stores the choice in
 * Room::BATTLE_TYPE, the shared value that SingleRoom reads for its title, side panel, cost and
 * rules, and PVPLayer for its match request. The battle button checks vitality first, then opens
 * the connection through wait_, and only a successful connect puts up PVPLayer, which sends the
 * request as it is built. Spinner, matching overlay and rules panel are added to the room's
 * parent, not to the room. Matching2 merely counts and sends nothing.
 */
#include "room/SingleRoom.h"

#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "protocol/SwitchKeys.h"
#include "room/RewardList.h"
#include "room/RoomExits.h"
#include "room/RoomSence.h"
#include "room/RoomUser.h"
#include "socket/HttpPostJsonObject.h"

namespace {

constexpr engine::Color kGold{255, 214, 65};
constexpr engine::Color kYellow{253, 255, 76};
constexpr engine::Color kModeRed{207, 30, 53};

// The mode picker.
constexpr float kActTitleY = 220;
constexpr float kActIntroY = 140;
constexpr float kActBodyY = 20;
constexpr engine::Size kActBodyBox{690, 180};
constexpr float kActButtonY = -170;
constexpr float kActButtonX[] = {-290, 0, 290};
constexpr engine::Vec2 kActCloseAt{440, 262};

// The quick-match room.
constexpr engine::Vec2 kPanelAt{0, 80};
constexpr engine::Vec2 kStripAt{-108, -236};
constexpr engine::Vec2 kTitleAt{-300, 282};
constexpr engine::Vec2 kCarryAt{10, -183};
constexpr engine::Vec2 kFigureAt{-300, 50};
constexpr engine::Vec2 kAwardsAt{140, 262};
// Between the name plate and the frame's foot, which taller lines would cross.
constexpr engine::Vec2 kCostAt{-300, -107};
constexpr engine::Vec2 kVitalityAt{-300, -131};
constexpr float kVitalitySize = 20;
// Low on the panel's corner, clear of the room bar and of all but the last peeking prizes.
constexpr engine::Vec2 kBattleAt{280, -118};
constexpr engine::Vec2 kQuestAt{410, 270};
constexpr engine::Vec2 kMapAt{-258, -236};
// The contest's streak ranking in place of the prizes.
constexpr int kStreakList = 5;
// The table ends above the battle button, which it would otherwise take the touches of.
constexpr engine::Vec2 kStreakTableAt{-80, -24};
constexpr engine::Size kStreakTableSize{440, 196};
constexpr float kStreakHeadsY = 196;
constexpr engine::Vec2 kMyStreakAt{10, -58};
// As wide as the room between the ranking table's left edge and the battle button allows.
constexpr float kMyStreakWidth = 300;
constexpr engine::Vec2 kMyStreakValueAt{10, -106};
// The preview's view, by its bottom-left corner, fills the panel's well.
constexpr engine::Vec2 kRewardListAt{-90, -115};
constexpr int kVitalityCost = 10;
// Depths among the children of the room's parent: the rules at 1300 cover the matching overlay at
// 200, which covers the spinner at 101.
constexpr int kSpinnerZ = 101;
constexpr int kRulesZ = 1300;
constexpr int kMatchingZ = 200;

// The matching overlay.
constexpr int kMatchingAlpha = 150;
constexpr engine::Vec2 kMatchingTitleAt{0, 120};
constexpr engine::Vec2 kMatchingCloseAt{280, 180};
constexpr engine::Size kBigDigit{90, 122};
constexpr engine::Vec2 kSecondsAt{0, -60};
// Half of kBigDigit's width: 90 / 2 = 45.
constexpr float kTwoDigitsShift = 45;

// The rules panel.
constexpr int kRulesAlpha = 190;
constexpr engine::Size kRulesBox{708, 228};
constexpr engine::Vec2 kRulesTextAt{0, -30};
constexpr engine::Vec2 kRulesTitleAt{0, 160};
constexpr engine::Vec2 kRulesCloseAt{385, 185};

// The offset counts from the middle of the visible area, not from the parent's corner. Depth 3
// keeps the texts under the menus, which these screens add at 4.
engine::Label* label(engine::Node& parent, const std::string& text, float size, engine::Color color,
                     engine::Vec2 offset, bool outlined = true) {
    engine::Label* const made = parent.addChild(engine::Label::create(text, size), 3);
    made->setColor(color);
    if (outlined) made->setOutline(2, engine::kBlack);
    made->setPosition(VisibleRect::center() + offset);
    return made;
}

const char* modeName() {
    switch (Room::BATTLE_TYPE) {
        case Room::kEncounter: return "T_ROOM_ZAOYU";
        case Room::kMelee: return "T_ROOM_HUNZHAN";
        default: return "T_ROOM_LIANSHEN";
    }
}

// With 9 vitality an encounter leads to the refill offer, as 9 < 10, while the contest compares
// with 0 and lets the player in.
int vitalityCost() {
    return Room::BATTLE_TYPE == Room::kContest ? 0 : kVitalityCost;
}

}  // namespace

RoomAct::RoomAct() : ModalLayer({.priority = RoomTools::kWindowPriority}) {}

bool RoomAct::init() {
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_act_bg.png"))) back->setPosition(centre);
    label(*this, langText("ROOM_ACTIVITY"), 60, kGold, {0, kActTitleY});
    label(*this, langText("ROOM_ACTIVITY_INTRO"), 40, kModeRed, {0, kActIntroY}, false);
    engine::Label* const body = addChild(engine::Label::create(langText("ROOM_ACTIVITY_CONTENT"), 22, kActBodyBox), 3);
    body->setColor(engine::kBlack);
    body->setPosition(centre + engine::Vec2{0, kActBodyY});
    engine::Menu* const menu = addChild(engine::Menu::create(), 4);
    menu->setPosition({0, 0});
    // A row's index also picks its x in kActButtonX, so the order here is the order on screen:
    // encounter left at -290, melee in the middle, contest right at 290. The numbers in the
    // chooseMap names don't follow it.
    const std::pair<const char*, engine::MenuCallback> modes[] = {{"T_ROOM_ZAOYU", [this] { chooseMap2(); }},
                                                                  {"T_ROOM_HUNZHAN", [this] { chooseMap1(); }},
                                                                  {"T_ROOM_LIANSHEN", [this] { chooseMap3(); }}};
    for (int index = 0; index < 3; ++index) {
        if (engine::MenuItem* const button = menu->addChild(
                MutiLangUtil::getControlButton(langText(modes[index].first), FONT_A, 12, kGold, engine::kBlack,
                                               "room_act1.png", "room_act1_2.png", modes[index].second))) {
            button->setPosition(centre + engine::Vec2{kActButtonX[index], kActButtonY});
        }
    }
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); }))) {
        closer->setPosition(centre + kActCloseAt);
    }
    driveByHand(menu);
    // The help icon appears only while the current step's key starts with "hall-", the prefix of
    // the two keys that chooseMap1 and chooseMap2 report.
    const std::string key = FreshHelp::getEntityByStep(freshHelpStep).key;
    if (key.starts_with("hall-")) FreshHelp::showIcon(this, freshHelpStep, key);
    return true;
}

// BATTLE_TYPE has to be set before the scene changes, as SingleRoom::init reads it while building
// the room.
void RoomAct::chooseMap1() {
    Room::BATTLE_TYPE = Room::kMelee;
    FreshHelp::checkComplete(this, "hall-hunzhan", nullptr, "", false);
    goToRoomSence();
}

void RoomAct::chooseMap2() {
    Room::BATTLE_TYPE = Room::kEncounter;
    FreshHelp::checkComplete(this, "hall-zaoyuzhan", nullptr, "", false);
    goToRoomSence();
}

void RoomAct::chooseMap3() {
    Room::BATTLE_TYPE = Room::kContest;
    goToRoomSence();
}

void RoomAct::goToRoomSence() {
    engine::stage().replaceScene(RoomSence::scene(), RoomTools::kSceneFade);
}

void RoomAct::close() {
    removeFromParent();
}

SingleRoom::SingleRoom() = default;

// BATTLE_TYPE splits the layout: the contest gets the streak ranking and the player's own streak,
// the other kinds the prizes, the cost and the vitality line. The layout is fixed from then on, so
// another kind needs a new SingleRoom.
bool SingleRoom::init() {
    claimTouches(TouchPriority::kMenu);
    startBackGroudMusic(Music::kRoom);
    const engine::Vec2 centre = VisibleRect::center();
    for (const auto& [picture, offset] :
         {std::pair{"room_single_bg.png", engine::Vec2{}}, std::pair{"room_single_bg2.png", kPanelAt},
          std::pair{"room_single_bg3.png", kStripAt}}) {
        if (engine::Sprite* const back = addChild(engine::Sprite::create(picture))) back->setPosition(centre + offset);
    }
    label(*this, langText(modeName()), 30, kYellow, kTitleAt);
    label(*this, langText("T_ROOM_CARRY_ON_BAG"), 34, kYellow, kCarryAt);
    // vitality_ stays null in this branch, since the contest costs none; the refill callback tests
    // for that.
    if (Room::BATTLE_TYPE == Room::kContest) {
        label(*this, langText("T_RANKING"), 54, kGold, kAwardsAt);
        // The headings are set off from the table's x, so they move with it: -80 + 40 = -40, then
        // 138 and 290.
        label(*this, langText("T_RANKING"), 26, kYellow, {kStreakTableAt.x + 40, kStreakHeadsY});
        label(*this, langText("T_NICKNAME"), 26, kYellow, {kStreakTableAt.x + 218, kStreakHeadsY});
        label(*this, langText("T_ROOM_TIMES"), 26, kYellow, {kStreakTableAt.x + 370, kStreakHeadsY});
        label(*this, langText("T_ROOM_MY_WIN_STREAK"), 44, kYellow, kMyStreakAt)->setMaxWidth(kMyStreakWidth);
        if (engine::Sprite* const plate = addChild(engine::Sprite::create("room_streak_plate.png"), 2))
            plate->setPosition(centre + kMyStreakValueAt);
        label(*this, formatText("%d", user->lianshengWinSeason), 34, engine::kBlack, kMyStreakValueAt, false);
        // Both the hook and its result may be null; the headings then stand without a table.
        if (RoomExits::addRankingTable) {
            if (engine::Node* const ranking = RoomExits::addRankingTable(*this, 3, kStreakList, kStreakTableSize))
                ranking->setPosition(centre + kStreakTableAt);
        }
    } else {
        label(*this, langText("T_ROOM_AWARD_LIST"), 48, kGold, kAwardsAt);
        label(*this, langText("T_ROOM_COST_VIM") + " " + std::to_string(kVitalityCost), kVitalitySize, engine::kWhite,
              kCostAt);
        vitality_ = label(*this, langText("T_ROOM_VIM") + " " + std::to_string(user->getVim()), kVitalitySize,
                          engine::kWhite, kVitalityAt);
        // Under the menu, which enters after it and so is asked first: the buttons keep their touches.
        addChild(RewardList::create(), 3, RewardList::kTag)->setPosition(centre + kRewardListAt);
    }
    engine::Menu* const menu = addChild(engine::Menu::create(), 4);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const battle =
            menu->addChild(MutiLangUtil::getButtonByLanguageType("roombattle", [this] { ceBattleLogin(); }))) {
        battle->setPosition(centre + kBattleAt);
    }
    if (engine::MenuItem* const quest =
            menu->addChild(engine::MenuItem::create("room_quest_1.png", "room_quest_2.png", [this] { showQuest(); }))) {
        quest->setPosition(centre + kQuestAt);
    }
    if (engine::Sprite* const map = addChild(engine::Sprite::create("room_map.png"), 2)) {
        map->setScale(0.6f);
        map->setPosition(centre + kMapAt);
    }
    RoomUser* const own = addChild(RoomUser::create(), 3, RoomUser::kOwnTag);
    own->setPosition(centre + kFigureAt);
    // The uid is the player's own, so createRole draws the figure at once and sends no request.
    own->createRole(user->uid);
    return true;
}

bool SingleRoom::onTouchBegan(const engine::Touch&) {
    return true;
}

// spinner_ is a weak reference, because the node hangs on the parent and may go first; then only
// the reference is cleared.
void SingleRoom::removeSpinner() {
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
    spinner_ = {};
}

// Nothing is connected while vitality is short. The outcome of the wait arrives later in
// connected, once per start.
void SingleRoom::ceBattleLogin() {
    startMusic(Sound::kClick);
    if (user->getVim() < vitalityCost()) {
        // After a refill the line is rewritten and the whole check runs again: going from 2 to 12
        // passes, while going from 2 to 8 would bring the offer back.
        purchase_.offer(parent(), [this] {
            if (vitality_) vitality_->setText(langText("T_ROOM_VIM") + " " + std::to_string(user->getVim()));
            ceBattleLogin();
        });
        return;
    }
    // Without this a second press would leave the first spinner on the parent with nothing
    // pointing at it.
    removeSpinner();
    spinner_ = parent()->addChild(Progress::create(), kSpinnerZ, SharedTag::kBusyOverlay);
    wait_.start([this](bool ok) { connected(ok); });
}

// The spinner goes first in both outcomes, so neither the error nor the matching overlay shows
// with it. The overlay needs an open connection, because its init sends the match request.
void SingleRoom::connected(bool ok) {
    removeSpinner();
    if (!ok) return RoomTools::showError(parent(), status::kConnectionFailed);
    parent()->addChild(PVPLayer::create(), kMatchingZ, Room::TAG_ROOM_MATCHING);
}

void SingleRoom::showQuest() {
    startMusic(Sound::kClick);
    const char* const rule = Room::BATTLE_TYPE == Room::kEncounter ? "T_ROOM_RULE_ZAOYU"
                             : Room::BATTLE_TYPE == Room::kMelee   ? "T_ROOM_RULE_HUNZHAN"
                                                                   : "T_ROOM_RULE_LIANSHEN";
    // The panel comes up with only its frame and close button; userNewChar then fills in the
    // texts.
    RoomRules* const rules = parent()->addChild(RoomRules::create(), kRulesZ);
    rules->userNewChar(langText(rule), langText("T_RULES"));
}

PVPLayer::PVPLayer() : ModalLayer({.priority = RoomTools::kPickerPriority}) {}

bool PVPLayer::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kMatchingAlpha), -1);
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_matchin2.png"))) back->setPosition(centre);
    label(*this, langText("ROOM_MATCHING"), 62, kYellow, kMatchingTitleAt);
    engine::Menu* const menu = addChild(engine::Menu::create(), 4);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_11.png", "close_21.png", [this] { close(); }))) {
        closer->setPosition(centre + kMatchingCloseAt);
    }
    driveByHand(menu);
    // The label and count_ both start at 1, so the first tick, a second later, shows 2.
    seconds_ = addChild(engine::DigitLabel::create("1", "num5.png", kBigDigit), 3);
    // The label is placed by its corner, so half a glyph is taken off to centre one digit: (0,
    // -60) less (45, 61) is (-45, -121).
    if (seconds_) seconds_->setPosition(centre + kSecondsAt - kBigDigit.center());
    count_ = 1;
    schedule(&PVPLayer::showMovie, 1.0f);
    send1V1Match();
    return true;
}

// Expects the battle connection to be open; SingleRoom adds this overlay only after a successful
// connect.
void PVPLayer::send1V1Match() {
    RoomTools::send(message::kMatch, json::object({{"type", Room::BATTLE_TYPE}}));
}

void PVPLayer::close2() {
    startMusic(Sound::kClick);
    if (parent()) parent()->removeFromParent();
}

// Runs once a second. Counting from 1, the 33rd tick makes 34, which exceeds kLongestWait, so the
// overlay goes after 33 s. The removal stays last, because it may destroy this layer.
void PVPLayer::showMovie() {
    ++count_;
    if (seconds_) {
        seconds_->setText(std::to_string(count_));
        // The digits grow to the right: two move half a glyph left to stay centred.
        if (count_ == 10) {
            seconds_->setPosition(VisibleRect::center() + kSecondsAt - kBigDigit.center() -
                                  engine::Vec2{kTwoDigitsShift, 0});
        }
    }
    // No message: a late match still starts the battle.
    if (count_ > kLongestWait) removeFromParent();
}

// With the connection open, the two kinds of match stop differently. A quick match closes the
// connection and takes the overlay down at once; a team room keeps it, sends kStopMatching, shows
// the cancel picture and leaves the overlay up for cancelMatch to remove.
void PVPLayer::close() {
    if (RoomTools::isConnected()) {
        if (Room::BATTLE_TYPE == Room::kTeamRoom) {
            RoomTools::send(message::kStopMatching, json::object({{"hihi", "0"}}));
            // The pointer is cleared with the label so that nothing writes to a removed node.
            // Stopping the tick below also ends the 33 s limit.
            if (seconds_) seconds_->removeFromParent();
            seconds_ = nullptr;
            unschedule(&PVPLayer::showMovie);
            if (engine::Sprite* const cancel = addChild(MutiLangUtil::getSpriteByLanguageType("room_cancel"), 5)) {
                cancel->setPosition(VisibleRect::center());
            }
        } else {
            RoomTools::stopConnection("PVPLayer::close");
        }
    }
    startMusic(Sound::kClick);
    if (Room::BATTLE_TYPE != Room::kTeamRoom) removeFromParent();
}

// The value isn't read; the call alone takes the overlay down.
void PVPLayer::cancelMatch(const Json::Value&) {
    removeFromParent();
}

Matching2::Matching2() : ModalLayer({.priority = TouchPriority::kMenu}) {}

// Has no menu and no time limit and never removes itself, so whoever adds it must also take it
// down.
bool Matching2::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kMatchingAlpha), -1);
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_matchin2.png"))) back->setPosition(centre);
    label(*this, langText("ROOM_MATCHING"), 60, kYellow, kMatchingTitleAt);
    seconds_ = addChild(engine::DigitLabel::create("1", "num5.png", kBigDigit), 3);
    if (seconds_) seconds_->setPosition(centre + kSecondsAt - kBigDigit.center());
    schedule(&Matching2::showMovie, 1.0f);
    return true;
}

void Matching2::showMovie() {
    ++count_;
    if (!seconds_) return;
    seconds_->setText(std::to_string(count_));
    // Tested with == so that the shift happens once: x goes from -45 to -90, and two glyphs of 90
    // then span -90 to 90.
    if (count_ == 10) {
        seconds_->setPosition(VisibleRect::center() + kSecondsAt - kBigDigit.center() -
                              engine::Vec2{kTwoDigitsShift, 0});
    }
}

RoomRules::RoomRules() : ModalLayer({.priority = RoomTools::kPickerPriority}) {}

bool RoomRules::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kRulesAlpha), -1);
    const engine::Vec2 centre = VisibleRect::center();
    if (engine::Sprite* const back = addChild(engine::Sprite::create("room_rules.png"))) back->setPosition(centre);
    engine::Menu* const menu = addChild(engine::Menu::create(), 4);
    menu->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); }))) {
        closer->setPosition(centre + kRulesCloseAt);
    }
    driveByHand(menu);
    return true;
}

// Call it once per panel: the labels are added, not replaced, so a second call would draw over the
// first. The body is laid out in a box of 708 x 228 from the top left.
void RoomRules::userNewChar(const std::string& text, const std::string& title) {
    engine::Label* const body =
        addChild(engine::Label::create(text, 26, kRulesBox, engine::HAlign::Left, engine::VAlign::Top), 3);
    body->setColor({236, 238, 71});
    body->setPosition(VisibleRect::center() + kRulesTextAt);
    label(*this, title, 42, kYellow, kRulesTitleAt);
}

void RoomRules::close() {
    removeFromParent();
}
