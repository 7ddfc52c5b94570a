/*
 * Builds one combatant from its parts, switches its animations, walks it over the terrain and lets
 * it fall. During a turn one timer watches the wanted step and starts a second, which settles the
 * body on the ground, moves it and queues a look for a fall. Queued looks are taken one at a time:
 * each asks for a path, which another timer plays point by point until the body lands or leaves
 * the map. The falling flag holds back walking and further falls meanwhile. Visibility is worked
 * out in one place from the hidden, gone and swap flags, so code that changes a flag must refresh
 * the look afterwards.
 */
#include "battle/BattleUserSprite.h"

#include <cmath>

#include "battle/BattleDisplay.h"
#include "battle/BattleDressing.h"
#include "battle/BattleSkills.h"
#include "battle/BattleSocket.h"
#include "battle/BattleStage.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/rules/MapPixels.h"
#include "battle/rules/WalkRules.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "common/ScmlPlayer.h"
#include "data/StringUtils.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Action.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

namespace {

constexpr int kLauncherTag = 1;
constexpr int kDisplayTag = 101;
constexpr int kAuraTag = 2;
constexpr int kBubbleTag = 77;
constexpr int kNameZ = 3;
constexpr int kAnglePicTag = 10;
// Over the body, whose gun would hide the shell at its mouth.
constexpr int kAnglePicZ = 112;
constexpr int kBodyTag = 108;
constexpr int kPetTag = 110;
// The firing code removes the sparks by this same number from its own constant, so the two must
// stay equal.
constexpr int kSparksTag = 208;
constexpr float kNameLift = 55;
constexpr float kNameFont = 24;
// About twelve letters: a whole nickname mostly, and neighbours standing close keep their names apart.
constexpr float kNameWidth = 150;
constexpr float kAuraLift = 80;
constexpr float kBallLift = 5;
constexpr float kBossBallShift = 22;
constexpr float kAngleReach = 37;
constexpr float kAngleLift = 18;
constexpr float kPetReach = 80;
constexpr float kPetBuilt = 70;
constexpr float kPetLift = 24;
constexpr float kTurnSeconds = 0.1F;
// One step is taken per tick, so a step of 5 covers about 50 pixels a second, and a vitality of
// 200 lasts 40 ticks, or 4 s.
constexpr float kWalkSeconds = 0.1F;
constexpr float kFallCheckSeconds = 0.1F;
constexpr float kFallFrameSeconds = 0.01F;
constexpr float kSwapHideSeconds = 0.5F;
constexpr int kHalfSeen = 128;
constexpr int kVipVitality = 230;
constexpr int kVitality = 200;
constexpr int kTallBox = 60;
constexpr int kMissingStageMobs = 12;

// Body animation entries facing left; facing right adds 10.
constexpr int kStandby = 0;
constexpr int kWalking = 1;
constexpr int kFiring = 2;
constexpr int kSpecial = 3;
constexpr int kHurt = 4;
constexpr int kFrozen = 5;
constexpr int kRightOffset = 10;

/// A campaign's computers wear its stage's monsters, or its boss; everyone else rides the weapon's vehicle.
std::string bodyFile(const BattleUserEntity& record, bool boss, int pveId) {
    // A uid of zero or below belongs to a computer. With no campaign stage (pveId 0) it drops
    // through to the vehicle line at the end.
    if (record.uid <= 0 && pveId > 0) {
        const DBFuBen* const stage = WorldData::getWorld_fuben(pveId);
        // A stage the table does not know still gets a body, the monsters of number 12.
        if (!stage) return "b_mobs_" + std::to_string(kMissingStageMobs) + ".scml";
        // On a boss stage the computers wear the boss look whatever their box; elsewhere a tall
        // box alone is enough.
        if (stage->is_boss != 0 || boss) {
            // The map comes back by value, so looking up an unlisted stage adds its 0 to a
            // temporary copy, and the next line turns that 0 into boss 1.
            const int kind = BattleUserEntity::getBossFileIdMap()[pveId];
            return "b_boss_" + std::to_string(kind > 0 ? kind : 1) + ".scml";
        }
        return "b_mobs_" + std::to_string(stage->map_id) + ".scml";
    }
    return "b_weapon_" + std::to_string(record.weapon > 0 ? record.weapon : 1) + ".scml";
}

}  // namespace

