/*
 * Drives the tutorial's script and draws its controls, guide and life panels. The steps form a
 * loop: setStartGameTime opens what step_ allows, the player or the opponent acts, and
 * completeOneTask locks everything, passes the turn, raises step_ and comes back to
 * setStartGameTime 0.1 s later. A step is finished by the map-drag poll, by the move timer or by
 * the scene when a shot has ended; from step 6 on a timer leaves the tutorial instead. The buttons
 * do not fire by themselves: they tell FreshBattle which shell is chosen, and the scene handles
 * the aiming.
 */
#include "fresh/FreshUi.h"

#include <algorithm>

#include "battle/Expression.h"
#include "common/DialogUtils.h"
#include "common/GameHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/ScmlPlayer.h"
#include "common/UiConstants.h"
#include "common/VisibleRect.h"
#include "data/SQLite3DB.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "fresh/FreshBattle.h"
#include "fresh/FreshRules.h"
#include "protocol/ErrorCodes.h"

using engine::Vec2;

namespace {

constexpr int kTouchPriority = -139;
constexpr engine::Color kLocked{100, 100, 100};
constexpr engine::Color kUnlocked{255, 255, 255};

// Places from the bottom centre of the visible area.
constexpr Vec2 kLeftMove{-424, 42};
constexpr Vec2 kRightMove{-315, 42};
constexpr Vec2 kBullte1{-198, 51};
constexpr Vec2 kBullte2{-89, 51};
constexpr Vec2 kFly{178, 45};
constexpr Vec2 kVitality{355, 15};
constexpr Vec2 kVitalityBack{357.5F, 15};
constexpr Vec2 kPower{53, 60};
constexpr Vec2 kPowerGlow{53, 92};
constexpr int kPowerGlowZ = 88;
constexpr int kPowerGlowTag = 888;
// The fly button's tag is also the pid handed to chooseShot, as with the other two buttons.
constexpr int kFlyTag = fresh::kFlyPid;

constexpr float kMoveTick = 0.1F;
// Pixels per tick, so with a tick of 0.1 s the combatant walks 50 pixels a second.
constexpr int kMoveStep = 5;
constexpr float kMoveTaskSeconds = 3;
// The drag is looked for at this interval, so up to 2.5 s can pass between the player's drag and
// the next step.
constexpr float kDragPollSeconds = 2.5F;
constexpr float kNextStepSeconds = 0.1F;
constexpr float kFirstEnergySeconds = 1;
constexpr float kFirstEnergy = 0.01F;
constexpr float kFullBar = 99.99F;
constexpr float kBarSeconds = 0.1F;

// The guide slides in, stays and slides out: a text is on screen for this long, the pause between texts.
constexpr float kSlideSeconds = 0.3F;
constexpr float kStaySeconds = 3.2F;
// Comes to 0.3 + 3.2 + 0.3 = 3.8 s. The script's timers use the same sum, so a text has slid out
// before the next one or the exit follows.
constexpr float kTextSeconds = kSlideSeconds + kStaySeconds + kSlideSeconds;
constexpr float kBoxGap = 10;
constexpr float kBoxY = 152;
constexpr float kTipFont = 33;
constexpr float kTipInset = 30;
constexpr float kTipRaise = 15;
constexpr engine::Color kTipColor{0, 30, 95};

constexpr float kArrowSwing = 20;
constexpr int kArrowZ = 10;
// The guide's box goes with her but is drawn above the arrow, which would hide its last line where it points down
// past the box to the energy ring.
constexpr int kBoxZ = kArrowZ + 1;
constexpr float kArrowSeconds = 0.5F;
constexpr float kDragHandSeconds = 1;
constexpr int kHandZ = 1000;

// Life panels, from the top of the visible area.
constexpr float kPanelSide = 146;
constexpr float kPanelTop = 60;
constexpr float kPanelGap = 42;
constexpr float kHeadX = 24;
constexpr Vec2 kWing{60, 6};
constexpr float kDigitY = -2;
constexpr float kTensX = 56;
constexpr float kUnitsX = 66;
constexpr float kDigitX = 60;
constexpr Vec2 kLifeBar{124, 13};
constexpr Vec2 kNickname{170, 28};
constexpr engine::Size kNicknameBox{180, 26};
constexpr float kNicknameFont = 20;
// As in a battle's panels: a longer name would run over the life bar and out of the panel.
constexpr float kNicknameWidth = 100;

// Returns null when there is no sprite to add, which is why the callers test what they get before
// using it.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, Vec2 at, int z = 0) {
    engine::Sprite* const sprite = parent->addChild(engine::Sprite::create(picture), z);
    if (sprite) sprite->setPosition(at);
    return sprite;
}

