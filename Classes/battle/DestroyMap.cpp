/*
 * Holds the destructible terrain together with its camera, its touch input and the storm that
 * stamps away its bottom. Changes to the pixels are gathered by markChanged() and reach the
 * texture only when refreshMap() runs. Camera moves are set at once through place() or spread over
 * frames by a glide, which mapRoleMoveRunTime() advances. The storm is a chain of timers:
 * readyArtillery(), fireArtillery(), then stormDestroyMap() for the stamps and stopArtillery() for
 * the end. initDestroyMap() has to succeed first, since it loads the pixels and sets the globals
 * that point into them.
 */
#include "battle/DestroyMap.h"

#include <cmath>
#include <utility>

#include "battle/BattleScene.h"
#include "battle/BattleSocket.h"
#include "battle/BattleStage.h"
#include "battle/WeatherControl.h"
#include "battle/rules/StormRules.h"
#include "common/GameMusic.h"
#include "common/ScmlPlayer.h"
#include "common/VisibleRect.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/Texture.h"

namespace {

constexpr float kGlideEveryFrame = 0;
constexpr int kDisplayTag = 101;
constexpr int kReviveSignTag = 9990;
constexpr int kReviveSignZ = 99;
constexpr float kZoomStepSeconds = 0.1F;
constexpr int kAimSound = 11;
// The storm: zoom out, shake and sweep, stamp along the bottom, and come back after 3 s.
constexpr float kStormZoomSeconds = 0.2F;
constexpr float kStormShakeSeconds = 0.2F;
// Each round trip takes 0.4 s, so 30 would last 12 s; stopArtillery() cuts them off at 3 s.
constexpr int kStormShakes = 30;
constexpr float kStormShakeHeight = 15;
constexpr float kStormSweepSeconds = 2.0F;
constexpr float kStormSweepPast = 400;
constexpr float kStormStampSeconds = 0.22F;
constexpr float kStormSeconds = 3.0F;
constexpr float kStormRestoreSeconds = 0.1F;
constexpr float kShakeSeconds = 0.05F;
constexpr engine::Vec2 kShake{8, -10};
constexpr int kArtilleryPoints = 20;

std::string terrainName(int mapId) {
    return "bg" + std::to_string(mapId) + "jj.png";
}

RgbaPicture toPicture(engine::Image image) {
    return {image.width, image.height, std::move(image.pixels)};
}

}  // namespace

std::optional<RgbaPicture> DestroyMap::loadCrater(int craterId) {
    std::optional<engine::Image> image = engine::Image::load("keng" + std::to_string(craterId) + ".png");
    if (!image) return std::nullopt;
    return toPicture(std::move(*image));
}

DestroyMap* DestroyMap::create() {
    return engine::make<DestroyMap>();
}

DestroyMap::DestroyMap() = default;

DestroyMap::~DestroyMap() {
    // The globals are cleared only while they still belong to this map; a map initialised before
    // this one is destroyed keeps its own.
    if (weatherControl == weather_.get()) weatherControl = nullptr;
    if (ppData == terrain_.pixels.data()) {
        ppData = nullptr;
        mapWidth = mapHeight = 0;
    }
}

bool DestroyMap::initDestroyMap(int mapId, BattleStage* stage) {
    stage_ = stage;
    std::optional<engine::Image> image = engine::Image::load(terrainName(mapId));
    // A missing picture leaves the globals, the touch input and the timer as they were.
    if (!image) return false;
    terrain_ = std::move(*image);
    width_ = terrain_.width;
    height_ = terrain_.height;
    texture_ = std::make_shared<engine::Texture>(terrain_);
    terrainSprite_ = addChild(engine::Sprite::create(texture_));
    terrainSprite_->setPosition({width_ / 2.0F, height_ / 2.0F});
    setAnchor({0.5F, 0});
    setPosition({0, 0});
    mapWidth = width_;
    mapHeight = height_;
    // ppData is a bare pointer into terrain_.pixels, so that buffer must not be resized or
    // replaced while the map lives.
    ppData = terrain_.pixels.data();
    weather_ = std::make_unique<WeatherControl>(this, width_, height_);
    weatherControl = weather_.get();
    setMultiTouchEnabled(true);
    schedule(&DestroyMap::mapRoleMoveRunTime, kGlideEveryFrame);
    startBattleMusic(mapId, true);
    return true;
}

