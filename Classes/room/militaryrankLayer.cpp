/*
 * Builds the dialog that shows a player's rank above the next one and pays out the rank's daily
 * reward. init lays out the frame, fills both boxes from the score through fillBox, and enables
 * the reward button by comparing the current hour with the stored hour of the last claim. A tap
 * leads through getMilitaryrankReward and getJifenGiftBack to getJifenGiftOver, which on success
 * credits the user, disables the button and stores the new claim hour for the next init.
 */
#include "room/militaryrankLayer.h"

#include <chrono>

#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/ServerClock.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "protocol/Calendar.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "socket/ErrorLogin.h"
#include "socket/HttpPostJsonObject.h"

namespace {

constexpr int kShadeAlpha = 200;
// The claim hour is stored under this key together with areaRegin. init reads it and
// getJifenGiftOver writes it, so both must use the same pair.
constexpr int kLastClaimKey = 1001;
constexpr int kGameDayStartHour = 3;
constexpr float kSpinnerSeconds = 30;
constexpr float kReplyDelay = 0.1f;
constexpr float kToastSize = 40;
constexpr int kNoticeZ = 50;

constexpr engine::Color kHeadingColour{255, 214, 65};
constexpr engine::Color kButtonText = engine::kWhite;

// Offsets from the background's centre.
// Each box is a heading strip over a card; the two meet and cover the frame's own well.
constexpr float kBoxX = -80;
constexpr float kCurrentBoxY = 140;
constexpr float kNextBoxY = -100;
// The card's centre lies this far below the box's y: the badge and the middle text line of the
// current box sit at 140 - 19 = 121.
constexpr float kCardDrop = 19;
constexpr float kHeadingRise = 101;
constexpr float kHeadingX = -300;
constexpr float kHolderX = -350;
// The right column holds the longer lines ("daily diamonds"), so it takes more of the card.
constexpr float kFirstColumnX = -292;
// The first column runs from -292 to -292 + 240 = -52, which leaves 12 before the second at -40;
// that one ends at 242.
constexpr float kFirstColumnWidth = 240;
constexpr float kSecondColumnX = -40;
constexpr float kSecondColumnWidth = 282;
constexpr float kLineHeight = 35;
constexpr float kLineStep = 52;
constexpr engine::Vec2 kCloseAt{408, 262};
constexpr engine::Vec2 kRewardAt{345, -20};
constexpr float kBadgeScale = 1;

/// The yyyyMMdd day as a count of days, so that months and years turn over as calendar days do.
std::optional<std::chrono::sys_days> dayOf(int yyyymmdd) {
    // Plain subtraction of the numbers would fail across a month's end: 20240501 - 20240430 is 71,
    // while the day counts differ by 1.
    const std::optional<calendar::Time> time = calendar::fromStamp(static_cast<std::int64_t>(yyyymmdd));
    if (!time) return std::nullopt;
    return std::chrono::sys_days{std::chrono::floor<std::chrono::days>(time->time_since_epoch())};
}

// Gives a format with one %d, which fillBox fills with jun_id + 1. A junLevel other than 2 or 3
// gets the green set.
const char* badgePattern() {
    switch (user->junLevel) {
        case 2: return "militaryrank_blue_b%d.png";
        case 3: return "militaryrank_red_b%d.png";
        default: return "militaryrank_green_b%d.png";
    }
}

}  // namespace

// Both stamps are split by 100: 2024050103 gives day 20240501 and hour 3. A last of 0 or less, or
// a day that cannot be read, allows the claim.
bool militaryRewardAvailable(int now, int last) {
    const int hour = now % 100;
    if (last <= 0) return true;
    const std::optional<std::chrono::sys_days> today = dayOf(now / 100);
    const std::optional<std::chrono::sys_days> claimed = dayOf(last / 100);
    if (!today || !claimed) return true;
    const auto days = (*today - *claimed).count();
    // A claim made before 03:00 belongs to the previous game day, so it does not block another on
    // the same date: last 2024050102 with now 2024050103 gives true, last 2024050103 with now
    // 2024050120 gives false.
    if (days == 0) return hour >= kGameDayStartHour && last % 100 < kGameDayStartHour;
    if (days == 1) return hour >= kGameDayStartHour;
    return days > 1;
}

