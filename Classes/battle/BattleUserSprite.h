#pragma once

#include "battle/BattleUserEntity.h"
#include "battle/rules/Trajectory.h"
#include "engine/Node.h"

class BattleStage;
class BullteTransmitter;
class DestroyMap;
class ScmlPlayer;

namespace engine {
class Label;
class ProgressBar;
}  // namespace engine

/// One combatant on the terrain: its vehicle and rider, its overhead life bar and name, its launcher, and the
/// falls that the terrain under it decides. Its position is the centre of its box; the foot lies half a box below.
class BattleUserSprite : public engine::Node {
public:
    /// `pveId` picks a computer's monster or boss look; a box taller than 60 is a boss.
    static BattleUserSprite* initBattleUserSpriteWithFile(BattleUserEntity record, int height, int width, bool faceLeft,
                                                          DestroyMap& map, BattleStage& stage, int pveId);
    BattleUserSprite(BattleUserEntity record, int height, int width, DestroyMap& map, BattleStage& stage);

    const BattleUserEntity& record() const { return record_; }
    int getUserUid() const { return record_.uid; }
    int getAid() const { return record_.aid; }
    int getFlag() const { return record_.flag; }
    bool isHost() const { return record_.host != 0; }
    void setHost(bool host) { record_.host = host ? 1 : 0; }
    int getUserCurrentLife() const { return record_.currentLife; }
    int getUserLifeLimit() const { return record_.lifeLimit; }
    int getUserEnergy() const { return record_.energy; }
    bool isUserEnergyFull() const { return record_.energy >= kFullEnergy; }
    int getBattleUserWidth() const { return width_; }
    int getBattleUserHeight() const { return height_; }
    bool isFaceLeft() const { return faceLeft_; }
    void setFaceLeft(bool left);
    void setNoDestructionMap() { dig_ = false; }
    bool digs() const { return dig_; }
    bool isDead() const { return dead_; }
    bool isFalling() const { return falling_; }
    CombatantState state() const;
    BullteTransmitter& launcher() const { return *launcher_; }
    BattleStage& stage() const { return stage_; }
    DestroyMap& terrain() const { return map_; }

    /// Where shells leave the gun.
    MapPoint getFirePosition() const;
    /// Fires a shot that this client or another decided: the volley of `pid`, `times` times.
    void playFire(int pid, float angle, float power, float x, float y, int times, int special);
    void updateUserHurt(int hurt, int life, int critical, int round, int pid);
    void updateUserPow(int energy) { record_.energy = energy; }
    void playHurtRole(int round);
    /// Lets it fall while there is no ground under its foot; out of the map it dies.
    void checkRoleDroping(bool isMove, int round);
    void playDropOutOfMap();
    void setRoleActivity(bool acting);
    /// The arrows' step: 5 or -5 walks that way, 0 stops.
    void setMoveStep(int step);
    bool isWalking() const { return walking_; }
    /// Hidden or in stealth: enemies no longer see it, allies see it half through.
    void setUserHidden(bool hidden);
    bool isHidden() const { return hidden_; }
    bool hasTurnMarker() const { return marker_ != nullptr; }
    bool isOutOfSight() const { return !isVisible(); }
    /// A position swap hides it for half a second; that is no stealth, and the turn marker stays.
    void hideForSwap();
    void setCurrentUserPic() const;
    void setUserRevive(MapPoint point);
    void getStandbyRole();
    /// Frozen, it stands in its ice and plays nothing else until it thaws.
    void setUserFrozen(bool frozen);
    /// The firing animation alone, then standby: a boss's attack creates no shells.
    void getFiringRole();
    bool isUserFrozen() const { return frozen_; }
    /// A bubble above the combatant for 2 s: an emote or a skill's picture.
    void showSelectedPicture(const std::string& picture);

    static constexpr int kFullEnergy = 800;

private:
    void dropTick();
    void role_main_time();
    void start_role_cycle_timer();
    void settle();
    void step();
    /// The display loses one heart per death, however it came about, until a revive.
    void loseHeartOnce();
    void showLook();
    void play(int leftIndex);
    void refreshLifeBar();

    BattleUserEntity record_;
    int width_;
    int height_;
    DestroyMap& map_;
    BattleStage& stage_;
    bool faceLeft_ = false;
    bool dig_ = true;
    bool dead_ = false;
    bool falling_ = false;
    bool walking_ = false;
    bool walkCycleOn_ = false;
    bool heartTaken_ = false;
    bool hidden_ = false;
    bool swapHiding_ = false;
    bool frozen_ = false;
    int moveStep_ = 0;
    MapPoint lastReported_{-1, -1};
    ScmlPlayer* pet_ = nullptr;
    int petAnimation_ = -1;
    int fallRound_ = 0;
    int currentAnimation_ = -1;
    ScmlPlayer* body_ = nullptr;
    engine::ProgressBar* lifeBar_ = nullptr;
    engine::Node* marker_ = nullptr;
    engine::Node* ball_ = nullptr;
    BullteTransmitter* launcher_ = nullptr;
};
