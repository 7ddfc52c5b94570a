#pragma once

#include <deque>
#include <optional>

#include "battle/BattleStage.h"
#include "battle/BattleUserEntity.h"
#include "engine/Node.h"
#include "fresh/FreshBattle.h"

class BattleUserSprite;
class DestroyMap;
class FreshUi;
class LoadingBattleLayer;

/// The first-play tutorial: an offline battle on map 99 between the new player and one computer opponent, with
/// the battle's terrain, combatants and shells but no server. It builds the field and hands turns and controls to
/// `FreshUi`, whose script ends in the lobby. Shots are played and hurt here alone, so nothing is ever sent.
class FreshScene : public engine::Layer, public BattleStage, public FreshBattle {
public:
    static engine::Scene* scene();
    static FreshScene* create();
    FreshScene();
    ~FreshScene() override;

    /// A shot has ended: the script's step is done 0.1 s later.
    void startNextRound() override;
    /// The player has let go of an aimed shot.
    void stopHand();

    FreshUi* ui() const { return ui_; }
    int placedCount() const { return placed_; }

    // What the terrain and its shells ask of their scene.
    void finishAction(int uid, int pid, int isTimeOver) override;
    void startNextRound2() override;
    int getCurrentRound() const override { return kRound; }
    bool reportsFor(int uid) const override;
    std::vector<CombatantState> combatantStates() const override;
    std::optional<DBItemPao> itemPao(int pid) const override;
    void playHurtRole(int uid, int round) override;
    void hurtLocally(int uid, int hurt, int life, int pid, int round) override;
    void checkRoleDroping(int uid, bool isMove, int round) override;
    void placeCombatant(int uid, MapPoint at) override;
    void addNirvanaEffect(int uid, int effect, int shooterUid) override;
    void reportBullteEffect(int uid, int pid, float x, float y, int weather, int bounced) override;
    bool isAlly(int flag) const override;
    void lifeChanged(int uid) override;
    bool aimTouch(AimPhase phase, MapPoint at) override;

    // What the script does to the battle.
    std::vector<FreshFighter> fighters() const override;
    void giveTurn(int uid) override;
    void startComputerTurn(int uid) override;
    void setEnergy(int uid, int energy) override;
    bool isEnergyFull(int uid) const override;
    void setMoving(int uid, bool moving) override;
    void setStep(int uid, int step) override;
    void face(int uid, bool left) override;
    void showAimPicture(int uid, int pid) override;
    void showEmote(int uid, const std::string& picture) override;
    std::optional<FreshStance> stance(int uid) const override;
    void chooseShot(int pid, bool nirvana) override;
    bool isNirvana() const override { return nirvana_; }
    bool getIsMoveMapEnd() const override { return dragged_; }
    void leave() override;

protected:
    void onMultiTouchBegan(const engine::Touch& touch) override;
    void onMultiTouchMoved(const engine::Touch& touch) override;
    void onMultiTouchEnded(const engine::Touch& touch) override;

private:
    /// Every shot of the tutorial belongs to its one round.
    static constexpr int kRound = 1;

    void initFreshScene();
    void getGameStart();
    void initUserSprite();
    void getAllUserLoadSuccess();
    BattleUserSprite* combatant(int uid) const;
    void showLoading(float percent);

    DestroyMap* map_ = nullptr;
    FreshUi* ui_ = nullptr;
    LoadingBattleLayer* loading_ = nullptr;
    std::deque<BattleUserEntity> toPlace_;
    int placed_ = 0;
    bool placing_ = false;

    int actor_ = 0;
    int paoId_ = -1;
    bool nirvana_ = false;
    bool aiming_ = false;
    float aimAngle_ = 0;
    float aimPower_ = 0;
    bool dragged_ = false;
    bool panning_ = false;
    bool moving_ = false;
    int vitality_ = 0;
};
