/*
 * Builds the result board from gameOverUserMap and runs the prize cards against a one-second
 * countdown. init() draws the board and books the player's gains into the global user; the cards
 * afterwards only reveal what is already booked. A tap goes from onTouchBegan() to onTouchEnded()
 * and getThePrize(), which starts a flip, and prizeShowTimer() shows the count once the flip has
 * played. cycle_Time() turns the remaining cards when time runs short and finally leaves the
 * battle.
 */
#include "battle/GameOverLayer.h"

#include <tuple>

#include "battle/BattleExits.h"
#include "battle/BattleScene.h"
#include "common/EqUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/ScmlPlayer.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "protocol/ItemIds.h"

// Results keyed by uid. It must be filled before the layer is created, because init() and
// initTTF() read it once: with no row for the player own_ keeps its zeros, and an empty map draws
// no columns.
std::map<int, GameOverUser> gameOverUserMap;

namespace {

constexpr int kTouchPriority = -128;
constexpr int kCards = 5;
constexpr float kCardStep = 182;
constexpr float kCardLeft = -366;
constexpr float kCardY = -211;
constexpr float kShowSeconds = 0.1F;
// The countdown starts at 5 and drops once a second, so cards can be tapped for about three
// seconds; at 2 the rest are turned automatically, and at -1, the sixth tick, the layer leaves.
constexpr int kAutoPickAt = 2;
constexpr int kLeaveAt = -1;
constexpr int kGameOverMusic = 50;
constexpr float kColumnStep = 160;
constexpr float kColumnLeft = -119;
constexpr float kLabelSize = 30;
constexpr engine::Size kLabelBox{160, 40};
constexpr engine::Color kTitleColour{255, 214, 65};
constexpr engine::Color kVipColour{255, 58, 84};
constexpr float kNameWidth = 150;
constexpr float kTitleSize = 16;
constexpr float kCountSize = 40;
constexpr int kLastDayItemType = 6;
constexpr int kGuideFlyStep = 13;
constexpr char kPrizePicture[] = "b_go_prize.png";

int member(const Json::Value& owner, const char* key) {
    return json::getInt(owner, key);
}

engine::Vec2 fromCentre(float x, float y) {
    const engine::Vec2 centre = VisibleRect::center();
    return {centre.x + x, centre.y + y};
}

}  // namespace

GameOverUser GameOverUser::read(const Json::Value& row, const Json::Value* data) {
    GameOverUser user{.ap = member(row, "ap"),
                      .cp = member(row, "cp"),
                      .exp = member(row, "exp"),
                      .k = member(row, "k"),
                      .uid = member(row, "uid"),
                      .s1 = member(row, "s1"),
                      .s2 = member(row, "s2"),
                      .vip = member(row, "vip")};
    // A null data leaves the prize and equipment fields at 0.
    if (data) {
        user.r1 = member(*data, "r1");
        user.r2 = member(*data, "r2");
        user.r3 = member(*data, "r3");
        user.n1 = member(*data, "n1");
        user.n2 = member(*data, "n2");
        user.n3 = member(*data, "n3");
        user.w1 = member(*data, "w1");
        user.w2 = member(*data, "w2");
        user.c1 = member(*data, "c1");
        user.c2 = member(*data, "c2");
        user.sh1 = member(*data, "sh1");
        user.sh2 = member(*data, "sh2");
        user.nu = member(*data, "nu");
        user.pj = member(*data, "pj");
    }
    return user;
}

GameOverLayer::~GameOverLayer() = default;

