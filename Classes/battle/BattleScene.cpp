/*
 * Runs one online battle. A timer reads the network queue every 0.1 s, and `dispatch` hands a
 * message to its handler or holds it back until the display exists or its round has begun. The
 * start message builds the terrain, then one participant per tick, then the display. Round
 * messages collect in `rounds_` and are played in turn, with `startNextRound` waiting for the next
 * and `roundStarting` handing it to the actor. Combatants and computers call back into the scene
 * to report shots and finish turns, and share the global `battleUserMap` with it.
 */
#include "battle/BattleScene.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleAi.h"
#include "battle/BattleArtilleryLayer.h"
#include "battle/BattleChatLayer.h"
#include "battle/BattleExits.h"
#include "battle/BattleMessages.h"
#include "battle/BattleSkills.h"
#include "battle/BattleSocket.h"
#include "battle/BattleUILayer.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/GameOverLayer.h"
#include "battle/LoadingBattleLayer.h"
#include "battle/ReviveOverlay.h"
#include "battle/Round.h"
#include "battle/WeatherControl.h"
#include "battle/rules/AimFormulas.h"
#include "battle/rules/CameraRules.h"
#include "battle/rules/MapPixels.h"
#include "chat/ChatInfo.h"
#include "common/Achievements.h"
#include "common/DialogUtils.h"
#include "common/ErrorText.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "data/WorldData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "protocol/ItemIds.h"
#include "socket/Connections.h"

// Keyed by uid. Computers have negative ones, so they come before the players when the map is
// walked.
std::map<int, engine::Ref<BattleUserSprite>> battleUserMap;
int failflag = 0;
int actBattleUserId = 0;
bool isShowGameOver = false;
int is_levelUp = 0;
// This flag and the next are set by the player's own shots in `aimTouch`, stay set for the rest of
// the battle, and are cleared when the next scene is initialised.
bool is_use_fly = false;
bool is_use_double = false;

namespace {

constexpr float kPumpSeconds = 0.1F;
constexpr float kKeepAliveSeconds = 5;
constexpr float kBuildSeconds = 0.6F;
constexpr float kRoundPollSeconds = 0.5F;
constexpr float kTipsDelaySeconds = 1.3F;
constexpr int kBoardZ = 105;
constexpr int kBoardTag = 998;
constexpr int kLoadingTag = 1000;
constexpr int kTerrainZ = 188;
constexpr int kTerrainTag = 102;
constexpr int kDisplayZ = 202;
constexpr int kDisplayTag = 101;
constexpr int kBusyOverlayTag = 2001;
constexpr int kDisconnectTag = 1300;
constexpr int kErrorTag = 301;
constexpr int kLeaveTag = 302;
constexpr int kDropTag = 1001;
constexpr int kReviveRefusedTag = 303;
constexpr float kLoadingStartPercent = 10;
/// Built participants fill the bar to here; the last step is the display.
constexpr int kBuiltPercent = 99;
constexpr float kLoadedPercent = 100;
constexpr int kVipVitality = 230;
constexpr int kVitality = 200;
constexpr int kTallBox = 170;
constexpr int kTallWidth = 150;
constexpr int kBox = 60;
constexpr int kWidth = 80;
constexpr int kLoadedSound = 38;
constexpr int kHealSound = 20;
constexpr int kHealPid = 998;
constexpr int kWaitDefaultSeconds = 30;
constexpr int kLongStormLimit = 20;
constexpr int kShortStormLimit = 12;
constexpr int kConnectionLost = -11003;
constexpr int kReviveRefused = -11004;
constexpr int kFlyPid = 999;

int ownUid() {
    return user ? user->uid : 0;
}

/// What the other clients will read of a number sent as "%6f" text: the shooter plays the same shot.
float asSent(float value) {
    return std::strtof(BattleSocket::floatToChar(value).c_str(), nullptr);
}

// A missing key comes back as itself, so a dialog shows the key rather than an empty line.
std::string text(const std::string& key) {
    const auto found = langValueMap.find(key);
    return found == langValueMap.end() ? key : found->second;
}

}  // namespace

engine::Scene* BattleScene::scene() {
    return engine::Scene::create(create());
}

BattleScene* BattleScene::create() {
    return engine::make<BattleScene>();
}

bool BattleScene::init() {
    // Only the layer's own set-up: the chat base's connection, timers and banner stay off during a battle.
    if (!engine::Layer::init()) return false;
    // Keep-alives begin with the scene, while the message pump waits for `onEntryFinished`.
    schedule(&BattleScene::battleCycle, kKeepAliveSeconds);
    loading_ = addChild(LoadingBattleLayer::create(Room::MAP_ID, kLoadingStartPercent, true), kLoadingTag, kLoadingTag);
    stormEnabled_ = Room::BATTLE_TYPE != Room::kCampaign;
    isShowGameOver = false;
    is_use_fly = false;
    is_use_double = false;
    // Aiming is refused while this is locked, so no shot can start during loading.
    Round::ROUND_FLAG = Round::kLocked;
    return true;
}

void BattleScene::onEntryFinished() {
    schedule(&BattleScene::onTimer, kPumpSeconds);
    // Sent once the pump is scheduled that will read the server's answers.
    BattleSocket::sendStartGame(Room::PVE_ID, Room::PVE_LEVEL);
    Room::BACK_ROOM_TYPE = Room::BATTLE_TYPE;
}