void DestroyMap::markChanged(const PixelBox& box) {
    if (box.empty()) return;
    changed_ = changed_.empty() ? box : unite(changed_, box);
}

void DestroyMap::refreshMap() {
    // The pending box is taken and cleared in one go, so the next refresh covers only later
    // changes. Several marks before one refresh cost a single upload.
    lastRefreshed_ = std::exchange(changed_, {});
    if (lastRefreshed_.empty() || !texture_) return;
    texture_->refresh(terrain_, {lastRefreshed_.left, lastRefreshed_.top, lastRefreshed_.width, lastRefreshed_.height});
}

WindowSize DestroyMap::window() const {
    const engine::Size size = engine::stage().size();
    return {size.width, size.height};
}

void DestroyMap::place(MapPoint position) {
    setPosition({position.x, position.y});
}

void DestroyMap::mapLimit() {
    place(limitCamera({position().x, position().y}, CameraUse::Limit, window(), width_, height_));
}

void DestroyMap::mapMove(float dx, float dy) {
    place(limitCamera({position().x + dx, position().y + dy}, CameraUse::Drag, window(), width_, height_));
}

void DestroyMap::mapBullteMove(const engine::Node& bullet) {
    // The storm's own actions drive the position, and following a shell would fight them.
    if (isStorming()) return;
    place(centreOn({bullet.position().x, bullet.position().y}, window(), width_, height_));
}

void DestroyMap::mapRoleMove(MapPoint at) {
    // Only sets the target, replacing a glide under way; the frame timer does the moving.
    glide_.start({position().x, position().y}, centreOn(at, window(), width_, height_));
}

void DestroyMap::mapRoleMoveRunTime() {
    if (!glide_.isGliding()) return;
    // The last move may pass the target, but never the map's edge: that would show what lies beyond it.
    const MapPoint from{position().x, position().y};
    place(keepGlideWithin(from, glide_.step(from), window(), width_, height_));
    if (!glide_.isGliding() && blinkUid_ && stage_) {
        // The uid is taken out before the call, so the blink happens once. The early return leaves
        // callAtGlideEnd_ set, and the next round waits for the second glide too.
        if (const std::optional<MapPoint> back = stage_->useBlink(*std::exchange(blinkUid_, std::nullopt))) {
            return mapRoleMove(*back);
        }
    }
    if (!glide_.isGliding() && callAtGlideEnd_) {
        // Cleared before the call, so that a request made during startNextRound() survives.
        callAtGlideEnd_ = false;
        if (stage_) stage_->startNextRound();
    }
}

// Steps the scale towards 1 and schedules itself until it gets there. Only then is the usual
// anchor restored, which updateMapZoomSize() had moved, and the position limited again.
void DestroyMap::resetMapZoom() {
    const float scale = resetZoomStep(this->scale().x);
    setScale(scale);
    if (scale >= 1.0F) {
        unschedule(&DestroyMap::resetMapZoom);
        setAnchor({0.5F, 0});
        mapLimit();
    } else if (!isScheduled(&DestroyMap::resetMapZoom)) {
        schedule(&DestroyMap::resetMapZoom, kZoomStepSeconds);
    }
}

void DestroyMap::updateMapZoomSize(MapPoint dragStart, MapPoint touch) {
    // The view widens about where the drag began.
    const WindowSize size = window();
    setAnchor({dragStart.x / size.width, dragStart.y / size.height});
    setScale(aimZoomScale(dragStart, touch));
    mapLimit();
}

void DestroyMap::updateMapZoom(bool zoomIn) {
    // The step is kept apart from the real scale, so a zoom made by aiming does not shift where
    // the next step starts.
    zoomStep_ = ::updateMapZoom(zoomStep_, zoomIn);
    setScale(zoomStep_);
    mapLimit();
}

MapPoint DestroyMap::toMap(engine::Vec2 world) const {
    const engine::Vec2 local = toLocal(world);
    return {local.x, local.y};
}