// The node goes to the first point, then to the second, and repeats. A node that already stands on
// the second point therefore starts with a full swing, as the drag hand does.
engine::ActionPtr swing(Vec2 from, Vec2 to, float seconds) {
    return engine::act::forever(
        engine::act::sequence(engine::act::moveTo(seconds, from), engine::act::moveTo(seconds, to)));
}

}  // namespace

// The set-up runs after construction and calls back into the battle, so the battle must already be
// able to take chooseShot at this point.
FreshUi* FreshUi::create(int weapon, engine::Node* terrain, FreshBattle* battle) {
    FreshUi* const ui = engine::make<FreshUi>(weapon, terrain, battle);
    ui->initFreshUi();
    return ui;
}

// The uid is read once and falls back to 0 just as FreshScene does. Both sides must agree on it,
// or the calls for the player would find no combatant.
FreshUi::FreshUi(int weapon, engine::Node* terrain, FreshBattle* battle)
    : terrain_(terrain), battle_(battle), weapon_(weapon), playerUid_(user ? user->uid : 0) {}

void FreshUi::onEnter() {
    claimTouches(kTouchPriority);
}

// The guide is added after the controls. The closing call leaves no shell chosen, so the player
// can't aim before a step has opened a button.
void FreshUi::initFreshUi() {
    addControls();
    addGuide();
    battle_->chooseShot(-1, false);
}

