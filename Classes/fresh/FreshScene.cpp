/*
 * Runs the tutorial's battle without a server: it builds the terrain, the controls and the loading
 * layer, puts the combatants down one per timer tick, then lets FreshUi start the script. From
 * there FreshUi gives turns and chooses shells through the FreshBattle methods, touches arrive in
 * aimTouch, and the end of a shot comes back through startNextRound, which moves the script on by
 * one step. battleUserMap finds a combatant by uid, actor_ tells whose turn it is, and paoId_ and
 * nirvana_ hold the chosen shot until it is fired.
 */
#include "fresh/FreshScene.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleScene.h"
#include "battle/BattleUserSprite.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/LoadingBattleLayer.h"
#include "battle/rules/AimFormulas.h"
#include "battle/rules/CameraRules.h"
#include "battle/rules/MapPixels.h"
#include "battle/rules/RobotRules.h"
#include "common/GameMusic.h"
#include "common/UiConstants.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "fresh/FreshRules.h"
#include "fresh/FreshUi.h"
#include "login/LoginJumpDirector.h"
#include "socket/Channel.h"

namespace {

// The z values set the drawing order: the controls at 202 lie above the terrain at 188, and the
// loading layer at 1000 covers both while the field is being built.
constexpr int kTerrainZ = 188;
constexpr int kTerrainTag = 102;
constexpr int kUiZ = 202;
constexpr int kUiTag = 101;
constexpr int kLoadingZ = 1000;
constexpr int kLoadingTag = 1000;
constexpr float kFirstLoading = 0.5F;
constexpr float kPlaceSeconds = 0.6F;
constexpr float kNextStepSeconds = 0.1F;
constexpr int kPlayerFlag = 1;
constexpr int kOpponentFlag = -1;
constexpr int kHeight = 60;
constexpr int kWidth = 80;
/// A finger that travels this far over the terrain without aiming has dragged the map.
constexpr float kDragDistance = 12;
// The two combatants' records.
constexpr int kXp = 600;
// The same 200 is the full value in fresh::vitalityPercent for a player without VIP, so the two
// numbers have to change together.
constexpr int kVitality = 200;
constexpr int kDp = 1000;
constexpr int kCp = 100;
constexpr int kPlayerLife = 1000;
constexpr int kPlayerAp = 250;
constexpr int kOpponentLife = 5000;
constexpr int kOpponentAp = 900;
constexpr int kOpponentSex = 1;
// Coat and shoe keep the rule of fresh::playerShoe: 164 + 8 = 172.
constexpr int kOpponentCoat = 164;
constexpr int kOpponentShoe = 172;
constexpr int kOpponentLevel = 2;
/// A step is blocked by ground this high above the foot; lower ground is climbed by the fall check.
constexpr int kClimb = 12;

}  // namespace

engine::Scene* FreshScene::scene() {
    return engine::Scene::create(create());
}

// The field has to exist before getGameStart, because the timer started there puts combatants on
// map_ and reports to ui_.
FreshScene* FreshScene::create() {
    FreshScene* const scene = engine::make<FreshScene>();
    scene->initFreshScene();
    scene->getGameStart();
    return scene;
}

FreshScene::FreshScene() = default;

FreshScene::~FreshScene() {
    battleUserMap.clear();
}

// The terrain is made before the controls because FreshUi hangs its aiming hands on it.
// FreshUi::create also calls chooseShot on this scene while it is still being set up, which works
// because chooseShot touches nothing but two plain fields.
void FreshScene::initFreshScene() {
    loading_ = addChild(LoadingBattleLayer::create(fresh::kMap, kFirstLoading, true), kLoadingZ, kLoadingTag);
    const engine::Size window = engine::stage().size();
    if (engine::Sprite* const backdrop =
            addChild(engine::Sprite::create("bg" + std::to_string(fresh::kMap) + "yy.jpg"))) {
        backdrop->setPosition(window.center());
    }
    map_ = addChild(DestroyMap::create(), kTerrainZ, kTerrainTag);
    map_->initDestroyMap(fresh::kMap, this);
    updateMapCache();
    ui_ = addChild(FreshUi::create(fresh::kPlayerWeapon, map_, this), kUiZ, kUiTag);
    setMultiTouchEnabled(true);
}