void DestroyMap::showUserRevive() {
    engine::Node* const display = parent() ? parent()->childByTag<engine::Node>(kDisplayTag) : nullptr;
    if (!display || display->childByTag<engine::Node>(kReviveSignTag)) return;
    if (ScmlPlayer* sign = ScmlPlayer::create("b_revive.scml")) {
        sign->setPosition(VisibleRect::center());
        display->addChild(sign, kReviveSignZ, kReviveSignTag);
    }
    // Set even when the sign cannot be loaded, so the player can still choose the place.
    placingRevive_ = true;
}

void DestroyMap::stopUserReviveAction() {
    if (engine::Node* const display = parent() ? parent()->childByTag<engine::Node>(kDisplayTag) : nullptr) {
        display->removeChildByTag(kReviveSignTag);
    }
}

void DestroyMap::onMultiTouchBegan(const engine::Touch& touch) {
    ++touches_;
    glide_ = {};
    // The order matters: a second finger fails the first test and leaves placingRevive_ alone. The
    // touch is used up by the choice and cannot start an aim as well.
    if (touches_ == 1 && std::exchange(placingRevive_, false)) {
        stopUserReviveAction();
        const MapPoint at = toMap(touch.location);
        BattleSocket::sendRoleRevivePosition({at.x, at.y});
        return;
    }
    if (touches_ > 1) {
        // Read before stopUserAction() clears the flag.
        const bool wasAiming = aiming_;
        stopUserAction();
        if (wasAiming) glideToOwn();
        return;
    }
    // The stage decides whether this touch grabs an aim; if not, moving the finger pans the map.
    aiming_ = stage_ && stage_->aimTouch(BattleStage::AimPhase::kBegan, toMap(touch.location));
    if (!aiming_) return;
    aimStart_ = toMap(touch.location);
    startMusic(kAimSound);
}

void DestroyMap::glideToOwn() {
    if (!stage_ || !user) return;
    for (const CombatantState& combatant : stage_->combatantStates()) {
        if (combatant.uid == user->uid) return mapRoleMove(combatant.position);
    }
}

void DestroyMap::stopUserAction() {
    if (!std::exchange(aiming_, false)) return;
    if (stage_) stage_->aimTouch(BattleStage::AimPhase::kCancelled, {});
    resetMapZoom();
}

void DestroyMap::onMultiTouchMoved(const engine::Touch& touch) {
    if (aiming_) {
        // stage_ needs no test, because aiming_ becomes true only when there is a stage.
        stage_->aimTouch(BattleStage::AimPhase::kMoved, toMap(touch.location));
        updateMapZoomSize(aimStart_, toMap(touch.location));
        return;
    }
    // One finger pans the map.
    if (touches_ == 1 && !isStorming()) {
        mapMove(touch.location.x - touch.previous.x, touch.location.y - touch.previous.y);
    }
}

void DestroyMap::onMultiTouchEnded(const engine::Touch& touch) {
    touches_ = 0;
    // An aim cancelled by a second finger has already cleared the flag, so lifting the fingers
    // sends no kEnded.
    if (!std::exchange(aiming_, false)) return;
    stage_->aimTouch(BattleStage::AimPhase::kEnded, toMap(touch.location));
    resetMapZoom();
}

void DestroyMap::readyArtillery(int round) {
    // Saved before the zoom moves the view, for restoreArtillery() to return to.
    savedPosition_ = position();
    stormRound_ = round;
    const StormView view = stormView(window(), width_, getBottomPixelHigh(getMapData(), width_, height_));
    setAnchor({view.anchor.x, view.anchor.y});
    runAction(engine::act::spawn(engine::act::moveTo(kStormZoomSeconds, {view.position.x, view.position.y}),
                                 engine::act::scaleTo(kStormZoomSeconds, view.scale)));
    scheduleOnce(&DestroyMap::fireArtillery, kStormZoomSeconds);
}