// The map and the stage are held by reference and must outlive the sprite. No part exists yet
// after this.
BattleUserSprite::BattleUserSprite(BattleUserEntity record, int height, int width, DestroyMap& map, BattleStage& stage)
    : record_(std::move(record)), width_(width), height_(height), map_(map), stage_(stage) {}

// Combatants have to be built through here: the constructor alone leaves launcher_ null, and
// launcher() dereferences it.
BattleUserSprite* BattleUserSprite::initBattleUserSpriteWithFile(BattleUserEntity record, int height, int width,
                                                                 bool faceLeft, DestroyMap& map, BattleStage& stage,
                                                                 int pveId) {
    BattleUserSprite* const sprite = engine::make<BattleUserSprite>(std::move(record), height, width, map, stage);
    sprite->initUser(faceLeft, pveId);
    return sprite;
}

void BattleUserSprite::initUser(bool faceLeft, int pveId) {
    engine::log("[BattleUserSprite::initUser]人物->" + std::to_string(record_.uid) + "初始化，宽->[" +
                std::to_string(static_cast<float>(width_)) + "], 高->[" + std::to_string(static_cast<float>(height_)) +
                "]");
    // Settled before any part is built, because the body file, the turn's ball and the way a
    // boss's shot ends the round all depend on it. A box of exactly 60 is not tall.
    tall_ = height_ > kTallBox;
    // An invisible box: the aim's touch area and the origin of every part.
    if (!setPicture(tall_ ? "action_role_boss.png" : "action_role.png")) {
        engine::log("[BattleUserSprite::initUser]人物->" + std::to_string(record_.uid) + " 没有人物框图");
    }
    setOpacity(kHalfSeen);
    // The given box replaces whatever size the picture has, since every part is placed from width_
    // and height_.
    setSize({static_cast<float>(width_), static_cast<float>(height_)});
    setAnchor({0.5F, 0.5F});
    launcher_ = addChild(BullteTransmitter::initBullteTransmitter(&map_), 0, kLauncherTag);
    // Only the local player's own combatant has a trajectory set up; `user` may be null.
    if (user && record_.uid == user->uid) launcher_->initTrajectory();
    // Stored before the body is made, because the first standby pose picks its entry by this side.
    faceLeft_ = faceLeft;
    nickName_ = addChild(
        engine::Label::create(StringUtils::getShortestString(record_.nickName, kNameFont, kNameWidth), kNameFont),
        kNameZ);
    // Black until initUserBloodAndNickname knows the sides and colours it.
    nickName_->setColor(engine::kBlack);
    nickName_->setPosition({width_ / 2.0F, height_ + kNameLift});
    initRoleScmlPlayer(pveId);
}

void BattleUserSprite::initRoleScmlPlayer(int pveId) {
    // Written back into the record, so that the dressing copies and the body file agree on the
    // same weapon.
    if (record_.weapon == 0) record_.weapon = 1;
    // The body animation loads the dressed pictures, so they must be in place first; a computer outside the
    // campaign rides a vehicle too.
    setCurrentUserPic();
    // Without its file the combatant goes on with body_ null: play() then does nothing and
    // currentAnimationLength() gives 0.
    if (ScmlPlayer* body = ScmlPlayer::create(bodyFile(record_, tall_, pveId))) {
        body->setPosition({width_ / 2.0F, 0});
        body_ = addChild(body, kBodyTag, kBodyTag);
    }
    if (record_.pet > 0) {
        if (ScmlPlayer* pet = ScmlPlayer::create("b_pet_" + std::to_string(record_.pet) + ".scml")) {
            // A passing position: petAnimation_ starts at -1, so the getStandbyRole call below
            // moves the pet to 80 beside the centre at once.
            pet->setPosition({width_ / 2.0F + kPetBuilt, height_ / 2.0F + kPetLift});
            pet_ = addChild(pet, kPetTag, kPetTag);
        }
    }
    getStandbyRole();
}

BattleDisplay* BattleUserSprite::getBattleUILayer() const {
    // The display is a sibling of the map under the scene, so it can't be found while the map has
    // no parent.
    const engine::Node* const scene = map_.parent();
    return scene ? scene->childByTag<BattleDisplay>(kDisplayTag) : nullptr;
}

bool BattleUserSprite::isAlly() const {
    return stage_.isAlly(record_.flag);
}

void BattleUserSprite::resetUserPhysical() {
    record_.vitality = record_.vip != 0 ? kVipVitality : kVitality;
}

