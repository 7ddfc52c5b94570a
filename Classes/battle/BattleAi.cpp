/*
 * Plays a computer combatant's turn as a chain of timers. `robot_action` chooses a target and
 * turns towards it, then either walks in ticks or waits, and `start_robot_fire` ends the chain
 * with a shot or a pass. The steps that walk or fire first ask `isOwnTurn`, because the battle may
 * have moved on while their timer ran. A boss stage branches off into `bossFire`, which reports
 * its own landing and moves the battle on itself. The hits taken outlast the turn and feed the
 * choice of the next shot.
 */
#include "battle/BattleAi.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleMessages.h"
#include "battle/BattleScene.h"
#include "battle/BattleSkills.h"
#include "battle/BattleSocket.h"
#include "battle/BattleUserSprite.h"
#include "battle/rules/AimFormulas.h"
#include "battle/rules/RobotRules.h"
#include "common/GameMusic.h"
#include "common/ScmlPlayer.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Action.h"

namespace {

constexpr int kAiTag = 3481;
constexpr float kWalkDelay = 2.5F;
constexpr float kWalkTick = 0.1F;
constexpr float kFireDelay = 5.0F;
constexpr float kFireAfterWalk = 1.0F;
constexpr float kBossReportDelay = 1.5F;
constexpr int kTimeOutPid = -1;
constexpr int kPassPid = -2;
constexpr int kFireSound = 9;
constexpr int kStealthSkill = 0;
constexpr int kFreezeSkill = 1;
constexpr int kDoubleSkill = 3;

// One generator serves all computers; it is handed out by reference so that `setRandomDraw` can
// exchange it in place.
RandomDraw& arc4() {
    static RandomDraw draw = [] { return arc4random(); };
    return draw;
}

BattleUserSprite* combatant(int uid) {
    const auto found = battleUserMap.find(uid);
    return found == battleUserMap.end() ? nullptr : found->second.get();
}

}  // namespace

BattleAi& BattleAi::of(BattleUserSprite& combatant) {
    if (auto* ai = combatant.childByTag<BattleAi>(kAiTag)) return *ai;
    return *combatant.addChild(engine::make<BattleAi>(combatant), 0, kAiTag);
}

void BattleAi::setRandomDraw(RandomDraw draw) {
    arc4() = draw ? std::move(draw) : RandomDraw([] { return arc4random(); });
}

// Rows with a hurt of zero or less, such as healing, do not bring the flight closer.
void BattleAi::noteHurt(int hurt) {
    if (hurt > 0) ++hitsTaken_;
}

void BattleAi::pass(int pid) {
    owner_.stage().finishAction(owner_.getUserUid(), pid, 1);
}

// The user id alone is not enough: a timer left from this computer's earlier turn would pass that
// test in its next one, but the round number differs by then.
bool BattleAi::isOwnTurn() const {
    return !isShowGameOver && actBattleUserId == owner_.getUserUid() && owner_.stage().getCurrentRound() == turnRound_;
}

