/*
 * Keeps the timed statuses of one combatant in a map by id, beside a second map of their
 * animations, and carries out its skills, swaps and blink. A status enters through
 * addNirvanaEffect or addSpecialEffect, is counted at the round checks and is worn down by hurt
 * rows. A position swap is only saved when it lands and moves the combatant at the next
 * checkEffectAfterRound; a life swap starts at once. Icons and tips belong to the battle display,
 * which may be absent, so each use of it checks for null.
 */
#include "battle/BattleSkills.h"

#include <cstdio>

#include "battle/BattleDisplay.h"
#include "battle/BattleScene.h"
#include "battle/BattleSocket.h"
#include "battle/BattleStage.h"
#include "battle/BattleUILayer.h"
#include "battle/BattleUserSprite.h"
#include "battle/DestroyMap.h"
#include "common/GameMusic.h"
#include "common/ScmlPlayer.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

namespace {

constexpr int kSkillsTag = 3480;
// Both the z-order and the tag of the status animations. They share it, so only animations_ can
// tell one from another.
constexpr int kEffectTag = 309;
constexpr float kEffectBelowTop = 60;
constexpr int kDisplayTag = 101;
constexpr int kBlinkSound = 18;
constexpr int kStealthSound = 22;
constexpr int kFreezeSound = 23;
constexpr int kThawSound = 24;
constexpr float kSwapHideSeconds = 0.5F;
constexpr float kLifeSwapSeconds = 1.5F;
constexpr int kSkillBubbleZ = 501;
constexpr float kSkillBubbleY = 130;
constexpr float kSkillBubbleSeconds = 3.0F;
constexpr int kFlashZ = 6;
constexpr float kFlashSeconds = 0.9F;
constexpr float kPuffSeconds = 1.6F;

// Null for a uid that is not in the battle. The map keeps the ownership.
BattleUserSprite* combatant(int uid) {
    const auto found = battleUserMap.find(uid);
    return found == battleUserMap.end() ? nullptr : found->second.get();
}

}  // namespace

// The tag keeps this to one node per combatant: a later call finds the child that the first one
// added. Another child under the same tag would break the lookup.
BattleSkills& BattleSkills::of(BattleUserSprite& combatant) {
    if (auto* skills = combatant.childByTag<BattleSkills>(kSkillsTag)) return *skills;
    return *combatant.addChild(engine::make<BattleSkills>(combatant), 0, kSkillsTag);
}

// Looked up anew at each call, as a sibling of the terrain. Null while the terrain has no parent
// or the parent has no display.
BattleDisplay* BattleSkills::display() const {
    engine::Node* const scene = owner_.terrain().parent();
    return scene ? scene->childByTag<BattleDisplay>(kDisplayTag) : nullptr;
}

bool BattleSkills::isOwn() const {
    return user && owner_.getUserUid() == user->uid;
}

bool BattleSkills::seenAsAlly() const {
    return owner_.stage().isAlly(owner_.getFlag());
}

// Clears the id first, so the map never loses its pointer to an animation that is still attached.
// When the animation can't be created, the status runs on without one.
void BattleSkills::addAnimation(int id, engine::Vec2 at) {
    removeAnimation(id);
    ScmlPlayer* const animation = ScmlPlayer::create("effect_" + std::to_string(id) + ".scml");
    if (!animation) return;
    animation->setPosition(at);
    animations_[id] = owner_.addChild(animation, kEffectTag, kEffectTag);
}

// An id without an animation is ignored, so callers need not check first.
void BattleSkills::removeAnimation(int id) {
    const auto found = animations_.find(id);
    if (found == animations_.end()) return;
    found->second->removeFromParent();
    animations_.erase(found);
}

// Erases from effects_, so don't call it from a loop over that map.
void BattleSkills::endEffect(int id) {
    removeAnimation(id);
    effects_.erase(id);
    if (BattleDisplay* shown = display()) shown->removeNirvanaEffect(id, owner_.getUserUid());
}

void BattleSkills::showIconAndTip(int id) {
    BattleDisplay* const shown = display();
    if (!shown) return;
    shown->addNirvanaEffect(id, owner_.getUserUid());
    shown->showNirvanaEffectTips(id, owner_.getUserUid());
}

