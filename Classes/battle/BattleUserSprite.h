#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "battle/BattleUserEntity.h"
#include "battle/rules/Trajectory.h"
#include "engine/Sprite.h"

class BattleDisplay;
class BattleStage;
class BullteTransmitter;
class DestroyMap;
class ScmlPlayer;

namespace engine {
class Action;
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

/// What the player armed for a shot: the shell, the special shot, and two launches for the double shot.
struct ArmedShot {
    int pid = 0;
    bool special = false;
    int launches = 1;
};

/// One combatant on the terrain: its vehicle and rider, its overhead life bar and name, its launcher, and the
/// falls that the terrain under it decides. Its position is the centre of its box; the foot lies half a box below.
class BattleUserSprite : public engine::Sprite {
public:
    /// `pveId` picks a computer's monster or boss look; a box taller than 60 is a boss.
    static BattleUserSprite* initBattleUserSpriteWithFile(BattleUserEntity record, int height, int width, bool faceLeft,
                                                          DestroyMap& map, BattleStage& stage, int pveId);
    BattleUserSprite(BattleUserEntity record, int height, int width, DestroyMap& map, BattleStage& stage);

    const BattleUserEntity& record() const { return record_; }
    int getUserUid() const { return record_.uid; }
    int getAid() const { return record_.aid; }
    int getFlag() const { return record_.flag; }
    std::string getUserNickName() const { return record_.nickName; }
    int getUserSex() const { return record_.sex; }
    bool isHost() const { return record_.host != 0; }
    void setHost(bool host) { record_.host = host ? 1 : 0; }
    int getUserCurrentLife() const { return record_.currentLife; }
    void setUserCurrentLife(int life) { record_.currentLife = life; }
    int getUserLifeLimit() const { return record_.lifeLimit; }
    int getUserEnergy() const { return record_.energy; }
    bool isUserEnergyFull() const { return record_.energy >= kFullEnergy; }
    /// Vitality back to a full turn's: 230 with a VIP level, else 200.
    void resetUserPhysical();
    int getBattleUserWidth() const { return width_; }
    int getBattleUserHeight() const { return height_; }
    bool isFaceLeft() const { return faceLeft_; }
    void setFaceLeft(bool left);
    void setNoDestructionMap() { dig_ = false; }
    bool digs() const { return dig_; }
    void setIsFresh(bool fresh);
    bool getIsFresh() const { return fresh_; }
    /// No life left, or out of the map, until a revive.
    bool isDead() const { return dead_ || outOfMap_ || record_.currentLife <= 0; }
    bool isOutOfMap() const { return outOfMap_; }
    bool isFalling() const { return falling_; }
    CombatantState state() const;
    BullteTransmitter& launcher() const { return *launcher_; }
    BattleStage& stage() const { return stage_; }
    DestroyMap& terrain() const { return map_; }
    /// The display over the battle, the scene's child with tag 101; null before it exists.
    BattleDisplay* getBattleUILayer() const;

    // The body animation.
    void getStandbyRole();
    void getMovingRole();
    void getFiringRole();
    /// The special shot's animation, with sparks about the vehicle.
    void getNirvanaRole();
    void getHurtRole();
    void getFrozenRole();
    /// While frozen the body stays in its frozen pose.
    void setFrozen(bool frozen);
    bool isFrozen() const { return frozen_; }
    float currentAnimationLength() const;
    bool isHurtPlaying() const { return hurtPlaying_; }

    /// Its turn: the VIP aura above it and the ball under it, and the timer that walks it.
    void setRoleActivity();
    void removeRoleActivity();
    void setRoleActivity(bool acting) { acting ? setRoleActivity() : removeRoleActivity(); }
    bool hasTurnMarker() const { return marker_ != nullptr; }
    /// The chosen shell beside the gun.
    void setRoleAnglePic(int pid);
    void removeRoleAnglePic();
    bool hasAnglePic() const { return anglePic_ != nullptr; }
    /// The angle and power of the shot last fired, as they were sent.
    float shotAngle() const { return shotAngle_; }
    float shotPower() const { return shotPower_; }

    /// The arrows' step: 5 or -5 walks that way, 0 stops.
    void setMoveStep(int step);
    bool isWalking() const { return walking_; }

    // Falling.
    /// Queues a look for ground under the foot; falls are taken one at a time.
    void checkRoleDroping(bool reportFlag, int round);
    std::size_t getDropingListSize() const { return fallRequests_.size(); }
    void playDropOutOfMap();

    // Shooting.
    /// Where shells leave the gun, and that point relative to the centre.
    MapPoint getFirePosition() const;
    MapPoint getFireOffsetPositon() const;
    /// The player's own aimed shot (also a computer's): the firing animation, then the volley at half of it.
    void setUserFire(float angle, float power, const ArmedShot& shot);
    /// Replays a shot another client decided; a second one in the same round is ignored.
    void playFire(int pid, float angle, float power, float x, float y, int launches, int special);
    /// From the firing animation until the shot's last shell has landed.
    bool isShooting() const;
    void drawTrajectory(int plot, MapPoint from, float angle, float power);
    void hideTrajectory();
    /// A new round: a received shot may be played again.
    void clearFirePlayed() { firePlayed_ = false; }
    void addBossAttackEffect(int pid);
    void removeBossAttackEffect();

