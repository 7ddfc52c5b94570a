/*
 * Puts a dim layer over the battle scene when the player gets a revive offer, then calls
 * showUserRevive if the scene has a terrain. The layer claims touches while entered and removes
 * itself at the first one.
 */
#include "battle/ReviveOverlay.h"

#include "battle/BattleScene.h"
#include "battle/DestroyMap.h"

namespace {

constexpr int kDim = 100;
constexpr int kZ = 201;
// Before the battle controls at -139.
constexpr int kTouchPriority = -141;

}  // namespace

BattleUIRevialLayer* BattleUIRevialLayer::create() {
    return engine::make<BattleUIRevialLayer>();
}

BattleUIRevialLayer::BattleUIRevialLayer() : engine::ColorLayer(engine::kBlack, kDim) {}

void BattleUIRevialLayer::offer(BattleScene& scene, bool forPlayer) {
    // The tag lookup keeps a repeated offer from stacking a second layer.
    if (!forPlayer || scene.childByTag<engine::Node>(kTag)) return;
    scene.addChild(create(), kZ, kTag);
    if (DestroyMap* terrain = scene.terrain()) terrain->showUserRevive();
}

void BattleUIRevialLayer::onEnter() {
    claimTouches(kTouchPriority, true);
}

void BattleUIRevialLayer::onExit() {
    releaseTouches();
}

bool BattleUIRevialLayer::onTouchBegan(const engine::Touch&) {
    removeFromParent();
    return true;
}