void BattleUserSprite::setIsFresh(bool fresh) {
    fresh_ = fresh;
}

void BattleUserSprite::setFaceLeft(bool left) {
    if (faceLeft_ == left) return;
    faceLeft_ = left;
    // Forgets the entry last played, so that the next pose asked for starts even if its number is
    // the same.
    currentAnimation_ = -1;
    getStandbyRole();
    // The aim picture has a file for each side and sits at the gun, so a turn rebuilds it from the
    // remembered pid.
    if (anglePic_) setRoleAnglePic(anglePid_);
}

// The body animation.

void BattleUserSprite::play(int leftIndex) {
    // Firing is entry 2 facing left and 2 + 10 = 12 facing right.
    const int index = faceLeft_ ? leftIndex : leftIndex + kRightOffset;
    // Asking again for the running entry changes nothing. Falls ask for the moving pose at every
    // point, and without this test the animation would start over each time.
    if (!body_ || index == currentAnimation_) return;
    currentAnimation_ = index;
    body_->PlayNum(index);
}

void BattleUserSprite::getStandbyRole() {
    // Walks, shots and hurts all end by coming here, so this one test keeps a frozen body in its
    // pose through them.
    if (frozen_) return;
    play(kStandby);
    // The pet has its own numbering, 0 for left and 1 for right, and stands behind the vehicle: 80
    // to the right of the centre when it faces left.
    const int petIndex = faceLeft_ ? 0 : 1;
    if (pet_ && petIndex != petAnimation_) {
        petAnimation_ = petIndex;
        pet_->PlayNum(petIndex);
        pet_->setPosition({width_ / 2.0F + (faceLeft_ ? kPetReach : -kPetReach), height_ / 2.0F + kPetLift});
    }
}

void BattleUserSprite::getMovingRole() {
    play(kWalking);
}

void BattleUserSprite::getFiringRole() {
    play(kFiring);
}

void BattleUserSprite::getNirvanaRole() {
    const int before = currentAnimation_;
    play(kSpecial);
    // currentAnimation_ is unchanged when the special pose was already running or there is no
    // body, and then no sparks are added. The tag test covers sparks still left from before.
    if (currentAnimation_ == before || childByTag<engine::Node>(kSparksTag)) return;
    if (engine::Particles* sparks = engine::Particles::create("b_nirvana.plist")) {
        sparks->setPosition({width_ / 2.0F, height_ / 2.0F});
        addChild(sparks, kSparksTag, kSparksTag);
    }
}

void BattleUserSprite::getHurtRole() {
    play(kHurt);
}

void BattleUserSprite::getFrozenRole() {
    play(kFrozen);
}

void BattleUserSprite::setFrozen(bool frozen) {
    // The flag must change first: on a thaw getStandbyRole would return at once if it still read
    // true.
    frozen_ = frozen;
    if (frozen_) {
        getFrozenRole();
    } else {
        getStandbyRole();
    }
}

float BattleUserSprite::currentAnimationLength() const {
    // Callers use this as a delay, so without a body a shot or a hurt runs its course after 0 s.
    return body_ ? body_->currentAnimationLength() : 0;
}

// Target names are reused from one combatant to the next, so a body has to be created right after
// its own copies, before another's dressing replaces them.
void BattleUserSprite::setCurrentUserPic() const {
    for (const DressingCopy& copy : dressingCopies(record_)) {
        // A blank must come from the package: the writable copy of that name is the last combatant's part.
        const std::string source =
            copy.source == copy.target ? engine::files::packagedFolder() + copy.source : copy.source;
        StringUtils::changePic(source, copy.target, copy.dropCached);
    }
}

// The turn marker and the aim picture.

void BattleUserSprite::setRoleActivity() {
    // A stealthy enemy's turn goes unmarked; a swap's short hiding is no stealth.
    if ((hidden_ && !isAlly()) || marker_) return;
    // marker_ also serves as the sign of the acting combatant: setRoleActivity returns early while
    // it is set, and a landing moves the map only then.
    if ((marker_ = ScmlPlayer::create("b_vip" + std::to_string(record_.vip) + ".scml"))) {
        marker_->setPosition({width_ / 2.0F, height_ + kAuraLift});
        addChild(marker_, kAuraTag, kAuraTag);
    }
    // A silenced combatant has no shell to show.
    if (BattleSkills::of(*this).isUserSilence()) removeRoleAnglePic();
    if (!ball_ && (ball_ = ScmlPlayer::create(tall_ ? "boss_ball.scml" : "role_ball.scml"))) {
        ball_->setPosition({width_ / 2.0F - (tall_ ? kBossBallShift : 0.0F), height_ / 2.0F + kBallLift});
        addChild(ball_, 2);
    }
    // The parts just added take on the present look, so a hidden ally's aura comes up half seen
    // like the rest.
    showLook();
    if (!isScheduled(&BattleUserSprite::role_main_time)) schedule(&BattleUserSprite::role_main_time, kTurnSeconds);
}

