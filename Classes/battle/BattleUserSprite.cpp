#include "battle/BattleUserSprite.h"

#include "battle/BattleDressing.h"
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
#include "engine/Action.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr int kLauncherTag = 1;
constexpr float kDropSeconds = 0.01F;
constexpr float kFallStep = 6;
// A combatant stands on the first pixel of full alpha under its foot; it climbs out of ground this deep at most.
constexpr int kLongestClimb = 40;
constexpr int kHurtSound = 20;
constexpr float kHurtSeconds = 0.5F;
constexpr float kNumberRise = 60;
constexpr float kNumberSeconds = 1.2F;
constexpr int kStandby = 0;
constexpr int kFiring = 2;
constexpr int kHurt = 4;
constexpr int kFrozen = 5;
constexpr int kRightOffset = 10;
constexpr float kGunHeight = 0.7F;
constexpr float kWalkSeconds = 0.1F;
constexpr int kWalking = 1;
constexpr int kPetTag = 110;
constexpr float kPetReach = 80;
constexpr float kPetLift = 24;
constexpr float kSwapHideSeconds = 0.5F;
constexpr int kHalfSeen = 128;
constexpr engine::Color kAllyName{255, 236, 140};
constexpr engine::Color kCriticalColour{255, 120, 40};
constexpr engine::Color kHealColour{120, 255, 120};
constexpr engine::Color kHurtColour{255, 255, 255};

std::string bodyFile(const BattleUserEntity& record, bool boss, int pveId) {
    if (record.uid <= 0 && boss) {
        const int kind = BattleUserEntity::getBossFileIdMap()[pveId];
        return "b_boss_" + std::to_string(kind > 0 ? kind : 1) + ".scml";
    }
    if (record.uid <= 0 && pveId > 0) return "b_mobs_12.scml";
    return "b_weapon_" + std::to_string(record.weapon > 0 ? record.weapon : 1) + ".scml";
}

/// Stealth shows on every part: the body, the pet, the name, the life bar, the marker and the statuses.
void setPartsOpacity(engine::Node& node, int opacity) {
    for (const auto& child : node.children()) {
        child->setOpacity(opacity);
        setPartsOpacity(*child, opacity);
    }
}

bool isGround(int x, int y, const unsigned char* pixels, int width, int height) {
    return isFootGround(x, y, pixels, width, height);
}

}  // namespace

BattleUserSprite::BattleUserSprite(BattleUserEntity record, int height, int width, DestroyMap& map, BattleStage& stage)
    : record_(std::move(record)), width_(width), height_(height), map_(map), stage_(stage) {}

BattleUserSprite* BattleUserSprite::initBattleUserSpriteWithFile(BattleUserEntity record, int height, int width,
                                                                 bool faceLeft, DestroyMap& map, BattleStage& stage,
                                                                 int pveId) {
    const bool boss = height > 60;
    const std::string file = bodyFile(record, boss, pveId);
    BattleUserSprite* const sprite = engine::make<BattleUserSprite>(std::move(record), height, width, map, stage);
    // The body animation loads the dressed pictures, so they must be in place first.
    if (sprite->record_.uid > 0) sprite->setCurrentUserPic();
    sprite->setSize({static_cast<float>(width), static_cast<float>(height)});
    sprite->setAnchor({0.5F, 0.5F});
    if (ScmlPlayer* body = ScmlPlayer::create(file)) {
        body->setPosition({width / 2.0F, 0});
        sprite->body_ = sprite->addChild(body);
    }
    if (sprite->record_.pet > 0) {
        if (ScmlPlayer* pet = ScmlPlayer::create("b_pet_" + std::to_string(sprite->record_.pet) + ".scml")) {
            pet->setPosition({width / 2.0F + kPetReach, height / 2.0F + kPetLift});
            sprite->pet_ = sprite->addChild(pet, kPetTag, kPetTag);
        }
    }
    sprite->faceLeft_ = faceLeft;
    sprite->getStandbyRole();

    if (engine::Sprite* frame = engine::Sprite::create("blood_bg.png")) {
        frame->setPosition({width / 2.0F, height + 16.0F});
        sprite->addChild(frame, 2);
        const bool ally = stage.isAlly(sprite->record_.flag);
        if ((sprite->lifeBar_ = engine::ProgressBar::create(ally ? "blood_1.png" : "blood_2.png"))) {
            sprite->lifeBar_->setPosition(frame->size().center());
            frame->addChild(sprite->lifeBar_);
        }
        engine::Label* name = engine::Label::create(sprite->record_.nickName, 14);
        name->setOutline(2);
        name->setColor(ally ? kAllyName : engine::kWhite);
        name->setPosition({frame->size().width / 2, frame->size().height + 14});
        frame->addChild(name);
    }
    sprite->refreshLifeBar();
    sprite->launcher_ = sprite->addChild(BullteTransmitter::initBullteTransmitter(&map), 0, kLauncherTag);
    sprite->launcher_->initTrajectory();
    return sprite;
}