void BattleAi::robot_action() {
    // Timers of an earlier turn may still be waiting; left alone, they would walk or fire
    // alongside the chain begun here.
    unschedule(&BattleAi::delayRobotMoving);
    unschedule(&BattleAi::start_robot_move);
    unschedule(&BattleAi::start_robot_fire);
    // Noted before any step is scheduled, since `isOwnTurn` measures the later steps against it.
    turnRound_ = owner_.stage().getCurrentRound();
    if (isShowGameOver) return;
    BattleSkills& skills = BattleSkills::of(owner_);
    if (owner_.isFrozen() || skills.isUserGiddy()) return pass(kTimeOutPid);
    std::vector<RobotView> everyone;
    for (const auto& [uid, sprite] : battleUserMap) {
        everyone.push_back({uid, sprite->getFlag(), sprite->position().x, sprite->getUserCurrentLife()});
    }
    // The target is kept as a uid, not as a pointer, because seconds pass before the shot and the
    // combatant is looked up again then.
    target_ = chooseRobotTarget(owner_.getUserUid(), everyone, owner_.stage().getCurrentRound(), arc4());
    const BattleUserSprite* const target = target_ ? combatant(*target_) : nullptr;
    const int dx =
        robotDistance(owner_.position().x, target ? std::optional<float>(target->position().x) : std::nullopt);
    if (target) {
        // A distance of 0 names no side, so the old facing stays; a negative one means that the
        // target stands to the left.
        if (dx != 0) owner_.setFaceLeft(dx < 0);
        owner_.getStandbyRole();
        BattleSocket::sendFlipX(owner_.getAid(), owner_.isFaceLeft() ? 1 : 0);
    }
    shotLaunched_ = false;
    // Only a draw of 0 leads to a walk, and a computer held by the twine status does not walk at
    // all. The walk schedules the shot itself when it ends, hence the return below.
    if (drawBetween(arc4(), 0, 9) == 0 && !skills.isUserTwine()) {
        walkTarget_ = robotWalkTarget(owner_.position().x, dx);
        walkSteps_ = 0;
        scheduleOnce(&BattleAi::delayRobotMoving, kWalkDelay);
        return;
    }
    // Tested after the walk branch, so a silenced computer may still walk; `start_robot_fire` then
    // passes for it.
    if (skills.isUserSilence()) return pass(kPassPid);
    scheduleOnce(&BattleAi::start_robot_fire, kFireDelay);
}

void BattleAi::delayRobotMoving() {
    schedule(&BattleAi::start_robot_move, kWalkTick);
}

// One tick of the walk. It asks `robotWalkEnds` with the steps made so far, 0 on the first tick,
// and either sets the next step or stops, settles the position and schedules the shot 1 s later.
void BattleAi::start_robot_move() {
    const float x = owner_.position().x;
    const float target = walkTarget_.value_or(x);
    // A turn that ended meanwhile stops the walk without scheduling a shot.
    if (!isOwnTurn()) {
        owner_.setMoveStep(0);
        unschedule(&BattleAi::start_robot_move);
        return;
    }
    if (robotWalkEnds(x, target, walkSteps_) || owner_.isDead()) {
        owner_.setMoveStep(0);
        // Where the others put it: moves travel in whole pixels, and shells must meet it alike on every client.
        owner_.setPosition({std::trunc(x), std::trunc(owner_.position().y)});
        unschedule(&BattleAi::start_robot_move);
        walkTarget_.reset();
        if (!shotLaunched_) scheduleOnce(&BattleAi::start_robot_fire, kFireAfterWalk);
        return;
    }
    owner_.setMoveStep(robotMoveStep(x, target));
    ++walkSteps_;
}

void BattleAi::bossFire(int kind) {
    const int pid = robotBossShell(kind, owner_.record().sk1, owner_.record().sk2, arc4());
    // Without a shell, or without a table row for it, the boss passes with -2 before anything is
    // shown or sent.
    if (pid <= 0 || !owner_.stage().itemPao(pid)) return pass(kPassPid);
    shotLaunched_ = true;
    const MapPoint fire = owner_.getFirePosition();
    owner_.setRoleActivity(false);
    owner_.getFiringRole();
    startMusic(kFireSound, false);
    // A boss hits whom the server picks: it reports a landing at once and ends its turn after the attack shows.
    BattleSocket::sendBullte(owner_.getUserUid(), pid, fire.x, fire.y, 0, 0, 1, 0);
    BattleSocket::sendBullteEffect(owner_.getUserUid(), pid, 1, 1, 0, 0);
    // The attack is drawn on this client's own player, not on the boss.
    if (BattleUserSprite* const me = user ? combatant(user->uid) : nullptr) me->addBossAttackEffect(pid);
    scheduleOnce("boss report", kBossReportDelay, [this, pid] {
        // The server may have ended the turn during the 1.5 s, and a late report would then count
        // against someone else's round.
        if (!isOwnTurn()) return;
        owner_.stage().finishAction(owner_.getUserUid(), pid, 0);
        // `finishAction` only reports the end; this call makes the battle wait for its next round.
        owner_.stage().startNextRound();
    });
}

