/*
 * Hangs an empty layer over the battle that remembers the terrain and its pixel buffer; both are
 * borrowed pointers, taken once when the layer is added, so the terrain must outlive their use.
 */
#include "battle/BattleArtilleryLayer.h"

#include "battle/DestroyMap.h"

namespace {

constexpr int kZ = 303;

}  // namespace

BattleArtilleryLayer* BattleArtilleryLayer::create() {
    return engine::make<BattleArtilleryLayer>();
}

BattleArtilleryLayer* BattleArtilleryLayer::addTo(engine::Node& scene, DestroyMap& terrain) {
    BattleArtilleryLayer* const layer = create();
    layer->initBattleArtilleryLayer(&terrain, terrain.getMapData());
    return scene.addChild(layer, kZ, kTag);
}

void BattleArtilleryLayer::initBattleArtilleryLayer(DestroyMap* terrain, unsigned char* pixels) {
    terrain_ = terrain;
    pixels_ = pixels;
}