void BattleUserSprite::setFaceLeft(bool left) {
    if (faceLeft_ == left) return;
    faceLeft_ = left;
    currentAnimation_ = -1;
    getStandbyRole();
}

void BattleUserSprite::play(int leftIndex) {
    const int index = faceLeft_ ? leftIndex : leftIndex + kRightOffset;
    if (!body_ || index == currentAnimation_) return;
    currentAnimation_ = index;
    body_->PlayNum(index);
}

void BattleUserSprite::getStandbyRole() {
    if (frozen_) return;
    play(kStandby);
    const int petIndex = faceLeft_ ? 0 : 1;
    if (pet_ && petIndex != petAnimation_) {
        petAnimation_ = petIndex;
        pet_->PlayNum(petIndex);
        pet_->setPosition({width_ / 2.0F + (faceLeft_ ? kPetReach : -kPetReach), height_ / 2.0F + kPetLift});
    }
}

void BattleUserSprite::setUserFrozen(bool frozen) {
    frozen_ = frozen;
    if (frozen) return play(kFrozen);
    getStandbyRole();
}

void BattleUserSprite::getFiringRole() {
    play(kFiring);
    after(body_ ? std::max(0.3F, body_->currentAnimationLength()) : 0.3F, [this] { getStandbyRole(); });
}

void BattleUserSprite::setCurrentUserPic() const {
    for (const DressingCopy& copy : dressingCopies(record_)) {
        // A blank must come from the package: the writable copy of that name is the last combatant's part.
        const std::string source =
            copy.source == copy.target ? engine::files::packagedFolder() + copy.source : copy.source;
        StringUtils::changePic(source, copy.target, copy.dropCached);
    }
}

void BattleUserSprite::setMoveStep(int step) {
    if (dead_) step = 0;
    moveStep_ = step;
    walking_ = step != 0;
    if (walking_) setFaceLeft(step < 0);
}

void BattleUserSprite::role_main_time() {
    if (walking_) {
        if (walkCycleOn_) return;
        startMusic(record_.musicId, true);
        play(kWalking);
        walkCycleOn_ = true;
        schedule(&BattleUserSprite::start_role_cycle_timer, kWalkSeconds);
        map_.mapRoleMove({position().x, position().y});
        return;
    }
    if (falling_ || !walkCycleOn_) return;
    endMusic(record_.musicId);
    getStandbyRole();
    walkCycleOn_ = false;
    unschedule(&BattleUserSprite::start_role_cycle_timer);
    if (stage_.reportsFor(record_.uid)) {
        BattleSocket::sendRoleMove(record_.aid, position().x, position().y, rotation(), 0, true,
                                   stage_.getCurrentRound());
    }
}

void BattleUserSprite::start_role_cycle_timer() {
    if (falling_ || dead_) return;
    const MapPoint before{position().x, position().y};
    settle();
    step();
    checkRoleDroping(true, stage_.getCurrentRound());
    // A real fall reports its own landing; the check itself is no reason to keep the step quiet.
    if (dead_) return;
    if (moveStep_ == 0 && position().y == before.y) return;
    if (position().x == lastReported_.x && position().y == lastReported_.y) return;
    lastReported_ = {position().x, position().y};
    if (stage_.reportsFor(record_.uid)) {
        BattleSocket::sendRoleMove(record_.aid, position().x, position().y, rotation(), 1, true,
                                   stage_.getCurrentRound());
    }
}

void BattleUserSprite::settle() {
    const Settling settling = roleTime(position().x, position().y - height_ / 2.0F, map_.getMapData(),
                                       map_.getMapWidth(), map_.getMapHeight());
    setPosition({position().x, position().y + settling.dy});
    if (settling.onMap) {
        setRotation(roleSetAngle(static_cast<int>(position().x), static_cast<int>(position().y - height_ / 2.0F),
                                 rotation(), map_.getMapData(), map_.getMapWidth(), map_.getMapHeight()));
    }
}