BattleScene::~BattleScene() {
    rounds_.clear();
    positions_.clear();
    battleUserMap.clear();
    // Room types from `kTeamRoom` up keep the battle connection open after the scene, unless the
    // player left the battle.
    if (Room::BATTLE_TYPE < Room::kTeamRoom || Room::WHERE == Room::kBattleLeft) battleNetter.stop();
    Round::ROUND_FLAG = Round::kUnlocked;
    Room::SKILL_1 = Room::SKILL_2 = Room::SKILL_3 = Room::kNoSkill;
    // The computers and the building of combatants read these globals, so a campaign's numbers
    // must not reach the next battle.
    Room::PVE_ID = 0;
    Room::PVE_LEVEL = 0;
    engine::Texture::dropUnused();
    // A contest battle left early breaks the streak.
    if (user && Room::BATTLE_TYPE == Room::kContest && Room::WHERE == Room::kBattleLeft) user->lianshengWinSeason = 0;
    isShowGameOver = false;
    is_levelUp = 0;
    battleChatList.clear();
}

void BattleScene::battleCycle() {
    BattleSocket::sendKeepAlive();
}

void BattleScene::onTimer() {
    if (battleNetterExceptionProcessor.takeBreak()) {
        DialogUtils::showErrorDialog(
            this, errorText(kConnectionLost), [] { jumpBackToHall(); }, false, kDisconnectTag, kDisconnectTag);
    }
    // Messages still in the queue are handled even when the connection has just been reported
    // lost.
    for (const JsonObjectPair& message : battleNetter.queue().get_protocal_content()) dispatch(message);
}

// Keeps back the five kinds of message listed here while there is no display. `initUserSprite`
// dispatches them again, in the order they came, as soon as the display is made.
bool BattleScene::holdUntilDisplay(const JsonObjectPair& message) {
    static constexpr std::array kNeedDisplay{message::kRoundStart, message::kGameOver, message::kBanner,
                                             message::kBattleChat, message::kHit};
    if (ui_ || std::ranges::find(kNeedDisplay, message.code) == kNeedDisplay.end()) return false;
    held_.push_back(message);
    return true;
}

bool BattleScene::holdUntilRound(const JsonObjectPair& message) {
    static constexpr std::array kTurnMessages{message::kFire, message::kHit, message::kMove, message::kFlip,
                                              message::kSkillOrFace};
    // The test is off while held messages are being released: one kept for round 4 would otherwise
    // be held again under round 5, if that round is already known.
    if (releasing_ || std::ranges::find(kTurnMessages, message.code) == kTurnMessages.end() || rounds_.empty()) {
        return false;
    }
    // The server sends them after the round message of their turn: the newest one known.
    const int round = rounds_.back().getRound();
    // With round 3 running and round 4 already announced, a shot is kept for round 4; with nothing
    // newer than round 3 it is played at once.
    if (round <= currentRound_) return false;
    heldForRound_.emplace_back(round, message);
    return true;
}

void BattleScene::dispatch(const JsonObjectPair& message) {
    const int result = message.json.get_msg();
    // A result other than 1 is only shown as an error; its message is neither held nor applied.
    if (result != 1) {
        DialogUtils::showErrorDialog(this, result, kErrorTag, kErrorTag);
        return;
    }
    // A message may wait twice: once the display releases it, it comes through here again and can
    // then be held for its round.
    if (holdUntilDisplay(message) || holdUntilRound(message)) return;
    const Json::Value& data = message.json.get_data();
    const Json::Value& rows = message.json.get_rows();
    switch (message.code) {
        case message::kStartGame:
            // `initScene` sets the map id, so a repeated start message does not build the battle
            // again.
            if (mapId_ >= 0) return;
            // The terrain comes first, because participants are placed on it as children.
            initScene(json::getInt(data, "mapId"));
            getGameStart(data, rows);
            break;
        case message::kHit: addHurtList(rows); break;
        case message::kMove: getRoleMove(data); break;
        case message::kFlip: getFlipX(data); break;
        case message::kRoundStart: getRoundStart(data, rows); break;
        case message::kGameOver:
            engine::log("2009:get_data:" + json::write(data));
            engine::log("2009:get_rows:" + json::write(rows));
            getGameOver(data, rows);
            break;
        case message::kRevivePosition: getUserReviveDone(data); break;
        case message::kReviveOffer: getUserRevive(data); break;
        case message::kFire: getBullteNoBoom(data); break;
        case message::kWeather: getNewRound(data); break;
        case message::kLeaveBattle:
            // The whole message is stored, since a leaver cannot be removed while combatants are
            // still being built.
            leaveNotices_.push_back(message.json.get_root());
            delayDrop();
            break;
        case message::kOutOfMap: getOutMap(data); break;
        case message::kSkillOrFace: getUseSkillOrFace(data); break;
        case message::kBanner: getSpecialDisplay(data); break;
        case message::kLoaded: getAllUserLoadSuccess(); break;
        case message::kLevelUp: levelUp(data); break;
        case message::kBattleChat: getChatText(data); break;
        case message::kSynchronizePosition: getSynchronizedInfo(data); break;
        case message::kUserRecord: saveUserInfo(data); break;
        case message::kNewMission: getNewMission(data); break;
        case message::kMissionComplete: missionComplete(data); break;
        case message::kAchievementComplete: achievementComplete(data); break;
        default: break;
    }
}

void BattleScene::getNewRound(const Json::Value& data) {
    if (!weatherControl) return;
    // The message carries up to two weathers, each with its column; a kind of 0 or less adds none.
    if (json::getInt(data, "w1") > 0) weatherControl->addWeather(json::getInt(data, "w1"), json::getInt(data, "x1"));
    if (json::getInt(data, "w2") > 0) weatherControl->addWeather(json::getInt(data, "w2"), json::getInt(data, "x2"));
}

