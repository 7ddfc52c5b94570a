#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "battle/BattleStage.h"
#include "battle/BattleUserSprite.h"
#include "chat/SystemAnnouncement.h"
#include "engine/Node.h"
#include "protocol/Json.h"
#include "socket/JsonObject.h"

class BattleUILayer;
class DestroyMap;
class LoadingBattleLayer;

/// One round message: who acts, and the turn order and energies.
class RoundSeq {
public:
    RoundSeq(int round, int fireUserId, Json::Value rows, bool startsAtOnce = false)
        : round_(round), fireUserId_(fireUserId), rows_(rows), startsAtOnce_(startsAtOnce) {}
    int getRound() const { return round_; }
    int getFireUserId() const { return fireUserId_; }
    Json::Value getJvRows() const { return rows_; }
    /// The turn before had nothing to replay ("to"): this round starts as soon as that one has.
    bool startsAtOnce() const { return startsAtOnce_; }

private:
    int round_;
    int fireUserId_;
    Json::Value rows_;
    bool startsAtOnce_;
};

/// One combatant's position and tilt as a client reported them for a coming round (message 2026).
class SynchronizedRoleInfo {
public:
    SynchronizedRoleInfo(int uid, MapPoint position, int rotation)
        : uid_(uid), position_(position), rotation_(rotation) {}
    int getRoleUid() const { return uid_; }
    MapPoint getPosition() const { return position_; }
    int getRotation() const { return rotation_; }

private:
    int uid_;
    MapPoint position_;
    int rotation_;
};

/// Every combatant of the current battle by uid; computers have negative ids.
extern std::map<int, engine::Ref<BattleUserSprite>> battleUserMap;
/// The winning team flag of the last result.
extern int failflag;
/// Whose turn it is.
extern int actBattleUserId;
extern bool isShowGameOver;
/// A level-up came during this battle.
extern int is_levelUp;
/// The player flew, or fired a double shot, in this battle: the first-play guide asks.
extern bool is_use_fly;
extern bool is_use_double;

/// An online battle of any kind: the server decides turns, damage and the winner; every client replays every shot on
/// its own terrain. Messages arrive through the battle connection and are handled every 0.1 s. It has the chat scene
/// base for its notices and touch delegate, but runs none of the base's chat timers: chat waits for the next lobby.
class BattleScene : public SystemAnnouncement, public BattleStage {
public:
    static engine::Scene* scene();
    static BattleScene* create();
    ~BattleScene() override;
    bool init() override;

    void initScene(int mapId);
    void getGameStart(const Json::Value& data, const Json::Value& rows);
    void initUserSprite();
    void waitForAllUserTimer();
    void getAllUserLoadSuccess();
    void getRoundStart(const Json::Value& data, const Json::Value& rows);
    void checkHasNextRound();
    void roundStarting(int round, int actor, const Json::Value& rows);
    void hideLoading();
    void delayDrop();
    void dealDropTimer();
    void someoneDrop(const Json::Value& message);
    void getGameOver(const Json::Value& data, const Json::Value& rows);
    void delayShowTips();
    static void goToHall();
    static void jumpBackToHall();
    void battleCycle();
    /// The message pump.
    void onTimer();
    void dispatch(const JsonObjectPair& message);
    // Position synchronisation before a round: the server never asks for it, so nothing starts it.
    void checkRoleIsDroping();
    void synchronizedRolePostion();
    void getUserStatus(const Json::Value& rows);
    void getOutBattle(const Json::Value& data);
    const std::map<int, std::vector<SynchronizedRoleInfo>>& positionRecords() const { return positions_; }

    /// Milliseconds from the moment all clients had loaded to the result; 0 outside the campaign.
    double campaignDuration() const { return campaignDuration_; }

