// The controls half of the battle layer: weapons, fly, the special shot, skills, the move arrows and their locks,
// and the help page and zoom that no control reaches.
#include "battle/BattleScene.h"
#include "battle/BattleSkills.h"
#include "battle/BattleSocket.h"
#include "battle/BattleUILayer.h"
#include "battle/DestroyMap.h"
#include "battle/Round.h"
#include "common/FreshHelp.h"
#include "common/GameHelp.h"
#include "common/GameMusic.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

constexpr int kClickSound = 1;
constexpr int kFlySound = 20;
// paoId_ holds this while the fly is chosen, in place of a weapon's pid.
constexpr int kFlyPid = 999;
constexpr int kGuideFlyStep = 13;
// One offset per slot, from VisibleRect::bottom(). An empty slot leaves its gap: a skill in the
// second slot alone still stands at 354.
constexpr float kSkillX[] = {275, 354, 433};
constexpr float kSkillY = 66;
constexpr int kSkillLabelTag = 20;
constexpr float kSkillFont = 20;
constexpr int kStealthSkill = 0;
constexpr int kDoubleSkill = 3;
constexpr int kBlinkSkill = 4;
constexpr int kStealthEffect = -1;
constexpr engine::Color kPressed{100, 100, 100};
constexpr engine::Color kNormal{255, 255, 255};
constexpr int kTouchPriority = -139;
constexpr float kMoveSeconds = 0.1F;
constexpr int kMoveStep = 5;

// A skill without an entry has a limit of 0, so unlockSkills keeps its button disabled and
// useSkill returns before counting a use.
int skillLimit(int skill) {
    const std::map<int, int> limits = BattleUserEntity::getSkillMaxNumMap();
    const auto found = limits.find(skill);
    return found == limits.end() ? 0 : found->second;
}

}  // namespace

void BattleUILayer::addSkills(engine::Menu& menu) {
    const engine::Vec2 bottom = VisibleRect::bottom();
    const int chosen[] = {Room::SKILL_1, Room::SKILL_2, Room::SKILL_3};
    for (std::size_t slot = 0; slot < std::size(chosen); ++slot) {
        const int skill = chosen[slot];
        // The maps are keyed by skill number, so a skill chosen twice gets one button, in its
        // first slot.
        if (skill == Room::kNoSkill || skills_.contains(skill)) continue;
        const std::string name = "ui_skill" + std::to_string(skill);
        engine::MenuItem* button = engine::MenuItem::create(name + "_s1.png", name + "_s2.png", name + "_s2.png",
                                                            [this](engine::MenuItem& item) { useSkill(item); });
        if (!button) continue;
        button->setPosition({bottom.x + kSkillX[slot], bottom.y + kSkillY});
        // Buttons start disabled; unlockSkills opens those with uses left.
        button->setEnabled(false);
        // The skill number doubles as the tag, which is how useSkill learns which button was
        // pressed.
        menu.addChild(button, 0, skill);
        engine::Label* uses =
            button->addChild(engine::Label::create(std::to_string(skillLimit(skill)), kSkillFont), 0, kSkillLabelTag);
        uses->setOutline(2);
        uses->setPosition({36, 4});
        skills_[skill] = button;
        skillLabels_[skill] = uses;
        skillUses_[skill] = 0;
    }
}

void BattleUILayer::onEnter() {
    engine::Layer::onEnter();
    claimTouches(kTouchPriority, true);
}

void BattleUILayer::onExit() {
    releaseTouches();
    engine::Layer::onExit();
}

void BattleUILayer::lockCommenPao() {
    // The flag is needed beside the disabled buttons: useBullte1 and useBullte2 test it before
    // acting, and useFly reads it to leave locked buttons as they are.
    weaponsLocked_ = true;
    for (const int bid : {1, 2}) {
        if (engine::MenuItem* button = weaponButton(bid)) button->setEnabled(false);
    }
}

void BattleUILayer::unlockCommenPao() {
    weaponsLocked_ = false;
    for (const int bid : {1, 2}) {
        if (engine::MenuItem* button = weaponButton(bid)) button->setEnabled(true);
    }
    if (engine::MenuItem* first = weaponButton(1)) first->setSelected(true);
}

