#pragma once

#include <map>
#include <string>

#include "common/UiConstants.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Sprite;
}

/// One step of the first-play guide.
struct FreshHelpEntity {
    int id = 0;
    /// The control the step waits for; also the name of its picture.
    std::string key;
    /// The hand picture is "fresh_" + name + ".png".
    std::string name;
    /// The anchor of the positions below, by the name of its visible-area point.
    std::string relative;
    float posx = 0, posy = 0;
    float startPosx = 0, startPosy = 0;
    float endPosx = 0, endPosy = 0;
    float angle = 0;
    float time1 = 0, time2 = 0;
    /// The area that stays touchable, from the screen's centre.
    float touchPosx = 0, touchPosy = 0;
    float touchWidth = 0, touchHeight = 0;
};

extern int freshHelpStep;
extern bool isFreshOver;
/// 1 while the closing message is due.
extern int isNeedShowOver;
extern std::map<int, FreshHelpEntity> freshHelpMap;

/// The first-play guide: which control to press next, and the hint that points at it.
class FreshHelp {
public:
    FreshHelp() = delete;

    /// The tag and z-order of the hint on its node.
    static constexpr int kHintTag = SharedTag::kGuideHint;
    /// Written for accounts that need no guide; past the last step of any file of up to 38 steps.
    static constexpr int kFinishedStep = 39;

    /// Loads the player's state and the steps; false when the step file cannot be read.
    static bool init(int uid);
    static FreshHelpEntity getEntityByStep(int step);
    static void saveStep(int step);
    static void saveIsNeedShowOver(int value);
    static void finishUserFresh(int uid);
    static int getUserFreshInfo(int uid);
    /// Shows the hint on `node` when the step (0: the current one) waits for `key`.
    static void showIcon(engine::Node* node, int step, const std::string& key);
    /// The player pressed the control `key`: removes the hint from `node` and, when it was the awaited one, advances.
    static void checkComplete(engine::Node* node, const std::string& key, engine::Node* nextNode = nullptr,
                              const std::string& nextKey = {}, bool save = false);
    static void checkHasComment(engine::Node* layer);
    static void getIconActions(engine::Sprite* sprite, const FreshHelpEntity& entity);
    static void showOverFresh(engine::Node* node);
    static engine::Vec2 anchor(const std::string& name);
    static int stepCount() { return static_cast<int>(freshHelpMap.size()); }
};

/// The hint over a screen: the step's picture, the skip label, and a touchable area; every other touch is blocked.
class FreshHelpLayer : public engine::Layer {
public:
    static FreshHelpLayer* create(const FreshHelpEntity& entity) { return engine::make<FreshHelpLayer>(entity); }
    explicit FreshHelpLayer(const FreshHelpEntity& entity);

    void initFreshHelpLayer(const FreshHelpEntity& entity);
    engine::Rect skipArea() const { return skipArea_; }
    engine::Rect allowedArea() const { return allowedArea_; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch&) override {}

protected:
    void onEnter() override;

private:
    engine::Rect skipArea_;
    engine::Rect allowedArea_;
};