// Queues both records and starts the timer that places them. The player must come first, since
// initUserSprite picks the stand by order and not by uid. Without a user the player gets uid 0,
// the same fallback that FreshUi and aimTouch use, so their lookups still find this combatant.
void FreshScene::getGameStart() {
    battleUserMap.clear();
    const int uid = user ? user->uid : 0;
    const int sex = user ? user->getSex() : 0;
    const int level = user ? user->getLevel() : 1;
    const std::string nickname = user ? user->getNickName() : std::string();
    toPlace_.clear();
    toPlace_.emplace_back(uid, sex, kXp, kVitality, kDp, kPlayerLife, kCp, kPlayerAp, 0, 0, fresh::playerCoat(sex),
                          fresh::playerShoe(sex), fresh::kPlayerWeapon, 0, 0, 0, 0, kPlayerFlag, nickname, level, 1, 0,
                          0, 0);
    toPlace_.emplace_back(fresh::kOpponentUid, kOpponentSex, kXp, kVitality, kDp, kOpponentLife, kCp, kOpponentAp, 0, 0,
                          kOpponentCoat, kOpponentShoe, fresh::kOpponentWeapon, 0, 0, 0, 0, kOpponentFlag,
                          fresh::opponentName(channel_id), kOpponentLevel, 0, 0, 0, 0);
    vitality_ = kVitality;
    placed_ = 0;
    schedule(&FreshScene::initUserSprite, kPlaceSeconds);
}

// Each tick takes one record from the queue, so the loading bar can move between two combatants:
// 49 after the first, 98 after the second, then 100. placing_ keeps a second call from starting
// while one combatant is still being built.
void FreshScene::initUserSprite() {
    if (placing_ || toPlace_.empty()) return;
    placing_ = true;
    ++placed_;
    BattleUserEntity record = std::move(toPlace_.front());
    toPlace_.pop_front();
    const bool first = placed_ == 1;
    // The uid is copied out first because the record is moved into the sprite on the next line,
    // while the map still needs the key afterwards.
    const int uid = record.uid;
    BattleUserSprite* const sprite =
        BattleUserSprite::initBattleUserSpriteWithFile(std::move(record), kHeight, kWidth, !first, *map_, *this, 0);
    const engine::Vec2 at = first ? fresh::kPlayerStand : fresh::kOpponentStand;
    sprite->setPosition(at);
    sprite->setNoDestructionMap();
    sprite->setIsFresh(true);
    map_->addChild(sprite);
    battleUserMap[uid] = sprite;
    showLoading(static_cast<float>(fresh::loadingPercent(placed_)));
    // The last combatant is down. The life panels are built from fighters(), which reads
    // battleUserMap, so they have to wait until both are registered there.
    if (toPlace_.empty()) {
        unschedule(&FreshScene::initUserSprite);
        for (const auto& [placedUid, placedSprite] : battleUserMap) placedSprite->initUserBloodAndNickname(kPlayerFlag);
        ui_->initLifeUI();
        showLoading(100);
        getAllUserLoadSuccess();
    }
    placing_ = false;
}

// Hands over from loading to playing. showWelcome starts the script's timers, then the player
// becomes the acting combatant, the view moves to him and both combatants are checked for a fall
// from their fixed stands.
void FreshScene::getAllUserLoadSuccess() {
    ui_->showWelcome();
    actor_ = user ? user->uid : 0;
    if (BattleUserSprite* const me = combatant(actor_)) {
        me->setRoleActivity(true);
        // The terrain starts at its left end; the new player should first see his own vehicle.
        map_->mapRoleMove({me->position().x, me->position().y});
    }
    for (const auto& [uid, sprite] : battleUserMap) sprite->checkRoleDroping(false, kRound);
    if (loading_) loading_->removeFromParent();
    // showLoading tests this pointer, so it must not keep pointing at the removed layer.
    loading_ = nullptr;
    startMusic(Sound::kReadyGo, false);
}