void BattleUILayer::lockFly() {
    flyLocked_ = true;
    if (fly_) fly_->setEnabled(false);
}

void BattleUILayer::unlockFly() {
    flyLocked_ = false;
    if (fly_) fly_->setEnabled(true);
}

void BattleUILayer::tintArrows(engine::Color color) {
    // The arrows are plain sprites without an enabled state, so a lock shows as a tint and
    // onTouchBegan has to test movesLocked_ itself.
    for (engine::Sprite* shown : {leftArrow_, rightArrow_}) {
        if (shown) shown->setColor(color);
    }
}

void BattleUILayer::lockMoves() {
    movesLocked_ = true;
    tintArrows(kPressed);
}

void BattleUILayer::unlockMoves() {
    movesLocked_ = false;
    tintArrows(kNormal);
}

void BattleUILayer::lockSkills() {
    for (const auto& [skill, button] : skills_) button->setEnabled(false);
}

void BattleUILayer::unlockSkills() {
    // A spent skill stays disabled through every unlock: with a limit of 2, the button opens at 0
    // and 1 uses and no longer at 2.
    for (const auto& [skill, button] : skills_) button->setEnabled(skillUses_[skill] < skillLimit(skill));
}

// After skill 3, for example, 1 and 2 are disabled while 0 and 4 keep their state. The skill
// passed in is left alone here because useSkill has already disabled its button.
void BattleUILayer::disableSomeSkill(int skill) {
    for (const auto& [other, button] : skills_) {
        if (other != skill && other != kStealthSkill && other != kBlinkSkill) button->setEnabled(false);
    }
}

void BattleUILayer::useBullte1() {
    if (weaponsLocked_) return;
    // At this step of the guide the first weapon's button chooses the fly instead, until the fly
    // has been used.
    if (!isFreshOver && freshHelpStep == kGuideFlyStep && !is_use_fly) {
        useFly();
        return;
    }
    startMusic(kClickSound, false);
    useBullte(1);
    if (fly_ && !flyLocked_) fly_->setSelected(false);
}

void BattleUILayer::useBullte2() {
    if (weaponsLocked_) return;
    startMusic(kClickSound, false);
    useBullte(2);
    if (fly_ && !flyLocked_) fly_->setSelected(false);
}

void BattleUILayer::useBullte3() {
    BattleUserSprite* const me = scene_.own();
    // The special shot needs an unlocked round, its own lock open and full energy.
    if (Round::ROUND_FLAG != Round::kUnlocked || bullte3Locked_ || !me || !me->isUserEnergyFull()) return;
    startMusic(kClickSound, false);
    useBullte(3);
    // The energy is spent when the shot is chosen, not when it is fired, on the combatant and on
    // the display alike. The locks that follow keep the player from then switching to another
    // weapon, the fly or a skill.
    me->updateUserPow(0);
    updatePow(0);
    lockCommenPao();
    lockFly();
    lockSkills();
}

void BattleUILayer::useFly() {
    if (flyLocked_ || !fly_) return;
    startMusic(kFlySound, false);
    paoId_ = kFlyPid;
    isNirvana_ = false;
    if (BattleUserSprite* const me = scene_.own()) me->setRoleAnglePic(paoId_);
    fly_->setSelected(true);
    if (!weaponsLocked_) {
        for (const int bid : {1, 2}) {
            if (engine::MenuItem* button = weaponButton(bid)) button->setSelected(false);
        }
    }
    if (Room::BATTLE_TYPE == Room::kEncounter) FreshHelp::checkComplete(this, "battleUiLayer-fly");
    // At the same guide step, choosing the fly closes the weapons, the special shot and the
    // skills, so that the player goes on with the fly.
    if (!isFreshOver && freshHelpStep == kGuideFlyStep && !is_use_fly) {
        lockCommenPao();
        lockBullte3();
        lockSkills();
    }
}

