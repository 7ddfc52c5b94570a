#pragma once

#include "engine/Node.h"

namespace engine {
class ProgressBar;
class Sprite;
}  // namespace engine

/// The full-screen layer while a battle is prepared: the map's pictures, a tip and a progress bar, or without a map a
/// splash picture and the busy overlay. It takes every touch, so that nothing underneath reacts.
class LoadingBattleLayer : public engine::Layer {
public:
    static LoadingBattleLayer* create(int mapId, float percent, bool showTip);
    LoadingBattleLayer(int mapId, float percent, bool showTip) : mapId_(mapId), percent_(percent), showTip_(showTip) {}
    bool init() override;

    /// 0 to 100; nothing in the splash look.
    void updateProgress(float percent);
    void stopLoadingMusic();

protected:
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const engine::Touch&) override { return true; }

private:
    int mapId_;
    float percent_;
    bool showTip_;
    engine::ProgressBar* bar_ = nullptr;
    engine::Sprite* light_ = nullptr;
    float barWidth_ = 0;
    float barLeft_ = 0;
    float barY_ = 0;
};