void FreshScene::showLoading(float percent) {
    if (loading_) loading_->updateProgress(percent);
}

// Returns null for a uid that is not in the battle. The callers test for it and then do nothing or
// return an empty answer.
BattleUserSprite* FreshScene::combatant(int uid) const {
    const auto found = battleUserMap.find(uid);
    return found == battleUserMap.end() ? nullptr : found->second.get();
}

// The timer runs on ui_ and not on this scene, so FreshUi::completeOneTask can cancel a call that
// is still waiting and one finished step isn't counted twice.
void FreshScene::startNextRound() {
    ui_->scheduleOnce(&FreshUi::completeOneTask, kNextStepSeconds);
}

void FreshScene::stopHand() {
    ui_->stopHand();
}

// Nothing is reported: there is no server.

void FreshScene::finishAction(int, int, int) {}

void FreshScene::startNextRound2() {
    startNextRound();
}

bool FreshScene::reportsFor(int) const {
    return false;
}

void FreshScene::reportBullteEffect(int, int, float, float, int, int) {}

void FreshScene::addNirvanaEffect(int, int, int) {}

// The states are built anew on each call, and both are marked as fresh before they go to the
// caller. Changing the returned list doesn't move a combatant.
std::vector<CombatantState> FreshScene::combatantStates() const {
    std::vector<CombatantState> states;
    for (const auto& [uid, sprite] : battleUserMap) {
        CombatantState state = sprite->state();
        state.fresh = true;
        states.push_back(state);
    }
    return states;
}

std::optional<DBItemPao> FreshScene::itemPao(int pid) const {
    return SQLite3DB::getSQLite3DB()->getItemPao(pid);
}

// The shooter's own blasts leave it alone.
void FreshScene::playHurtRole(int uid, int round) {
    BattleUserSprite* const victim = combatant(uid);
    if (victim && uid != actor_) victim->playHurtRole(round);
}

// Hurt is taken here, as the blast worked it out by the tutorial's rule: there is no server to send damage rows.
void FreshScene::hurtLocally(int uid, int hurt, int life, int pid, int round) {
    BattleUserSprite* const victim = combatant(uid);
    if (victim && uid != actor_) victim->updateUserHurt(hurt, life, 0, round, pid);
}

void FreshScene::checkRoleDroping(int uid, bool isMove, int round) {
    if (BattleUserSprite* const who = combatant(uid)) who->checkRoleDroping(isMove, round);
}

void FreshScene::placeCombatant(int uid, MapPoint at) {
    if (BattleUserSprite* const who = combatant(uid)) who->setPosition({at.x, at.y});
}

// Asked while a combatant is being built, before it is in the map: the player's side is fixed.
bool FreshScene::isAlly(int flag) const {
    return flag == kPlayerFlag;
}

void FreshScene::lifeChanged(int uid) {
    if (const BattleUserSprite* const who = combatant(uid)) {
        ui_->updateBloodBar(uid, who->getUserCurrentLife(), who->getUserLifeLimit());
    }
}

