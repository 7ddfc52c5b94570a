/*
 * Builds the battle's on-screen controls and runs the player's turn, the banners and the way out
 * of the battle. unLockUi opens a turn by announcing it and starting a one-second countdown; the
 * pass button or the expired countdown reports the end to the scene, and lockUi shuts the controls
 * again. Round::ROUND_FLAG makes those two calls alternate, while Round::ROUND_REST_TIME carries
 * the seconds left from tick to tick. A win or lose banner leads through hideTips to the result
 * board or the hall, and a leave request reaches the hall through its own wait timer.
 */
#include "battle/BattleUILayer.h"

#include "battle/BattleScene.h"
#include "battle/BattleSocket.h"
#include "battle/GameOverLayer.h"
#include "battle/Round.h"
#include "common/DialogUtils.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/Progress.h"
#include "common/ScmlPlayer.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

namespace {

// The pictures run from time0.png to time15.png, so a longer turn shows no number until its last
// seconds.
constexpr int kTimerPictures = 16;
constexpr float kSecond = 1.0F;
constexpr int kWarningSound = 14;
constexpr int kPassSound = 20;
constexpr int kClickSound = 1;
constexpr float kBannerSeconds = 1.5F;
constexpr float kSlideSeconds = 0.3F;
constexpr int kBannerZ = 10;
constexpr int kTopZ = 10000;
constexpr int kConfettiTag = 434;
constexpr int kLevelUpTag = 433;
constexpr int kReviveTag = 333;
constexpr int kWinSound = 15;
constexpr int kLoseSound = 16;
constexpr int kLevelUpSound = 27;
constexpr int kStormSound = 39;
constexpr int kFirstSpecialSound = 33;
// Longer than the 3.13 s that the slide in getActions takes, so the picture is past the edge
// before it is removed.
constexpr float kSpecialSeconds = 3.7F;
constexpr float kTipSeconds = 3.0F;
constexpr int kEncounterGraceSeconds = 30;
constexpr int kOtherGraceSeconds = 90;
constexpr int kLeaveDialogTag = 1888;
constexpr int kFlyPid = 999;
constexpr int kBusyTag = 2001;
constexpr int kLeaveWaitSeconds = 10;
constexpr int kGuideResetBelow = 5;
constexpr int kGlowTag = 888;
constexpr int kGlowZ = 88;
// The bottom bar, from the visible bottom's middle.
constexpr engine::Vec2 kWeaponButtons[] = {{-200, 51}, {-89, 51}};
constexpr engine::Vec2 kFlyButton{182, 45};
constexpr engine::Vec2 kPower{53, 60};
constexpr engine::Vec2 kPowerGlow{53, 92};
constexpr float kArrowY = 41;
constexpr float kLeftArrowX = -424;
constexpr float kRightArrowX = -315;
constexpr engine::Vec2 kVitalityFrame{357.5F, 15};
constexpr engine::Vec2 kVitalityBar{355, 15};
// From the visible top's middle, and the top-right corner.
constexpr float kPassBelowTop = 120;
constexpr float kTimerBelowTop = 70;
constexpr engine::Vec2 kLeaveButton{-35, -170};
constexpr float kBoardDelaySeconds = 0.5F;
constexpr int kBoardZ = 105;
constexpr int kBoardTag = 998;

}  // namespace

BattleUILayer* BattleUILayer::create(BattleScene& scene, int weapon) {
    return engine::make<BattleUILayer>(scene, weapon);
}

bool BattleUILayer::init() {
    initBattleUILayer(weapon_);
    return true;
}