void BattleScene::addHurtList(const Json::Value& rows) {
    getBullte(rows);
}

void BattleScene::getOutMap(const Json::Value& data) {
    if (BattleUserSprite* who = combatant(json::getInt(data, "uid"))) who->playDropOutOfMap();
}

void BattleScene::getUserRevive(const Json::Value& data) {
    BattleUIRevialLayer::offer(*this, json::getInt(data, "uid") == ownUid());
}

void BattleScene::getSpecialDisplay(const Json::Value& data) {
    // `ui_` is used untested because `holdUntilDisplay` keeps banners back until it exists.
    ui_->showSpecialDisplay(json::getInt(data, "t"));
}

void BattleScene::missionComplete(const Json::Value& data) {
    Missions::completeMission(data);
}

BattleUserSprite* BattleScene::combatant(int uid) const {
    const auto found = battleUserMap.find(uid);
    return found == battleUserMap.end() ? nullptr : found->second.get();
}

BattleUserSprite* BattleScene::own() const {
    return combatant(ownUid());
}

void BattleScene::initScene(int mapId) {
    mapId_ = mapId;
    if (engine::Sprite* backdrop = addChild(engine::Sprite::create("bg" + std::to_string(mapId) + "yy.jpg"))) {
        backdrop->setPosition(engine::stage().size().center());
    }
    map_ = addChild(DestroyMap::create(), kTerrainZ, kTerrainTag);
    if (!map_->initDestroyMap(mapId, this)) engine::log("battle map " + std::to_string(mapId) + " has no terrain");
    // The layer takes the pixel pointer when it is added, so the terrain has to be initialised
    // before.
    BattleArtilleryLayer::addTo(*this, *map_);
    updateMapCache();
    failflag = 0;
}

void BattleScene::getGameStart(const Json::Value& data, const Json::Value& rows) {
    engine::Texture::dropUnused();
    // A start without `dd` leaves the terrain destructible; only an explicit false protects it.
    destructible_ = !json::has(data, "dd") || json::getBool(data, "dd");
    battleUserMap.clear();
    building_ = false;
    participants_ = static_cast<int>(rows.size());
    built_ = 0;
    for (const Json::Value& row : rows) pendingRows_.push_back(row);
    // A start without the player's own row cannot be played.
    const bool hasOwnRow =
        std::ranges::any_of(rows, [](const Json::Value& row) { return json::getInt(row, "uid") == ownUid(); });
    if (!hasOwnRow) {
        DialogUtils::showErrorDialog(
            this, text("BATTLE_UI_DROP"), [] { goToHall(); }, false, kDropTag, kDropTag);
        return;
    }
    // One participant is built per tick of 0.6 s, which lets the loading bar move between them.
    schedule(&BattleScene::initUserSprite, kBuildSeconds);
}

// Builds the participant at the head of `pendingRows_`. The tick that empties the list also
// finishes the loading: it creates the display, tells the server, starts the wait for the others
// and releases the held messages.
void BattleScene::initUserSprite() {
    if (building_ || !map_) return;
    if (pendingRows_.empty()) return unschedule(&BattleScene::initUserSprite);
    building_ = true;
    ++built_;
    const Json::Value row = pendingRows_.front();
    pendingRows_.pop_front();
    const int uid = json::getInt(row, "uid");
    const int x = json::getInt(row, "x");
    const int y = json::getInt(row, "y");
    engine::log("[BattleScene::initUserSprite]uid->" + std::to_string(uid) + ", x=" + std::to_string(x) +
                ", y=" + std::to_string(y));
    // Only a computer in a campaign stage that has an entry in the boss map is a boss; it gets the
    // larger box of 170 by 150 instead of 60 by 80.
    const bool boss = uid < 0 && BattleUserEntity::getBossFileIdMap()[Room::PVE_ID] > 0;
    if (uid < 0) ++computers_;
    const int vip = json::getInt(row, "vip");
    BattleUserEntity record(
        uid, json::getInt(row, "sex"), json::getInt(row, "xp"), vip != 0 ? kVipVitality : kVitality,
        json::getInt(row, "dp"), json::getInt(row, "hp"), json::getInt(row, "cp"), json::getInt(row, "ap"),
        json::getInt(row, "hi"), json::getInt(row, "fi"), json::getInt(row, "ci"), json::getInt(row, "si"),
        json::getInt(row, "wi"), json::getInt(row, "o"), json::getInt(row, "o2"), json::getInt(row, "o3"), vip,
        json::getInt(row, "flag"), json::getString(row, "nn"), json::getInt(row, "l"), json::getInt(row, "ho"),
        json::getInt(row, "sk1"), json::getInt(row, "sk2"), json::getInt(row, "sk3"));
    // A second row for the same uid makes no second sprite, but it still counts as built, so that
    // `built_` can reach `participants_`.
    if (!battleUserMap.contains(uid)) {
        BattleUserSprite* sprite = BattleUserSprite::initBattleUserSpriteWithFile(
            std::move(record), boss ? kTallBox : kBox, boss ? kTallWidth : kWidth, json::getBool(row, "z"), *map_,
            *this, Room::PVE_ID);
        if (!destructible_) sprite->setNoDestructionMap();
        sprite->setPosition({static_cast<float>(x), static_cast<float>(y)});
        map_->addChild(sprite, 1);
        battleUserMap[uid] = sprite;
    }
    // The division is in whole numbers: four participants give 24, 48, 72 and 96, and the finished
    // display then sets 100. The lower bound of 1 guards the division when the participant count
    // has dropped to zero.
    if (loading_) loading_->updateProgress(static_cast<float>(kBuiltPercent / std::max(1, participants_) * built_));
    if (pendingRows_.empty()) {
        unschedule(&BattleScene::initUserSprite);
        if (loading_) loading_->updateProgress(kLoadedPercent);
        BattleUserSprite* const me = own();
        // Left until everyone is built, because the names and life bars depend on the flag of the
        // player's own side.
        for (const auto& [uid, sprite] : battleUserMap) sprite->initUserBloodAndNickname(me ? me->getFlag() : 0);
        ui_ = addChild(BattleUILayer::create(*this, me ? me->record().weapon : 1), kDisplayZ, kDisplayTag);
        ui_->initLifeUI();
        ui_->createCdList();
        ui_->initRoleUiPoint();
        // From here on `dealDropTimer` may remove leavers, as their combatants now exist.
        leavesAllowed_ = true;
        BattleSocket::sendLoadSuccess();
        // The setting under `11` gives the seconds to wait for the other players; without it the
        // wait is 30 s.
        const auto seconds = specialSetMap.find("11");
        scheduleOnce(&BattleScene::waitForAllUserTimer,
                     static_cast<float>(seconds == specialSetMap.end() ? kWaitDefaultSeconds
                                                                       : std::atoi(seconds->second.c_str())));
        // What came while the display was missing, in order.
        for (const JsonObjectPair& message : std::exchange(held_, {})) dispatch(message);
        // If the others finished loading first, their message came too early to act on and is
        // carried out now.
        if (allLoaded_) getAllUserLoadSuccess();
    }
    building_ = false;
}