void FreshUi::addControls() {
    const Vec2 bottom = VisibleRect::bottom();
    if (engine::Sprite* const bar = addSprite(this, "gn_bg.png", bottom)) {
        // Raised by half its height so that the bar's lower edge, and not its middle, lies on the
        // bottom of the visible area.
        bar->setPosition({bottom.x, bottom.y + bar->height() / 2});
    }
    leftMove_ = addSprite(this, "gn_move_left1.png", bottom + kLeftMove);
    rightMove_ = addSprite(this, "gn_move_right1.png", bottom + kRightMove);

    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    // A slot without a row gives -1, the value for no shell, so choosing such a button leaves
    // aiming refused.
    const auto pidOf = [&](int slot) {
        const std::optional<DBItemPao> row = database.getItemPao(weapon_, slot);
        return row ? row->pid : -1;
    };
    specialPid_ = pidOf(fresh::kSpecialSlot);
    bullte1_ = engine::MenuItem::create("gn_bt1_1.png", "gn_bt1_2.png", "gn_bt1_1.png", [this] { useBullte1(); });
    bullte2_ = engine::MenuItem::create("gn_bt2_1.png", "gn_bt2_2.png", "gn_bt2_1.png", [this] { useBullte2(); });
    fly_ = engine::MenuItem::create("gn_fx_1.png", "gn_fx_2.png", "gn_fx_1.png", [this] { useFly(); });
    // The tag carries the shell's pid; the button handlers pass it on to the battle without
    // another database lookup.
    bullte1_->setTag(pidOf(1));
    bullte2_->setTag(pidOf(2));
    fly_->setTag(kFlyTag);
    bullte1_->setPosition(bottom + kBullte1);
    bullte2_->setPosition(bottom + kBullte2);
    fly_->setPosition(bottom + kFly);
    for (engine::MenuItem* const button : {bullte1_, bullte2_, fly_}) button->setEnabled(false);
    menu_ = addChild(engine::Menu::create({bullte1_, bullte2_, fly_}));

    addSprite(this, "b_ui_tp_bg.png", bottom + kVitalityBack);
    vitality_ = addChild(engine::ProgressBar::create("b_ui_tp.png", engine::ProgressBar::Fill::FromLeft));
    if (vitality_) {
        vitality_->setPosition(bottom + kVitality);
        vitality_->setPercentage(kFullBar);
    }
    power_ = addChild(engine::ProgressBar::create("b_ui_pow.png", engine::ProgressBar::Fill::CounterClockwise));
    if (power_) {
        power_->setPosition(bottom + kPower);
        // The ring runs to nearly nothing during the first second; it is filled later through
        // updatePow.
        power_->runAction(engine::act::progressTo(kFirstEnergySeconds, kFirstEnergy));
    }
    powerButton_ = addSprite(this, "gn_power_2.png", bottom + kPower);
    powerGlow_ = addChild(ScmlPlayer::create("b_ui_pow.scml"), kPowerGlowZ, kPowerGlowTag);
    if (powerGlow_) {
        powerGlow_->setPosition(bottom + kPowerGlow);
        powerGlow_->setVisible(false);
    }

    // Above the guide, who may stand in front of the control it points at.
    arrow_ = addSprite(this, "fresh_arrow.png", {}, kArrowZ);
    if (arrow_) arrow_->setVisible(false);
    dragHand_ = addSprite(this, "fresh_hand.png", {});
    if (dragHand_) dragHand_->setVisible(false);
    // The aiming hands are children of the terrain, so they take terrain coordinates straight from
    // stance() and move along when the map is dragged. Without a terrain they are not made.
    if (terrain_) {
        leftHand_ = terrain_->addChild(ScmlPlayer::create("fresh_fire_left.scml"), kHandZ);
        rightHand_ = terrain_->addChild(ScmlPlayer::create("fresh_fire_right.scml"), kHandZ);
        for (ScmlPlayer* const hand : {leftHand_, rightHand_}) {
            if (hand) hand->setVisible(false);
        }
    }
}

// Sets the guide outside the left edge and works out where her box sits relative to her. If either
// picture is missing, showTips shows nothing, but the script's timers go on running.
void FreshUi::addGuide() {
    guide_ = addSprite(this, "fresh_girl.png", {});
    if (!guide_) return;
    const engine::Size window = engine::stage().size();
    guide_->setPosition({-guide_->width(), window.height / 3});
    // Its box reaches past its right edge: out of sight until the first text, not merely off the left edge.
    guide_->setVisible(false);
    box_ = addSprite(this, "fresh_box.png", {}, kBoxZ);
    if (!box_) return;
    // Puts the box to her right with an overlap of 10, its centre 152 above her lower edge. For a
    // guide of 200 by 300 and a box 400 wide, the offset is 100 + 200 - 10 = 290 across and 152 -
    // 150 = 2 up.
    boxOffset_ = Vec2{guide_->width() / 2 + box_->width() / 2 - kBoxGap, kBoxY - guide_->height() / 2};
    box_->setPosition(guide_->position() + boxOffset_);
    box_->setVisible(false);
}

// The script.

void FreshUi::showWelcome() {
    lockAll();
    showTips("FRESHER_CONTEXT1");
    scheduleOnce(&FreshUi::delayMoveAction, kTextSeconds);
}

void FreshUi::delayMoveAction() {
    showTips("FRESHER_CONTEXT2");
    // The hand keeps swinging beyond this text, until checkMoveMapEnd has seen a drag.
    showMoveScreenHand();
    scheduleOnce(&FreshUi::delayTutorial, kTextSeconds);
}

void FreshUi::delayTutorial() {
    setStartGameTime();
}