// A picture or button that cannot be created is skipped and the rest is still built. The pointers
// kept here can therefore stay null and need a test before use.
void BattleUILayer::initBattleUILayer(int weapon) {
    // The flag outlives a battle: each starts unlocked, so that the panels' lock takes.
    Round::ROUND_FLAG = Round::kUnlocked;
    const engine::Vec2 bottom = VisibleRect::bottom();
    const engine::Vec2 top = VisibleRect::top();
    if (engine::Sprite* bar = addChild(engine::Sprite::create("gn_bg.png"))) {
        bar->setPosition({bottom.x, bottom.y + bar->height() / 2});
    }
    createPow();
    engine::Menu* menu = addChild(engine::Menu::create());
    menu->setPosition({0, 0});
    for (const int bid : {1, 2, 3}) {
        // A weapon of 0 or less falls back to the shells of weapon 1. A shell without a row gets
        // no button, so weapons_ may hold fewer than three entries.
        const std::optional<DBItemPao> row = SQLite3DB::getSQLite3DB()->getItemPao(weapon > 0 ? weapon : 1, bid);
        if (!row) continue;
        if (bid == 3) {
            engine::MenuItem* special =
                engine::MenuItem::create("gn_power_2.png", "gn_power_2.png", [this] { useBullte3(); });
            if (special) {
                special->setPosition(bottom + kPower);
                // The row's pid travels as the button's tag; useBullte reads it back to learn
                // which shell was chosen.
                menu->addChild(special, 0, row->pid);
                weapons_[3] = special;
            }
            continue;
        }
        const std::string name = "gn_bt" + std::to_string(bid);
        engine::MenuItem* button = engine::MenuItem::create(name + "_1.png", name + "_2.png", name + "_1.png",
                                                            [this, bid] { bid == 1 ? useBullte1() : useBullte2(); });
        if (!button) continue;
        // Shell 3 has left the loop by now, so the index is 0 or 1 and stays inside the two
        // positions.
        button->setPosition(bottom + kWeaponButtons[bid - 1]);
        menu->addChild(button, 0, row->pid);
        weapons_[bid] = button;
    }
    if ((fly_ = engine::MenuItem::create("gn_fx_1.png", "gn_fx_2.png", "gn_fx_1.png", [this] { useFly(); }))) {
        fly_->setPosition(bottom + kFlyButton);
        menu->addChild(fly_, 0, kFlyPid);
    }
    addSkills(*menu);
    const auto arrow = [&](const char* picture, float x) {
        engine::Sprite* shown = addChild(engine::Sprite::create(picture));
        if (shown) shown->setPosition({bottom.x + x, bottom.y + kArrowY});
        return shown;
    };
    leftArrow_ = arrow("gn_move_left1.png", kLeftArrowX);
    rightArrow_ = arrow("gn_move_right1.png", kRightArrowX);
    if ((pass_ = engine::MenuItem::create("pass_1.png", "pass_2.png", [this] { finishActionInUi(); }))) {
        pass_->setPosition({top.x, top.y - kPassBelowTop});
        // Stays hidden until unLockUi opens a turn.
        pass_->setVisible(false);
        menu->addChild(pass_);
    }
    if (engine::MenuItem* leave =
            engine::MenuItem::create("gn_close_1.png", "gn_close_2.png", [this] { ComfirmLeave(); })) {
        leave->setPosition(VisibleRect::rightTop() + kLeaveButton);
        menu->addChild(leave);
    }
    addChatButtons(*menu);
    initRoundTime();
    if (engine::Sprite* frame = addChild(engine::Sprite::create("b_ui_tp_bg.png"))) {
        frame->setPosition(bottom + kVitalityFrame);
    }
    if ((vitality_ = addChild(engine::ProgressBar::create("b_ui_tp.png", engine::ProgressBar::Fill::FromLeft)))) {
        vitality_->setPosition(bottom + kVitalityBar);
        vitality_->setPercentage(100);
    }
    // Must follow the loop that fills weapons_: before it the lookup would find nothing and paoId_
    // would stay 0.
    useBullte(1);
    // The guide's icon appears here when the current step's key carries this layer's prefix; steps
    // of other screens are passed over.
    if (const FreshHelpEntity step = FreshHelp::getEntityByStep(freshHelpStep);
        step.key.starts_with("battleUiLayer-")) {
        FreshHelp::showIcon(this, step.id, step.key);
    }
}