void BattleScene::waitForAllUserTimer() {
    if (!allLoaded_) {
        DialogUtils::showErrorDialog(
            this, text("BATTLE_UI_DROP"), [] { goToHall(); }, false, kDropTag, kDropTag);
    }
}

void BattleScene::getAllUserLoadSuccess() {
    unschedule(&BattleScene::waitForAllUserTimer);
    // Recorded before the early return below, so that a message arriving while this client still
    // builds is not lost and does not lead to the drop dialog.
    allLoaded_ = true;
    if (built_ < participants_ || !pendingRows_.empty() || !ui_) return;
    ui_->setStartGameTime();
    for (const auto& [uid, sprite] : battleUserMap) sprite->checkRoleDroping(true, 1);
    hideLoading();
    startMusic(kLoadedSound, false);
    // The campaign's clock runs on game time, frame by frame, until the result.
    if (Room::BATTLE_TYPE == Room::kCampaign) schedule(&BattleScene::campaignClock, 0);
}

void BattleScene::campaignClock(float elapsed) {
    // Turns seconds into the milliseconds that the campaign's result takes: a frame of 0.02 s adds
    // 20.
    campaignClock_ += static_cast<double>(elapsed) * 1000;
}

void BattleScene::hideLoading() {
    if (!loading_) return;
    loading_->removeFromParent();
    loading_ = nullptr;
    // Its pictures are let go once the layer itself is gone, at the end of this step.
    after(0, [] { engine::Texture::dropUnused(); });
}

void BattleScene::getRoundStart(const Json::Value& data, const Json::Value& rows) {
    const int round = json::getInt(data, "r");
    const bool atOnce = json::getBool(data, "to");
    // Rounds are appended as they arrive, and `checkHasNextRound` reads round r at index r - 1, so
    // the list relies on rounds coming in order from 1.
    rounds_.emplace_back(round, json::getInt(data, "fo"), rows, atOnce);
    // A round whose turn before has not started here yet starts once that one has, or the start would be lost.
    if (round == 1 || (atOnce && round <= currentRound_ + 1)) startNextRound();
}

// Leaves the current round and gets the next one going, through the storm if it is due. With a
// limit of 12, round 11 is simply waited for, round 12 is preceded by a warning of 2 s, and from
// round 13 on the terrain's artillery comes first. Once the battle is over the call does nothing.
void BattleScene::startNextRound() {
    if (isShowGameOver || isOver_) return;
    const int next = currentRound_ + 1;
    // One start per coming round: a second call (the volley's end and a fall, or a round that starts at once) would
    // otherwise cut its storm short.
    if (stormedBefore_ == next || isScheduled(&BattleScene::checkHasNextRound)) return;
    const int limit = Room::BATTLE_TYPE == Room::kEncounter || Room::BATTLE_TYPE == Room::kContest ? kShortStormLimit
                                                                                                   : kLongStormLimit;
    // A shooter who falls by his own shot ends the volley and falls: the storm must still come once.
    if (stormEnabled_ && next >= limit && stormedBefore_ < next) {
        stormedBefore_ = next;
        if (next == limit) {
            if (ui_) ui_->showStorm();
            scheduleOnce("storm warning", 2.0F, [this] { startNextRound2(); });
            return;
        }
        // The call ends with the artillery here, without polling for the round; without a terrain
        // the storm is skipped and the round is waited for at once.
        if (map_) {
            if (ui_) ui_->showStormNow();
            return map_->readyArtillery(currentRound_);
        }
    }
    startNextRound2();
}

void BattleScene::startNextRound2() {
    // The turn can end here before the server's next round message arrives, so its arrival is
    // checked every 0.5 s.
    schedule(&BattleScene::checkHasNextRound, kRoundPollSeconds);
}