void BattleAi::start_robot_fire() {
    unschedule(&BattleAi::start_robot_fire);
    if (!isOwnTurn()) return;
    BattleSkills& skills = BattleSkills::of(owner_);
    if (skills.isUserSilence()) return pass(kPassPid);
    if (const DBFuBen* stage = Room::PVE_ID > 0 ? WorldData::getWorld_fuben(Room::PVE_ID) : nullptr;
        stage && stage->is_boss != 0) {
        return bossFire(BattleUserEntity::getBossFileIdMap()[Room::PVE_ID]);
    }
    if (owner_.getUserCurrentLife() < 1) return;
    // A stealthy enemy shows no marker; any other computer without one has lost its turn already.
    if (!owner_.hasTurnMarker() && !(owner_.getUserUid() < 0 && skills.isUserStealth())) return;

    const BattleUserSprite* const target = target_ ? combatant(*target_) : nullptr;
    // The target was picked seconds ago and may have died or left since.
    if (!target || target->getUserCurrentLife() < 1) return pass(kPassPid);
    const BattleUserEntity& record = owner_.record();
    // A weapon of 0 or less counts as weapon 1, so that the choice always has a shell to fall back
    // on.
    const RobotShooter shooter{.weapon = record.weapon > 0 ? record.weapon : 1,
                               .sk1 = record.sk1,
                               .sk2 = record.sk2,
                               .sk3 = record.sk3,
                               .energy = owner_.getUserEnergy(),
                               .hitsTaken = hitsTaken_,
                               .entangled = skills.isUserTwine(),
                               .tutorial = owner_.getIsFresh(),
                               .campaign = owner_.getUserUid() < 0 && Room::PVE_ID > 0};
    const std::map<int, int> pids = BattleUserEntity::getSkillPidMap();
    RobotShot shot =
        chooseRobotShot(shooter, skillUses_, BattleUserEntity::getSkillMaxNumMap(), pids.at(kFreezeSkill), arc4());
    // A shell names its table row in one of two ways: by pid, or by weapon and level.
    const auto lookUp = [this](const RobotShell& shell) {
        return shell.byPid() ? owner_.stage().itemPao(shell.pid)
                             : SQLite3DB::getSQLite3DB()->getItemPao(shell.weapon, shell.level);
    };
    std::optional<DBItemPao> row = lookUp(shot.shell);
    // Only the freeze skill falls back to an ordinary weapon shell when its row is missing; any
    // other choice without a row ends in a pass.
    if (shot.skill == kFreezeSkill && !row) row = lookUp(robotWeaponShell(shooter, arc4()));
    // These two skills are announced before the row is tested, so they show even if the turn then
    // ends in a pass.
    if (shot.skill == kStealthSkill || shot.skill == kDoubleSkill) {
        skills.showUseSkill(shot.skill);
        BattleSocket::sendSkillOrFace(owner_.getUserUid(), std::to_string(shot.skill));
        if (shot.skill == kStealthSkill) skills.addSpecialEffect(Status::kStealth);
    }
    if (!row) return pass(kPassPid);

    float angle = 0;
    if (shot.flight) {
        // The flight uses up the hits that led to it; the count towards the next one starts again
        // from zero.
        hitsTaken_ = 0;
        angle = robotFlightAngle(owner_.isFaceLeft());
    } else {
        // The first argument is true when facing right, the reverse of `isFaceLeft`; the row's two
        // angles bound what the shell may be fired at.
        angle = getAiAngle(!owner_.isFaceLeft(), owner_.rotation(), row->start_angle, row->end_angle);
    }
    const MapPoint aim =
        robotAimPoint({target->position().x, target->position().y}, shot.flight, shooter.tutorial, arc4());
    const MapPoint own{owner_.position().x, owner_.position().y};
    // The shot rounds angle and power as they travel, so that this client plays what the others will.
    const float power = std::clamp(getAiPower(own, aim, angle), 0.0F, BattleMessages::kHighestPower);
    shotLaunched_ = true;
    owner_.setRoleActivity(false);
    // The shot's own sequence reports it, at half the firing animation as the player's does.
    owner_.setUserFire(angle, power, {.pid = row->pid, .special = shot.special, .launches = shot.launches});
}
