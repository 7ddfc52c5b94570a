/*
 * Shows the win-streak contest page with its prizes, a clock and the way into the single room. The
 * state open_ is worked out by updateStTIME, once in init and then every minute, and joinMatch
 * relies on that last reading. The reward list takes a longer path: getRewards sends a request,
 * showRewards stores the rows in records_, and showRewardsw opens the window a moment later.
 */
#include "room/RoomBaom.h"

#include "common/DialogUtils.h"
#include "common/EqUtils.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"
#include "room/RoomBaomRank.h"
#include "room/RoomSence.h"
#include "room/RoomTools.h"
#include "room/SingleRoom.h"
#include "socket/HttpPostJsonObject.h"

namespace {

constexpr int kShadeAlpha = 130;
constexpr float kMinute = 60;
constexpr int kToastZ = 999;
constexpr int kToastTag = 10;
constexpr int kRankingZ = 101;
// The layers opened from this page are stacked by these values: ranking lowest, then the reward
// window, the spinner and the rules.
constexpr int kRewardsZ = 150;
constexpr int kSpinnerZ = 200;
constexpr int kRulesZ = 300;
constexpr float kRewardsDelay = 0.2f;

constexpr engine::Color kYellow{253, 255, 76};
constexpr engine::Color kGold{255, 214, 65};
constexpr engine::Color kBestColour{255, 215, 0};

// Offsets from the screen's centre. The prize table has two columns of three cells; the clock stands on the right.
constexpr float kLeftColumnX = -300;
constexpr float kMiddleColumnX = 0;
constexpr float kClockX = 305;
constexpr float kTopRowY = 130;
constexpr float kMiddleRowY = 5;
constexpr float kBottomRowY = -120;
constexpr float kHeadingRise = 34;
constexpr float kGiftDrop = 14;
constexpr float kGiftStep = 96;
constexpr float kCountDrop = 36;
constexpr float kGiftScale = 0.62f;
constexpr float kHeadingWidth = 280;
constexpr engine::Vec2 kTitleAt{0, 258};
constexpr engine::Vec2 kIntroAt{kLeftColumnX - 36, kTopRowY};
constexpr engine::Size kIntroBox{196, 110};
constexpr engine::Vec2 kCloseAt{438, 262};
constexpr float kButtonsY = -225;
constexpr engine::Vec2 kJoinAt{-300, kButtonsY};
constexpr engine::Vec2 kRankingAt{-85, kButtonsY};
constexpr engine::Vec2 kRulesAt{115, kButtonsY};
constexpr engine::Vec2 kRewardAt{kClockX, -150};
constexpr engine::Vec2 kStateAt{kClockX, 170};
constexpr engine::Vec2 kTimeAt{kClockX, 105};
constexpr engine::Vec2 kBestHeadAt{kClockX, 30};
constexpr engine::Vec2 kBestAt{kClockX, -30};
constexpr float kColumnWidth = 200;

// The first half of the day's contest, and the second, in server hours.
constexpr int kFirstFrom = 12;
constexpr int kFirstTo = 14;
constexpr int kSecondFrom = 20;
constexpr int kSecondTo = 22;

struct PrizeCell {
    int pack;
    const char* heading;
    float x;
    float y;
};
// The table has six cells but five packs, because the introduction text takes the top left one.
// init goes through this list twice, first for the headings and later for the contents.
constexpr PrizeCell kPrizes[] = {{151, "ROOM_BAOMING_R2", kMiddleColumnX, kTopRowY},
                                 {150, "ROOM_BAOMING_R3", kLeftColumnX, kMiddleRowY},
                                 {149, "ROOM_BAOMING_R4", kMiddleColumnX, kMiddleRowY},
                                 {148, "ROOM_BAOMING_R5", kLeftColumnX, kBottomRowY},
                                 {147, "ROOM_BAOMING_R6", kMiddleColumnX, kBottomRowY}};

// The offset is taken from the screen's centre. An outline or a maximum width of 0 means none is
// set.
engine::Label* addLabel(engine::Node& parent, const std::string& text, float size, engine::Color colour,
                        engine::Vec2 offset, float outline = 2, float maxWidth = 0) {
    engine::Label* const label = parent.addChild(engine::Label::create(text, size), 3);
    label->setColor(colour);
    if (outline > 0) label->setOutline(outline, engine::kBlack);
    if (maxWidth > 0) label->setMaxWidth(maxWidth);
    label->setPosition(VisibleRect::center() + offset);
    return label;
}

}  // namespace

