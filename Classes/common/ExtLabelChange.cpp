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

void ExtLabelChange::startWithTarget(engine::Node& target) {
    if (auto* const label = dynamic_cast<engine::Label*>(&target)) label->setText(std::to_string(from_));
}

void ExtLabelChange::update(engine::Node& target, float progress) {
    auto* const label = dynamic_cast<engine::Label*>(&target);
    if (!label) return;
    const double value = from_ + static_cast<double>(to_ - from_) * progress;
    label->setText(std::to_string(static_cast<long long>(value)));
}

std::unique_ptr<ExtLabelChange> ExtLabelChange::reverse() const {
    return create(duration(), to_, from_);
}

std::unique_ptr<ExtLabelChange> ExtLabelChange::copyWithZone() const {
    return create(duration(), from_, to_);
}