void BattleSkills::addNirvanaEffect(int id, int sourceUid) {
    // Some statuses belong to the shooter and not to the one hit. If 7 hits 9 with such a status,
    // 9 hands it to 7 with 7 as the source; there the uids match, so the call is not passed on
    // again. A source that has left the map drops the status.
    if (landsOnSource(id) && sourceUid != owner_.getUserUid()) {
        if (BattleUserSprite* const source = combatant(sourceUid)) of(*source).addNirvanaEffect(id, sourceUid);
        return;
    }
    // Must be read before the next line, because effects_[id] inserts a missing entry. A repeated
    // hit renews the source but keeps the rounds left, unless its case below resets them.
    const bool created = !effects_.contains(id);
    NirvanaEffect& effect = effects_[id];
    effect.id = id;
    effect.source = sourceUid;
    if (created) {
        const StatusSpec rule = statusSpec(id);
        effect.count = rule.count;
        effect.rounds = rule.rounds;
    }
    const engine::Vec2 onBody{owner_.getBattleUserWidth() / 2.0F, owner_.getBattleUserHeight() - kEffectBelowTop};
    const bool animated = animations_.contains(id);
    switch (id) {
        case Status::kBrittle:
            // A repeat refills the rounds and leaves the animation and icon as they are.
            if (!created) {
                effect.rounds = statusSpec(id).rounds;
                break;
            }
            addAnimation(id, onBody);
            showIconAndTip(id);
            break;
        case Status::kSilence:
        case Status::kTwine:
            // These two start with icon and tip only; checkEffectBeforeRound can add the animation
            // later. A repeat while the animation shows takes it down, and a repeat before that
            // shows icon and tip again.
            if (!created && animated) {
                removeAnimation(id);
                break;
            }
            showIconAndTip(id);
            break;
        case Status::kShield:
        case Status::kGiddy:
            if (!created) break;
            addAnimation(id, onBody);
            showIconAndTip(id);
            break;
        case Status::kBurning:
            if (created) addAnimation(id, onBody);
            break;
        case Status::kOvercharge:
            if (animated) removeAnimation(id);
            showIconAndTip(id);
            break;
        case Status::kSpaceSwap:
            if (BattleDisplay* shown = display()) shown->showNirvanaEffectTips(id, owner_.getUserUid());
            // Both places are saved before either combatant moves. With the owner at (100, 50) and
            // the source at (300, 80), the source saves (100, 50) and the owner (300, 80). Without
            // another combatant as source, the owner saves its own place and the swap plays out on
            // the spot.
            if (BattleUserSprite* const source = combatant(sourceUid); source && source != &owner_) {
                of(*source).saveSpaceTransfer({owner_.position().x, owner_.position().y}, owner_.rotation());
                saveSpaceTransfer({source->position().x, source->position().y}, source->rotation());
            } else {
                saveSpaceTransfer({owner_.position().x, owner_.position().y}, owner_.rotation());
            }
            break;
        case Status::kLifeSwap: {
            if (BattleDisplay* shown = display()) shown->showNirvanaEffectTips(id, owner_.getUserUid());
            const auto ratio = [](const BattleUserSprite& who) {
                return who.getUserLifeLimit() > 0
                           ? static_cast<float>(who.getUserCurrentLife()) / static_cast<float>(who.getUserLifeLimit())
                           : 0.0F;
            };
            BattleUserSprite* const source = combatant(sourceUid);
            if (!source || source == &owner_) {
                startLifeTransfer(ratio(owner_));
            } else {
                // Read before the owner's own transfer, which can change its life at once. With
                // the owner at 0.3 and the source at 0.8, the owner gets 0.8 and the source 0.3;
                // read afterwards, the source could get its own 0.8 back.
                const float mine = ratio(owner_);
                startLifeTransfer(ratio(*source));
                of(*source).startLifeTransfer(mine);
            }
            break;
        }
        case Status::kFrozen:
            // A second freeze starts the count again and doesn't add to it.
            effect.rounds = statusSpec(id).rounds;
            freeze();
            break;
        default: break;
    }
}

