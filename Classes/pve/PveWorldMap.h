#pragma once

#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "pve/PvePoints.h"

class UserHallHeadSprite;

/// The campaign's world map: the stages of chapter 1 on a map that scrolls sideways; a tap on an open stage opens
/// its pop-up.
class PveWorldMap : public engine::Layer, public KwTouchEvent {
public:
    static constexpr int kChapter = 1;
    static constexpr int kLockTag = 2000101;
    static constexpr int kSelectionTag = 2000308;
    static constexpr float kMapHeight = 482;

    static PveWorldMap* create() { return engine::make<PveWorldMap>(); }

    void close();
    /// The fling and the spring back to an edge, as moves on the container.
    void doSlide(float endX, float lastMoveX, float elapsedMs);
    /// Five moves that together cover `distance` from `start`, slowing down.
    static std::vector<engine::Vec2> getUniformSpeed(engine::Vec2 start, float distance);
    /// The offset while dragging by `dx` from a drag that started at `startOffset`.
    static float dragOffset(float current, float startOffset, float dx, float limit);
    void stopScrolling();
    engine::Node* getContainLayer() const;
    void removeKwTouchAdded();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void touchEventAction(KwTouch* node, int type) override;
    const engine::Node* eventOwner() const override { return this; }

private:
    void createPoints();
    void tick(float seconds) { clock_ += seconds; }

    int currentStage_ = 1;
    engine::Weak<KwTouch> selected_;
    float limit_ = 0;
    engine::Vec2 start_;
    float startOffset_ = 0;
    engine::Vec2 lastMove_;
    double lastMoveTime_ = 0;
    bool sliding_ = false;
    /// Seconds since the map opened, for the fling.
    double clock_ = 0;
    engine::ScrollView* scroll_ = nullptr;
    engine::Menu* menu_ = nullptr;
    UserHallHeadSprite* panel_ = nullptr;
    bool menuTook_ = false;
    bool panelTook_ = false;
};
