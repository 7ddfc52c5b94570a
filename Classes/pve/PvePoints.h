#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

/// One stage on the campaign map, in pixels of the map picture from its bottom-left corner.
struct PvePointEntity {
    int id = 0;
    float posx = 0;
    float posy = 0;
    /// The path picture drawn with this point; 0 for none.
    int pathPic = 0;
    float pathPosx = 0;
    float pathPosy = 0;
};

/// One chapter of the campaign map.
struct PvePointsInfo {
    int id = 0;
    std::string name = "0";
    std::vector<PvePointEntity> points;
};

struct PvePointsUtils {
    /// The chapters of "pve_points.xml", read on the first call and kept; empty when the file is missing or broken.
    static const std::map<int, PvePointsInfo>& getPvePointsMap();
    /// Reads a points document; a chapter id seen before is dropped.
    static std::map<int, PvePointsInfo> initPvePoints(std::string_view document);
};

/// A node that a `KwTouchEvent` owner picks by touch, through its display sprite.
class KwTouch : public engine::Node {
public:
    static constexpr int kDisplayTag = 100;

    static KwTouch* create() { return engine::make<KwTouch>(); }

    void setDisplay(engine::Node* display);
    engine::Node* getDisplay() const { return childByTag<engine::Node>(kDisplayTag); }
    void setEventId(int id) { eventId_ = id; }
    int getEventId() const { return eventId_; }
    bool hits(engine::Vec2 world) const;
    /// Hit, on the stage and visible.
    bool selfCheck(engine::Vec2 world) const;
    /// Whether every parent up to `owner` is visible.
    bool isParentAllVisible(const engine::Node* owner) const;

private:
    int eventId_ = 0;
};

/// Picks the topmost of its registered nodes under a touch and tells the owner.
class KwTouchEvent {
public:
    virtual ~KwTouchEvent() = default;

    void addKwTouch(KwTouch* node, int eventId);
    void removeKwTouch(KwTouch* node);
    /// The one of two overlapping nodes that lies on top; the newer wins a tie.
    KwTouch* getPriorityTouch(KwTouch* first, KwTouch* second) const;
    /// 0 touch began, 1 tap, 2 touch ended.
    void sendTouchMessage(engine::Vec2 world, int type);

protected:
    virtual void touchEventAction(KwTouch* node, int type) = 0;
    virtual const engine::Node* eventOwner() const = 0;

private:
    std::vector<engine::Ref<KwTouch>> nodes_;
};