void BattleSkills::addSpecialEffect(int id) {
    const bool created = !effects_.contains(id);
    NirvanaEffect& effect = effects_[id];
    effect.id = id;
    if (created) effect.source = owner_.getUserUid();
    const StatusSpec rule = statusSpec(Status::kStealth);
    effect.count = rule.count;
    effect.rounds = rule.rounds;
    // A repeat only renews the rounds: the combatant is already hidden, so there is no second
    // sound or smoke.
    if (!created) return;
    startMusic(kStealthSound, false);
    puffOnTerrain();
    if (seenAsAlly()) {
        setUserStealth();
    } else {
        setUserHidden(false);
    }
}

void BattleSkills::freeze() {
    startMusic(kFreezeSound, false);
    owner_.setFrozen(true);
}

void BattleSkills::thaw() {
    owner_.setFrozen(false);
    owner_.getStandbyRole();
    startMusic(kThawSound, false);
}

// Attached to the terrain, so the smoke stays visible while the combatant vanishes. It removes
// itself after 1.6 seconds.
void BattleSkills::puffOnTerrain() const {
    engine::Particles* const puff = engine::Particles::create("b_stealth.plist");
    if (!puff) return;
    puff->setPosition(owner_.position());
    owner_.terrain().addChild(puff, kFlashZ);
    puff->runAction(engine::act::sequence(engine::act::delay(kPuffSeconds), engine::act::removeSelf()));
}

void BattleSkills::endStealth() {
    puffOnTerrain();
    if (seenAsAlly()) {
        setUserUnstealth();
    } else {
        setUserVisible();
    }
}

void BattleSkills::removeNirvanaEffect(int id) {
    const auto found = effects_.find(id);
    if (found == effects_.end()) return;
    if (id == Status::kFrozen) thaw();
    // Brittleness goes one charge at a time. With rounds at 2, the first call leaves 1 and
    // returns; the second reaches 0 and goes on to endEffect.
    if (id == Status::kBrittle && --found->second.rounds > 0) return;
    endEffect(id);
}

void BattleSkills::removeAllNirvanaEffect() {
    // Freeze and stealth change the combatant itself, so they are undone first, while effects_
    // still shows that they are present.
    if (effects_.contains(Status::kFrozen)) thaw();
    if (effects_.contains(Status::kStealth)) endStealth();
    effects_.clear();
    for (const auto& [id, animation] : animations_) animation->removeFromParent();
    animations_.clear();
    if (BattleDisplay* shown = display()) shown->removeAllNirvanaEffect(owner_.getUserUid());
}

void BattleSkills::afterHurtRow(int hurt, int pid) {
    constexpr int kBossAttacks = 1000;
    // The freeze's own row must not thaw the one it froze, nor spend what the server keeps.
    if (pid == Status::kFrozen) return;
    // The limit itself is not included: pid 1001 with no hurt returns here, pid 1000 does not.
    // With a shield up, even a row without hurt goes on and spends the shield.
    if (pid > kBossAttacks && hurt == 0 && !isEffectExsit(Status::kShield)) return;
    removeNirvanaEffect(Status::kShield);
    removeNirvanaEffect(Status::kFrozen);
    removeNirvanaEffect(Status::kBrittle);
}

// Needs actBattleUserId to name the new actor already, whereas checkEffectAfterRound needs it to
// name the old one still.
void BattleSkills::checkEffectBeforeRound() {
    if (owner_.getUserUid() != actBattleUserId) return;
    for (const int ended : countBeforeRound(effects_)) {
        removeAnimation(ended);
        if (BattleDisplay* shown = display()) shown->removeNirvanaEffect(ended, owner_.getUserUid());
    }
    // Null when the display is missing or is not the layer with the controls; animations are still
    // added then, but nothing is locked.
    auto* const controls = dynamic_cast<BattleUILayer*>(display());
    const engine::Vec2 onBody{owner_.getBattleUserWidth() / 2.0F, owner_.getBattleUserHeight() - kEffectBelowTop};
    for (const auto& [id, effect] : effects_) {
        if (effect.count == StatusCount::AfterOwnTurn && !animations_.contains(id)) addAnimation(id, onBody);
        // Every client shows the animation, but only the player's own combatant locks the controls
        // on this screen.
        if (!isOwn() || !controls) continue;
        if (id == Status::kSilence) {
            controls->lockBullte3();
            controls->lockCommenPao();
            controls->lockFly();
            controls->lockSkills();
        } else if (id == Status::kTwine) {
            controls->lockFly();
            controls->lockMoves();
        }
    }
}