void BattleScene::checkHasNextRound() {
    // With round 3 running, the list needs at least four entries before round 4 can start.
    if (static_cast<int>(rounds_.size()) < currentRound_ + 1) return;
    unschedule(&BattleScene::checkHasNextRound);
    const RoundSeq& record = rounds_[static_cast<std::size_t>(currentRound_)];
    // The number is taken from the message, not counted up, so the scene follows the server's
    // numbering.
    currentRound_ = record.getRound();
    roundStarting(currentRound_, record.getFireUserId(), record.getJvRows());
    // What came early for this round, in order.
    std::vector<JsonObjectPair> due;
    // Taken out only after `roundStarting`, which searches this list for a shot still to be
    // replayed. What belongs to a later round stays.
    std::erase_if(heldForRound_, [&](auto& held) {
        if (held.first > currentRound_) return false;
        due.push_back(std::move(held.second));
        return true;
    });
    releasing_ = true;
    for (const JsonObjectPair& message : due) dispatch(message);
    releasing_ = false;
    const auto next = static_cast<std::size_t>(currentRound_);
    // Index `currentRound_` is the entry after the running round. If the server marked it to start
    // at once, the running turn is not waited for.
    if (next < rounds_.size() && rounds_[next].startsAtOnce()) startNextRound();
}

// Opens a round in a fixed order: effects that end with the last round, the terrain and falls, the
// controls, then the actor. If the actor is missing or dead, it stops there and may move straight
// on; otherwise poses, energy, weather and camera are set before a computer begins to act.
void BattleScene::roundStarting(int round, int actor, const Json::Value& rows) {
    for (const auto& [uid, sprite] : battleUserMap) BattleSkills::of(*sprite).checkEffectAfterRound();
    actBattleUserId = actor;
    updateMapCache();
    // Falls checked while shells still landed saw a terrain of that moment, which differs between clients; the
    // terrain of a round start is the same on all of them.
    for (const auto& [uid, sprite] : battleUserMap) {
        if (!sprite->isDead()) sprite->checkRoleDroping(false, round);
    }
    if (ui_) {
        ui_->showRoundNum(round);
        // The controls are locked for everyone first and opened again only on the client whose
        // turn it is.
        ui_->lockUi();
        if (actor == ownUid()) ui_->unLockUi();
    }
    if (BattleUserSprite* me = own(); actor == ownUid() && me) {
        // A frozen or giddy player gives the turn up with pid -1, as a computer does in
        // `robot_action`.
        if (me->isFrozen() || BattleSkills::of(*me).isUserGiddy()) finishAction(actor, -1, 1);
    }
    BattleUserSprite* const acting = combatant(actor);
    if (!acting || acting->getUserCurrentLife() < 1) {
        // A leaver's shell may still be in the air, or yet to be replayed: its landing moves the battle on.
        const bool shotComing = std::ranges::any_of(
            heldForRound_, [&](const auto& held) { return held.first <= round && held.second.code == message::kFire; });
        if (!acting || (!acting->launcher().isBusy() && !shotComing)) startNextRound();
        return;
    }
    for (const auto& [uid, sprite] : battleUserMap) {
        BattleSkills::of(*sprite).checkEffectBeforeRound();
        sprite->getStandbyRole();
        sprite->clearFirePlayed();
        sprite->resetUserPhysical();
        // Only the actor is marked active; the same call takes the mark from whoever had it in the
        // last round.
        sprite->setRoleActivity(uid == actor);
    }
    if (ui_ && actor == ownUid()) ui_->updateVitBar(acting->record().vitality);
    for (const Json::Value& row : rows) {
        if (BattleUserSprite* who = combatant(json::getInt(row, "u"))) who->updateUserPow(json::getInt(row, "pow"));
    }
    if (weatherControl) weatherControl->setRound();
    if (ui_) {
        ui_->updateCdList(rows);
        // Read after the rows above are applied, so the display shows the new energy.
        if (BattleUserSprite* me = own()) ui_->updatePow(me->getUserEnergy());
    }
    if (map_) map_->mapRoleMove({acting->position().x, acting->position().y});
    // The host's client plays the computers.
    BattleUserSprite* const me = own();
    // A uid below 1 is a computer. One client must play it, or its shots would be sent several
    // times.
    if (actor < 1 && me && me->isHost()) BattleAi::of(*acting).robot_action();
}

// Stops local play and reports the turn as over. It does not begin the next round: that takes a
// call to `startNextRound` or a round message that starts at once.
void BattleScene::finishAction(int uid, int pid, int isTimeOver) {
    if (ui_) ui_->lockUi();
    if (map_) map_->resetMapZoom();
    if (map_) map_->stopUserAction();
    BattleSocket::sendRoundOver(uid, pid, Round::ROUND_REST_TIME, isTimeOver);
}

void BattleScene::getBullte(const Json::Value& rows) {
    for (const BattleMessages::HurtRow& row :
         BattleMessages::readHurtRows(rows, [](int uid) { return battleUserMap.contains(uid); })) {
        BattleUserSprite* const victim = combatant(row.uid);
        victim->updateUserHurt(row.hurt, row.hp, row.cp, row.r, row.p);
        // Runs after the damage is applied, so the skills see the victim's new state.
        BattleSkills::of(*victim).afterHurtRow(row.hurt, row.p);
        if (row.p == kHealPid) startMusic(kHealSound, false);
    }
}

void BattleScene::getRoleMove(const Json::Value& data) {
    const int uid = json::getInt(data, "uid");
    BattleUserSprite* const who = combatant(uid);
    BattleUserSprite* const me = own();
    if (!who || BattleMessages::isEcho(uid, ownUid(), me && me->isHost())) return;
    // A hurt animation still playing is not cut short by a walking or standing pose.
    if (!who->isHurtPlaying()) json::getInt(data, "m") == 1 ? who->getMovingRole() : who->getStandbyRole();
    const int x = json::getInt(data, "x");
    const int y = json::getInt(data, "y");
    who->setPosition({static_cast<float>(x), static_cast<float>(y)});
    who->setRotation(static_cast<float>(json::getInt(data, "a")));
    // A position below 1 on either axis counts as off the map, and the fall is played.
    if (x < 1 || y < 1) who->playDropOutOfMap();
}