    // Damage, bars and energy.
    void updateUserHurt(int hurt, int life, int critical, int round, int pid);
    void showHurtMiss();
    std::size_t hurtNumbers() const { return hurtLabels_.size(); }
    void playHurtRole(int round);
    /// The name in the side's colour and the life bar over the head; once every combatant exists.
    void initUserBloodAndNickname(int ownFlag);
    void updateUserBloodProgress();
    void showBloodBar();
    void hideBloodBar();
    void updateUserPow(int energy);
    void setUserPowAction();
    void removeUserPowAction();
    bool hasPowGlow() const { return glow_ != nullptr; }
    bool hasDeathAnimation() const { return deathAnimation_ != nullptr; }

    /// Hidden or in stealth: enemies no longer see it, allies see it half through.
    void setUserHidden(bool hidden);
    bool isHidden() const { return hidden_; }
    /// Shows it again after stealth or death, when alive.
    void setUserVisible();
    bool isOutOfSight() const;
    /// A position swap hides it for half a second; that is no stealth, and the turn marker stays.
    void hideForSwap();
    void setCurrentUserPic() const;
    /// Comes back with full life, dropped from the top of the map over `point`.
    void setUserRevive(MapPoint point);
    /// A bubble above the combatant for 2 s: an emote or a skill's picture.
    void showSelectedPicture(const std::string& picture);
    void removeSelectedPicture();

    static constexpr int kFullEnergy = 800;

private:
    struct FallRequest {
        bool report;
        int round;
    };

    void initUser(bool faceLeft, int pveId);
    void initRoleScmlPlayer(int pveId);
    void role_main_time();
    void start_role_cycle_timer();
    void settle();
    void step();
    void openDropingTimer();
    void closeDropingTimer();
    void doRoleDroping();
    void playDropActionByPointList();
    void sendPosition(MapPoint at, int moving, bool report, int round) const;
    void setFireParam(int pid, int launches, bool special, MapPoint firePoint);
    void runFire();
    void stopFiringRole();
    void changeToStandbyRole();
    void sendRoundOver();
    void stopPlayHurtRole();
    void stopHurtNum();
    /// A number's rise: 30 up, then 30 more while it fades.
    static std::unique_ptr<engine::Action> getHurtActions();
    void removeRoleSpriter();
    void removeDeadSpriter();
    /// The display loses one heart per death, however it came about, until a revive.
    void loseHeartOnce();
    void showLook();
    void play(int leftIndex);
    bool isAlly() const;

    BattleUserEntity record_;
    int width_;
    int height_;
    DestroyMap& map_;
    BattleStage& stage_;
    bool faceLeft_ = false;
    bool dig_ = true;
    bool fresh_ = false;
    bool tall_ = false;
    bool dead_ = false;
    bool outOfMap_ = false;
    /// Hidden by its death until a revive.
    bool gone_ = false;
    bool falling_ = false;
    bool walking_ = false;
    bool walkCycleOn_ = false;
    bool heartTaken_ = false;
    bool hidden_ = false;
    bool swapHiding_ = false;
    bool frozen_ = false;
    bool hurtPlaying_ = false;
    int moveStep_ = 0;
    MapPoint lastReported_{-1, -1};
    int currentAnimation_ = -1;
    int petAnimation_ = -1;

    std::deque<FallRequest> fallRequests_;
    std::deque<MapPoint> fallPath_;
    bool fallReport_ = false;
    int fallRound_ = 1;

    float shotAngle_ = 0;
    float shotPower_ = 0;
    MapPoint firePoint_;
    int shotPid_ = 0;
    int launches_ = 1;
    int launched_ = 0;
    bool shotLaunched_ = false;
    bool shotSpecial_ = false;
    bool firePlayed_ = false;

    std::vector<std::pair<engine::Node*, float>> hurtLabels_;
    int hurtRound_ = 1;
    engine::Sprite* miss_ = nullptr;

    ScmlPlayer* body_ = nullptr;
    ScmlPlayer* pet_ = nullptr;
    engine::Label* nickName_ = nullptr;
    engine::Sprite* lifeBackground_ = nullptr;
    engine::ProgressBar* lifeBar_ = nullptr;
    engine::Node* marker_ = nullptr;
    engine::Node* ball_ = nullptr;
    engine::Sprite* anglePic_ = nullptr;
    int anglePid_ = 0;
    ScmlPlayer* glow_ = nullptr;
    ScmlPlayer* deathAnimation_ = nullptr;
    BullteTransmitter* launcher_ = nullptr;
};