void BattleSkills::checkEffectAfterRound() {
    // A saved swap is carried out for any combatant, whether or not it had the turn.
    if (swapTo_) startSpaceTransfer();
    const bool wasActor = owner_.getUserUid() == actBattleUserId;
    for (const int ended : countAfterRound(effects_, wasActor)) {
        // These two need more than the removal of animation and icon: the frozen state and the
        // hidden look must be taken back as well.
        if (ended == Status::kFrozen) {
            thaw();
        } else if (ended == Status::kStealth) {
            endStealth();
        }
        removeAnimation(ended);
        if (BattleDisplay* shown = display()) shown->removeNirvanaEffect(ended, owner_.getUserUid());
    }
}

// Only starts the animation; the status entry is left in place.
void BattleSkills::checkUserIsExtraCash() {
    if (!isEffectExsit(Status::kExtraCash)) return;
    addAnimation(Status::kExtraCash,
                 {owner_.getBattleUserWidth() / 2.0F, owner_.getBattleUserHeight() - kEffectBelowTop});
}

// The combatant's own look keeps one hidden mark: an ally sees it half through, an enemy not at all.
void BattleSkills::setUserHidden(bool markHidden) {
    // False hides too, through the mark on the combatant; true switches the whole node invisible.
    if (markHidden) {
        owner_.setVisible(false);
        return;
    }
    owner_.setUserHidden(true);
}

void BattleSkills::setUserVisible() {
    owner_.setUserHidden(false);
}

void BattleSkills::setUserStealth() {
    owner_.setUserHidden(true);
}

void BattleSkills::setUserUnstealth() {
    owner_.setUserHidden(false);
}

// Only records the place; a later save before the move replaces it.
void BattleSkills::saveSpaceTransfer(MapPoint point, float rotation) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "[BattleUserSprite::startSpaceTransfer]用户->%d 空间转换:position.x=[%f], position.y=[%f], "
                  "rotation=[%f]",
                  owner_.getUserUid(), point.x, point.y, rotation);
    engine::log(line);
    swapTo_ = Place{point, rotation};
}

void BattleSkills::flashOnTerrain(int id, MapPoint at) {
    ScmlPlayer* const flash = ScmlPlayer::create("effect_" + std::to_string(id) + ".scml");
    if (!flash) return;
    flash->setPosition({at.x, at.y});
    owner_.terrain().addChild(flash, kFlashZ);
    flash->runAction(engine::act::sequence(engine::act::delay(kFlashSeconds), engine::act::removeSelf()));
}

void BattleSkills::startSpaceTransfer() {
    if (!swapTo_) return;
    // Empties swapTo_ while reading it, so a second call without a new save does nothing.
    const Place to = *std::exchange(swapTo_, std::nullopt);
    flashOnTerrain(Status::kSpaceSwap, {owner_.position().x, owner_.position().y});
    // A short hiding, no stealth: the turn marker and a stealthy look both survive it.
    owner_.hideForSwap();
    owner_.setPosition({to.point.x, to.point.y});
    owner_.setRotation(to.rotation);
    flashOnTerrain(Status::kSpaceSwap, to.point);
    BattleStage& stage = owner_.stage();
    // Only the client that reports for this combatant sends the move; otherwise the same move
    // would go out from several clients.
    if (stage.reportsFor(owner_.getUserUid())) {
        BattleSocket::sendRoleMove(owner_.getAid(), to.point.x, to.point.y, to.rotation, 0, true,
                                   stage.getCurrentRound());
    }
    // The shot that swapped may have dug away the ground of either place.
    owner_.checkRoleDroping(false, stage.getCurrentRound());
    scheduleOnce("space transfer", kSwapHideSeconds, [this] { removeSpaceTransfer(); });
}