// The player's aim: from the combatant, while a shell is chosen and none is in flight.
bool FreshScene::aimTouch(AimPhase phase, MapPoint at) {
    BattleUserSprite* const me = combatant(user ? user->uid : 0);
    // An aim needs the player's own turn, so during the opponent's turn touches on the vehicle
    // fall through as false.
    if (!me || me->isDead() || actor_ != me->getUserUid() || me->isShooting()) return false;
    if (phase == AimPhase::kBegan) {
        // The finger must go down inside the box around the combatant's centre: with a width of
        // 80, up to 40 to either side. paoId_ is -1 while no shell is chosen, so that case fails
        // too and the touch stays free for dragging the map.
        const CombatantState state = me->state();
        const bool onMe = std::abs(at.x - state.position.x) <= state.width / 2.0F &&
                          std::abs(at.y - state.position.y) <= state.height / 2.0F;
        aiming_ = paoId_ > 0 && onMe;
        if (!aiming_) return false;
    }
    // Moves and releases of a finger that did not start on the combatant end here.
    if (!aiming_) return false;
    const std::optional<DBItemPao> row = itemPao(paoId_);
    if (!row) return false;
    // Letting go fires what the drag last showed; the vehicle may have turned since, and its gun moved with it.
    if (phase != AimPhase::kEnded) {
        const MapPoint from = me->getFirePosition();
        // The turn comes before the angle because getAngle takes the facing as input. Dragging
        // across to the other side therefore flips the vehicle first and then measures the angle
        // for its new side.
        if (aimTurnsAround(from, at, !me->isFaceLeft())) me->setFaceLeft(!me->isFaceLeft());
        aimPower_ = aimPower(from, at);
        aimAngle_ = getAngle(from, at, !me->isFaceLeft(), me->rotation(), row->start_angle, row->end_angle);
        // Power and angle stay in aimPower_ and aimAngle_ after this call, so the shot fired on
        // release matches the last plotted path.
        me->launcher().getPlot(row->plot, from.x, from.y, aimAngle_, aimPower_);
        return true;
    }
    me->launcher().hidePlot();
    aiming_ = false;
    stopHand();
    // One shot a step: the next is chosen anew.
    me->setUserFire(aimAngle_, aimPower_, {.pid = std::exchange(paoId_, -1), .special = nirvana_});
    return true;
}

// Pans are the terrain's; the tutorial only notes that one happened.

void FreshScene::onMultiTouchBegan(const engine::Touch&) {
    // A finger that goes down while an aim is running does not count as a pan.
    panning_ = !aiming_;
}

void FreshScene::onMultiTouchMoved(const engine::Touch& touch) {
    // The distance is measured from where the finger went down: 10 across and 8 up is about 12.8
    // and counts, 8 and 8 is about 11.3 and does not. dragged_ is not reset afterwards, so a drag
    // made during the opening texts still completes step 0 once FreshUi begins to poll.
    if (panning_ && !aiming_ && (touch.location - touch.start).length() >= kDragDistance) dragged_ = true;
}

void FreshScene::onMultiTouchEnded(const engine::Touch&) {
    panning_ = false;
}

// The script's side.

std::vector<FreshFighter> FreshScene::fighters() const {
    std::vector<FreshFighter> all;
    for (const auto& [uid, sprite] : battleUserMap) {
        const BattleUserEntity& record = sprite->record();
        all.push_back({uid, record.sex, record.level, record.flag, record.nickName});
    }
    return all;
}

// Moves the turn in one go: actor_ decides who may aim and who is spared by the blast, and the
// loop switches the marker on for one combatant and off for the other. An unknown uid leaves the
// turn where it was.
void FreshScene::giveTurn(int uid) {
    BattleUserSprite* const who = combatant(uid);
    if (!who) return;
    actor_ = uid;
    map_->mapRoleMove({who->position().x, who->position().y});
    for (const auto& [other, sprite] : battleUserMap) sprite->setRoleActivity(other == uid);
}

// The opponent aims at the player with its special shot, as a computer player would.
void FreshScene::startComputerTurn(int uid) {
    BattleUserSprite* const shooter = combatant(uid);
    const BattleUserSprite* const target = combatant(user ? user->uid : 0);
    const std::optional<DBItemPao> row =
        SQLite3DB::getSQLite3DB()->getItemPao(fresh::kOpponentWeapon, fresh::kSpecialSlot);
    // With a combatant or the shell's row missing there can be no shot, and so no end of a shot to
    // move the script on. Ending the round here keeps the tutorial from waiting forever.
    if (!shooter || !target || !row) {
        startNextRound();
        return;
    }
    // It faces its target, and aims from where it stands at where the target stands, without a computer's scatter.
    const MapPoint own{shooter->position().x, shooter->position().y};
    const MapPoint aim{target->position().x, target->position().y};
    // The facing is settled before the angle is worked out, since getAiAngle depends on it. A
    // distance of 0 keeps the present facing.
    if (const int dx = robotDistance(own.x, aim.x); dx != 0) shooter->setFaceLeft(dx < 0);
    shooter->getStandbyRole();
    // The angle comes first because getAiPower needs it to find the power that reaches the target.
    const float angle = getAiAngle(!shooter->isFaceLeft(), shooter->rotation(), row->start_angle, row->end_angle);
    const float power = getAiPower(own, aim, angle);
    // FreshUi::completeOneTask fills the opponent's energy before it calls this method; the
    // special flag is read from that energy here.
    shooter->setUserFire(angle, power, {.pid = row->pid, .special = shooter->isUserEnergyFull()});
}