// Opens the current step. Since completeOneTask has locked everything before, just the controls
// named by stepOf become usable.
void FreshUi::setStartGameTime() {
    const fresh::Step step = fresh::stepOf(step_);
    if (step.moves) {
        unlockLeftMove();
        unlockRightMove();
    }
    if (step.bullte1) unlockBullte1();
    if (step.bullte2) unlockBullte2();
    if (step.special) {
        unlockBullte3();
        // The combatant's energy and the ring on screen are separate. useBullte3 asks the
        // combatant, while updatePow changes the picture alone, so both have to be set.
        battle_->setEnergy(playerUid_, fresh::kFullEnergy);
        updatePow(fresh::kFullEnergy);
    }
    if (step.arrow) showFreshArrow(*step.arrow);
    if (!step.text.empty()) showTips(step.text);
    // Step 0 has no button and no shot to end it, so it has to poll for the drag. Steps 1 to 5 are
    // ended by a timer or by the end of a shot.
    if (step_ == 0) {
        schedule(&FreshUi::checkMoveMapEnd, kDragPollSeconds);
    } else if (step_ > fresh::kLastStep - 1) {
        // From step 6 on there is nothing left to play. The energy is taken away and the exit
        // waits until the last text has gone.
        battle_->setEnergy(playerUid_, 0);
        updatePow(0);
        scheduleOnce(&FreshUi::delayJump, kTextSeconds);
    }
}

void FreshUi::checkMoveMapEnd() {
    if (!battle_->getIsMoveMapEnd()) return;
    // Stopped before the step is completed, so a later tick can't complete the following step as
    // well.
    unschedule(&FreshUi::checkMoveMapEnd);
    stopMoveScreenHand();
    completeOneTask();
}

// The common end of a step, whether it comes from the drag poll, the move timer or the end of a
// shot. Cancelling a waiting call to itself first means that two causes close together raise step_
// once. This must stay ahead of startComputerTurn, which can schedule this method again when no
// shot is possible.
void FreshUi::completeOneTask() {
    unschedule(&FreshUi::completeOneTask);
    moveTaskScheduled_ = false;
    lockAll();
    // The player's second shot is done and the opponent answers. Its energy is filled before its
    // turn starts because startComputerTurn reads it for the special flag. The end of its shot
    // brings control back here with step_ at 4, and the other branch returns the turn to the
    // player.
    if (step_ == 3) {
        battle_->setEnergy(fresh::kOpponentUid, fresh::kFullEnergy);
        battle_->giveTurn(fresh::kOpponentUid);
        battle_->startComputerTurn(fresh::kOpponentUid);
    } else {
        battle_->giveTurn(playerUid_);
        battle_->setMoving(playerUid_, false);
    }
    hideFreshArrow();
    stopMove();
    // Raised after the turn has been given, since the choice above depends on the step that has
    // just ended.
    ++step_;
    // Takes the shell away but leaves the special flag as it is.
    battle_->chooseShot(-1, battle_->isNirvana());
    scheduleOnce(&FreshUi::stopCompleteAction, kNextStepSeconds);
}

void FreshUi::stopCompleteAction() {
    setStartGameTime();
}

// Both settings are written before leave(), which ends this scene. The keys contain the uid, so
// each player on the device has an own record.
void FreshUi::delayJump() {
    engine::settings::setBool(fresh::completeKey(playerUid_), true);
    engine::settings::setBool(fresh::sendKey(playerUid_), false);
    battle_->leave();
}

// Takes the same way out as the last step, so a tutorial that is left early is also recorded as
// complete.
void FreshUi::leaveBattle() {
    scheduleOnce(&FreshUi::delayJump, kNextStepSeconds);
}

// Locks.

void FreshUi::tint(engine::Sprite* button, bool locked) {
    if (button) button->setColor(locked ? kLocked : kUnlocked);
}