void BattleUserSprite::removeRoleActivity() {
    // Pointers to the members, so that each is also set to null; a marker_ left dangling would
    // block the next turn's setRoleActivity.
    for (engine::Node** part : {&marker_, &ball_}) {
        if (*part) (*part)->removeFromParent();
        *part = nullptr;
    }
    unschedule(&BattleUserSprite::role_main_time);
    unschedule(&BattleUserSprite::start_role_cycle_timer);
    // With both timers stopped nothing else would wind up the walk, so its flags, step and music
    // are cleared here and the next turn starts from a standstill.
    walking_ = false;
    walkCycleOn_ = false;
    moveStep_ = 0;
    endMusic(record_.musicId);
    removeRoleAnglePic();
}

void BattleUserSprite::setRoleAnglePic(int pid) {
    removeRoleAnglePic();
    anglePid_ = pid;
    // Shell 7 facing left loads b_bullte_7_2.png, facing right b_bullte_7_1.png.
    anglePic_ = engine::Sprite::create("b_bullte_" + std::to_string(pid) + "_" + (faceLeft_ ? "2" : "1") + ".png");
    if (!anglePic_) return;
    // The same 37 and 18 as the muzzle offset of the shot. As a child the picture turns with the
    // box, so it stays where the shell will leave.
    anglePic_->setPosition({width_ / 2.0F + (faceLeft_ ? -kAngleReach : kAngleReach), height_ / 2.0F + kAngleLift});
    addChild(anglePic_, kAnglePicZ, kAnglePicTag);
    showLook();
}

void BattleUserSprite::removeRoleAnglePic() {
    if (anglePic_) anglePic_->removeFromParent();
    anglePic_ = nullptr;
}

// Walking.

void BattleUserSprite::setMoveStep(int step) {
    // An arrow still held when the combatant dies counts as released.
    if (isDead()) step = 0;
    moveStep_ = step;
    walking_ = step != 0;
    // A step of 0 keeps the side it last walked to. The walk itself begins or ends at the next
    // tick of role_main_time.
    if (walking_) setFaceLeft(step < 0);
}

void BattleUserSprite::sendPosition(MapPoint at, int moving, bool report, int round) const {
    // Only the client that reports for this uid sends; on the others the same code runs silently.
    // `moving` is 1 on the way and 0 at rest.
    if (stage_.reportsFor(record_.uid))
        BattleSocket::sendRoleMove(record_.aid, at.x, at.y, rotation(), moving, report, round);
}

void BattleUserSprite::role_main_time() {
    // walking_ is what the arrows want, walkCycleOn_ whether the step timer runs. Music, pose and
    // timer change only when the two differ.
    if (walking_) {
        if (walkCycleOn_) return;
        startMusic(record_.musicId, true);
        getMovingRole();
        walkCycleOn_ = true;
        schedule(&BattleUserSprite::start_role_cycle_timer, kWalkSeconds);
        map_.mapRoleMove({position().x, position().y});
        return;
    }
    // A walk that ends in a fall is wound up after the landing, so the stop is sent from the
    // ground and not from mid-air.
    if (falling_ || !walkCycleOn_) return;
    endMusic(record_.musicId);
    getStandbyRole();
    walkCycleOn_ = false;
    unschedule(&BattleUserSprite::start_role_cycle_timer);
    // Where the others put it: moves travel in whole pixels, and shells must meet it alike on every client.
    setPosition({std::trunc(position().x), std::trunc(position().y)});
    sendPosition({position().x, position().y}, 0, true, stage_.getCurrentRound());
}