void BattleUILayer::createPow() {
    const engine::Vec2 bottom = VisibleRect::bottom();
    if ((energy_ =
             addChild(engine::ProgressBar::create("b_ui_pow.png", engine::ProgressBar::Fill::CounterClockwise)))) {
        energy_->setPosition(bottom + kPower);
    }
    if ((glow_ = ScmlPlayer::create("b_ui_pow.scml"))) {
        glow_->setPosition(bottom + kPowerGlow);
        // Hidden until updatePow reports a full charge.
        glow_->setVisible(false);
        addChild(glow_, kGlowZ, kGlowTag);
    }
}

void BattleUILayer::initRoundTime() {
    const engine::Vec2 top = VisibleRect::top();
    for (int i = 0; i < kTimerPictures; ++i) {
        engine::Sprite* digit = engine::Sprite::create("time" + std::to_string(i) + ".png");
        // An empty sprite stands in for a missing picture, because doTime uses the seconds left as
        // the index: skipping one would shift all later numbers.
        if (!digit) digit = engine::Sprite::create();
        digit->setPosition({top.x, top.y - kTimerBelowTop});
        digit->setVisible(false);
        timeDigits_.push_back(addChild(digit));
    }
}

void BattleUILayer::showPass() {
    if (pass_) pass_->setVisible(true);
}

void BattleUILayer::hidePass() {
    if (pass_) pass_->setVisible(false);
}

// Makes one shell current. An unknown bid changes nothing, so the previous choice stays in force.
void BattleUILayer::useBullte(int bid) {
    const auto found = weapons_.find(bid);
    if (found == weapons_.end()) return;
    paoId_ = found->second->tag();
    isNirvana_ = bid == 3;
    if (BattleUserSprite* const me = scene_.own()) me->setRoleAnglePic(paoId_);
    // Shell 3 has no selected look, so its button is left alone. Choosing it clears the mark on
    // both common shells, since neither bid equals 3.
    for (const auto& [other, button] : weapons_) {
        if (other != 3) button->setSelected(other == bid);
    }
}

// Ends the player's turn on screen. A second call while locked does nothing, which is why the flag
// is set before the controls are shut one by one.
void BattleUILayer::lockUi() {
    if (Round::ROUND_FLAG == Round::kLocked) return;
    Round::ROUND_FLAG = Round::kLocked;
    hidePass();
    stopTime();
    lockFly();
    lockCommenPao();
    lockBullte3();
    lockSkills();
    lockMoves();
}

// Opens the player's turn, and does so only from the locked state: a repeated call neither
// restarts the countdown nor shows the banner again.
void BattleUILayer::unLockUi() {
    if (Round::ROUND_FLAG != Round::kLocked) return;
    showTips(2);
    Round::ROUND_FLAG = Round::kUnlocked;
    showPass();
    startTime();
    unlockFly();
    unlockCommenPao();
    unlockBullte3();
    unlockSkills();
    useBullte1();
    unlockMoves();
    // The double shot lasts for one turn, so each new turn starts without it.
    isDouble_ = false;
}

void BattleUILayer::startTime() {
    // The count is static and keeps the last turn's remainder, so it has to be refilled before the
    // first tick.
    Round::ROUND_REST_TIME = Round::kTurnSeconds;
    for (engine::Sprite* digit : timeDigits_) digit->setVisible(false);
    schedule(&BattleUILayer::doTime, kSecond);
}

void BattleUILayer::stopTime() {
    unschedule(&BattleUILayer::doTime);
    for (engine::Sprite* digit : timeDigits_) digit->setVisible(false);
}