void BattleScene::getFlipX(const Json::Value& data) {
    const int uid = json::getInt(data, "uid");
    BattleUserSprite* const who = combatant(uid);
    BattleUserSprite* const me = own();
    if (!who || BattleMessages::isEcho(uid, ownUid(), me && me->isHost())) return;
    who->setFaceLeft(json::getBool(data, "c"));
    // The standing pose is set again after the change of facing, as `robot_action` does for a
    // computer.
    who->getStandbyRole();
}

void BattleScene::getBullteNoBoom(const Json::Value& data) {
    const std::optional<BattleMessages::FireShot> shot = BattleMessages::readFire(data);
    BattleUserSprite* const me = own();
    if (!shot || BattleMessages::isEcho(shot->u, ownUid(), me && me->isHost())) return;
    if (BattleUserSprite* who = combatant(shot->u)) {
        who->playFire(shot->p, shot->a, shot->v, shot->x, shot->y, shot->t, shot->d);
    }
}

void BattleScene::getUseSkillOrFace(const Json::Value& data) {
    const int uid = json::getInt(data, "uid");
    BattleUserSprite* const me = own();
    if (!combatant(uid) || BattleMessages::isEcho(uid, ownUid(), me && me->isHost())) return;
    // Only the game's own skills and emotes name a picture; anything else is ignored.
    const std::optional<BattleMessages::SkillOrFace> shown =
        BattleMessages::readSkillOrFace(json::getString(data, "b"));
    if (!shown) return;
    BattleUserSprite* const who = combatant(uid);
    if (shown->kind == BattleMessages::SkillOrFace::Kind::kFace) {
        // An enemy in stealth gives itself away by nothing.
        if (BattleSkills::of(*who).isUserStealth() && !isAlly(who->getFlag())) return;
        return who->showSelectedPicture("expression_f" + std::to_string(shown->id) + ".png");
    }
    // Skills reach this point even from a hidden enemy; only emotes are held back by stealth.
    BattleSkills::of(*who).useSkill(shown->id);
}

void BattleScene::getUserReviveDone(const Json::Value& data) {
    if (json::getInt(data, "ok") == 0) {
        DialogUtils::showErrorDialog(this, kReviveRefused, kReviveRefusedTag, kReviveRefusedTag);
        return;
    }
    if (BattleUserSprite* who = combatant(json::getInt(data, "uid"))) {
        // The revive place is read as decimal numbers, unlike the whole pixels of a move.
        who->setUserRevive({static_cast<float>(BattleMessages::textDouble(json::member(data, "x"))),
                            static_cast<float>(BattleMessages::textDouble(json::member(data, "y")))});
    }
}

void BattleScene::getNewMission(const Json::Value& data) {
    const int id = json::getInt(data, "m");
    const DBMission* const row = WorldData::getWorld_mission(id);
    user->missionMap[id] = {id, UserMission::kNew, row && row->type == kDailyMissionType ? 1 : 0};
}

void BattleScene::achievementComplete(const Json::Value& data) {
    const int id = json::getInt(data, "achieveId");
    Achievements::completeAchievement(id);
    // An earlier tip still on screen is removed first, so two quick achievements do not lie on top
    // of each other.
    removeChildByTag(AchieFinishTips::kTag);
    addChild(AchieFinishTips::create(), AchieFinishTips::kTag, AchieFinishTips::kTag)->initTipsValue(id);
}

void BattleScene::levelUp(const Json::Value& data) {
    engine::log("[BattleScene::levelUp]用户升级了～～～");
    if (!user) return;
    // The result's experience is then in the record already.
    if (json::getInt(data, "level") > user->getLevel()) is_levelUp = 1;
    // Written only after the comparison above, which needs the old level.
    user->setLevel(json::getInt(data, "level"));
    user->setExp(json::getInt(data, "exp"));
    user->setHp(json::getInt(data, "hp"));
    user->setMoney1(json::getInt(data, "money1"));
}

void BattleScene::getChatText(const Json::Value& data) {
    const int uid = json::getInt(data, "uid");
    // The player's own lines were filed when sent; a stranger to this battle says nothing.
    BattleUserSprite* const who = combatant(uid);
    if (uid == ownUid() || !who) return;
    fileBattleChatLine(getChatContext(who->record().nickName, json::getString(data, "s")));
    if (ui_) ui_->showChatList(battleChatList);
}

// Starts one poll, however many notices come. The poll repeats every 0.1 s until the combatants
// are built and then works through all waiting notices.
void BattleScene::delayDrop() {
    if (!isScheduled(&BattleScene::dealDropTimer)) schedule(&BattleScene::dealDropTimer, kPumpSeconds);
}

void BattleScene::dealDropTimer() {
    if (!leavesAllowed_) return;
    unschedule(&BattleScene::dealDropTimer);
    // The list is emptied before it is walked, so the same notice cannot be handled twice.
    for (const Json::Value& notice : std::exchange(leaveNotices_, {})) someoneDrop(notice);
}

