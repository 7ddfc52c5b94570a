#pragma once

#include <string>

#include "engine/Node.h"

namespace Json {
class Value;
}

namespace Missions {
/// Battle message 7007: the task it names is done, when the player holds it.
void completeMission(const Json::Value& message);
}  // namespace Missions

namespace Achievements {
/// Records a reached achievement with its points and experience; one the player already holds changes nothing.
void completeAchievement(int achieveId);
}  // namespace Achievements

/// The banner that announces a reached achievement: it slides down, rests 2 s and slides back. A touch sends it
/// away early but still reaches what lies below.
class AchieFinishTips : public engine::Layer {
public:
    /// The z-order and tag under which scenes add it.
    static constexpr int kTag = 301;

    static AchieFinishTips* create() { return engine::make<AchieFinishTips>(); }

    void initTipsValue(int achieveId);
    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    void onEnter() override;

private:
    void leave();
    void tick(float seconds);

    engine::Vec2 start_;
    float shownFor_ = 0;
    bool leaving_ = false;
};
