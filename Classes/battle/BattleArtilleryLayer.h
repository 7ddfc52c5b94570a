#pragma once

#include "engine/Node.h"

class DestroyMap;

/// An empty layer the battle keeps over its terrain, at depth 303 with tag 103.
class BattleArtilleryLayer : public engine::Layer {
public:
    static BattleArtilleryLayer* create();
    /// Builds it over the terrain of the scene.
    static BattleArtilleryLayer* addTo(engine::Node& scene, DestroyMap& terrain);

    void initBattleArtilleryLayer(DestroyMap* terrain, unsigned char* pixels);
    DestroyMap* terrain() const { return terrain_; }
    unsigned char* pixels() const { return pixels_; }

    static constexpr int kTag = 103;

private:
    DestroyMap* terrain_ = nullptr;
    unsigned char* pixels_ = nullptr;
};