void BattleScene::someoneDrop(const Json::Value& message) {
    const Json::Value& data = json::getObject(message, "data");
    const int leaver = json::getInt(data, "u");
    const int host = json::getInt(data, "ho");
    // Handled before the leaver is looked up, so the host changes even if the leaver is not in the
    // battle. The new host's client plays the computers from the next `roundStarting`; a host of 0
    // keeps the present one.
    if (host > 0) {
        hostChanged_ = true;
        for (const auto& [uid, sprite] : battleUserMap) sprite->setHost(uid == host);
    }
    BattleUserSprite* const who = combatant(leaver);
    if (!who) return;
    // The leaver dies by a hurt made up here: damage equal to the remaining life, with 0 life
    // left.
    who->updateUserHurt(who->getUserCurrentLife(), 0, 0, -1, 0);
    --participants_;
    if (leaver != ownUid()) {
        std::string line = text("BATTLE_UI_SOME_DROP");
        // Only the first `%s` is replaced, and a text without one is shown unchanged.
        if (const std::size_t at = line.find("%s"); at != std::string::npos) {
            line.replace(at, 2, who->record().nickName);
        }
        DialogUtils::showErrorDialog(this, line, nullptr, false, kLeaveTag, kLeaveTag);
    }
}

// Stops the campaign clock, stores the outcome and reads the result rows if there is a board to
// show. What the player sees follows 1.3 s later from `delayShowTips`.
void BattleScene::getGameOver(const Json::Value& data, const Json::Value& rows) {
    unschedule(&BattleScene::campaignClock);
    // Holds the flag of the winning side; `delayShowTips` compares it with the player's own.
    failflag = json::getInt(data, "win");
    if (user) {
        // A result without them, as after leaving, keeps the record's vitality and score.
        user->setVim(json::getInt(data, "vim", user->getVim()));
        user->setScores(json::getInt(data, "so", user->getScores()));
    }
    gameOverUserMap.clear();
    isShowGameOver = json::getInt(data, "b") == 1;
    if (isShowGameOver) {
        if (Room::BATTLE_TYPE == Room::kCampaign) campaignDuration_ = campaignClock_;
        for (const Json::Value& row : rows) {
            const bool mine = json::getInt(row, "uid") == ownUid();
            // Only the player's own row is read together with the message's general data.
            const GameOverUser result = GameOverUser::read(row, mine ? &data : nullptr);
            // The client adds the experience itself, unless a level-up already brought it.
            if (mine && user && is_levelUp != 1) user->setExp(user->getExp() + result.exp + result.vip);
            gameOverUserMap[result.uid] = result;
        }
    }
    // Set even without a result board, when `isShowGameOver` stays false, so that no further round
    // starts.
    isOver_ = true;
    scheduleOnce(&BattleScene::delayShowTips, kTipsDelaySeconds);
}

void BattleScene::delayShowTips() {
    if (Room::BATTLE_TYPE == Room::kCampaign) {
        if (!ui_ || !BattleExits::campaignResult) return goToHall();
        // A player who pressed leave waits under the busy overlay: the card must not sit beneath it.
        ui_->removeChildByTag(kBusyOverlayTag);
        if (engine::Node* card = BattleExits::campaignResult(campaignDuration_))
            ui_->addChild(card, kBoardZ, kBoardTag);
        return;
    }
    BattleUserSprite* const me = own();
    // The tip leads on to the result board, or out of the battle.
    if (!ui_) return goToHall();
    // Tip 1 is for the winning side and 3 for anything else, including a player without a
    // combatant.
    ui_->showTips(me && failflag == me->getFlag() ? 1 : 3);
}

void BattleScene::goToHall() {
    // Set before the hand-over, which reads it. The destructor reads it as well, to close the
    // connection and break a contest streak.
    Room::WHERE = Room::kBattleLeft;
    if (BattleExits::toHandOver) BattleExits::toHandOver();
}

void BattleScene::jumpBackToHall() {
    if (BattleExits::toLobby) BattleExits::toLobby();
}

bool BattleScene::reportsFor(int uid) const {
    const BattleUserSprite* const me = own();
    return reportsShot(uid, ownUid(), me && me->isHost());
}

// Built anew at each call, in the order of the uids.
std::vector<CombatantState> BattleScene::combatantStates() const {
    std::vector<CombatantState> states;
    for (const auto& [uid, sprite] : battleUserMap) states.push_back(sprite->state());
    return states;
}

std::optional<DBItemPao> BattleScene::itemPao(int pid) const {
    return SQLite3DB::getSQLite3DB()->getItemPao(pid);
}

void BattleScene::playHurtRole(int uid, int round) {
    if (BattleUserSprite* who = combatant(uid)) who->playHurtRole(round);
}

void BattleScene::checkRoleDroping(int uid, bool isMove, int round) {
    if (BattleUserSprite* who = combatant(uid)) who->checkRoleDroping(isMove, round);
}

void BattleScene::placeCombatant(int uid, MapPoint at) {
    if (BattleUserSprite* who = combatant(uid)) who->setPosition({at.x, at.y});
}

void BattleScene::addNirvanaEffect(int uid, int effect, int shooterUid) {
    if (BattleUserSprite* const who = combatant(uid)) BattleSkills::of(*who).addNirvanaEffect(effect, shooterUid);
}

bool BattleScene::isUsingBlink(int uid) const {
    BattleUserSprite* const who = combatant(uid);
    return who && BattleSkills::of(*who).getIsUseBlink();
}

std::optional<MapPoint> BattleScene::useBlink(int uid) {
    BattleUserSprite* const who = combatant(uid);
    // Nothing is returned for an unknown uid or when no blink is used; otherwise the position is
    // read after the blink has been spent.
    if (!who || !BattleSkills::of(*who).useBlink()) return std::nullopt;
    return MapPoint{who->position().x, who->position().y};
}

