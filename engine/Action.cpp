/*
 * Plays changes on nodes over time and combines them into larger actions. An action is started on
 * a node and then advanced by frame lengths; advance returns nothing while it still runs, or the
 * unused seconds once it has ended. Containers hand those seconds on, so a chain keeps time
 * whatever the frame rate. Timed changes build a step from the node's state at each start, which
 * lets one action object be played again. The functions at the end wrap these classes for callers.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

void IntervalAction::start(Node& target) {
    elapsed_ = 0;
    startWithTarget(target);
}

// With a duration of 0.5 and 0.45 already elapsed, a frame of 0.1 ends the action and returns
// 0.05. Ending passes exactly 1 as progress, which also keeps a zero duration from being divided
// by. An end reached within the tolerance returns 0, not a negative rest.
std::optional<float> IntervalAction::advance(ActionRun& run, float seconds) {
    // Sums of frame lengths fall a hair short of round durations.
    constexpr float kTolerance = 1e-4f;
    elapsed_ += seconds;
    const bool finished = elapsed_ + kTolerance >= duration_;
    update(run.target, finished ? 1 : elapsed_ / duration_);
    return finished ? std::optional(std::max(0.0f, elapsed_ - duration_)) : std::nullopt;
}

namespace act {
namespace {

/// Applies a share of a change to the node it was made for.
using Step = std::function<void(float progress)>;

/// An interval action whose step is made afresh, from the node's state, at each start.
class Tween : public IntervalAction {
public:
    using Reverse = std::function<IntervalActionPtr()>;
    Tween(float seconds, std::function<Step(Node&)> prepare, Reverse reverse = {})
        : IntervalAction(seconds), prepare_(std::move(prepare)), reverse_(std::move(reverse)) {}
    void startWithTarget(Node& target) override { step_ = prepare_(target); }
    void update(Node&, float progress) override { step_(progress); }
    // Null when no reverse was given, as for scaleTo or fadeTo.
    IntervalActionPtr reverse() const override { return reverse_ ? reverse_() : nullptr; }

private:
    std::function<Step(Node&)> prepare_;
    // Called only on demand: fadeIn and fadeOut each name the other as reverse, so building it
    // eagerly would recurse without end.
    Reverse reverse_;
    Step step_;
};

IntervalActionPtr tween(float seconds, std::function<Step(Node&)> prepare, Tween::Reverse reverse = {}) {
    return std::make_unique<Tween>(seconds, std::move(prepare), std::move(reverse));
}

template <class Value>
Value mix(Value from, Value to, float progress) {
    // At 1 the target itself is returned, so rounding in the sum cannot leave the node slightly
    // off.
    return progress == 1 ? to : from + (to - from) * progress;
}

// Sets absolute positions from the one held at the start, so two moves running together on a node
// overwrite each other rather than add up. The step keeps a reference and must not outlive the
// node.
Step moving(Node& node, Vec2 to) {
    return [&node, from = node.position(), to](float progress) { node.setPosition(mix(from, to, progress)); };
}

Step fading(Node& node, float from, float to) {
    // Rounds to a whole opacity: from 10 to 20 at 0.25 gives 12.5, set as 13.
    return [&node, from, to](float progress) { node.setOpacity(std::lround(mix(from, to, progress))); };
}

class Call : public Action {
public:
    explicit Call(std::function<void(Node&)> function) : function_(std::move(function)) {}
    void start(Node&) override {}
    // Takes no time and returns all the seconds, so the next step of a sequence begins in the same
    // frame.
    std::optional<float> advance(ActionRun& run, float seconds) override {
        function_(run.target);
        return seconds;
    }

private:
    std::function<void(Node&)> function_;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}

    void start(Node& target) override {
        current_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }

    // With steps of 0.3 and 0.5 seconds, a first frame of 0.4 ends one step and plays 0.1 of the
    // next. Each step starts only when its predecessor has ended, and so sees the node as that one
    // left it. An empty sequence returns all its time.
    std::optional<float> advance(ActionRun& run, float seconds) override {
        while (current_ < steps_.size()) {
            const auto left = steps_[current_]->advance(run, seconds);
            // A step may stop the run; this is checked before the target is used again.
            if (!left || run.stopped) return std::nullopt;
            seconds = *left;
            if (++current_ < steps_.size()) steps_[current_]->start(run.target);
        }
        return seconds;
    }

private:
    std::vector<ActionPtr> steps_;
    size_t current_ = 0;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {}

    void start(Node& target) override {
        finished_.assign(parts_.size(), false);
        for (const ActionPtr& part : parts_) part->start(target);
    }

    // The rest is that of the part ending last: parts of 0.2 and 0.5 seconds given 0.6 leave 0.4
    // and 0.1, and 0.1 is returned. Parts finished in earlier frames are skipped, not run again.
    std::optional<float> advance(ActionRun& run, float seconds) override {
        std::optional<float> leastLeft = seconds;
        for (size_t index = 0; index < parts_.size() && !run.stopped; ++index) {
            if (finished_[index]) continue;
            const auto left = parts_[index]->advance(run, seconds);
            finished_[index] = left.has_value();
            // An empty optional is the lesser, so one unfinished part leaves the whole unfinished.
            leastLeft = std::min(leastLeft, left);
        }
        return leastLeft;
    }

private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> finished_;
};

class Repeat : public Action {
public:
    /// Without `times`, for ever.
    Repeat(ActionPtr action, std::optional<int> times) : action_(std::move(action)), times_(times) {}

    void start(Node& target) override {
        done_ = 0;
        action_->start(target);
    }

    // Leftover time goes into the next round, so one long frame can play several. A count of zero
    // or less ends at once with all the time unused.
    std::optional<float> advance(ActionRun& run, float seconds) override {
        if (times_ && *times_ <= 0) return seconds;
        while (const auto left = action_->advance(run, seconds)) {
            if (run.stopped || (times_ && ++done_ >= *times_)) return left;
            action_->start(run.target);
            // An endless action that takes no time runs once a frame.
            if (!times_ && *left >= seconds) break;
            seconds = *left;
        }
        return std::nullopt;
    }

private:
    ActionPtr action_;
    std::optional<int> times_;
    int done_ = 0;
};

class EaseOut : public IntervalAction {
public:
    explicit EaseOut(IntervalActionPtr action) : IntervalAction(action->duration()), action_(std::move(action)) {}
    void startWithTarget(Node& target) override { action_->start(target); }
    // Progress 0.5 becomes 0.75, while 0 and 1 stay put. The inner action is only started and
    // updated; its own clock is never advanced.
    void update(Node& target, float progress) override { action_->update(target, progress * (2 - progress)); }

private:
    IntervalActionPtr action_;
};

}  // namespace

IntervalActionPtr moveTo(float seconds, Vec2 position) {
    return tween(seconds, [=](Node& node) { return moving(node, position); });
}

IntervalActionPtr moveBy(float seconds, Vec2 offset) {
    return tween(
        seconds, [=](Node& node) { return moving(node, node.position() + offset); },
        [=] { return moveBy(seconds, -offset); });
}

IntervalActionPtr scaleTo(float seconds, Vec2 scale) {
    return tween(seconds, [=](Node& node) -> Step {
        return [&node, from = node.scale(), scale](float progress) { node.setScale(mix(from, scale, progress)); };
    });
}

IntervalActionPtr scaleTo(float seconds, float scale) {
    return scaleTo(seconds, Vec2(scale, scale));
}

IntervalActionPtr rotateBy(float seconds, float degrees) {
    return tween(seconds, [=](Node& node) -> Step {
        return
            [&node, from = node.rotation(), degrees](float progress) { node.setRotation(from + degrees * progress); };
    });
}

IntervalActionPtr fadeTo(float seconds, int opacity) {
    return tween(seconds, [=](Node& node) { return fading(node, node.opacity(), opacity); });
}

IntervalActionPtr fadeIn(float seconds) {
    return tween(
        seconds, [](Node& node) { return fading(node, 0, kOpaque); }, [=] { return fadeOut(seconds); });
}

IntervalActionPtr fadeOut(float seconds) {
    return tween(
        seconds, [](Node& node) { return fading(node, kOpaque, 0); }, [=] { return fadeIn(seconds); });
}

IntervalActionPtr progressTo(float seconds, float percentage) {
    return tween(seconds, [=](Node& node) -> Step {
        // Throws std::bad_cast at the start if the node is not a ProgressBar.
        auto& bar = dynamic_cast<ProgressBar&>(node);
        return [&bar, ticket = bar.takeTicket(), from = bar.percentage(), percentage](float progress) {
            // Once its ticket is no longer the newest, the action leaves the bar alone but still
            // runs out its time.
            if (bar.newestTicket() == ticket) bar.setPercentage(mix(from, percentage, progress));
        };
    });
}

IntervalActionPtr frames(std::vector<std::string> pictures, float secondsEach) {
    // Must be computed before the list is moved from.
    const float seconds = secondsEach * pictures.size();
    return tween(seconds, [pictures = std::move(pictures)](Node& node) -> Step {
        // Refers to the list inside the closure that the Tween keeps beside this step, so it is
        // not copied at each start.
        return [&sprite = dynamic_cast<Sprite&>(node), &pictures](float progress) {
            if (pictures.empty()) return;
            // Four pictures at progress 0.6 give index 2; progress 1 would give 4 and is capped at
            // 3.
            sprite.setPicture(pictures[std::min(pictures.size() - 1, static_cast<size_t>(progress * pictures.size()))]);
        };
    });
}

IntervalActionPtr delay(float seconds) {
    return tween(
        seconds, [](Node&) -> Step { return [](float) {}; }, [=] { return delay(seconds); });
}

IntervalActionPtr easeOut(IntervalActionPtr action) {
    return std::make_unique<EaseOut>(std::move(action));
}

ActionPtr call(std::function<void()> function) {
    return std::make_unique<Call>([function = std::move(function)](Node&) { function(); });
}

ActionPtr removeSelf() {
    return std::make_unique<Call>(&Node::removeFromParent);
}

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}

ActionPtr spawn(std::vector<ActionPtr> parts) {
    return std::make_unique<Spawn>(std::move(parts));
}

ActionPtr repeat(ActionPtr action, int times) {
    return std::make_unique<Repeat>(std::move(action), times);
}

// Never reports an end, so steps placed after it in a sequence are not reached.
ActionPtr forever(ActionPtr action) {
    return std::make_unique<Repeat>(std::move(action), std::nullopt);
}

}  // namespace act
}  // namespace engine