// The move buttons are plain sprites, so the lock is the flag that onTouchBegan tests; the grey
// tint just shows it.
void FreshUi::lockLeftMove() {
    leftMoveLocked_ = true;
    tint(leftMove_, true);
}

void FreshUi::unlockLeftMove() {
    leftMoveLocked_ = false;
    tint(leftMove_, false);
}

void FreshUi::lockRightMove() {
    rightMoveLocked_ = true;
    tint(rightMove_, true);
}

void FreshUi::unlockRightMove() {
    rightMoveLocked_ = false;
    tint(rightMove_, false);
}

// Locked twice: the menu item is disabled, and useBullte1 tests the flag itself in case it is
// called another way.
void FreshUi::lockBullte1() {
    bullte1Locked_ = true;
    bullte1_->setEnabled(false);
}

void FreshUi::unlockBullte1() {
    bullte1Locked_ = false;
    bullte1_->setEnabled(true);
}

void FreshUi::lockBullte2() {
    bullte2Locked_ = true;
    bullte2_->setEnabled(false);
}

void FreshUi::unlockBullte2() {
    bullte2Locked_ = false;
    bullte2_->setEnabled(true);
}

// The special shot has no menu item. Its lock is this flag alone, tested in onTouchBegan when the
// energy ring is touched.
void FreshUi::lockBullte3() {
    bullte3Locked_ = true;
}

void FreshUi::unlockBullte3() {
    bullte3Locked_ = false;
}

void FreshUi::lockFly() {
    flyLocked_ = true;
    fly_->setEnabled(false);
}

void FreshUi::unlockFly() {
    flyLocked_ = false;
    fly_->setEnabled(true);
}

// Run at the welcome and at the end of each step, so a step starts from closed controls and needs
// to name just what it opens.
void FreshUi::lockAll() {
    lockLeftMove();
    lockRightMove();
    lockBullte1();
    lockBullte2();
    lockBullte3();
    lockFly();
}

// Weapons.

void FreshUi::useBullte1() {
    if (bullte1Locked_) return;
    startMusic(Sound::kClick, false);
    battle_->chooseShot(bullte1_->tag(), false);
    battle_->showAimPicture(playerUid_, bullte1_->tag());
    showHand();
    hideFreshArrow();
    // The chosen look is set by hand on each button, so that one button at a time appears
    // selected. The fly is left alone while it is locked.
    bullte1_->setSelected(true);
    bullte2_->setSelected(false);
    if (!flyLocked_) fly_->setSelected(false);
}

void FreshUi::useBullte2() {
    if (bullte2Locked_) return;
    startMusic(Sound::kClick, false);
    battle_->chooseShot(bullte2_->tag(), battle_->isNirvana());
    battle_->showAimPicture(playerUid_, bullte2_->tag());
    showHand();
    hideFreshArrow();
    bullte2_->setSelected(true);
    bullte1_->setSelected(false);
    if (!flyLocked_) fly_->setSelected(false);
}

void FreshUi::useFly() {
    if (flyLocked_) return;
    startMusic(Sound::kHealth, false);
    battle_->chooseShot(kFlyTag, battle_->isNirvana());
    battle_->showAimPicture(playerUid_, kFlyTag);
    showHand();
    hideFreshArrow();
    fly_->setSelected(true);
    bullte1_->setSelected(false);
    bullte2_->setSelected(false);
}

// Reached by touching the energy ring. The combatant's own energy decides, so the shot is refused
// until setStartGameTime has filled it in step 5.
void FreshUi::useBullte3() {
    if (!battle_->isEnergyFull(playerUid_)) return;
    startMusic(Sound::kClick, false);
    showHand();
    hideFreshArrow();
    // The true arms the special shot. The fly is locked below so that it can't replace this shell
    // afterwards.
    battle_->chooseShot(specialPid_, true);
    battle_->showAimPicture(playerUid_, specialPid_);
    lockFly();
}

// Touches: only a touch that starts a move is taken; the rest go on to the buttons and to aiming.