void BattleScene::reportBullteEffect(int uid, int pid, float x, float y, int weather, int bounced) {
    BattleSocket::sendBullteEffect(uid, pid, x, y, weather, bounced);
}

std::vector<std::pair<float, int>> BattleScene::weatherColumns() const {
    return weatherControl ? weatherControl->columns() : std::vector<std::pair<float, int>>{};
}

void BattleScene::lifeChanged(int uid) {
    // Life may change before the display exists; nothing is drawn then.
    if (BattleUserSprite* const sprite = combatant(uid); sprite && ui_) {
        ui_->updateBloodBar(uid, sprite->getUserCurrentLife(), sprite->getUserLifeLimit());
    }
}

void BattleScene::loseHeart(bool ally) {
    if (ui_) ui_->updateLifeBar(ally);
}

void BattleScene::vitalityChanged(int uid, int vitality) {
    // Only the player's own vitality has a bar, so changes of others are ignored.
    if (ui_ && uid == ownUid()) ui_->updateVitBar(vitality);
}

// The player counts as its own ally. Without an own combatant nobody is one.
bool BattleScene::isAlly(int flag) const {
    const BattleUserSprite* const me = own();
    return me && me->getFlag() == flag;
}

// Follows one aiming gesture and returns whether the touch belongs to it. The beginning fixes the
// shell, this and later movements refresh angle, power and plot, and letting go fires the values
// kept from the last of them.
bool BattleScene::aimTouch(AimPhase phase, MapPoint at) {
    BattleUserSprite* const me = own();
    if (phase == AimPhase::kCancelled) {
        // A cancelled touch clears the plot and the pose, but must not disturb a shot already
        // under way.
        if (me && !me->isShooting()) {
            me->launcher().hidePlot();
            me->getStandbyRole();
        }
        return false;
    }
    if (!me) return false;
    // An aim begins on the player's own vehicle; a drag anywhere else pans the map.
    if (phase == AimPhase::kBegan && !me->bounds().contains({at.x, at.y})) return false;
    // Silenced, it may only walk or pass.
    const bool silenced = BattleSkills::of(*me).isUserSilence();
    if (me->isDead() || Round::ROUND_FLAG != Round::kUnlocked || !ui_ || me->isShooting() || silenced) {
        // Logged when the touch begins and not at its movements, which would repeat the same line
        // throughout a drag.
        if (phase == AimPhase::kBegan) {
            engine::log(std::string("[BattleScene::aimTouch] pao_id=[") + std::to_string(ui_ ? ui_->pao_id() : 0) +
                        "], Round::isLock()=[" + (Round::ROUND_FLAG == Round::kLocked ? "true" : "false") +
                        "], buser->isUserSilence()=[" + (silenced ? "true" : "false") +
                        "], buser->getUserCurrentLife()=[" + std::to_string(me->getUserCurrentLife()) +
                        "], (buser->activitySpriter != NULL)=[" + (me->hasTurnMarker() ? "true" : "false") + "]");
        }
        return false;
    }
    // The shell stays the one chosen here until the shot, even if the selection changes during the
    // drag.
    if (phase == AimPhase::kBegan) aimPid_ = ui_->pao_id();
    const std::optional<DBItemPao> row = itemPao(aimPid_);
    if (!row) return false;
    // Letting go fires what the drag last showed; the vehicle may have turned since, and its gun moved with it.
    if (phase != AimPhase::kEnded) {
        const MapPoint fire = me->getFirePosition();
        const MapPoint from{asSent(fire.x), asSent(fire.y)};
        // Turning comes before the angle, which is worked out for the new facing.
        if (aimTurnsAround(from, at, !me->isFaceLeft())) me->setFaceLeft(!me->isFaceLeft());
        // Rounded to their sent form already while aiming, so that the plot drawn here, this
        // client's shot and the replay on other clients use the same numbers.
        aimPower_ = asSent(aimPower(from, at));
        aimAngle_ = asSent(getAngle(from, at, !me->isFaceLeft(), me->rotation(), row->start_angle, row->end_angle));
        me->launcher().getPlot(row->plot, from.x, from.y, aimAngle_, aimPower_);
        return true;
    }
    me->launcher().hidePlot();
    // Locked before the shot starts, so that a second aim cannot begin in the same turn.
    ui_->lockUi();
    const int special = ui_->is_nirvana() ? 1 : 0;
    // The facing goes out ahead of the shot, so the other clients turn the vehicle before they
    // replay it.
    BattleSocket::sendFlipX(me->getAid(), me->isFaceLeft() ? 1 : 0);
    const int times = ui_->is_double() ? 2 : 1;
    // An earlier use is kept: a later ordinary shot does not clear either flag.
    is_use_fly = is_use_fly || aimPid_ == kFlyPid;
    is_use_double = is_use_double || times == 2;
    me->setUserFire(aimAngle_, aimPower_, {.pid = aimPid_, .special = special != 0, .launches = times});
    return true;
}

// Reduces the terrain's pixels to one short text that can be compared between clients; without a
// loaded terrain it is empty.
std::string BattleScene::terrainHash() {
    if (!ppData || mapWidth <= 0 || mapHeight <= 0) return {};
    // FNV-1a: enough to tell two terrains apart.
    std::uint64_t hash = 1469598103934665603ULL;
    // Four bytes per pixel, multiplied as `size_t`: a map of 1200 by 600 gives 2880000 bytes.
    const std::size_t size = static_cast<std::size_t>(mapWidth) * static_cast<std::size_t>(mapHeight) * 4;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ ppData[i]) * 1099511628211ULL;
    // Sixteen hexadecimal digits and the closing zero; the format pads with zeros, so the text has
    // the same length for any hash.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