void BattleUserSprite::start_role_cycle_timer() {
    if (falling_ || deathAnimation_) return;
    const MapPoint before{position().x, position().y};
    // Settling comes first, because step() judges the way ahead from the height and slope that
    // settle() has just set.
    settle();
    step();
    // Each step may have carried the foot over an edge. This only queues the look; the fall starts
    // from its own timer.
    checkRoleDroping(true, stage_.getCurrentRound());
    if (outOfMap_ || falling_) return;
    // Standing still on unchanged ground sends nothing, and the next line does the same for a body
    // pressed against a wall.
    if (moveStep_ == 0 && position().y == before.y) return;
    if (position().x == lastReported_.x && position().y == lastReported_.y) return;
    lastReported_ = {position().x, position().y};
    sendPosition(lastReported_, 1, true, stage_.getCurrentRound());
}

void BattleUserSprite::settle() {
    // The terrain rules want the foot, not the centre: with a box 50 high at y 300 that is 275.
    const Settling settling = roleTime(position().x, position().y - height_ / 2.0F, map_.getMapData(),
                                       map_.getMapWidth(), map_.getMapHeight());
    setPosition({position().x, position().y + settling.dy});
    // Off the map there is no ground to take a slope from, so the body keeps its rotation.
    if (settling.onMap) {
        setRotation(roleSetAngle(static_cast<int>(position().x), static_cast<int>(position().y - height_ / 2.0F),
                                 rotation(), map_.getMapData(), map_.getMapWidth(), map_.getMapHeight()));
    }
}

void BattleUserSprite::step() {
    // mRoleMove decides whether the slope or a wall lets the step through. Any vitality above 0
    // pays for a full step: with 3 left a step of 5 is still taken, and vitality stops at 0.
    if (record_.vitality > 0 && mRoleMove(position().x, position().y, rotation(), moveStep_, faceLeft_,
                                          map_.getMapData(), map_.getMapWidth(), map_.getMapHeight())) {
        setPosition({position().x + moveStep_, position().y});
    }
    // Pressing into a wall still tires.
    record_.vitality = std::max(0, record_.vitality - std::abs(moveStep_));
    stage_.vitalityChanged(record_.uid, record_.vitality);
}

// Falling.

void BattleUserSprite::checkRoleDroping(bool reportFlag, int round) {
    // Each request keeps its own report flag and round, since it may be played only after earlier
    // falls have ended.
    fallRequests_.push_back({reportFlag, round});
    openDropingTimer();
}

void BattleUserSprite::openDropingTimer() {
    if (!isScheduled(&BattleUserSprite::doRoleDroping)) schedule(&BattleUserSprite::doRoleDroping, kFallCheckSeconds);
}

void BattleUserSprite::closeDropingTimer() {
    unschedule(&BattleUserSprite::doRoleDroping);
    fallRequests_.clear();
}

void BattleUserSprite::doRoleDroping() {
    // The timer ends itself here once the queue is empty. Being out of the map also throws away
    // the requests still waiting.
    if (outOfMap_ || fallRequests_.empty()) return closeDropingTimer();
    // The queue waits while a fall is being played; every way out of a fall must therefore clear
    // falling_.
    if (falling_) return;
    falling_ = true;
    const FallRequest request = fallRequests_.front();
    fallRequests_.pop_front();
    fallReport_ = request.report;
    fallRound_ = request.round;
    const FallPath path = fallPath(position().x, position().y, static_cast<float>(height_), map_.getMapData(),
                                   map_.getMapWidth(), map_.getMapHeight());
    if (path.reported) sendPosition(*path.reported, 1, fallReport_, fallRound_);
    // No points means there is ground under the foot already, so only the slope is brought up to
    // date.
    if (path.points.empty()) {
        falling_ = false;
        setRotation(roleSetAngle(static_cast<int>(position().x), static_cast<int>(position().y - height_ / 2.0F),
                                 rotation(), map_.getMapData(), map_.getMapWidth(), map_.getMapHeight()));
        return;
    }
    // A fall breaks off the step, so the body does not drift sideways after landing.
    moveStep_ = 0;
    fallPath_.assign(path.points.begin(), path.points.end());
    schedule(&BattleUserSprite::playDropActionByPointList, kFallFrameSeconds);
}