militaryrankLayer::militaryrankLayer() : ModalLayer({.priority = TouchPriority::kForm}) {}

bool militaryrankLayer::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kShadeAlpha), -1);
    engine::Sprite* const background = addChild(engine::Sprite::create("militaryrank_bg.png"));
    // A plain node takes the place of a missing picture, here and in the holders below, because
    // later code dereferences background_, currentHolder_ and nextHolder_ without a check.
    background_ = background ? static_cast<engine::Node*>(background) : addChild(engine::Node::create());
    background_->setPosition(VisibleRect::center());
    const engine::Vec2 middle = background ? background->size().center() : engine::Vec2{};

    for (const float boxY : {kCurrentBoxY, kNextBoxY}) {
        if (engine::Sprite* const box = background_->addChild(engine::Sprite::create("militaryrank_k.png")))
            box->setPosition(middle + engine::Vec2{kBoxX, boxY});
    }
    const auto holder = [&](float boxY) {
        engine::Sprite* const made = background_->addChild(engine::Sprite::create("militaryrank_hk.png"), 1);
        engine::Node* const node =
            made ? static_cast<engine::Node*>(made) : background_->addChild(engine::Node::create());
        node->setPosition(middle + engine::Vec2{kHolderX, boxY - kCardDrop});
        return node;
    };
    currentHolder_ = holder(kCurrentBoxY);
    nextHolder_ = holder(kNextBoxY);
    MutiLangUtil::addControlLabelSprite("ROOM_JUNXIAN_TITLE", FONT_A, 20, kHeadingColour, kHeadingColour, background_,
                                        middle + engine::Vec2{kHeadingX, kCurrentBoxY + kHeadingRise}, 4);
    MutiLangUtil::addControlLabelSprite("ROOM_JUNXIAN_NEXT", FONT_A, 20, kHeadingColour, kHeadingColour, background_,
                                        middle + engine::Vec2{kHeadingX, kNextBoxY + kHeadingRise}, 4);

    menu_ = background_->addChild(engine::Menu::create(), 4);
    menu_->setPosition({0, 0});
    if (engine::MenuItem* const closer =
            menu_->addChild(engine::MenuItem::create("close_1.png", "close_2.png", [this] { militaryrankClose(); })))
        closer->setPosition(middle + kCloseAt);
    reward_ = menu_->addChild(MutiLangUtil::getControlButton(
        langText("ROOM_JUNXIAN_REWARDS"), FONT_A, 13, kButtonText, engine::kBlack, "button_1_154_72.png",
        "button_2_154_72.png", "button_3_154_72.png", [this] { getMilitaryrankReward(); }));
    if (reward_) reward_->setPosition(middle + kRewardAt);
    driveByHand(menu_);

    setInfo(user->getScores());
    setNextInfo(user->getScores());
    const int now = std::atoi(timeSystemNow(TimeForm::kHour).c_str());
    const int last = SQLite3DB::getSQLite3DB()->getRankTime(kLastClaimKey, areaRegin);
    if (reward_) reward_->setEnabled(militaryRewardAvailable(now, last));
    return true;
}