void BattleUILayer::useSkill(engine::MenuItem& sender) {
    const int skill = sender.tag();
    // Disabled before any check, so a second press cannot count twice; the button opens again
    // through unlockSkills, if uses remain.
    sender.setEnabled(false);
    BattleUserSprite* const me = scene_.own();
    if (!me || me->getUserCurrentLife() < 1 || skillUses_[skill] >= skillLimit(skill)) return;
    const int uses = ++skillUses_[skill];
    // skillUses_ counts up while the label counts down: with a limit of 3, the second use shows 1.
    if (engine::Label* left = find(skillLabels_, skill)) left->setText(std::to_string(skillLimit(skill) - uses));
    BattleSkills::of(*me).useSkill(skill);
    BattleSocket::sendSkillOrFace(me->getUserUid(), std::to_string(skill));
    // These two skills replace the weapon by one of their own, so whatever could change paoId_
    // again is locked. The pid map must hold both numbers, as at() throws on a missing key.
    if (skill == 1 || skill == 2) {
        const std::map<int, int> pids = BattleUserEntity::getSkillPidMap();
        paoId_ = pids.at(skill);
        isNirvana_ = false;
        me->setRoleAnglePic(paoId_);
        lockCommenPao();
        lockFly();
        lockBullte3();
    } else if (skill == kDoubleSkill) {
        FreshHelp::checkComplete(this, "battleUiLayer-doubleShot");
        // The double shot works with the ordinary weapons, which stay open; the special shot and
        // the fly are closed.
        isDouble_ = true;
        lockBullte3();
        lockFly();
    }
    // Skills 0 and 4 do not shut out the others, so they skip this step.
    if (skill >= 1 && skill <= kDoubleSkill) disableSomeSkill(skill);
}

bool BattleUILayer::onTouchBegan(const engine::Touch& touch) {
    // The arrow held first keeps the combatant walking; another finger is taken and changes nothing, so that it
    // neither aims nor ends the walk.
    if (pressed_) return true;
    // direction_ is 1 for left, 2 for right and 0 for none. While the round or the moves are
    // locked neither arrow is tested, so the touch is not taken.
    const bool free = Round::ROUND_FLAG != Round::kLocked && !movesLocked_;
    if (free && leftArrow_ && leftArrow_->contains(touch.location)) {
        direction_ = 1;
    } else if (free && rightArrow_ && rightArrow_->contains(touch.location)) {
        direction_ = 2;
    }
    pressed_ = direction_ != 0;
    if (pressed_) {
        // Remembered so that onTouchEnded ignores the lifting of any other finger.
        holdingTouch_ = touch.id;
        arrow(direction_)->setColor(kPressed);
        changeUserFace(direction_ == 1 ? 1 : 0);
        schedule(&BattleUILayer::move, kMoveSeconds);
        // The direct call starts the walk at once instead of leaving it to the 0.1 second timer.
        move();
    }
    return pressed_;
}

void BattleUILayer::onTouchEnded(const engine::Touch& touch) {
    if (touch.id != holdingTouch_) return;
    pressed_ = false;
    direction_ = 0;
    unschedule(&BattleUILayer::move);
    if (BattleUserSprite* const me = scene_.own()) me->setMoveStep(0);
    // Under a lock the arrows keep their pressed tint; unlockMoves restores it.
    if (!movesLocked_) tintArrows(kNormal);
}

// Held again every tick: a fall sets the step to 0.
void BattleUILayer::move() {
    BattleUserSprite* const me = scene_.own();
    if (Round::ROUND_FLAG == Round::kLocked || !me) return;
    me->setMoveStep(!pressed_ ? 0 : direction_ == 1 ? -kMoveStep : kMoveStep);
}

void BattleUILayer::changeUserFace(int left) {
    BattleUserSprite* const me = scene_.own();
    // Nothing is redrawn or sent when the combatant already faces that way, so holding or
    // repeating an arrow does not repeat the flip message.
    if (Round::ROUND_FLAG == Round::kLocked || !me || me->isFaceLeft() == (left == 1)) return;
    me->setFaceLeft(left == 1);
    me->getStandbyRole();
    me->setRoleAnglePic(paoId_);
    BattleSocket::sendFlipX(me->getAid(), left);
}

void BattleUILayer::showHelpLayer() {
    addChild(GameHelp::create())->initBattleHelp();
}

void BattleUILayer::menuGameUI_sf_f_ItemBack() {
    if (DestroyMap* terrain = scene_.terrain()) terrain->updateMapZoom(true);
}

void BattleUILayer::menuGameUI_sf_s_ItemBack() {
    if (DestroyMap* terrain = scene_.terrain()) terrain->updateMapZoom(false);
}
