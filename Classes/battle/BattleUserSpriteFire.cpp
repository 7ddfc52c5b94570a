// A combatant's shot, the numbers of its hurts, its bars and energy, its death and its revive.

#include <cmath>
#include <cstdlib>

#include "battle/BattleAi.h"
#include "battle/BattleDisplay.h"
#include "battle/BattleScene.h"
#include "battle/BattleSkills.h"
#include "battle/BattleSocket.h"
#include "battle/BattleStage.h"
#include "battle/BattleUserSprite.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "common/GameMusic.h"
#include "common/ScmlPlayer.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr float kMuzzlePi = 3.1415927F;
constexpr float kMuzzleReach = 37;
constexpr float kMuzzleLift = 18;
constexpr float kFireTickSeconds = 0.05F;
// Shells have pids up to 999; anything above is fired without creating one.
constexpr int kLastShellPid = 999;
constexpr MapPoint kNoTarget{-1000, -1000};
constexpr int kSparksTag = 208;
constexpr int kSpecialSound = 10;
constexpr int kFireSound = 9;
constexpr float kBossRoundOverSeconds = 1.5F;
constexpr int kBossEffectTag = 409;
constexpr int kLongBossAttack = 1002;
constexpr int kBossPid = 1000;

constexpr float kHurtTickSeconds = 0.25F;
// The test is for more than 1.5 in ticks of 0.25, so a number goes at its seventh tick, between
// 1.5 and 1.75 s, when its rise and fade are over.
constexpr float kHurtNumberLife = 1.5F;
constexpr float kNumberRise = 30;
constexpr float kNumberRiseSeconds = 0.75F;
constexpr float kNumberLift = 10;
// Over the combatants and their shells.
constexpr int kHurtNumberZ = 20;
constexpr engine::Size kHurtGlyph{30, 34};
constexpr engine::Size kBigGlyph{38, 44};
constexpr int kHealPidA = 22;
constexpr int kHealPidB = 41;
constexpr int kHealPid = 998;

constexpr float kBarLift = 35;
constexpr int kBarBackgroundZ = 14;
constexpr int kBarZ = 15;
constexpr float kBarSeconds = 0.1F;
constexpr float kFullBar = 99.99F;
constexpr engine::Color kAllyName{255, 0, 0};
constexpr engine::Color kEnemyName{0, 0, 255};
constexpr float kNameOutline = 2;

constexpr int kGlowZ = 107;
constexpr int kDeathZ = 109;
constexpr float kHideDeadSeconds = 0.2F;

/// What the other clients read of a number that travels as "%6f" text: the shooter plays the same shot.
float asSent(float value) {
    // Six decimals survive the text: 0.1234567 becomes 0.123457. Shooting with the unrounded value
    // would let the flights drift apart between clients.
    return std::strtof(BattleSocket::floatToChar(value).c_str(), nullptr);
}

}  // namespace

// The shot.

MapPoint BattleUserSprite::getFireOffsetPositon() const {
    // Rotation counts clockwise in degrees, hence the minus below. Level, the muzzle is at (37,
    // 18) facing right and (-37, 18) facing left; turned by 90 while facing right it is at (18,
    // -37), the gun pointing down.
    const float r = rotation();
    if (faceLeft_) {
        const float a = (180 - r) * kMuzzlePi / 180;
        return {kMuzzleReach * std::cos(a) + kMuzzleLift * std::sin(a),
                kMuzzleReach * std::sin(a) - kMuzzleLift * std::cos(a)};
    }
    const float a = -r * kMuzzlePi / 180;
    return {kMuzzleReach * std::cos(a) - kMuzzleLift * std::sin(a),
            kMuzzleReach * std::sin(a) + kMuzzleLift * std::cos(a)};
}

MapPoint BattleUserSprite::getFirePosition() const {
    const MapPoint offset = getFireOffsetPositon();
    return {position().x + offset.x, position().y + offset.y};
}

bool BattleUserSprite::isShooting() const {
    // The three tests join without a gap: waiting for a volley, the first half of the firing
    // animation, then the launcher's own work.
    return isScheduled(&BattleUserSprite::runFire) || isScheduled(&BattleUserSprite::stopFiringRole) ||
           launcher_->isBusy();
}

void BattleUserSprite::setUserFire(float angle, float power, const ArmedShot& shot) {
    shotAngle_ = asSent(angle);
    shotPower_ = asSent(power);
    // Shooting ends the walking part of the turn, so the timers, the aura and the aim picture go
    // before the shot starts.
    removeRoleActivity();
    const MapPoint muzzle = getFirePosition();
    setFireParam(shot.pid, shot.launches, shot.special, {asSent(muzzle.x), asSent(muzzle.y)});
}

