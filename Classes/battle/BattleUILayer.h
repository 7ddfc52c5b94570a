#pragma once

#include <chrono>
#include <map>
#include <vector>

#include "engine/Node.h"
#include "protocol/Json.h"

class BattleScene;

namespace engine {
class Label;
class Menu;
class MenuItem;
class ProgressBar;
class Sprite;
}  // namespace engine

/// The battle's display and controls over the terrain: the bottom bar with the weapons, the energy ring and the
/// pass button, the turn timer, the turn order, the round banner and the win or lose tip.
class BattleUILayer : public engine::Layer {
public:
    static BattleUILayer* create(BattleScene& scene, int weapon);
    BattleUILayer(BattleScene& scene, int weapon) : scene_(scene), weapon_(weapon) {}
    bool init() override;

    void lockUi();
    void unLockUi();
    void updatePow(int energy);
    void updateCdList(const Json::Value& rows);
    void showRoundNum(int round);
    /// 1 won, 2 your turn, 3 lost.
    void showTips(int type);
    void showStorm();
    void showStormNow();
    void setStartGameTime();
    /// The leave button: asks first.
    void ComfirmLeave();
    int selectedPid() const { return paoId_; }
    bool specialChosen() const { return isNirvana_; }

private:
    void useBullte(int bid);
    void startTime();
    void stopTime();
    void doTime();
    void finishActionInUi();
    void leaveBattle();
    engine::Sprite* banner(const std::string& picture, float seconds);

    BattleScene& scene_;
    int weapon_;
    int paoId_ = 0;
    bool isNirvana_ = false;
    std::vector<engine::Sprite*> timeDigits_;
    engine::MenuItem* pass_ = nullptr;
    std::map<int, engine::MenuItem*> weapons_;
    engine::ProgressBar* energy_ = nullptr;
    engine::Node* turnList_ = nullptr;
    std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
};