bool FreshUi::onTouchBegan(const engine::Touch& touch) {
    if (!leftMoveLocked_ && leftMove_ && leftMove_->contains(touch.location)) {
        startMove(1);
    } else if (!rightMoveLocked_ && rightMove_ && rightMove_->contains(touch.location)) {
        startMove(2);
    } else if (powerButton_ && powerButton_->contains(touch.location) && !bullte3Locked_) {
        useBullte3();
    }
    // The battle is told on each touch, because FreshScene::setStep drops its ticks unless moving
    // was switched on first.
    battle_->setMoving(playerUid_, moving_);
    if (!moving_) unschedule(&FreshUi::move);
    // A touch on the energy ring has had its effect by now, yet it is not claimed unless a move is
    // running.
    return moving_;
}

void FreshUi::startMove(int direction) {
    // The first press in step 1 starts the 3 s after which the step is done. Letting go and
    // pressing again doesn't restart the time, and it runs on with no finger down. completeOneTask
    // clears the mark.
    if (step_ == 1 && !moveTaskScheduled_) {
        moveTaskScheduled_ = true;
        scheduleOnce(&FreshUi::completeOneTask, kMoveTaskSeconds);
    }
    tint(direction == 1 ? leftMove_ : rightMove_, false);
    moving_ = true;
    // 1 is left, 2 is right, and stopMove sets 0 for neither.
    direction_ = direction;
    battle_->face(playerUid_, direction == 1);
    schedule(&FreshUi::move, kMoveTick);
}

// Gives the battle -5 for left and 5 for right on each tick. A step of 0 is ignored by
// FreshScene::setStep and costs no vitality.
void FreshUi::move() {
    const int step = !moving_ ? 0 : direction_ == 1 ? -kMoveStep : kMoveStep;
    battle_->setStep(playerUid_, step);
}

void FreshUi::onTouchEnded(const engine::Touch&) {
    stopMove();
    battle_->setMoving(playerUid_, false);
    battle_->setStep(playerUid_, 0);
}

// A cancelled touch has to stop the walk too, or the combatant would go on without a finger on the
// button.
void FreshUi::onTouchCancelled(const engine::Touch& touch) {
    onTouchEnded(touch);
}

// Also called by completeOneTask while the finger may still be down. The later onTouchEnded
// repeats it without effect.
void FreshUi::stopMove() {
    moving_ = false;
    direction_ = 0;
    unschedule(&FreshUi::move);
}

// What the screen shows.

void FreshUi::showTips(const std::string& key) {
    if (!guide_ || !box_) return;
    // The box holds one text at a time, so the old label goes before the new one is added.
    if (tipText_) tipText_->removeFromParent();
    tipText_ = box_->addChild(engine::Label::create(langText(key), kTipFont,
                                                    {box_->width() - kTipInset, box_->height() - kTipInset},
                                                    engine::HAlign::Center, engine::VAlign::Center));
    tipText_->setColor(kTipColor);
    tipText_->setPosition({box_->width() / 2, box_->height() / 2 + kTipRaise});

    const engine::Size window = engine::stage().size();
    const float y = window.height / 3;
    // Where the guide stops, left of the middle so that the box beside her has room. With a window
    // 960 wide, a box of 300 and a guide of 180 this is 480 - 100 - 90 = 290.
    const float shown = window.width / 2 - box_->width() / 3 - guide_->width() / 2;
    for (engine::Sprite* const part : {guide_, box_}) {
        const Vec2 offset = part == box_ ? boxOffset_ : Vec2{};
        // A text may come while the last one is still sliding. Stopping the old actions and
        // starting again from the left keeps two movements from pulling at the same sprite.
        part->stopAllActions();
        part->setVisible(true);
        part->setPosition(Vec2{-guide_->width(), y} + offset);
        // Guide and box run the same three moves with a fixed offset between them, so they travel
        // as one and leave past the right edge.
        part->runAction(engine::act::sequence(
            engine::act::moveTo(kSlideSeconds, Vec2{shown, y} + offset), engine::act::delay(kStaySeconds),
            engine::act::moveTo(kSlideSeconds, Vec2{window.width + guide_->width(), y} + offset)));
    }
}