// Each text is the time left until that hour, or "-1" once the hour has passed. The order of the
// tests matters, since each one relies on the earlier ones having failed. At 13:00 to12 is "-1"
// and the contest is open, so the first half's remaining time to14 is shown; at 15:00 to14 is "-1"
// as well and the countdown to 20 follows. After 22:00 nothing matches and the clock reads closed.
ContestClockText contestClockText(const std::string& to12, const std::string& to14, const std::string& to20,
                                  const std::string& to22, bool open) {
    const std::string past = "-1";
    if (to12 != past) return {"T_ROOM_FIRST_HALF_COUNTDOWN", to12};
    if (to14 != past && open) return {"T_ROOM_FIRST_HALF_LEFT", to14};
    if (to14 == past && to20 != past) return {"T_ROOM_SECOND_HALF_COUNTDOWN", to20};
    if (to14 == past && open) return {"T_ROOM_SECOND_HALF_LEFT", to22};
    return {"T_CLOSED", "00:00"};
}

RoomBaom::RoomBaom() : ModalLayer({.priority = TouchPriority::kMenu}) {}

RoomBaom::~RoomBaom() {
    unschedule(&RoomBaom::updateStTIME);
}

bool RoomBaom::init() {
    const engine::Vec2 centre = VisibleRect::center();
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeAlpha), -1);
    for (const char* picture : {"max_layer_bg1136.jpg", "room_baom_bg.png"}) {
        if (engine::Sprite* const back = addChild(engine::Sprite::create(picture))) back->setPosition(centre);
    }
    addLabel(*this, langText("T_ROOM_LIANSHEN"), 50, kYellow, kTitleAt);
    engine::Label* const intro = addChild(
        engine::Label::create(langText("ROOM_BAOMING_R1"), 30, kIntroBox, engine::HAlign::Left, engine::VAlign::Center),
        3);
    intro->setColor(kGold);
    intro->setOutline(1.5f, engine::kBlack);
    intro->setPosition(centre + kIntroAt);
    for (const PrizeCell& prize : kPrizes) {
        addLabel(*this, langText(prize.heading), 36, kGold, {prize.x, prize.y + kHeadingRise}, 2, kHeadingWidth);
    }

    menu_ = addChild(engine::Menu::create(), 4);
    menu_->setPosition({0, 0});
    // Places an item by its offset from the centre and returns it, so that join_ can be kept for
    // later changes.
    const auto button = [this, centre](engine::MenuItem* item, engine::Vec2 at) {
        if (engine::MenuItem* const added = menu_->addChild(item)) added->setPosition(centre + at);
        return item;
    };
    button(engine::MenuItem::create("close_1.png", "close_2.png", [this] { close(); }), kCloseAt);
    join_ = button(MutiLangUtil::getControlButton(langText("T_JOIN"), FONT_A, 16, kGold, engine::kBlack,
                                                  "room_join_1.png", "room_join_2.png", [this] { joinMatch(); }),
                   kJoinAt);
    button(MutiLangUtil::getControlButton(langText("T_RANKING"), FONT_A, 16, kGold, engine::kBlack,
                                          "button_1_178_84.png", "button_2_178_84.png", [this] { showRanking(); }),
           kRankingAt);
    button(MutiLangUtil::getControlButton(langText("T_RULES"), FONT_A, 16, kGold, engine::kBlack, "button_1_178_84.png",
                                          "button_2_178_84.png", [this] { showRules(); }),
           kRulesAt);
    button(MutiLangUtil::getControlButton(langText("T_REWARD"), FONT_A, 16, kGold, engine::kBlack, "room_join_1.png",
                                          "room_join_2.png", [this] { getRewards(); }),
           kRewardAt);
    driveByHand(menu_);

    addLabel(*this, formatText("%d", user->lianshengHigh), 34, kBestColour, kBestAt);
    // Gives the clock its first reading without waiting a minute for the schedule. It has to come
    // after join_ is created, or the button would miss its first open or closed look.
    updateStTIME();
    for (const PrizeCell& prize : kPrizes) {
        // The pack's contents start at the cell's left edge.
        const float left = prize.x - kGiftStep;
        showGift(prize.pack, centre.x + left, centre.y + prize.y - kGiftDrop);
    }
    schedule(&RoomBaom::updateStTIME, kMinute);
    return true;
}

// Lays the pack's contents out in a row from x, each with its count below. For pack 151 the first
// icon is 96 left of and 116 above the centre, the next ones are at 0 and 96, and the counts stand
// at 80. An item without a picture still shows its count and takes up its step.
void RoomBaom::showGift(int packItem, float x, float y) {
    for (const DBItemGift* content : WorldData::getWorld_itemGift(packItem)) {
        if (engine::Sprite* const icon = addChild(getEqSprite(content->gift_id), 3)) {
            icon->setScale(kGiftScale);
            icon->setPosition({x, y});
        }
        engine::Label* const count = addChild(engine::Label::create(formatText("%d", content->num), 20), 4);
        count->setOutline(2, engine::kBlack);
        count->setPosition({x, y - kCountDrop});
        x += kGiftStep;
    }
}