// Runs once a second. With 16 left it shows picture 15 and stores 15; the next tick hides 15 and
// shows 14. With 1 left it shows picture 0, and the tick after that finds 0 and ends the turn.
void BattleUILayer::doTime() {
    const int left = Round::ROUND_REST_TIME;
    if (left < 1) {
        // The timer stops before the scene is told, so the expired turn is reported once.
        stopTime();
        finishActionInUi2();
        return;
    }
    // At 16 or more no number is on screen yet, and the index would lie past the last picture.
    if (left <= kTimerPictures - 1) timeDigits_[static_cast<std::size_t>(left)]->setVisible(false);
    if (left - 1 < kTimerPictures) timeDigits_[static_cast<std::size_t>(left - 1)]->setVisible(true);
    // Sounds as picture 1 appears, two ticks before the turn runs out.
    if (left == 2) startMusic(kWarningSound, false);
    Round::ROUND_REST_TIME = left - 1;
}

// The pass button's route: it counts only while the turn is open, and hands the scene -2 where the
// expired countdown hands it -1.
void BattleUILayer::finishActionInUi() {
    if (Round::ROUND_FLAG != Round::kUnlocked) return;
    startMusic(kPassSound, false);
    scene_.finishAction(user ? user->uid : 0, -2, 1);
}

// The countdown's route. It does not look at the flag, as the timer runs from unLockUi until
// lockUi stops it.
void BattleUILayer::finishActionInUi2() {
    scene_.finishAction(user ? user->uid : 0, -1, 1);
}

void BattleUILayer::setStartGameTime() {
    startGameTime_ = getNowTime();
}

long BattleUILayer::getNowTime() {
    return static_cast<long>(engine::wallClock());
}

void BattleUILayer::ComfirmLeave() {
    // Leaving early costs the battle: the encounter allows 30 s, the others 90 s.
    const int grace = Room::BATTLE_TYPE == Room::kEncounter ? kEncounterGraceSeconds : kOtherGraceSeconds;
    // The limit itself still counts as early: in an encounter, leaving after exactly 30 s brings
    // up the warning text, after 31 s the plain question.
    const bool early = getNowTime() - startGameTime_ <= grace;
    const auto text = langValueMap.find(early ? "BATTLE_UI_EXIT_WITH_DIS" : "BATTLE_UI_EXIT");
    DialogUtils::showErrorDialog(
        this, text == langValueMap.end() ? std::string() : text->second, [this] { leaveBattle(); }, true,
        kLeaveDialogTag, kLeaveDialogTag);
}

// Runs once the player has confirmed. It does not leave at once but hands over to waitLeftTimer,
// which counts from the zero set here.
void BattleUILayer::leaveBattle() {
    // Leaving an encounter at guide steps below 5 sends the guide back to step 1; from step 5 on,
    // progress is kept.
    if (Room::BATTLE_TYPE == Room::kEncounter && freshHelpStep < kGuideResetBelow) freshHelpStep = 1;
    leaveWait_ = 0;
    removeChildByTag(kLeaveDialogTag);
    BattleSocket::sendOutBattle();
    // The server answers with the result; without one the battle is left all the same.
    if (!childByTag<engine::Node>(kBusyTag)) addChild(Progress::create(), kBusyTag, kBusyTag)->setPosition({0, 0});
    schedule(&BattleUILayer::waitLeftTimer, kSecond);
}

void BattleUILayer::waitLeftTimer() {
    // The count is raised before the test, so ticks 1 to 10 wait and tick 11 leaves. Once
    // isShowGameOver is set this timer no longer jumps, which leaves the result board on screen.
    if (++leaveWait_ <= kLeaveWaitSeconds || isShowGameOver) return;
    unschedule(&BattleUILayer::waitLeftTimer);
    jumpToHall();
}

void BattleUILayer::jumpToHall() {
    // Music and effects are stopped first so that no battle sound is asked to play on into the
    // hall.
    endBackGroundMusic();
    engine::audio::stopAllEffects();
    BattleScene::goToHall();
}

// Runs 3 s after the win or lose banner. The board gets another half second before it opens.
void BattleUILayer::hideTips() {
    if (isShowGameOver) {
        scheduleOnce(&BattleUILayer::delayGameOver, kBoardDelaySeconds);
    } else {
        jumpToHall();
    }
}