bool GameOverLayer::init() {
    // A flight in this battle completes the guide's flying step.
    if (!isFreshOver && freshHelpStep == kGuideFlyStep && is_use_fly) FreshHelp::saveStep(kGuideFlyStep);
    if (engine::Sprite* background = addChild(engine::Sprite::create("gameover.png"))) {
        background->setPosition(fromCentre(0, 0));
    }
    // These heights match the cells in initTTF() from 222 down to -64; a row moved here has to
    // move there too.
    const std::pair<const char*, float> titles[] = {{"OVER_HITRATE", 222}, {"OVER_HARM", 165},   {"OVER_KILL", 108},
                                                    {"OVER_EXP", 51},      {"OVER_EXPPLUS", -6}, {"OVER_SCORES", -64}};
    for (const auto& [key, y] : titles) {
        MutiLangUtil::addControlLabel(key, FONT_A, kTitleSize,
                                      std::string_view(key) == "OVER_EXPPLUS" ? kVipColour : kTitleColour,
                                      engine::kBlack, this, fromCentre(-315, y));
    }
    schedule(&GameOverLayer::cycle_Time, 1.0F);
    for (int i = 0; i < kCards; ++i) {
        if (engine::Sprite* card = addChild(engine::Sprite::create("over_card_1.png"))) {
            card->setPosition(fromCentre(i * kCardStep + kCardLeft, kCardY));
            cards_[i] = card;
        }
    }
    const int ownUid = user ? user->uid : 0;
    if (const auto found = gameOverUserMap.find(ownUid); found != gameOverUserMap.end()) own_ = found->second;
    // The new score is the sum of both parts, and s2 may be negative: 1200 and -15 give 1185.
    if (user) user->setScores(own_.s1 + own_.s2);
    // The highest filled slot decides: r1 and r2 set with r3 at 0 allow two picks. The result
    // never drops below 1, even when all three slots are 0.
    allowedPicks_ = own_.r3 != 0 ? 3 : own_.r2 != 0 ? 2 : 1;
    // Coins and diamonds are booked at once, before any card is turned.
    for (const auto& [tid, count] : {std::pair{own_.r1, own_.n1}, {own_.r2, own_.n2}, {own_.r3, own_.n3}}) {
        if (!user) break;
        // All three slots are paid here whatever the player taps later, so getThePrize() must not
        // add the count again.
        if (tid == ItemId::kCoins) user->setMoney1(user->getMoney1() + count);
        if (tid == ItemId::kDiamonds) user->setMoney2(user->getMoney2() + count);
    }
    initTTF();
    const auto me = battleUserMap.find(ownUid);
    // Go by the test, not the name: the player has won when his flag equals failflag. A player
    // without an entry in battleUserMap counts as having lost.
    const bool won = me != battleUserMap.end() && me->second->getFlag() == failflag;
    if (user && Room::BATTLE_TYPE == Room::kContest) {
        // A contest win lengthens the streak and a loss resets it to 0, while lianshengHigh keeps
        // the best: after a streak of 4, a win gives 5 and 5, and a loss after that gives 0 and 5.
        user->lianshengWinSeason = won ? user->lianshengWinSeason + 1 : 0;
        user->lianshengHigh = std::max(user->lianshengHigh, user->lianshengWinSeason);
    }
    if (engine::Sprite* verdict = addChild(MutiLangUtil::getSpriteByLanguageType(won ? "over_win" : "over_lose"))) {
        verdict->setPosition(fromCentre(-360, 268));
    }
    startBattleMusic(kGameOverMusic, true);
    bookEquipment();
    return true;
}

void GameOverLayer::bookEquipment() const {
    if (!user) return;
    // Changes only items that already have an entry in upgradeMap; an unknown tid is ignored and
    // no entry is added.
    const auto levelUp = [](int tid, int level, int exp) {
        const auto found = user->upgradeMap.find(tid);
        if (found == user->upgradeMap.end()) return;
        found->second.level = level;
        found->second.exp = exp;
    };
    levelUp(user->getWeapon(), own_.w1, own_.w2);
    // 0 is no change for the coat and the shoes.
    if (own_.c1 != 0) levelUp(user->getCoat(), own_.c1, own_.c2);
    if (own_.sh1 != 0) levelUp(user->getShoe(), own_.sh1, own_.sh2);
}

void GameOverLayer::initTTF() {
    int column = 0;
    // The map iterates in ascending uid, which fixes the order of the columns. Column 2 has its
    // centre at 160 * 2 - 119 = 201 from the middle of the screen.
    for (const auto& [uid, result] : gameOverUserMap) {
        const float x = kColumnStep * column + kColumnLeft;
        const auto sprite = battleUserMap.find(uid);
        // A participant without an entry in battleUserMap still gets a column, with an empty name.
        const std::string name = sprite == battleUserMap.end() ? std::string() : sprite->second->record().nickName;
        // The last cell joins both score parts. A negative s2 brings its own sign, so 1200 and 5
        // read "1200+5", and 1200 and -15 read "1200-15".
        const std::tuple<std::string, float, engine::Color> cells[] = {
            {StringUtils::getShortestString(name, kLabelSize, kNameWidth), 279, engine::kBlack},
            {std::to_string(result.cp) + "％", 222, engine::kBlack},
            {std::to_string(result.ap), 165, engine::kBlack},
            {std::to_string(result.k), 108, engine::kBlack},
            {std::to_string(result.exp), 51, engine::kBlack},
            {std::to_string(result.vip), -6, kVipColour},
            {std::to_string(result.s1) + (result.s2 >= 0 ? "+" : "") + std::to_string(result.s2), -64, engine::kBlack}};
        for (const auto& [text, y, colour] : cells) {
            engine::Label* label = addChild(
                engine::Label::create(text, kLabelSize, kLabelBox, engine::HAlign::Center, engine::VAlign::Center));
            label->setColor(colour);
            label->setPosition(fromCentre(x, y));
        }
        if (result.vip > 0) {
            if (engine::Sprite* mark = addChild(engine::Sprite::create("over_expvip.png"))) {
                mark->setPosition(fromCentre(kColumnStep * column - 50, 10));
            }
        }
        if (sprite != battleUserMap.end() && sprite->second->record().vip > 0) {
            if (engine::Sprite* mark = addChild(engine::Sprite::create("over_vip.png"))) {
                mark->setPosition(fromCentre(kColumnStep * column - 58, 292));
            }
        }
        ++column;
    }
}

void GameOverLayer::onEnter() {
    claimTouches(kTouchPriority, true);
}