void FreshUi::showFreshArrow(Vec2 offset) {
    if (!arrow_) return;
    const Vec2 at = VisibleRect::center() + offset;
    // Ends the swing around the previous control, which would otherwise pull the arrow back there.
    arrow_->stopAllActions();
    arrow_->setPosition(at);
    arrow_->setVisible(true);
    // Swings 20 below and 20 above its place, beginning downwards, towards the control.
    arrow_->runAction(swing(at - Vec2{0, kArrowSwing}, at + Vec2{0, kArrowSwing}, kArrowSeconds));
}

void FreshUi::hideFreshArrow() {
    if (!arrow_) return;
    arrow_->stopAllActions();
    arrow_->setVisible(false);
}

void FreshUi::showMoveScreenHand() {
    if (!dragHand_) return;
    const engine::Rect visible = VisibleRect::getVisibleRect();
    // The hand starts at three quarters of the visible width and swings to one quarter: from 720
    // to 240 when the area is 960 wide and starts at 0.
    const Vec2 from{visible.x + visible.width * 3 / 4, visible.y + visible.height / 2};
    const Vec2 to{visible.x + visible.width / 4, from.y};
    dragHand_->stopAllActions();
    dragHand_->setPosition(from);
    dragHand_->setVisible(true);
    dragHand_->runAction(swing(to, from, kDragHandSeconds));
}

void FreshUi::stopMoveScreenHand() {
    if (!dragHand_) return;
    dragHand_->stopAllActions();
    dragHand_->setVisible(false);
}

void FreshUi::showHand() {
    if (!rightHand_) return;
    // The hand is put where the combatant stands now and tilted with it, as it may have walked
    // since the last time. Without a stance the hand keeps its former place.
    if (const std::optional<FreshStance> stance = battle_->stance(playerUid_)) {
        rightHand_->setPosition(stance->at);
        rightHand_->setRotation(stance->rotation);
    }
    rightHand_->PlayNum(0);
    rightHand_->setVisible(true);
}

// Called by the scene when the aimed shot is released. Both hands are hidden, whichever of them
// was showing.
void FreshUi::stopHand() {
    for (ScmlPlayer* const hand : {leftHand_, rightHand_}) {
        if (hand) hand->setVisible(false);
    }
}

void FreshUi::updateVitBar(int vitality) {
    if (!vitality_) return;
    // VIP raises the full value from 200 to 230, so the same 195 points show as 97.5 percent
    // without it and as about 84.8 with it.
    const bool hasVip = user && user->getVipDate() > 0;
    vitality_->runAction(engine::act::progressTo(kBarSeconds, fresh::vitalityPercent(vitality, hasVip)));
}

void FreshUi::updatePow(int energy) {
    const fresh::PowerLook look = fresh::powerLook(energy);
    if (powerGlow_) powerGlow_->setVisible(look.glow);
    if (power_) power_->runAction(engine::act::progressTo(kBarSeconds, look.percent));
}

// Reached through FreshScene::lifeChanged. A uid without a panel is ignored, so a change before
// initLifeUI has run does no harm.
void FreshUi::updateBloodBar(int uid, int life, int limit) {
    const auto found = lifeBars_.find(uid);
    if (found == lifeBars_.end()) return;
    engine::Sprite* const bar = found->second;
    const fresh::LifeBarLook look = fresh::lifeBarLook(life, limit);
    bar->setPart({{0, 0}, {static_cast<float>(look.width), static_cast<float>(look.height)}});
    // The centre is moved along with the cut width, so the bar empties from the right; its height
    // on the panel stays as it was.
    bar->setPosition({static_cast<float>(look.x), bar->position().y});
}