void BattleUILayer::delayGameOver() {
    removeChildByTag(kReviveTag);
    // A player who pressed leave waits under the busy overlay: the board must not sit beneath it, nor beneath a
    // question about leaving a battle that is over.
    removeChildByTag(kBusyTag);
    removeChildByTag(kLeaveDialogTag);
    scene_.hideLoading();
    addChild(GameOverLayer::create(), kBoardZ, kBoardTag)->setPosition({0, 0});
    // The flag is cleared as it is used, so a later board does not announce the same level again.
    if (is_levelUp == 1) {
        is_levelUp = 0;
        showTips(5);
    }
}

// Moves the energy ring and switches the glow. Below the cap each point is an eighth of a percent,
// so 80 energy fills 10 percent.
void BattleUILayer::updatePow(int energy) {
    if (!energy_) return;
    // The ring stops just short of full: the glow tells a full charge.
    constexpr float kPercentPerEnergy = 0.125F;
    constexpr int kBarAction = 42;
    const float percent = static_cast<float>(std::min(energy, BattleUserSprite::kFullEnergy - 1)) * kPercentPerEnergy;
    if (glow_) glow_->setVisible(energy > BattleUserSprite::kFullEnergy - 1);
    // A fill still running is stopped first; otherwise two actions would pull the ring towards
    // different values.
    energy_->stopAction(kBarAction);
    energy_->runAction(engine::act::progressTo(0.1F, percent), kBarAction);
}

// Slides a banner in from enterX, holds it at middleX and takes it out to leaveX, 2.1 s in all.
// The sprite is parked off screen and not removed, so the next call can use it again.
engine::Sprite* BattleUILayer::slideBanner(engine::Sprite* shown, float enterX, float middleX, float leaveX, float y) {
    if (!shown) return nullptr;
    // Banners are reused, so one that already has a parent must not be added a second time.
    if (!shown->parent()) addChild(shown, kBannerZ);
    // A banner called again in mid-slide would otherwise carry on with its old moves beside the
    // new ones.
    shown->stopAllActions();
    shown->setVisible(true);
    shown->setPosition({enterX, y});
    shown->runAction(engine::act::sequence(engine::act::moveTo(kSlideSeconds, {middleX, y}),
                                           engine::act::delay(kBannerSeconds),
                                           engine::act::moveTo(kSlideSeconds, {leaveX, y})));
    return shown;
}

engine::Sprite* BattleUILayer::bannerPicture(const std::string& name, bool byLanguage) {
    // A reference into the map, so the sprite created below is kept for later calls. A failed load
    // leaves null there, and the next call tries again.
    engine::Sprite*& shown = banners_[name];
    if (!shown) shown = byLanguage ? MutiLangUtil::getSpriteByLanguageType(name) : engine::Sprite::create(name);
    return shown;
}

// The number is a child of the banner and slides with it. It is created on the first round shown
// and given new text after that.
void BattleUILayer::showRoundNum(int round) {
    engine::Sprite* const shown = bannerPicture("b_round", true);
    if (!shown) return;
    if (!roundNumber_) {
        roundNumber_ = engine::DigitLabel::create(std::to_string(round), "b_round_num.png", {46, 58});
        if (roundNumber_) shown->addChild(roundNumber_)->setPosition({shown->width(), 0});
    } else {
        roundNumber_->setText(std::to_string(round));
    }
    const float w = window().width;
    const float y = window().height / 2 + 60;
    // The middle stop is moved left by the number's width to make room for it: in a window 960
    // wide with a number 46 wide, the banner stops at x 434.
    const float label = roundNumber_ ? roundNumber_->width() : 0;
    slideBanner(shown, -2 * shown->width(), w / 2 - label, w + 2 * shown->width(), y);
}