void RoomBaom::updateStTIME() {
    open_ = contestTimeComparison(kFirstFrom, kFirstTo) || contestTimeComparison(kSecondFrom, kSecondTo);
    // The pressed look stands for a closed contest. The button stays tappable, so joinMatch can
    // say why it refuses.
    if (join_) join_->setSelected(!open_);
    // The old labels are removed before new ones are added, or the texts would pile up on each
    // other every minute. Weak references cover a label that has already gone.
    for (const engine::Weak<engine::Node>& label : clockLabels_) {
        if (engine::Node* const node = label.get()) node->removeFromParent();
    }
    clockLabels_.clear();
    const ContestClockText shown =
        contestClockText(timeCellComparison(kFirstFrom), timeCellComparison(kFirstTo), timeCellComparison(kSecondFrom),
                         timeCellComparison(kSecondTo), open_);
    clockLabels_.emplace_back(addLabel(*this, langText(shown.stateKey), 32, kYellow, kStateAt, 2, kColumnWidth));
    clockLabels_.emplace_back(addLabel(*this, shown.time, 54, engine::kWhite, kTimeAt, 2));
    clockLabels_.emplace_back(
        addLabel(*this, langText("T_ROOM_MAX_WIN_STREAK"), 36, kYellow, kBestHeadAt, 2, kColumnWidth));
}

// Leaves for the lobby by replacing the scene, rather than removing just this layer.
void RoomBaom::close() {
    RoomTools::replaceByLobby();
}

void RoomBaom::joinMatch() {
    if (!open_) {
        // Puts the pressed look back after the tap, in line with what updateStTIME shows while
        // closed.
        join_->setSelected(true);
        DialogUtils::showPopArticle(this, status::kNotStarted, kToastZ, kToastTag);
        return;
    }
    // The ticket is looked for only once the contest is open, so a player without one is told
    // about the closed contest first.
    if (user->tidIsExist(ItemId::kContestTicket) <= 0) {
        DialogUtils::showPopArticle(this, status::kNoTicket, kToastZ, kToastTag);
        return;
    }
    auto* const scene = dynamic_cast<RoomSence*>(parent());
    if (!scene) return;
    // The single room is created first and this layer removed last, because the removal can
    // destroy the object; nothing may use its members after that.
    scene->createSingleRoom();
    removeFromParent();
}

void RoomBaom::showRanking() {
    addChild(RoomBaomRank::create(), kRankingZ);
}

void RoomBaom::showRules() {
    RoomRules* const rules = addChild(RoomRules::create(), kRulesZ);
    rules->userNewChar(langText("T_ROOM_RULE_LIANSHEN"), langText("T_RULES"));
}

// Does nothing when no spinner is shown, so it can be called both before a request and on its
// reply.
void RoomBaom::removeSpinner() {
    if (engine::Node* const spinner = spinner_.get()) spinner->removeFromParent();
    spinner_ = {};
}

void RoomBaom::getRewards() {
    // Further taps are ignored while a request is running, so there is one reply to handle and one
    // spinner to remove.
    if (request_.pending()) return;
    removeSpinner();
    spinner_ = addChild(Progress::create(), kSpinnerZ, SharedTag::kBusyOverlay);
    request_.send(HttpServer::Hall, "/hall/getLianShenRewardList.do", {},
                  [this](const HttpPostJsonObject& reply) { showRewards(reply); },
                  {.timeout = RoomTools::kRequestSeconds});
}

void RoomBaom::showRewards(const HttpPostJsonObject& reply) {
    // Comes before the result code is looked at, so the spinner also goes on a timeout or a
    // refusal.
    removeSpinner();
    const int code = reply.get_msg();
    // A reply that never comes is told; a refusal shows nothing.
    if (code == status::kTimeout) return RoomTools::showError(this, code);
    if (code != status::kOk) return;
    // Emptied first, so that opening the rewards again does not list the earlier rows twice. The
    // rows are kept in the member because showRewardsw runs 0.2 seconds later, without the reply
    // at hand.
    records_.clear();
    const Json::Value& records = reply.get_data()["userWinRe"];
    // Without an array the list stays empty, and the window still opens.
    if (records.isArray()) {
        for (const Json::Value& record : records) records_.push_back(record);
    }
    scheduleOnce(&RoomBaom::showRewardsw, kRewardsDelay);
}

void RoomBaom::showRewardsw() {
    RoomBaomRe* const frame = addChild(RoomBaomRe::create(), kRewardsZ);
    frame->initListView(records_);
}