void BattleUserSprite::playFire(int pid, float angle, float power, float x, float y, int launches, int special) {
    // Holds until clearFirePlayed at a new round, or a revive.
    if (firePlayed_) return;
    firePlayed_ = true;
    shotAngle_ = angle;
    shotPower_ = power;
    // The sender's muzzle is used, not one worked out here, since this copy may stand or tilt a
    // little differently.
    setFireParam(pid, launches, special != 0, {x, y});
}

void BattleUserSprite::setFireParam(int pid, int launches, bool special, MapPoint firePoint) {
    // Zero or negative counts still give one volley; otherwise runFire would stop without firing.
    launches_ = std::max(1, launches);
    shotSpecial_ = special;
    // The special pose belongs to a single launch. A special shot with two launches uses the
    // ordinary firing pose for both.
    if (special && launches_ == 1) {
        getNirvanaRole();
    } else {
        getFiringRole();
    }
    // The counters are reset before the timer starts, as runFire would otherwise read those of the
    // last shot.
    shotPid_ = pid;
    shotLaunched_ = false;
    launched_ = 0;
    firePoint_ = firePoint;
    launcher_->setLaunchTime(launches_);
    launcher_->setMasterPid(pid);
    launcher_->setMasterUid(record_.uid);
    schedule(&BattleUserSprite::runFire, kFireTickSeconds);
}

void BattleUserSprite::runFire() {
    if (launched_ >= launches_) return unschedule(&BattleUserSprite::runFire);
    // A second volley waits for both the standby pose, which clears shotLaunched_, and the
    // launcher. With two launches the timer idles here between them.
    if (shotLaunched_ || launcher_->getIsRunning()) return;
    ++launched_;
    if (launched_ > 1) getFiringRole();
    // Boss attacks have no shells.
    if (shotPid_ <= kLastShellPid) {
        // This prepares the shells; they leave when stopFiringRole calls the launcher's runFire.
        launcher_->createBulltes(shotPid_, record_.uid, shotPower_, shotAngle_, firePoint_, kNoTarget,
                                 stage_.getCurrentRound(), dig_);
    }
    shotLaunched_ = true;
    // The last volley is made: the counters may be reset before this timer would look again.
    if (launched_ >= launches_) unschedule(&BattleUserSprite::runFire);
    const float length = currentAnimationLength();
    // With an animation of 1.2 s the shells leave at 0.6 s and the standby pose returns at 1.2 s.
    scheduleOnce(&BattleUserSprite::stopFiringRole, length / 2);
    scheduleOnce(&BattleUserSprite::changeToStandbyRole, length);
}

void BattleUserSprite::stopFiringRole() {
    removeChildByTag(kSparksTag);
    startMusic(shotSpecial_ ? kSpecialSound : kFireSound, false);
    launcher_->runFire();
    if (stage_.reportsFor(record_.uid)) {
        // Sent once per volley, so twice for a double shot. The first message already carries both
        // launches, and playFire ignores the second.
        BattleSocket::sendBullte(record_.uid, shotPid_, firePoint_.x, firePoint_.y, shotAngle_, shotPower_, launches_,
                                 shotSpecial_ ? 1 : 0);
        // A boss attack has no landing shell to end the round, so its effect is sent here and a
        // timer closes the round 1.5 s later.
        if (tall_) {
            BattleSocket::sendBullteEffect(record_.uid, shotPid_, 1, 1, 0, 0);
            scheduleOnce(&BattleUserSprite::sendRoundOver, kBossRoundOverSeconds);
        }
    }
    // Must follow the sending, which reads these values. shotPid_ is kept, because sendRoundOver
    // still needs it.
    if (launched_ >= launches_) {
        removeRoleAnglePic();
        shotAngle_ = 0;
        shotPower_ = 0;
        shotSpecial_ = false;
        launches_ = 1;
        launched_ = 0;
    }
}

void BattleUserSprite::changeToStandbyRole() {
    getStandbyRole();
    // Lets runFire go on to the next volley, if one is left.
    shotLaunched_ = false;
}

void BattleUserSprite::sendRoundOver() {
    if (!stage_.reportsFor(record_.uid)) return;
    // The action is closed under its own round before the next one starts.
    stage_.finishAction(record_.uid, shotPid_, 0);
    stage_.startNextRound();
}

