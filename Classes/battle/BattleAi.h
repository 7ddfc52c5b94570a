#pragma once

#include <map>
#include <optional>

#include "battle/rules/RobotRules.h"
#include "engine/Node.h"

class BattleUserSprite;

/// A computer player's turn, played on the host's client only: it faces its target, sometimes walks half way to
/// it, sometimes uses a skill, and fires; everything it does travels as a human's actions do. It rides on the
/// combatant as a child, made on first use, and keeps its skill uses and hits taken for the whole battle.
class BattleAi : public engine::Node {
public:
    static BattleAi& of(BattleUserSprite& combatant);
    explicit BattleAi(BattleUserSprite& owner) : owner_(owner) {}

    /// The computer's turn starts.
    void robot_action();
    /// A hurt row reached it: after five hits it flies away.
    void noteHurt(int hurt);

    int hitsTaken() const { return hitsTaken_; }
    const std::map<int, int>& skillUses() const { return skillUses_; }
    std::optional<float> walkTarget() const { return walkTarget_; }

    /// Where the computers' random numbers come from; none restores the system's.
    static void setRandomDraw(RandomDraw draw);

private:
    void delayRobotMoving();
    void start_robot_move();
    void start_robot_fire();
    void bossFire(int kind);
    void pass(int pid);
    /// Whether the turn that `robot_action` began still goes on: the server may have forced it over.
    bool isOwnTurn() const;

    BattleUserSprite& owner_;
    std::optional<int> target_;
    std::optional<float> walkTarget_;
    int walkSteps_ = 0;
    int hitsTaken_ = 0;
    std::map<int, int> skillUses_{{0, 0}, {1, 0}, {3, 0}};
    bool shotLaunched_ = false;
    int turnRound_ = 0;
};
