#pragma once

#include "engine/Node.h"

class BattleScene;

/// Dims the battle while a dead player is asked where to come back. Its first touch only lifts it, so that the spot
/// is chosen with the next one, on the terrain.
class BattleUIRevialLayer : public engine::ColorLayer {
public:
    static BattleUIRevialLayer* create();
    BattleUIRevialLayer();

    /// A revive offer: for the player, the overlay (once) and the terrain waiting for the spot.
    static void offer(BattleScene& scene, bool forPlayer);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch&) override {}

    static constexpr int kTag = 99;

protected:
    void onEnter() override;
    void onExit() override;
};