void BattleUserSprite::drawTrajectory(int plot, MapPoint from, float angle, float power) {
    launcher_->getPlot(plot, from.x, from.y, angle, power);
}

void BattleUserSprite::hideTrajectory() {
    launcher_->hidePlot();
}

void BattleUserSprite::addBossAttackEffect(int pid) {
    removeBossAttackEffect();
    ScmlPlayer* const effect = ScmlPlayer::create("tx_boss_" + std::to_string(pid) + ".scml");
    if (!effect) return;
    effect->setPosition({width_ / 2.0F, height_ / 2.0F});
    addChild(effect, kBossEffectTag, kBossEffectTag);
    // Attack 1002 stays for two runs of its animation: with a length of 1.5 s it is removed after
    // 3 s.
    const float length = effect->currentAnimationLength() * (pid == kLongBossAttack ? 2.0F : 1.0F);
    scheduleOnce("boss attack", length, [this] { removeBossAttackEffect(); });
}

void BattleUserSprite::removeBossAttackEffect() {
    removeChildByTag(kBossEffectTag);
}

// Hurts.

void BattleUserSprite::updateUserHurt(int hurt, int life, int critical, int round, int pid) {
    // A computer hit too often flies away at its next shot.
    if (hurt > 0 && record_.uid <= 0) BattleAi::of(*this).noteHurt(hurt);
    // A boss's blow that did nothing missed, unless a shield took it.
    if (pid > kBossPid && hurt == 0 && !BattleSkills::of(*this).isEffectExsit(Status::kShield)) {
        showHurtMiss();
        // A miss leaves life, energy and footing as they are and sends no number up.
        return;
    }
    // Kept for the last fall check, which stopHurtNum makes after the numbers are gone.
    hurtRound_ = round;
    // `life` is the new total, not a difference. Out of the map it stays 0, so a late hit or heal
    // cannot bring the combatant back.
    record_.currentLife = outOfMap_ ? 0 : std::max(0, life);
    // A negative hurt heals: -50 shows 50 in the healing digits. A zero from one of these three
    // pids is drawn as a heal too, and a heal wins over a critical.
    const bool heal = hurt < 0 || (hurt == 0 && (pid == kHealPidA || pid == kHealPidB || pid == kHealPid));
    engine::DigitLabel* const number =
        heal       ? engine::DigitLabel::create(":" + std::to_string(std::abs(hurt)), "b_increasenumber.png", kBigGlyph)
        : critical ? engine::DigitLabel::create(":" + std::to_string(std::abs(hurt)), "b_critnumber.png", kBigGlyph)
                   : engine::DigitLabel::create(":" + std::to_string(std::abs(hurt)), "b_hurtnumber.png", kHurtGlyph);
    if (number) {
        number->setPosition(
            {position().x - number->width() / 2, position().y - height_ / 2.0F + height_ + kNumberLift});
        // Added to the map, so the number stays where the hit was while the combatant falls or
        // hides. It must then be removed by hand, which is why hurtLabels_ keeps it.
        map_.addChild(number, kHurtNumberZ);
        number->runAction(getHurtActions());
        hurtLabels_.emplace_back(number, 0.0F);
    }
    updateUserBloodProgress();
    // The hit may have dug the ground away. A round of 0 asks for no such look.
    if (round > 0) checkRoleDroping(false, round);
    if (!isScheduled(&BattleUserSprite::stopHurtNum)) schedule(&BattleUserSprite::stopHurtNum, kHurtTickSeconds);
}

std::unique_ptr<engine::Action> BattleUserSprite::getHurtActions() {
    return engine::act::sequence(engine::act::moveBy(kNumberRiseSeconds, {0, kNumberRise}),
                                 engine::act::spawn(engine::act::moveBy(kNumberRiseSeconds, {0, kNumberRise}),
                                                    engine::act::fadeOut(kNumberRiseSeconds)));
}

void BattleUserSprite::showHurtMiss() {
    if (!miss_ && (miss_ = engine::Sprite::create("b_miss.png"))) map_.addChild(miss_, kHurtNumberZ);
    if (!miss_) return;
    // Shown again from opaque each time.
    miss_->stopAllActions();
    miss_->setOpacity(engine::kOpaque);
    miss_->setVisible(true);
    // Starts again from the head each time, since the last run left it 60 higher.
    miss_->setPosition({position().x, position().y + height_ / 2.0F + kNumberLift + miss_->height() / 2});
    miss_->runAction(getHurtActions());
}