// Looks up the rank for the score, then adds its badge to the holder and six lines of text to the
// background, in two columns of three. It removes nothing, so each call adds another set.
void militaryrankLayer::fillBox(engine::Node& holder, float boxY, int score, bool next) {
    const DBmilitaryrank* rank =
        next ? WorldData::getWorld_nextMilitaryrank(score) : WorldData::getWorld_militaryrank(score);
    // The top rank has no next one, and a score below every rank none at all: the box stays empty.
    if (!rank) return;
    if (engine::Sprite* const badge =
            holder.addChild(engine::Sprite::create(formatText(badgePattern(), rank->jun_id + 1)))) {
        badge->setScale(kBadgeScale);
        badge->setPosition(holder.size().center());
    }
    const engine::Vec2 middle = background_->size().center();
    const auto line = [&](const std::string& text, float x, int row) {
        // The exact comparison of floats works because each call below passes one of the two
        // column constants unchanged.
        const float width = x == kFirstColumnX ? kFirstColumnWidth : kSecondColumnWidth;
        engine::Label* const label = background_->addChild(
            engine::Label::create(text, 28, {width, kLineHeight}, engine::HAlign::Left, engine::VAlign::Center), 2);
        label->setColor(engine::kBlack);
        label->setMaxWidth(width);
        // x is the column's left edge, so half the width is added to reach its middle. Rows 0, 1
        // and 2 of the current box land at 173, 121 and 69.
        label->setPosition(middle +
                           engine::Vec2{x + width / 2, boxY - kCardDrop + kLineStep * static_cast<float>(1 - row)});
    };
    line(rank->jun_name, kFirstColumnX, 0);
    line(langText("ROOM_JUNXIAN_BAOJI") + formatText("%d％", rank->cp), kFirstColumnX, 1);
    line(langText("ROOM_JUNXIAN_JINGLI") + formatText("%d", rank->vim), kFirstColumnX, 2);
    // Here the boxes differ: the next rank's box shows that rank's fen, the current one the score
    // passed in.
    line(next ? langText("ROOM_JUNXIAN_XUYAOJIFEN") + formatText("%d", rank->fen)
              : langText("ROOM_JUNXIAN_JIFEN") + formatText("%d", score),
         kSecondColumnX, 0);
    line(langText("ROOM_JUNXIAN_MEIRIJINBI") + formatText("%d", rank->money1), kSecondColumnX, 1);
    line(langText("ROOM_JUNXIAN_MEIRIZUANSHI") + formatText("%d", rank->money2), kSecondColumnX, 2);
}

void militaryrankLayer::setInfo(int score) {
    fillBox(*currentHolder_, kCurrentBoxY, score, false);
}

void militaryrankLayer::setNextInfo(int score) {
    fillBox(*nextHolder_, kNextBoxY, score, true);
}

void militaryrankLayer::militaryrankClose() {
    removeFromParent();
}

void militaryrankLayer::getMilitaryrankReward() {
    // A second tap while a request is pending does nothing, so two claims are not under way at
    // once.
    if (request_.pending()) return;
    closeProgress();
    addChild(Progress::create(), 10, SharedTag::kBusyOverlay);
    request_.send(HttpServer::Hall, "/hall/getJifenGift.do", {},
                  [this](const HttpPostJsonObject& reply) { getJifenGiftBack(reply); },
                  {.timeout = kSpinnerSeconds, .delay = kReplyDelay});
}

void militaryrankLayer::getJifenGiftBack(const HttpPostJsonObject& reply) {
    status_ = reply.get_msg();
    // Without a reply the spinner just goes.
    if (status_ == status::kTimeout) return closeProgress();
    // The reply's user data goes in before getJifenGiftOver, which reads the score and the money
    // from user.
    if (status_ == status::kOk) saveUserInfo(reply.get_data());
    getJifenGiftOver(status_);
}

void militaryrankLayer::getJifenGiftOver(int code) {
    closeProgress();
    if (code == status::kOk) {
        const DBmilitaryrank* rank = WorldData::getWorld_militaryrank(user->getScores());
        // Without a rank for the score both amounts are 0, yet the claim still counts and is
        // stored.
        const int coins = rank ? rank->money1 : 0;
        const int diamonds = rank ? rank->money2 : 0;
        const std::string text = formatText("%s %d %s, %d %s", langText("MISSION_GETREWARDS"), coins,
                                            langText("BAG_COINS"), diamonds, langText("BAG_DIAMONDS"));
        user->setMoney1(user->getMoney1() + coins);
        user->setMoney2(user->getMoney2() + diamonds);
        DialogUtils::showPopArticle(this, text, kToastSize);
        if (reward_) reward_->setEnabled(false);
        // Stores the hour of the claim, so that a dialog opened later in the same game day finds
        // the button disabled.
        SQLite3DB::getSQLite3DB()->setRankTime(kLastClaimKey, std::atoi(timeSystemNow(TimeForm::kHour).c_str()),
                                               areaRegin);
        return;
    }
    if (status::isSessionError(code)) {
        DialogUtils::showErrorDialog(
            this, errorText(code), [] { ErrorLogin::jumpToLoginScene(); }, false, kNoticeZ, kNoticeZ);
        return;
    }
    // Other codes leave the button enabled and store no claim, so the player can try again.
    DialogUtils::showPopArticle(this, code, kNoticeZ, kNoticeZ);
}

void militaryrankLayer::closeProgress() {
    removeChildByTag(SharedTag::kBusyOverlay);
}
