#pragma once

#include <memory>

#include "engine/Action.h"

/// Counts a label's number from one value to another.
class ExtLabelChange : public engine::IntervalAction {
public:
    static std::unique_ptr<ExtLabelChange> create(float duration, int from, int to);
    ExtLabelChange(float duration, int from, int to) : IntervalAction(duration) { initWithDuration(from, to); }

    void initWithDuration(int from, int to);
    /// Also shows the first value. A target that is no label is left alone.
    void startWithTarget(engine::Node& target) override;
    void update(engine::Node& target, float progress) override;
    std::unique_ptr<engine::IntervalAction> reverse() const override;
    std::unique_ptr<ExtLabelChange> copyWithZone() const;

private:
    int from_ = 0;
    int to_ = 0;
};