void BattleUserSprite::playDropActionByPointList() {
    if (!fallPath_.empty()) {
        // A body thrown by a hit keeps its hurt pose on the way down.
        if (!hurtPlaying_) getMovingRole();
        const MapPoint next = fallPath_.front();
        fallPath_.pop_front();
        setPosition({next.x, next.y});
        // The last point inside the map returns here too. Landing is handled by the next tick,
        // which finds the path empty.
        if (next.x > 0 && next.y > 0) return;
        // Out through the bottom or the left side.
        fallPath_.clear();
        unschedule(&BattleUserSprite::playDropActionByPointList);
        sendPosition(next, 0, true, fallRound_);
        falling_ = false;
        if (!dead_) {
            dead_ = true;
            // Reported before playDropOutOfMap, which may start the next round. A combatant
            // already marked dead reports nothing more.
            if (stage_.reportsFor(record_.uid)) stage_.finishAction(record_.uid, -3, 1);
            playDropOutOfMap();
        }
        return;
    }
    unschedule(&BattleUserSprite::playDropActionByPointList);
    // The view follows the acting combatant's fall, not those of bystanders.
    if (marker_) map_.mapRoleMove({position().x, position().y});
    setRotation(roleSetAngle(static_cast<int>(position().x), static_cast<int>(position().y - height_ / 2.0F),
                             rotation(), map_.getMapData(), map_.getMapWidth(), map_.getMapHeight()));
    // Remembered so that a walk going on from here does not send the landing point a second time.
    lastReported_ = {position().x, position().y};
    sendPosition(lastReported_, 0, fallReport_, fallRound_);
    falling_ = false;
    if (!hurtPlaying_ && !walking_) getStandbyRole();
}

// Looks.

void BattleUserSprite::setUserHidden(bool hidden) {
    hidden_ = hidden;
    showLook();
}

void BattleUserSprite::setUserVisible() {
    hidden_ = false;
    // Stealth that runs out on a dead combatant must not bring its vehicle back beside the grave.
    if (record_.currentLife > 0) gone_ = false;
    showLook();
}

bool BattleUserSprite::isOutOfSight() const {
    return gone_ || swapHiding_ || (hidden_ && !isAlly());
}

void BattleUserSprite::showLook() {
    const bool seen = !isOutOfSight();
    // The grave stays in sight when the rest has gone.
    setVisible(seen || (deathAnimation_ && !swapHiding_));
    const int opacity = hidden_ ? kHalfSeen : engine::kOpaque;
    // A new part that should follow stealth and death has to be listed here. The death animation
    // is not, so it stays while the rest goes.
    engine::Node* const parts[] = {body_, pet_, nickName_, lifeBackground_, lifeBar_, marker_, ball_, anglePic_, glow_};
    for (engine::Node* part : parts) {
        if (!part) continue;
        part->setVisible(seen);
        part->setOpacity(opacity);
    }
}

void BattleUserSprite::hideForSwap() {
    swapHiding_ = true;
    showLook();
    // The look is worked out anew when the time is up, so stealth begun during the swap still
    // holds.
    scheduleOnce("swap", kSwapHideSeconds, [this] {
        swapHiding_ = false;
        showLook();
    });
}

CombatantState BattleUserSprite::state() const {
    return {.uid = record_.uid,
            .position = {position().x, position().y},
            .width = width_,
            .height = height_,
            .life = record_.currentLife,
            .lifeLimit = record_.lifeLimit};
}

void BattleUserSprite::showSelectedPicture(const std::string& picture) {
    constexpr float kBubbleY = 130;
    constexpr int kBubbleZ = 500;
    constexpr float kBubbleSeconds = 2.0F;
    constexpr float kFirstScale = 0.1F;
    // Also stops the earlier bubble's timer, which would otherwise take the new one away too soon.
    removeSelectedPicture();
    engine::Sprite* const bubble = engine::Sprite::create(picture);
    if (!bubble) return;
    bubble->setPosition({width_ / 2.0F, kBubbleY});
    bubble->setScale(kFirstScale);
    addChild(bubble, kBubbleZ, kBubbleTag);
    // It pops up, overshoots and settles, as a skill's bubble does.
    bubble->runAction(engine::act::sequence(engine::act::scaleTo(0.5F, 1.3F), engine::act::scaleTo(0.3F, 0.7F),
                                            engine::act::scaleTo(0.15F, 1.0F)));
    scheduleOnce(&BattleUserSprite::removeSelectedPicture, kBubbleSeconds);
}

void BattleUserSprite::removeSelectedPicture() {
    // Needed when the bubble is removed by hand, before its 2 s are over.
    unschedule(&BattleUserSprite::removeSelectedPicture);
    removeChildByTag(kBubbleTag);
}