void BattleUserSprite::stopHurtNum() {
    for (auto& [label, age] : hurtLabels_) {
        age += kHurtTickSeconds;
        if (age > kHurtNumberLife) label->removeFromParent();
    }
    // Must use the same limit as the loop above: an entry kept after its label was removed would
    // point at a label that is gone.
    std::erase_if(hurtLabels_, [](const auto& entry) { return entry.second > kHurtNumberLife; });
    if (!hurtLabels_.empty()) return;
    // The terrain may have changed since the hit, so the footing is looked at once more before a
    // death is decided.
    checkRoleDroping(false, hurtRound_);
    unschedule(&BattleUserSprite::stopHurtNum);
    if (record_.currentLife > 0) return;
    // The death, once the last number is gone.
    BattleSkills::of(*this).checkUserIsExtraCash();
    // A combatant that fell out of the map is already dying, and its death is not played twice.
    if (dead_) return;
    loseHeartOnce();
    dead_ = true;
    if (!deathAnimation_ && (deathAnimation_ = ScmlPlayer::create("b_weapon_die.scml"))) {
        deathAnimation_->setPosition({width_ / 2.0F, 0});
        addChild(deathAnimation_, kDeathZ);
    }
    // The vehicle vanishes after 0.2 s under the opening of the death animation; the skill effects
    // go when that animation has run once.
    scheduleOnce(&BattleUserSprite::removeRoleSpriter, kHideDeadSeconds);
    scheduleOnce(&BattleUserSprite::removeDeadSpriter, deathAnimation_ ? deathAnimation_->currentAnimationLength() : 0);
}

void BattleUserSprite::removeRoleSpriter() {
    gone_ = true;
    removeRoleActivity();
    showLook();
}

void BattleUserSprite::removeDeadSpriter() {
    if (!dead_ || !deathAnimation_) return;
    BattleSkills::of(*this).removeAllNirvanaEffect();
    // dead_ covers just the animation. isDead() stays true afterwards through the empty life, and
    // deathAnimation_ stays as the grave until a revive.
    dead_ = false;
}

void BattleUserSprite::loseHeartOnce() {
    if (heartTaken_) return;
    heartTaken_ = true;
    stage_.loseHeart(isAlly());
}

void BattleUserSprite::playHurtRole(int round) {
    // A second hit during the pose neither restarts nor lengthens it.
    if (hurtPlaying_) return;
    hurtPlaying_ = true;
    getHurtRole();
    checkRoleDroping(false, round);
    // Until then hurtPlaying_ keeps a fall from switching to the moving or standby pose.
    scheduleOnce(&BattleUserSprite::stopPlayHurtRole, currentAnimationLength());
}

void BattleUserSprite::stopPlayHurtRole() {
    hurtPlaying_ = false;
    getStandbyRole();
}

// Out of the map.

void BattleUserSprite::playDropOutOfMap() {
    // One that already has its grave loses nothing more by falling out with the ground.
    if (deathAnimation_) return;
    outOfMap_ = true;
    dead_ = true;
    // The hurt path may have taken the heart already; the call counts one per life.
    loseHeartOnce();
    removeRoleActivity();
    updateUserPow(0);
    // Upright, so that the death animation does not stand at the slope of the last ground.
    setRotation(0);
    record_.currentLife = 0;
    updateUserBloodProgress();
    gone_ = true;
    if ((deathAnimation_ = ScmlPlayer::create("b_weapon_die.scml"))) {
        deathAnimation_->setPosition({width_ / 2.0F, 0});
        addChild(deathAnimation_, kDeathZ);
    }
    // Comes after the death animation is created: with gone_ set, the sprite itself stays visible
    // only because deathAnimation_ is there.
    showLook();
    scheduleOnce(&BattleUserSprite::removeDeadSpriter, deathAnimation_ ? deathAnimation_->currentAnimationLength() : 0);
    // When the acting combatant drops out no shot will end its round, so the next one is started
    // here.
    if (actBattleUserId == record_.uid) stage_.startNextRound();
}

// Bars and energy.

void BattleUserSprite::initUserBloodAndNickname(int ownFlag) {
    const bool ally = record_.flag == ownFlag;
    if (nickName_) {
        nickName_->setColor(ally ? kAllyName : kEnemyName);
        nickName_->setOutline(kNameOutline, engine::kWhite);
    }
    // The null tests let this be called again without a second set of bars; name colour and life
    // are refreshed each time.
    if (!lifeBackground_ && (lifeBackground_ = engine::Sprite::create("blood_bg.png"))) {
        lifeBackground_->setPosition({width_ / 2.0F, height_ + kBarLift});
        addChild(lifeBackground_, kBarBackgroundZ);
    }
    if (!lifeBar_ && (lifeBar_ = engine::ProgressBar::create(ally ? "blood_1.png" : "blood_2.png"))) {
        lifeBar_->setPosition({width_ / 2.0F, height_ + kBarLift});
        addChild(lifeBar_, kBarZ);
    }
    showLook();
    updateUserBloodProgress();
}

