/*
 * Builds the result card of a campaign battle from the global battle and room state, and pays out
 * its results while doing so. init reads the player's row, books stage progress on a win, credits
 * coins and diamonds, lays out the lines and works out rating_ and score_. It then starts the drop
 * animation, whose last step starts the score count and the rating's pop, so those fields must be
 * filled first. A touch that begins on the card arms it, and the next touch end calls close, which
 * acts once.
 */
#include "pve/PveGameOverLayer.h"

#include <climits>
#include <cstdio>

#include "battle/BattleExits.h"
#include "battle/BattleScene.h"
#include "battle/GameOverLayer.h"
#include "common/EqUtils.h"
#include "common/ExtLabelChange.h"
#include "common/GameMusic.h"
#include "common/MutiLangUtil.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "protocol/Format.h"
#include "protocol/ItemIds.h"

namespace {

constexpr int kOpacity = 200;
constexpr int kTouchPriority = -131;
constexpr float kLeftOfCentre = 13;
constexpr int kWinSound = 15;
constexpr int kLoseSound = 16;
constexpr int kThreeStarRounds = 12;
constexpr int kTwoStarRounds = 20;

// On the card, from its lower-left corner.
constexpr engine::Vec2 kBanner{300, 418};
constexpr float kStarsX = 262;
constexpr float kStarsY = 317;
constexpr float kStarStep = 58;
constexpr float kLeftIcon = 60;
constexpr float kRightIcon = 300;
constexpr float kValueGap = 30;
constexpr float kFirstRow = 268;
constexpr float kRowStep = 40;
constexpr engine::Vec2 kRating{500, 226};
constexpr float kGoldScale = 0.59F;
constexpr float kFrameXs[] = {141, 220, 299, 378, 457};
constexpr float kFrameY = 84;
// The frames stand 79 px apart.
constexpr float kFrameScale = 0.8F;
constexpr engine::Size kTimeGlyph{21, 23};
constexpr engine::Size kScoreGlyph{28, 28};
constexpr engine::Size kSmallGlyph{18, 19};

constexpr float kCountSeconds = 3.5F;

std::string twoDigits(long long value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

PveGameOverLayer* PveGameOverLayer::create(double durationMs) {
    return engine::make<PveGameOverLayer>(durationMs);
}

int PveGameOverLayer::getRating(int rounds) {
    return rounds <= kThreeStarRounds ? 3 : rounds <= kTwoStarRounds ? 2 : 1;
}

// Each key doubles the one before: key 1 holds {12000, 4000}, key 3 holds {48000, 16000}. This
// must run before getPveScores, whose fallback reads the first entry and so needs one to exist.
void PveGameOverLayer::initScoreBase() {
    for (int key = 0; key <= 3; ++key) scoreBase_[key] = {6000 << key, 2000 << key};
}

// A loss earns only the difficulty * ap * cp / 100 part. A win adds cp percent of the base plus
// one random draw per rating point. For difficulty 1, 10 rounds, ap 50 and cp 20, three draws of 0
// to 3999 give 12000 to 23997, a fifth of that is 2400 to 4799, and the last part adds 10.
int PveGameOverLayer::getPveScores(int difficulty, int rounds, bool won, int ap, int cp) const {
    const auto found = scoreBase_.find(difficulty);
    const PveScore entry = found != scoreBase_.end() ? found->second : scoreBase_.begin()->second;
    long long winning = 0;
    if (won) {
        long long drawn = entry.base;
        for (int draw = 0; draw < getRating(rounds); ++draw) {
            drawn += static_cast<unsigned>(engine::randomInt(0, INT_MAX)) % static_cast<unsigned>(entry.range);
        }
        winning = cp * drawn / 100;
    }
    // The sum is kept in long long and clamped, because large ap and cp can take the product past
    // the limits of int.
    const long long score = winning + static_cast<long long>(difficulty) * ap * cp / 100;
    return static_cast<int>(std::clamp<long long>(score, INT_MIN, INT_MAX));
}

std::string PveGameOverLayer::durationText(double durationMs) {
    // Fractions are cut, not rounded: 125400 ms is 2 minutes and 125 % 60 = 5 seconds, so "02:05".
    // Minutes do not wrap into hours, so 6000000 ms reads "100:00".
    const auto ms = static_cast<long long>(durationMs);
    return twoDigits(ms / 60000) + ":" + twoDigits(ms / 1000 % 60);
}

// Beyond drawing, this changes lasting state: stars, purse and is_levelUp. Running it twice for
// one battle would pay the prizes twice.
bool PveGameOverLayer::init() {
    addChild(engine::ColorLayer::create(engine::kBlack, kOpacity));
    initScoreBase();

    const int ownUid = user ? user->uid : 0;
    // A battle that ended without a result board has no rows: its card reads zeros.
    const auto found = gameOverUserMap.find(ownUid);
    const GameOverUser own = found != gameOverUserMap.end() ? found->second : GameOverUser{};
    const auto sprite = battleUserMap.find(ownUid);
    won_ = sprite != battleUserMap.end() && sprite->second->getFlag() == failflag;

    background_ = addChild(engine::Sprite::create("pve_game_over_bg.png"));
    // An empty sprite stands in for a missing picture, since the code below uses background_
    // unchecked.
    if (!background_) background_ = addChild(engine::Sprite::create());
    const engine::Vec2 centre = VisibleRect::center();
    // The card waits just above the visible area until startBgActions brings it down.
    background_->setPosition({centre.x - kLeftOfCentre, VisibleRect::top().y + background_->height() / 2});

    startMusic(won_ ? kWinSound : kLoseSound);
    if (won_) bookProgress();
    if (engine::Sprite* banner = MutiLangUtil::getSpriteByLanguageType(won_ ? "pve_b_win" : "pve_b_lose")) {
        banner->setPosition(kBanner);
        background_->addChild(banner);
    }
    if (won_) {
        // The row is centred on kStarsX whatever the count: three stars stand at 204, 262 and 320.
        // The count is the difficulty played, not the rating.
        const float first = kStarsX - (static_cast<float>(Room::PVE_LEVEL) - 1) * kStarStep / 2;
        for (int star = 0; star < Room::PVE_LEVEL; ++star) {
            if (engine::Sprite* shown = background_->addChild(engine::Sprite::create("pve_game_over_star.png"))) {
                shown->setPosition({first + static_cast<float>(star) * kStarStep, kStarsY});
            }
        }
    }

    // Prizes: coins and diamonds go to the purse, anything else onto the next free frame.
    int frame = 0;
    std::vector<engine::Sprite*> frames;
    for (const float x : kFrameXs) {
        engine::Sprite* shown = background_->addChild(engine::Sprite::create("pve_reward_bg.png"));
        if (shown) {
            shown->setPosition({x, kFrameY});
            shown->setScale(kFrameScale);
        }
        // A missing picture is pushed as null too, so the size stays that of kFrameXs and bounds
        // the index below.
        frames.push_back(shown);
    }
    // Coins are summed for display, so prizes of 100 and 50 show as 150, while diamonds only go to
    // the purse. A tid of zero or less takes no frame.
    for (const auto& [tid, count] : {std::pair{own.r1, own.n1}, {own.r2, own.n2}, {own.r3, own.n3}}) {
        if (tid == ItemId::kCoins) {
            goldShown_ += count;
            if (user) user->setMoney1(user->getMoney1() + count);
        } else if (tid == ItemId::kDiamonds) {
            if (user) user->setMoney2(user->getMoney2() + count);
        } else if (tid > 0 && frame < static_cast<int>(frames.size())) {
            if (engine::Sprite* icon = background_->addChild(engine::Sprite::create(getEqString(tid)))) {
                icon->setPosition({kFrameXs[frame], kFrameY});
                icon->setScale(kFrameScale);
            }
            ++frame;
        }
    }

    const auto row = [](int index) { return kFirstRow - static_cast<float>(index) * kRowStep; };
    addLine("pve_game_over_time.png", {kLeftIcon, row(0)}, durationText(durationMs_), "num11.png", kTimeGlyph);
    addLine("pve_game_over_round.png", {kRightIcon, row(0)}, std::to_string(own.nu), "num11.png", kTimeGlyph);
    scoreLabel_ = addLine("pve_game_over_score.png", {kLeftIcon, row(1)}, "0", "num13.png", kScoreGlyph);
    if (engine::Sprite* gold = background_->addChild(engine::Sprite::create("user_info_gold.png"))) {
        gold->setScale(kGoldScale);
        gold->setPosition({kRightIcon, row(1)});
    }
    addLine("", {kRightIcon, row(1)}, std::to_string(goldShown_), "num12.png", kSmallGlyph);
    const int level = user ? user->getLevel() : 0;
    addLine("pve_game_over_level.png", {kLeftIcon, row(2)}, std::to_string(level), "num12.png", kSmallGlyph);
    if (is_levelUp) {
        if (engine::Sprite* up = background_->addChild(engine::Sprite::create("pve_game_over_level_up.png"))) {
            up->setPosition({kLeftIcon + kValueGap + 70, row(2)});
        }
        // Cleared here so that the next card does not announce the same level-up again.
        is_levelUp = 0;
    }
    addLine("pve_game_over_exp.png", {kRightIcon, row(2)}, std::to_string(own.exp + own.vip), "num12.png", kSmallGlyph);

    // A loss has rating 0, outside the 1 to 3 of getRating, and so picks pve_game_rating_0.png.
    rating_ = won_ ? getRating(own.nu) : 0;
    if (engine::Sprite* frameOfRating = background_->addChild(engine::Sprite::create("pve_game_over_rating.png"))) {
        frameOfRating->setPosition(kRating);
        ratingPicture_ = frameOfRating->addChild(engine::Sprite::create(formatText("pve_game_rating_%d.png", rating_)));
        if (ratingPicture_) {
            ratingPicture_->setPosition({frameOfRating->width() / 2, frameOfRating->height() / 2 - 8});
            // Hidden until startRatingActions, so that it does not show while the card is still
            // falling.
            ratingPicture_->setVisible(false);
        }
    }

    score_ = getPveScores(Room::PVE_LEVEL, own.nu, won_, own.ap, own.cp);
    startBgActions();
    return true;
}

// The digits start 30 px right of the picture and are anchored at their left edge, so longer
// numbers grow rightwards. An empty picture name draws digits alone: the gold line uses this
// because init places its scaled icon itself.
engine::DigitLabel* PveGameOverLayer::addLine(const std::string& picture, engine::Vec2 at, const std::string& value,
                                              const std::string& strip, engine::Size glyph) {
    if (!picture.empty()) {
        if (engine::Sprite* icon = background_->addChild(engine::Sprite::create(picture))) icon->setPosition(at);
    }
    if (engine::DigitLabel* digits = background_->addChild(engine::DigitLabel::create(value, strip, glyph))) {
        digits->setAnchor({0, 0.5F});
        digits->setPosition({at.x + kValueGap, at.y});
        return digits;
    }
    return nullptr;
}

void PveGameOverLayer::bookProgress() {
    if (!user) return;
    // Stored stars are the difficulty played, never lowered.
    UserFuBen& stage = user->fubenMap[Room::PVE_ID];
    stage.f = Room::PVE_ID;
    stage.s = std::max(stage.s, Room::PVE_LEVEL);
    // Winning stage 7 opens stage 8 with zero stars, if the world data has one. An entry already
    // there is left alone, so replaying 7 does not wipe the stars of 8.
    const int next = Room::PVE_ID + 1;
    if (WorldData::getWorld_fuben(next) && !user->fubenMap.contains(next)) user->fubenMap[next] = {next, 0};
}

void PveGameOverLayer::startBgActions() {
    const engine::Vec2 centre = VisibleRect::center();
    namespace act = engine::act;
    // The bounces cancel out (+100, -100, +50, -50), so the card rests where moveTo put it. The
    // rating starts after them, 0.67 seconds in.
    background_->runAction(act::sequence(act::moveTo(0.2F, {centre.x - kLeftOfCentre, centre.y}),
                                         act::moveBy(0.15F, {0, 100}), act::moveBy(0.12F, {0, -100}),
                                         act::moveBy(0.1F, {0, 50}), act::moveBy(0.1F, {0, -50}),
                                         act::call([this] { startRatingActions(); })));
}

void PveGameOverLayer::startRatingActions() {
    namespace act = engine::act;
    if (scoreLabel_) scoreLabel_->runAction(ExtLabelChange::create(kCountSeconds, 0, score_));
    if (!ratingPicture_) return;
    ratingPicture_->setVisible(true);
    ratingPicture_->setScale(0.2F);
    ratingPicture_->runAction(
        act::sequence(act::scaleTo(0.4F, 2.0F), act::scaleTo(0.3F, 0.5F), act::scaleTo(0.2F, 1.0F)));
}

void PveGameOverLayer::close() {
    // A second call does nothing, so the hand-over runs once. Room::WHERE is set first, so that it
    // already holds the new value when toHandOver runs.
    if (closed_) return;
    closed_ = true;
    Room::WHERE = Room::kCampaignResultClosed;
    if (BattleExits::toHandOver) BattleExits::toHandOver();
}

void PveGameOverLayer::onEnter() {
    engine::Layer::onEnter();
    claimTouches(kTouchPriority, true);
}

void PveGameOverLayer::onExit() {
    releaseTouches();
    engine::Layer::onExit();
}

bool PveGameOverLayer::onTouchBegan(const engine::Touch& touch) {
    // Touches beside the card are taken as well, but do not arm it. Nothing clears armed_ again,
    // so the finger may slide off the card before lifting and the card still closes.
    if (!armed_ && !closed_ && background_->contains(touch.location)) armed_ = true;
    return true;
}

void PveGameOverLayer::onTouchEnded(const engine::Touch&) {
    if (armed_) close();
}