void BattleUserSprite::step() {
    if (record_.vitality > 0 && mRoleMove(position().x, position().y, rotation(), moveStep_, faceLeft_,
                                          map_.getMapData(), map_.getMapWidth(), map_.getMapHeight())) {
        setPosition({position().x + moveStep_, position().y});
    }
    // Pressing into a wall still tires.
    record_.vitality = std::max(0, record_.vitality - std::abs(moveStep_));
    stage_.vitalityChanged(record_.uid, record_.vitality);
}

void BattleUserSprite::loseHeartOnce() {
    if (heartTaken_) return;
    heartTaken_ = true;
    stage_.loseHeart(stage_.isAlly(record_.flag));
}

void BattleUserSprite::setUserHidden(bool hidden) {
    hidden_ = hidden;
    showLook();
}

void BattleUserSprite::showLook() {
    const bool ally = stage_.isAlly(record_.flag);
    const bool seen = !dead_ && !(hidden_ && !ally);
    setVisible(seen && !swapHiding_);
    setPartsOpacity(*this, hidden_ ? kHalfSeen : 255);
    if (body_ && dead_) body_->setOpacity(120);
}

void BattleUserSprite::hideForSwap() {
    swapHiding_ = true;
    showLook();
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

MapPoint BattleUserSprite::getFirePosition() const {
    const float side = faceLeft_ ? -1.0F : 1.0F;
    return {position().x + side * width_ / 4.0F, position().y + height_ * (kGunHeight - 0.5F)};
}

void BattleUserSprite::playFire(int pid, float angle, float power, float x, float y, int times, int special) {
    play(kFiring);
    after(body_ ? std::max(0.3F, body_->currentAnimationLength()) : 0.3F, [this] { getStandbyRole(); });
    if (special != 0) record_.energy = 0;
    launcher_->setMasterPid(pid);
    launcher_->setMasterUid(record_.uid);
    launcher_->setLaunchTime(std::max(1, times));
    for (int shot = 0; shot < std::max(1, times); ++shot) {
        launcher_->createBulltes(pid, record_.uid, power, angle, {x, y}, {-1000, -1000}, stage_.getCurrentRound(),
                                 dig_);
    }
    launcher_->runFire();
}

void BattleUserSprite::refreshLifeBar() {
    if (lifeBar_ && record_.lifeLimit > 0) {
        lifeBar_->setPercentage(100.0F * std::max(0, record_.currentLife) / record_.lifeLimit);
    }
}

void BattleUserSprite::updateUserHurt(int hurt, int life, int critical, int round, int /*pid*/) {
    record_.currentLife = std::max(0, life);
    refreshLifeBar();
    engine::Label* number =
        engine::Label::create(hurt < 0 ? "+" + std::to_string(-hurt) : "-" + std::to_string(hurt), critical ? 30 : 24);
    number->setOutline(3);
    number->setColor(hurt < 0 ? kHealColour : critical ? kCriticalColour : kHurtColour);
    number->setPosition({width_ / 2.0F, static_cast<float>(height_)});
    addChild(number, 5);
    number->runAction(engine::act::sequence(
        engine::act::spawn(engine::act::moveBy(kNumberSeconds, {0, kNumberRise}), engine::act::fadeOut(kNumberSeconds)),
        engine::act::removeSelf()));
    if (hurt > 0) playHurtRole(round);
    stage_.lifeChanged(record_.uid);
    if (record_.currentLife <= 0 && !dead_) {
        loseHeartOnce();
        dead_ = true;
        setOpacity(120);
        if (body_) body_->setOpacity(120);
    }
}

void BattleUserSprite::playHurtRole(int round) {
    play(kHurt);
    startMusic(kHurtSound, false);
    scheduleOnce("hurt", kHurtSeconds, [this] { getStandbyRole(); });
    checkRoleDroping(false, round);
}

void BattleUserSprite::checkRoleDroping(bool /*isMove*/, int round) {
    fallRound_ = round;
    if (!falling_) {
        falling_ = true;
        schedule(&BattleUserSprite::dropTick, kDropSeconds);
    }
}

void BattleUserSprite::dropTick() {
    const int width = map_.getMapWidth();
    const int height = map_.getMapHeight();
    const unsigned char* pixels = map_.getMapData();
    const int x = static_cast<int>(position().x);
    int foot = static_cast<int>(position().y - height_ / 2.0F);
    // Out of ground first: a crater's rim or a slope may have buried the foot.
    for (int climbed = 0; climbed < kLongestClimb && isGround(x, foot, pixels, width, height); ++climbed) {
        ++foot;
    }
    bool landed = false;
    for (int step = 0; step < kFallStep && !landed; ++step) {
        if (foot - 1 < 1) break;
        landed = isGround(x, foot - 1, pixels, width, height);
        if (!landed) --foot;
    }
    setPosition({position().x, foot + height_ / 2.0F});
    if (landed) {
        unschedule(&BattleUserSprite::dropTick);
        falling_ = false;
        if (stage_.reportsFor(record_.uid)) {
            BattleSocket::sendRoleMove(record_.aid, position().x, position().y, rotation(), 0, true, fallRound_);
        }
        return;
    }
    if (foot - 1 < 1) {
        unschedule(&BattleUserSprite::dropTick);
        falling_ = false;
        playDropOutOfMap();
    }
}

void BattleUserSprite::playDropOutOfMap() {
    setVisible(false);
    setRoleActivity(false);
    loseHeartOnce();
    if (dead_) return;
    dead_ = true;
    record_.currentLife = 0;
    refreshLifeBar();
    if (stage_.reportsFor(record_.uid)) {
        BattleSocket::sendRoleMove(record_.aid, position().x, 0, 0, 0, true, fallRound_);
        stage_.finishAction(record_.uid, -3, 1);
    }
    stage_.lifeChanged(record_.uid);
}

void BattleUserSprite::setRoleActivity(bool acting) {
    // A stealthy enemy's turn goes unmarked; a swap's short hiding is no stealth.
    if (acting && hidden_ && !stage_.isAlly(record_.flag)) return;
    if (acting) {
        if (!isScheduled(&BattleUserSprite::role_main_time)) schedule(&BattleUserSprite::role_main_time, kWalkSeconds);
    } else {
        unschedule(&BattleUserSprite::role_main_time);
        unschedule(&BattleUserSprite::start_role_cycle_timer);
        if (walkCycleOn_) endMusic(record_.musicId);
        walking_ = false;
        walkCycleOn_ = false;
        moveStep_ = 0;
    }
    if (acting && !marker_) {
        if ((marker_ = ScmlPlayer::create("b_vip" + std::to_string(record_.vip) + ".scml"))) {
            marker_->setPosition({width_ / 2.0F, height_ + 44.0F});
            addChild(marker_, 3);
        }
        const bool tall = height_ > 60;
        if (!ball_ && (ball_ = ScmlPlayer::create(tall ? "boss_ball.scml" : "role_ball.scml"))) {
            ball_->setPosition({width_ / 2.0F - (tall ? 22.0F : 0.0F), height_ / 2.0F + 5});
            addChild(ball_, 2);
        }
    } else if (!acting && marker_) {
        marker_->removeFromParent();
        marker_ = nullptr;
    }
    if (!acting && ball_) {
        ball_->removeFromParent();
        ball_ = nullptr;
    }
}

void BattleUserSprite::setUserRevive(MapPoint point) {
    dead_ = false;
    heartTaken_ = false;
    lastReported_ = {-1, -1};
    record_.energy = 0;
    record_.currentLife = record_.lifeLimit;
    refreshLifeBar();
    setOpacity(255);
    showLook();
    setPosition({point.x, map_.getMapHeight() - 1.0F});
    checkRoleDroping(true, stage_.getCurrentRound());
}

void BattleUserSprite::showSelectedPicture(const std::string& picture) {
    constexpr int kBubbleTag = 77;
    constexpr float kBubbleSeconds = 2.0F;
    removeChildByTag(kBubbleTag);
    engine::Sprite* const bubble = engine::Sprite::create(picture);
    if (!bubble) return;
    bubble->setPosition({width_ / 2.0F, height_ + 70.0F});
    addChild(bubble, 6, kBubbleTag);
    bubble->runAction(engine::act::sequence(engine::act::delay(kBubbleSeconds), engine::act::fadeOut(0.3F),
                                            engine::act::removeSelf()));
}