void BattleSkills::removeSpaceTransfer() {
    removeNirvanaEffect(Status::kSpaceSwap);
    // Making it visible clears the hidden mark, which a running stealth still needs.
    if (!isUserStealth()) setUserVisible();
}

void BattleSkills::startLifeTransfer(float ratio) {
    addAnimation(Status::kLifeSwap, {owner_.getBattleUserWidth() / 2.0F, owner_.getBattleUserHeight() / 2.0F});
    // Outside the tutorial the new lives come from the server as hurt rows; the tutorial has no server.
    if (owner_.getIsFresh()) {
        // The ratio applies to this combatant's own limit, and the fraction is dropped. With a
        // limit of 1000 and a ratio of 0.5 the new life is 500: from 800 the hurt is 300, from 200
        // it is -300, a gain.
        const int life = static_cast<int>(static_cast<float>(owner_.getUserLifeLimit()) * ratio);
        owner_.updateUserHurt(owner_.getUserCurrentLife() - life, life, 0, 1, 1);
    }
    scheduleOnce("life transfer", kLifeSwapSeconds, [this] { stopLifeTransfer(); });
}

void BattleSkills::stopLifeTransfer() {
    // Removed separately because the source of a swap may hold no life swap status, and
    // removeNirvanaEffect returns early without one.
    removeAnimation(Status::kLifeSwap);
    removeNirvanaEffect(Status::kLifeSwap);
}

void BattleSkills::setUserBlink() {
    // The first saved point stands until useBlink takes it; using the skill again doesn't move it.
    if (blink_) return;
    blink_ = Place{{owner_.position().x, owner_.position().y}, owner_.rotation()};
}

bool BattleSkills::useBlink() {
    if (!blink_) return false;
    const Place back = *std::exchange(blink_, std::nullopt);
    startMusic(kBlinkSound, false);
    flashOnTerrain(Status::kSpaceSwap, {owner_.position().x, owner_.position().y});
    owner_.setPosition({back.point.x, back.point.y});
    owner_.setRotation(back.rotation);
    BattleStage& stage = owner_.stage();
    owner_.checkRoleDroping(false, stage.getCurrentRound());
    // Sends the saved point with e false, where the position swap sends true.
    if (stage.reportsFor(owner_.getUserUid())) {
        BattleSocket::sendRoleMove(owner_.getAid(), back.point.x, back.point.y, back.rotation, 0, false,
                                   stage.getCurrentRound());
    }
    return true;
}

void BattleSkills::useSkill(int skill) {
    constexpr int kStealthSkill = 0;
    constexpr int kBlinkSkill = 4;
    // Tested before stealth starts, so an enemy going into stealth still shows the bubble for that
    // skill; its later skills stay unseen until the stealth ends.
    if (!(isUserStealth() && !seenAsAlly())) showUseSkill(skill);
    if (skill == kStealthSkill) addSpecialEffect(Status::kStealth);
    if (skill == kBlinkSkill) setUserBlink();
}

void BattleSkills::showUseSkill(int skill) {
    // Also cancels the old timer, which would otherwise take the new bubble away too early.
    removeUseSkill();
    engine::Sprite* const bubble = engine::Sprite::create("room_skill" + std::to_string(skill) + ".png");
    if (!bubble) return;
    bubble->setPosition({owner_.getBattleUserWidth() / 2.0F, kSkillBubbleY});
    skillBubble_ = owner_.addChild(bubble, kSkillBubbleZ);
    bubble->runAction(engine::act::sequence(engine::act::scaleTo(0.5F, 1.3F), engine::act::scaleTo(0.3F, 0.7F),
                                            engine::act::scaleTo(0.15F, 1.0F)));
    scheduleOnce("skill bubble", kSkillBubbleSeconds, [this] { removeUseSkill(); });
}

// Serves both as the timer's callback and as the clean-up before a new bubble, so it accepts that
// there is none.
void BattleSkills::removeUseSkill() {
    unschedule("skill bubble");
    if (!skillBubble_) return;
    skillBubble_->removeFromParent();
    skillBubble_ = nullptr;
}