// Besides the three types named at the declaration, 4 plays the revive animation and 5 announces
// the user's level; other values do nothing.
void BattleUILayer::showTips(int type) {
    const engine::Size size = window();
    switch (type) {
        case 2: {
            engine::Sprite* shown = bannerPicture("b_your_turn", true);
            if (shown)
                slideBanner(shown, -shown->width(), size.width / 2, size.width + shown->width(), size.height / 2);
            break;
        }
        case 1:
        case 3: {
            startMusic(type == 1 ? kWinSound : kLoseSound, false);
            // Set before the picture is looked up, so hasWon is right even when the picture is
            // missing.
            won_ = type == 1;
            engine::Sprite* shown = bannerPicture(type == 1 ? "b_win.png" : "b_lose.png", false);
            if (!shown) break;
            if (!shown->parent()) addChild(shown, kBannerZ);
            // The tag keeps a second win tip from stacking another burst on the first.
            if (type == 1 && !childByTag<engine::Node>(kConfettiTag)) {
                if (engine::Particles* confetti = engine::Particles::create("b_Victory_Upgrade.plist")) {
                    confetti->setPosition(VisibleRect::center());
                    addChild(confetti, kTopZ, kConfettiTag);
                }
            }
            const float x = size.width / 2;
            // Starts above the top edge, drops 50 below the middle, rises 50 above it and settles
            // after 0.8 s.
            shown->setPosition({x, size.height + shown->height()});
            shown->runAction(engine::act::sequence(engine::act::moveTo(0.3F, {x, size.height / 2 - 50}),
                                                   engine::act::moveTo(0.3F, {x, size.height / 2 + 50}),
                                                   engine::act::moveTo(0.2F, {x, size.height / 2})));
            // This is the step that leads out of the battle. It comes after the check for a
            // missing picture, so it is reached when the banner exists.
            scheduleOnce(&BattleUILayer::hideTips, kTipSeconds);
            break;
        }
        case 4: {
            removeChildByTag(kReviveTag);
            if (ScmlPlayer* revive = ScmlPlayer::create("b_revive.scml")) {
                revive->setPosition({size.width / 2, size.height / 2});
                addChild(revive, kBannerZ, kReviveTag);
                // The animation removes itself after one full run; the tag lets a new revive
                // replace one still playing.
                revive->runAction(engine::act::sequence(engine::act::delay(revive->currentAnimationLength()),
                                                        engine::act::removeSelf()));
            }
            break;
        }
        case 5: showLevelUpTips(user ? user->getLevel() : 1); break;
        default: break;
    }
}

// Drops a fresh picture in from the top with the level beneath it. One still on screen is removed
// first, so two calls in a row do not overlap.
void BattleUILayer::showLevelUpTips(int level) {
    const engine::Size size = window();
    removeChildByTag(kLevelUpTag);
    engine::Sprite* shown = engine::Sprite::create("levelup.png");
    if (!shown) return;
    addChild(shown, kTopZ, kLevelUpTag);
    shown->setPosition({size.width / 2, size.height + 80});
    if (engine::DigitLabel* number = engine::DigitLabel::create(std::to_string(level), "num7.png", {74, 85})) {
        shown->addChild(number)->setPosition({shown->width() / 2, 0});
    }
    startMusic(kLevelUpSound, false);
    shown->runAction(engine::act::sequence(
        engine::act::moveTo(kSlideSeconds, {size.width / 2, size.height / 2}), engine::act::delay(kBannerSeconds),
        engine::act::moveTo(kSlideSeconds, {size.width / 2, size.height + shown->height()})));
    // The slide ends after 2.1 s, so the picture is already out of view when it is removed at 3 s.
    scheduleOnce(&BattleUILayer::hideLevelUpTips1, kTipSeconds);
    // The win tip's confetti uses the same tag; it is removed so that the burst starts anew for
    // the level.
    removeChildByTag(kConfettiTag);
    if (engine::Particles* confetti = engine::Particles::create("b_Victory_Upgrade.plist")) {
        confetti->setPosition(VisibleRect::center());
        addChild(confetti, kTopZ, kConfettiTag);
    }
}

void BattleUILayer::hideLevelUpTips1() {
    removeChildByTag(kLevelUpTag);
}