void BattleUserSprite::updateUserBloodProgress() {
    // A limit of 0 would divide by zero, so the bar then stays as it is. With 150 of 600 life it
    // moves to about 25.
    if (lifeBar_ && record_.lifeLimit > 0) {
        lifeBar_->runAction(engine::act::progressTo(
            kBarSeconds, static_cast<float>(record_.currentLife) * kFullBar / static_cast<float>(record_.lifeLimit)));
    }
    // Told even while there is no bar yet, as the stage keeps its own account of lives.
    stage_.lifeChanged(record_.uid);
}

void BattleUserSprite::showBloodBar() {
    for (engine::Node* part : {static_cast<engine::Node*>(lifeBackground_), static_cast<engine::Node*>(lifeBar_)}) {
        if (part) part->setVisible(true);
    }
}

// Not lasting: the next showLook makes both parts visible again if the combatant is in sight.
void BattleUserSprite::hideBloodBar() {
    for (engine::Node* part : {static_cast<engine::Node*>(lifeBackground_), static_cast<engine::Node*>(lifeBar_)}) {
        if (part) part->setVisible(false);
    }
}

void BattleUserSprite::updateUserPow(int energy) {
    record_.energy = energy;
    // Only the local player's energy goes to the display; the glow below is shown for everyone.
    if (user && record_.uid == user->uid) {
        if (BattleDisplay* display = getBattleUILayer()) display->updatePow(energy);
    }
    // At 799 the glow goes, at 800 it comes.
    if (energy < kFullEnergy) {
        removeUserPowAction();
    } else {
        setUserPowAction();
    }
}

void BattleUserSprite::setUserPowAction() {
    if (glow_) return;
    if ((glow_ = ScmlPlayer::create("role_pow.scml"))) {
        glow_->setPosition({width_ / 2.0F, 0});
        addChild(glow_, kGlowZ);
        // The glow may start during stealth and must take on its look.
        showLook();
    }
}

void BattleUserSprite::removeUserPowAction() {
    if (glow_) glow_->removeFromParent();
    glow_ = nullptr;
}

// The revive.

void BattleUserSprite::setUserRevive(MapPoint point) {
    if (deathAnimation_) deathAnimation_->removeFromParent();
    deathAnimation_ = nullptr;
    updateUserPow(0);
    // Life is filled before setUserVisible, which counts only a living combatant as back.
    record_.currentLife = record_.lifeLimit;
    updateUserBloodProgress();
    gone_ = false;
    setUserVisible();
    shotAngle_ = 0;
    shotPower_ = 0;
    unschedule(&BattleUserSprite::playDropActionByPointList);
    fallPath_.clear();
    // A fall cut off here would otherwise leave falling_ set, and the drop queued at the end would
    // wait behind it for good.
    falling_ = false;
    hurtPlaying_ = false;
    unschedule(&BattleUserSprite::role_main_time);
    unschedule(&BattleUserSprite::start_role_cycle_timer);
    unschedule(&BattleUserSprite::stopHurtNum);
    // With their timer stopped, the last numbers would stay behind on the terrain.
    for (const auto& [label, age] : hurtLabels_) label->removeFromParent();
    hurtLabels_.clear();
    // Death timers still pending would hide the revived combatant or strip its skill effects a
    // moment later.
    unschedule(&BattleUserSprite::removeDeadSpriter);
    unschedule(&BattleUserSprite::removeRoleSpriter);
    dead_ = false;
    // Must be cleared before the drop below, since doRoleDroping gives up on anyone out of the
    // map.
    outOfMap_ = false;
    walkCycleOn_ = false;
    firePlayed_ = false;
    heartTaken_ = false;
    // No place on the map matches this, so the first step after the revive is sent.
    lastReported_ = {-1, -1};
    setRotation(0);
    // The top row: 999 on a map 1000 high. The fall that follows finds the ground under the point
    // and reports the landing.
    setPosition({point.x, map_.getMapHeight() - 1.0F});
    checkRoleDroping(true, stage_.getCurrentRound());
}