void DestroyMap::fireArtillery() {
    const int bottom = getBottomPixelHigh(getMapData(), width_, height_);
    // The shake swings about where the zoom left the view, up and down alike.
    const engine::Vec2 at = position();
    runAction(engine::act::repeat(
        engine::act::sequence(engine::act::moveTo(kStormShakeSeconds, {at.x, at.y + kStormShakeHeight}),
                              engine::act::moveTo(kStormShakeSeconds, {at.x, at.y - kStormShakeHeight})),
        kStormShakes));
    if (engine::Particles* sweep = engine::Particles::create("storm_1.plist")) {
        stormParticle_ = sweep;
        sweep->setPosition({0, static_cast<float>(bottom)});
        sweep->leaveTrailIn(this);
        addChild(sweep, 1);
        sweep->runAction(
            engine::act::moveTo(kStormSweepSeconds, {width_ + kStormSweepPast, static_cast<float>(bottom)}));
    }
    std::optional<engine::Image> brush = engine::Image::load("storm_destroy.png");
    // Without a usable brush nothing is stamped, but stopArtillery() is still scheduled, so the
    // storm ends and the turn goes on.
    if (brush && brush->width > 0) {
        stormBrush_ = toPicture(std::move(*brush));
        stormBase_ = bottom;
        stormCount_ = stormStampCount(width_, stormBrush_->width);
        stormIndex_ = 0;
        schedule(&DestroyMap::stormDestroyMap, kStormStampSeconds);
    }
    scheduleOnce(&DestroyMap::stopArtillery, kStormSeconds);
}

void DestroyMap::stormDestroyMap() {
    if (!stormIndex_ || !stormBrush_) return unschedule(&DestroyMap::stormDestroyMap);
    const int index = *stormIndex_;
    // The burst sits one brush width further right with each stamp: width 100 and index 3 give x =
    // 300.
    const MapPoint at{static_cast<float>(stormBrush_->width * index), static_cast<float>(stormBase_)};
    for (int burst = 0; burst < 2; ++burst) {
        if (engine::Particles* dust = engine::Particles::create("storm_bz1.plist")) {
            dust->setPosition({at.x, at.y});
            addChild(dust, 1);
        }
    }
    markChanged(stampStormBrush(*stormBrush_, index, stormBase_, getMapData(), width_, height_));
    stormIndex_ = index + 1;
    // The index equal to stormCount_ is stamped too: a count of 5 gives indices 0 to 5, six stamps
    // in 1.32 s. A count of 13 or more runs past the 3 s after which the view returns.
    if (*stormIndex_ > stormCount_) {
        unschedule(&DestroyMap::stormDestroyMap);
        stormIndex_.reset();
        stormBrush_.reset();
        // Falls are checked after the last stamp, when this storm takes no more ground from under
        // anyone.
        if (stage_) {
            for (const CombatantState& combatant : stage_->combatantStates()) {
                stage_->checkRoleDroping(combatant.uid, false, stormRound_);
            }
        }
    }
    refreshMap();
}

void DestroyMap::stopArtillery() {
    // Has to precede restoreArtillery(): it ends the shake, and called later it would also stop
    // the way back.
    stopAllActions();
    if (stormParticle_) {
        stormParticle_->stopAllActions();
        stormParticle_->removeFromParent();
        stormParticle_ = nullptr;
    }
    restoreArtillery();
}

void DestroyMap::restoreArtillery() {
    // Back to where the camera was, while the last stamps go on at their own pace.
    runAction(engine::act::spawn(engine::act::moveTo(kStormRestoreSeconds, savedPosition_),
                                 engine::act::scaleTo(kStormRestoreSeconds, 1.0F)));
    setAnchor({0.5F, 0});
    if (stage_) stage_->startNextRound2();
}

void DestroyMap::mapShake() {
    const engine::Vec2 at = position();
    // Both targets are absolute: from (100, 0) the view goes to (108, -10) and then exactly back.
    runAction(engine::act::sequence(engine::act::moveTo(kShakeSeconds, {at.x + kShake.x, at.y + kShake.y}),
                                    engine::act::moveTo(kShakeSeconds, at)));
}

void DestroyMap::initArtilleryList() {
    artilleryPoints_.clear();
    const float bottom = static_cast<float>(getBottomPixelHigh(getMapData(), width_, height_));
    for (int i = 0; i < kArtilleryPoints; ++i) {
        // Integer division drops the remainder: a width of 1010 gives steps of 50, with points
        // from 0 to 950.
        artilleryPoints_[i] = MapPoint{static_cast<float>(i * (width_ / kArtilleryPoints)), bottom};
    }
}

void DestroyMap::addRole(BattleUserSprite* role) {
    battleUserMap[role->getUserUid()] = role;
    addChild(role, 1);
}
