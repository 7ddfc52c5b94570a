#pragma once

#include <map>
#include <string>

#include "battle/BattleDisplay.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class ProgressBar;
class Sprite;
}  // namespace engine

class FreshBattle;
struct FreshFighter;
class ScmlPlayer;

/// The tutorial battle's controls and its script: two move buttons, two weapon buttons, the fly button, the energy
/// ring, the vitality bar and a life panel per combatant. Every step locks all controls but the one it teaches, a
/// guide slides in with its text and an arrow points at the control; the step ends when the player has done what
/// it asks, and after the last one the tutorial is recorded as complete and the lobby opens.
class FreshUi : public engine::Layer, public BattleDisplay {
public:
    /// `terrain` carries the aiming hands; `battle` is what the script plays on. Neither is owned.
    static FreshUi* create(int weapon, engine::Node* terrain, FreshBattle* battle);
    FreshUi(int weapon, engine::Node* terrain, FreshBattle* battle);

    // Called by the tutorial scene.
    void initLifeUI();
    void showWelcome();
    void stopHand();
    void completeOneTask();

    // The display calls of a battle: the combatants make them on whatever display their scene holds.
    void updateVitBar(int vitality) override;
    void updatePow(int energy) override;
    void updateBloodBar(int uid, int life, int limit) override;

    void lockLeftMove();
    void unlockLeftMove();
    void lockRightMove();
    void unlockRightMove();
    void lockBullte1();
    void unlockBullte1();
    void lockBullte2();
    void unlockBullte2();
    void lockBullte3();
    void unlockBullte3();
    void lockFly();
    void unlockFly();

    void useBullte1();
    void useBullte2();
    void useBullte3();
    void useFly();

    // Present for the battle's menus; the tutorial shows no control for them.
    void showHelpLayer();
    /// Opens the emote picker, or closes it when open; nothing is sent.
    void showExpressionLayer();
    void ComfirmLeave();

    int step() const { return step_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

protected:
    void onEnter() override;

private:
    void initFreshUi();
    void addControls();
    void addGuide();
    void addLifePanel(const FreshFighter& fighter, engine::Vec2 at);

    void startMove(int direction);
    void stopMove();
    void move();
    void lockAll();
    void tint(engine::Sprite* button, bool locked);

    void showTips(const std::string& key);
    void showFreshArrow(engine::Vec2 offset);
    void hideFreshArrow();
    void showMoveScreenHand();
    void stopMoveScreenHand();
    void showHand();

    void delayMoveAction();
    void delayTutorial();
    void setStartGameTime();
    void stopCompleteAction();
    void checkMoveMapEnd();
    void delayJump();
    void leaveBattle();

    engine::Node* terrain_;
    FreshBattle* battle_;
    int weapon_;
    int playerUid_;

    int step_ = 0;
    bool moveTaskScheduled_ = false;
    bool moving_ = false;
    /// 0 none, 1 left, 2 right.
    int direction_ = 0;

    bool leftMoveLocked_ = false;
    bool rightMoveLocked_ = false;
    bool bullte1Locked_ = false;
    bool bullte2Locked_ = false;
    bool bullte3Locked_ = false;
    bool flyLocked_ = false;
    int specialPid_ = 0;

    engine::Sprite* leftMove_ = nullptr;
    engine::Sprite* rightMove_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItem* bullte1_ = nullptr;
    engine::MenuItem* bullte2_ = nullptr;
    engine::MenuItem* fly_ = nullptr;
    engine::Sprite* powerButton_ = nullptr;
    engine::ProgressBar* vitality_ = nullptr;
    engine::ProgressBar* power_ = nullptr;
    ScmlPlayer* powerGlow_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::Sprite* dragHand_ = nullptr;
    ScmlPlayer* leftHand_ = nullptr;
    ScmlPlayer* rightHand_ = nullptr;
    engine::Sprite* guide_ = nullptr;
    engine::Sprite* box_ = nullptr;
    /// Where the box stands from the guide's middle.
    engine::Vec2 boxOffset_;
    engine::Label* tipText_ = nullptr;

    std::map<int, engine::Sprite*> heads_;
    std::map<int, engine::Sprite*> lifeBars_;
};