void FreshScene::setEnergy(int uid, int energy) {
    if (BattleUserSprite* const who = combatant(uid)) who->updateUserPow(energy);
}

bool FreshScene::isEnergyFull(int uid) const {
    const BattleUserSprite* const who = combatant(uid);
    return who && who->isUserEnergyFull();
}

// One flag serves the whole battle, whatever the uid. While it is false, setStep ignores its
// ticks.
void FreshScene::setMoving(int, bool moving) {
    moving_ = moving;
}

// One 0.1 s move tick: a step that runs into a wall or off the map is lost, but it costs vitality all the same.
void FreshScene::setStep(int uid, int step) {
    BattleUserSprite* const who = combatant(uid);
    if (!who || step == 0 || !moving_ || vitality_ <= 0 || !ppData) return;
    const CombatantState state = who->state();
    // The probe lies one step beyond the leading edge. At x 432 with a width of 80, a step of 5
    // looks at 432 + 40 + 5 = 477 and a step of -5 at 432 - 40 - 5 = 387.
    const int ahead = static_cast<int>(state.position.x + (step > 0 ? 1.0F : -1.0F) * state.width / 2.0F) + step;
    const int foot = static_cast<int>(state.position.y - state.height / 2.0F) + kClimb;
    // The probe must stay inside the map's width, while a foot height outside the map counts as
    // open. Inside the map, a fourth pixel byte of 0 means that no ground is in the way.
    const bool open = ahead >= 0 && ahead < mapWidth &&
                      (foot < 1 || foot > mapHeight || ppData[pixelIndex(ahead, foot, mapWidth, mapHeight) + 3] == 0);
    if (open) {
        who->setPosition(who->position() + engine::Vec2{static_cast<float>(step), 0});
        who->checkRoleDroping(true, kRound);
    }
    // Vitality is filled once, in getGameStart. At 5 a tick, 200 points last for 40 ticks, about 4
    // s of walking, and the clamp keeps the bar from going below zero.
    vitality_ = std::max(0, vitality_ - std::abs(step));
    ui_->updateVitBar(vitality_);
}

void FreshScene::face(int uid, bool left) {
    if (BattleUserSprite* const who = combatant(uid)) {
        who->setFaceLeft(left);
        who->getStandbyRole();
    }
}

void FreshScene::showAimPicture(int uid, int pid) {
    if (BattleUserSprite* const who = combatant(uid)) who->setRoleAnglePic(pid);
}

void FreshScene::showEmote(int uid, const std::string& picture) {
    if (BattleUserSprite* const who = combatant(uid)) who->showSelectedPicture(picture);
}

// An empty result means that no such combatant exists, which a caller can tell apart from one
// standing at the origin.
std::optional<FreshStance> FreshScene::stance(int uid) const {
    const BattleUserSprite* const who = combatant(uid);
    if (!who) return std::nullopt;
    return FreshStance{who->position(), who->rotation()};
}

// Just stores the choice; aimTouch reads it when the finger goes down and when the shot is fired.
// A pid of -1 takes the shell away.
void FreshScene::chooseShot(int pid, bool nirvana) {
    paoId_ = pid;
    nirvana_ = nirvana;
}

void FreshScene::leave() {
    LoginJumpDirector::jumpScene();
}