void BattleUILayer::showStorm() {
    engine::Sprite* shown = bannerPicture("b_storm.png", false);
    const float w = window().width;
    if (shown) slideBanner(shown, -2 * shown->width(), w / 2, w + 2 * shown->width(), window().height / 2 + 60);
}

void BattleUILayer::showStormNow() {
    engine::Sprite* shown = bannerPicture("b_storm_now.png", false);
    const float w = window().width;
    if (shown) slideBanner(shown, -2 * shown->width(), w / 2, w + 2 * shown->width(), window().height / 2 + 60);
    startMusic(kStormSound, false);
}

// Shows one award picture per row: 1, 2 and 3 go to row 1, 4 to row 2 and 5 to row 3. A 6 would
// give row 4 and is turned away, as is anything below 1.
void BattleUILayer::showSpecialDisplay(int t) {
    // 1 to 3 share the top row, 4 and 5 have their own rows below.
    const int kind = t <= 3 ? 1 : t - 2;
    if (t < 1 || kind > 3) return;
    // A row holds one picture, so the old one goes before its pointer is overwritten; afterwards
    // nothing could reach it.
    removeSpecialDisplay(kind);
    engine::Sprite*& current = specialDisplays_[static_cast<std::size_t>(kind - 1)];
    // The name holds both row and award: award 4 loads ui_sd_type2_4.png.
    current = engine::Sprite::create("ui_sd_type" + std::to_string(kind) + "_" + std::to_string(t) + ".png");
    if (!current) return;
    constexpr float kRowY[] = {73, 4, -68};
    const engine::Vec2 left = VisibleRect::left();
    const float y = left.y + kRowY[kind - 1];
    current->setPosition({left.x + current->width(), y});
    addChild(current, kBannerZ);
    // Awards 1 to 3 play sounds 33 to 35; the two lower rows are silent.
    if (kind == 1) startMusic(t + kFirstSpecialSound - 1, false);
    current->runAction(getActions(VisibleRect::getVisibleRect().width, current->width(), y));
    // The scheduled methods take no argument, so each row has its own removal method, picked by
    // index.
    constexpr void (BattleUILayer::*kRemovals[])() = {&BattleUILayer::removeSpecialDisplay1,
                                                      &BattleUILayer::removeSpecialDisplay2,
                                                      &BattleUILayer::removeSpecialDisplay3};
    scheduleOnce(kRemovals[kind - 1], kSpecialSeconds);
}

// Every stop is a fraction of the visible width. At 960 they are 600, 840, 640, 800, 680, 960 and
// 720, then a rest of 2 s and the way out to 960 plus the picture's width.
std::unique_ptr<engine::Action> BattleUILayer::getActions(float visibleWidth, float pictureWidth, float y) {
    const float v = visibleWidth;
    const auto to = [y](float seconds, float x) { return engine::act::moveTo(seconds, {x, y}); };
    // In fast, bouncing about the right side, then out past the edge.
    return engine::act::sequence(to(0.2F, 5 * v / 8), to(0.1F, 7 * v / 8), to(0.1F, 2 * v / 3), to(0.08F, 5 * v / 6),
                                 to(0.06F, 17 * v / 24), to(0.06F, v), to(0.03F, 3 * v / 4), engine::act::delay(2.0F),
                                 to(0.5F, v + pictureWidth));
}

void BattleUILayer::removeSpecialDisplay(int kind) {
    engine::Sprite*& shown = specialDisplays_[static_cast<std::size_t>(kind - 1)];
    if (shown) shown->removeFromParent();
    // Cleared at once, so a later removal of the same row does not touch a sprite that has gone.
    shown = nullptr;
}

// Works back from the visible part to the whole window, taking the margins on opposite sides as
// equal: a visible part 880 wide starting at x 40 gives 960.
engine::Size BattleUILayer::window() const {
    const engine::Rect seen = VisibleRect::getVisibleRect();
    return {seen.x * 2 + seen.width, seen.y * 2 + seen.height};
}