void GameOverLayer::onExit() {
    releaseTouches();
}

bool GameOverLayer::onTouchBegan(const engine::Touch& touch) {
    // The reset matters during a running flip: such a tap reaches onTouchEnded() with pickPending_
    // still set, and the -1 makes getThePrize() return without spending another pick.
    selectedCard_ = -1;
    if (picksMade_ >= allowedPicks_ || pickPending_ || countdown_ <= kAutoPickAt) return true;
    for (const auto& [index, card] : cards_) {
        if (!card || !card->contains(touch.location) || picked_.contains(index)) continue;
        selectedCard_ = index;
        picked_[index] = index;
        // Blocks further taps until prizeShowTimer() has shown this card's count.
        pickPending_ = true;
        break;
    }
    return true;
}

void GameOverLayer::onTouchEnded(const engine::Touch&) {
    if (pickPending_) getThePrize();
}

void GameOverLayer::getThePrize() {
    if (selectedCard_ < 0 || picksMade_ >= 3) return;
    // The order of the picks, not the card, selects the prize: the first pick reveals r1 whichever
    // card was tapped.
    const int n = ++picksMade_;
    const int tid = n == 1 ? own_.r1 : n == 2 ? own_.r2 : own_.r3;
    const int count = n == 1 ? own_.n1 : n == 2 ? own_.n2 : own_.n3;
    const Item* const item = WorldData::getWorld_item(tid);
    // Item types 1 to 6 show their count as days; the others, and a tid without an item, show "X
    // 3" for a count of 3.
    const bool days = item && item->type >= 1 && item->type <= kLastDayItemType;
    // The flip turns up whatever picture this file holds: the prize's icon.
    const std::string icon = getEqString(tid);
    StringUtils::changePic(icon, kPrizePicture, true);
    const auto day = langValueMap.find("BAG_DAY");
    engine::Label* label = engine::Label::create(
        days ? std::to_string(count) + " " + (day == langValueMap.end() ? std::string() : day->second)
             : "X " + std::to_string(count),
        kCountSize);
    label->setVisible(false);
    ScmlPlayer* flip = ScmlPlayer::create("b_go_prize.scml");
    if (flip) {
        flip->addChild(label);
        flip->setPosition(fromCentre(selectedCard_ * kCardStep + kCardLeft, kCardY));
        addChild(flip);
        flips_[selectedCard_] = flip;
        if (engine::Particles* stars = engine::Particles::create("b_cardsstar.plist")) flip->addChild(stars);
    }
    // The reference writes the null back into cards_, and that null is how onTouchBegan() and
    // cycle_Time() know a card is already turned.
    if (engine::Sprite*& card = cards_[selectedCard_]) {
        card->removeFromParent();
        card = nullptr;
    }
    prizeShows_.push_back({flip, 0, label, false});
    openPrizeShow();
}

void GameOverLayer::openPrizeShow() {
    // A pick made while the timer runs joins the running timer instead of scheduling it a second
    // time.
    if (!isScheduled(&GameOverLayer::prizeShowTimer)) schedule(&GameOverLayer::prizeShowTimer, kShowSeconds);
}

void GameOverLayer::closePrizeShow() {
    unschedule(&GameOverLayer::prizeShowTimer);
}

void GameOverLayer::prizeShowTimer() {
    bool waiting = false;
    for (PrizeShow& show : prizeShows_) {
        show.elapsed += kShowSeconds;
        // A missing flip has length 0, so its count shows at the first tick. With a length of 0.25
        // s the ticks at 0.1 and 0.2 wait, and the one at 0.3 shows it.
        const float length = show.animation ? show.animation->currentAnimationLength() : 0;
        // Finished entries stay in the list and are skipped here, so they no longer keep the timer
        // alive.
        if (show.shown) continue;
        if (show.elapsed <= length) {
            waiting = true;
            continue;
        }
        show.shown = true;
        show.count->setColor(engine::kBlack);
        show.count->setPosition({0, -50});
        show.count->setVisible(true);
        // The card's count is shown: the next pick may come.
        pickPending_ = false;
    }
    if (!waiting) closePrizeShow();
}

void GameOverLayer::cycle_Time() {
    --countdown_;
    if (countdown_ == kAutoPickAt && picksMade_ < allowedPicks_) {
        selectedCard_ = -1;
        // Goes from the left over the cards still face down; getThePrize() raises picksMade_,
        // which ends the loop. With three picks allowed and card 0 already turned, it turns cards
        // 1 and 2.
        for (int index = 0; index < kCards && picksMade_ < allowedPicks_; ++index) {
            selectedCard_ = index;
            if (cards_[index]) getThePrize();
        }
    }
    if (countdown_ == kLeaveAt) {
        unschedule(&GameOverLayer::cycle_Time);
        // Set before the hand-over, so that the callback already finds the battle marked as
        // finished.
        Room::WHERE = Room::kBattleFinished;
        if (BattleExits::toHandOver) BattleExits::toHandOver();
    }
}
