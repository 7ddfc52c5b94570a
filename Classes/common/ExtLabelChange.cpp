/*
 * An action that writes an interpolated whole number into its target as it progresses; both ends
 * are fixed at construction, and reversing builds a new action with them swapped.
 */
#include "common/ExtLabelChange.h"

#include <string>

#include "engine/Label.h"

std::unique_ptr<ExtLabelChange> ExtLabelChange::create(float duration, int from, int to) {
    return std::make_unique<ExtLabelChange>(duration, from, to);
}

void ExtLabelChange::initWithDuration(int from, int to) {
    from_ = from;
    to_ = to;
}

namespace {

/// Text labels and digit strips both count.
void show(engine::Node& target, long long value) {
    if (auto* const label = dynamic_cast<engine::Label*>(&target)) label->setText(std::to_string(value));
    if (auto* const digits = dynamic_cast<engine::DigitLabel*>(&target)) digits->setText(std::to_string(value));
}

}  // namespace

void ExtLabelChange::startWithTarget(engine::Node& target) {
    show(target, from_);
}

void ExtLabelChange::update(engine::Node& target, float progress) {
    // The cast drops the fraction: from 10 to 20 at progress 0.25 gives 12.5 and shows 12. At
    // progress 1 the sum is exactly `to_`.
    show(target, static_cast<long long>(from_ + static_cast<double>(to_ - from_) * progress));
}

std::unique_ptr<engine::IntervalAction> ExtLabelChange::reverse() const {
    return create(duration(), to_, from_);
}

std::unique_ptr<ExtLabelChange> ExtLabelChange::copyWithZone() const {
    return create(duration(), from_, to_);
}