    // BattleStage.
    void finishAction(int uid, int pid, int isTimeOver) override;
    void startNextRound() override;
    void startNextRound2() override;
    int getCurrentRound() const override { return currentRound_; }
    bool reportsFor(int uid) const override;
    std::vector<CombatantState> combatantStates() const override;
    std::optional<DBItemPao> itemPao(int pid) const override;
    void playHurtRole(int uid, int round) override;
    void checkRoleDroping(int uid, bool isMove, int round) override;
    void placeCombatant(int uid, MapPoint at) override;
    void addNirvanaEffect(int uid, int effect, int shooterUid) override;
    void reportBullteEffect(int uid, int pid, float x, float y, int weather, int bounced) override;
    bool isAlly(int flag) const override;
    void lifeChanged(int uid) override;
    void loseHeart(bool ally) override;
    void vitalityChanged(int uid, int vitality) override;
    std::vector<std::pair<float, int>> weatherColumns() const override;
    bool aimTouch(AimPhase phase, MapPoint at) override;
    bool isUsingBlink(int uid) const override;
    std::optional<MapPoint> useBlink(int uid) override;

    DestroyMap* terrain() const { return map_; }
    BattleUILayer* display() const { return ui_; }
    BattleUserSprite* own() const;
    /// A digest of the live terrain bytes, which every client of a battle must share after each round.
    static std::string terrainHash();

protected:
    void onEntryFinished() override;

private:
    /// The weather of message 2013: up to two new columns.
    void getNewRound(const Json::Value& data);
    void addHurtList(const Json::Value& rows);
    void getBullte(const Json::Value& rows);
    void getRoleMove(const Json::Value& data);
    void getFlipX(const Json::Value& data);
    void getBullteNoBoom(const Json::Value& data);
    void getUseSkillOrFace(const Json::Value& data);
    void getUserReviveDone(const Json::Value& data);
    void levelUp(const Json::Value& data);
    void getChatText(const Json::Value& data);
    void getNewMission(const Json::Value& data);
    void achievementComplete(const Json::Value& data);
    void getSynchronizedInfo(const Json::Value& data);
    void getOutMap(const Json::Value& data);
    void getUserRevive(const Json::Value& data);
    void getSpecialDisplay(const Json::Value& data);
    void missionComplete(const Json::Value& data);
    BattleUserSprite* combatant(int uid) const;
    /// Messages that need the display wait, in order, until it exists.
    bool holdUntilDisplay(const JsonObjectPair& message);
    /// What a turn's actor does (shots, hurt rows, moves, flips, skills) waits, in order, until this client has started
    /// that turn's round: played earlier, it would run into the replay, or the storm, of the round before.
    bool holdUntilRound(const JsonObjectPair& message);
    void campaignClock(float elapsed);

    LoadingBattleLayer* loading_ = nullptr;
    DestroyMap* map_ = nullptr;
    BattleUILayer* ui_ = nullptr;
    bool stormEnabled_ = true;
    bool destructible_ = true;
    std::deque<Json::Value> pendingRows_;
    int participants_ = 0;
    int built_ = 0;
    bool building_ = false;
    std::vector<RoundSeq> rounds_;
    int currentRound_ = 0;
    /// The storm runs at most once before each coming round.
    int stormedBefore_ = 0;
    int mapId_ = -1;
    std::vector<Json::Value> leaveNotices_;
    bool leavesAllowed_ = false;
    bool allLoaded_ = false;
    std::vector<JsonObjectPair> held_;
    /// By the round they belong to.
    std::vector<std::pair<int, JsonObjectPair>> heldForRound_;
    bool releasing_ = false;
    bool isOver_ = false;
    std::map<int, std::vector<SynchronizedRoleInfo>> positions_;
    bool hostChanged_ = false;
    int computers_ = 0;
    float positionWait_ = 0;
    double campaignDuration_ = 0;
    double campaignClock_ = 0;
    int aimPid_ = 0;
    float aimAngle_ = 0;
    float aimPower_ = 0;
};