void FreshUi::initLifeUI() {
    const Vec2 top = VisibleRect::top();
    int playerFlag = 0;
    const std::vector<FreshFighter> fighters = battle_->fighters();
    // The player's flag has to be known before anyone is sorted into a side, so it takes a pass of
    // its own over the fighters.
    for (const FreshFighter& fighter : fighters) {
        if (fighter.uid == playerUid_) playerFlag = fighter.flag;
    }
    int allies = 0;
    int enemies = 0;
    for (const FreshFighter& fighter : fighters) {
        const bool ally = fighter.flag == playerFlag;
        // Each side counts its own rows. Row 0 lies 60 below the top and row 1 would lie at 60 +
        // 42 = 102, allies 146 to the left of the middle and enemies 146 to the right.
        const int row = ally ? allies++ : enemies++;
        const Vec2 at = top + Vec2{ally ? -kPanelSide : kPanelSide, -kPanelTop - kPanelGap * static_cast<float>(row)};
        addLifePanel(fighter, at);
        if (engine::Sprite* const bar = lifeBars_[fighter.uid]) {
            // addLifePanel gives each bar the red picture; here the side decides which picture it
            // keeps.
            bar->setPicture(ally ? "b_ui_redblood.png" : "b_ui_blueblood.png");
        }
    }
}

void FreshUi::addLifePanel(const FreshFighter& fighter, Vec2 at) {
    engine::Sprite* const panel = addSprite(this, "b_ui_open.png", at);
    if (!panel) return;
    const float middle = panel->height() / 2;
    heads_[fighter.uid] = addSprite(panel, fighter.sex == 1 ? "b_ui_boy.png" : "b_ui_girl.png", {kHeadX, middle});
    addSprite(panel, "b_ui_wing.png", kWing + Vec2{0, middle});
    const float digitY = middle + kDigitY;
    // Levels from 10 on take two digit pictures, so 25 gives 2 and 5. Below that a single digit
    // stands in the middle, and a negative level is shown as 0.
    if (fighter.level > 9) {
        addSprite(panel, "b_ui_" + std::to_string(fighter.level / 10 % 10) + ".png", {kTensX, digitY});
        addSprite(panel, "b_ui_" + std::to_string(fighter.level % 10) + ".png", {kUnitsX, digitY});
    } else {
        addSprite(panel, "b_ui_" + std::to_string(std::max(fighter.level, 0)) + ".png", {kDigitX, digitY});
    }
    lifeBars_[fighter.uid] = addSprite(panel, "b_ui_redblood.png", kLifeBar);
    engine::Label* const name = panel->addChild(
        engine::Label::create(StringUtils::getShortestString(fighter.nickname, kNicknameFont, kNicknameWidth),
                              kNicknameFont, kNicknameBox, engine::HAlign::Left, engine::VAlign::Center));
    name->setColor(engine::kBlack);
    name->setPosition(kNickname);
}

// Reached from no control of the tutorial.

void FreshUi::showHelpLayer() {
    GameHelp* const help = addChild(GameHelp::create());
    help->initBattleHelp();
}

void FreshUi::showExpressionLayer() {
    constexpr int kPickerTag = 777;
    constexpr engine::Vec2 kPickerAt{92.5F, 192};
    // A second call closes the open picker, so the same control can switch it on and off.
    if (childByTag(kPickerTag)) return removeChildByTag(kPickerTag);
    Expression* const picker = Expression::create([this](Expression&, const std::string& name) {
        battle_->showEmote(playerUid_, "expression_" + name + ".png");
    });
    picker->setPosition(kPickerAt);
    addChild(picker, 0, kPickerTag);
}

// Nothing is left or recorded until the dialog runs the callback, which goes through leaveBattle.
void FreshUi::ComfirmLeave() {
    DialogUtils::showErrorDialog(
        this, status::kTutorialAborted, [this] { leaveBattle(); }, true);
}
