#pragma once

#include <map>
#include <memory>
#include <optional>

#include "battle/rules/CameraRules.h"
#include "battle/rules/MapPixels.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {
class Sprite;
class Texture;
class Particles;
}  // namespace engine

class BattleStage;
class BattleUserSprite;
class WeatherControl;

/// The battlefield: the terrain picture and its texture, the camera over it and the storm that eats its bottom.
/// Combatants, shells and explosions are its children; its space is the battle's, y up.
class DestroyMap : public engine::Layer {
public:
    static DestroyMap* create();
    DestroyMap();
    ~DestroyMap() override;

    /// Decodes "bg%djj.png" and publishes it as the live terrain. False when the picture cannot be had.
    bool initDestroyMap(int mapId, BattleStage* stage);

    int getMapWidth() const { return width_; }
    int getMapHeight() const { return height_; }
    unsigned char* getMapData() { return terrain_.pixels.data(); }
    BattleStage* stage() const { return stage_; }
    const CraterCache& craters() const { return craters_; }

    /// A part of the live pixels changed; the texture takes it over at the next refresh.
    void markChanged(const PixelBox& box);
    /// Uploads what changed since the last refresh, and only that.
    void refreshMap();
    /// The part of the texture that the last refresh uploaded; empty when nothing had changed.
    PixelBox lastRefreshed() const { return lastRefreshed_; }

    // The camera.
    void mapLimit();
    void mapMove(float dx, float dy);
    /// Keeps a flying shell in the middle of the window.
    void mapBullteMove(const engine::Node& bullet);
    /// Glides to a combatant, one step a frame.
    void mapRoleMove(MapPoint at);
    bool isGliding() const { return glide_.isGliding(); }
    /// After a glide, call the stage's next round (the launcher asks for it after a teleport).
    void setDoCallFun(bool call) { callAtGlideEnd_ = call; }
    /// After the coming glide the combatant blinks back, and the camera follows it there.
    void setIsUseBlink(int uid) { blinkUid_ = uid; }
    /// One 0.1 s step of the zoom back to 1 after an aim.
    void resetMapZoom();
    void updateMapZoomSize(MapPoint dragStart, MapPoint touch);
    /// A zoom step in or out, between 0.7 and 1.3.
    void updateMapZoom(bool zoomIn);

    /// A dead player's next tap on the terrain chooses where he comes back.
    void showUserRevive();
    void stopUserReviveAction();
    /// Cancels an aim in progress.
    void stopUserAction();
    bool isPlacingRevive() const { return placingRevive_; }

    // The storm.
    void readyArtillery(int round);
    bool isStorming() const { return stormIndex_.has_value(); }
    /// A short jolt of the whole terrain, and back.
    void mapShake();
    /// Twenty points spread along the lowest ground row; kept for the storm, which takes its own.
    void initArtilleryList();
    /// Registers a combatant under its uid and puts it on the terrain; the scenes build their own instead.
    void addRole(BattleUserSprite* role);
    const std::map<int, MapPoint>& artilleryPoints() const { return artilleryPoints_; }

protected:
    void onMultiTouchBegan(const engine::Touch& touch) override;
    void onMultiTouchMoved(const engine::Touch& touch) override;
    void onMultiTouchEnded(const engine::Touch& touch) override;

private:
    void mapRoleMoveRunTime();
    /// Back to the player's own vehicle, after a second finger cancelled its aim.
    void glideToOwn();
    MapPoint toMap(engine::Vec2 world) const;
    void fireArtillery();
    void stormDestroyMap();
    void stopArtillery();
    void restoreArtillery();
    WindowSize window() const;
    void place(MapPoint position);

    BattleStage* stage_ = nullptr;
    float zoomStep_ = 1.0F;
    engine::Image terrain_;
    std::shared_ptr<engine::Texture> texture_;
    engine::Sprite* terrainSprite_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    CraterCache craters_{loadCrater};
    static std::optional<RgbaPicture> loadCrater(int craterId);
    PixelBox changed_;
    PixelBox lastRefreshed_;
    CameraGlide glide_;
    bool callAtGlideEnd_ = false;
    std::optional<int> blinkUid_;
    int touches_ = 0;
    bool aiming_ = false;
    std::map<int, MapPoint> artilleryPoints_;
    bool placingRevive_ = false;
    MapPoint aimStart_;

    engine::Vec2 savedPosition_;
    int stormRound_ = 0;
    int stormBase_ = 0;
    int stormCount_ = 0;
    std::optional<int> stormIndex_;
    std::optional<RgbaPicture> stormBrush_;
    engine::Ref<engine::Particles> stormParticle_;
    std::unique_ptr<WeatherControl> weather_;
};
