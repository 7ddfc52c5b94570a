#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;

/// What an action is running on.
struct ActionRun {
    Node& target;
    /// Set when the action is stopped, perhaps by one of its own steps.
    bool stopped = false;
};

/// A change of a node over time. It may be started again once it has finished.
class Action {
public:
    virtual ~Action() = default;
    virtual void start(Node& target) = 0;
    /// Once finished, returns the seconds that it did not use.
    virtual std::optional<float> advance(ActionRun& run, float seconds) = 0;
};

using ActionPtr = std::unique_ptr<Action>;

/// An action of fixed duration. Subclasses say what a share of it looks like.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration) {}
    float duration() const { return duration_; }

    void start(Node& target) final;
    std::optional<float> advance(ActionRun& run, float seconds) final;

    virtual void startWithTarget(Node&) {}
    /// `progress` runs from 0 to exactly 1.
    virtual void update(Node& target, float progress) = 0;
    /// The same change backwards, as a new action; null for one that has none.
    virtual std::unique_ptr<IntervalAction> reverse() const { return nullptr; }

private:
    float duration_;
    float elapsed_ = 0;
};

using IntervalActionPtr = std::unique_ptr<IntervalAction>;

/// The stock actions: `node->runAction(act::sequence(act::delay(1.5f), act::fadeOut(1), act::removeSelf()))`.
namespace act {

IntervalActionPtr moveTo(float seconds, Vec2 position);
IntervalActionPtr moveBy(float seconds, Vec2 offset);
IntervalActionPtr scaleTo(float seconds, Vec2 scale);
IntervalActionPtr scaleTo(float seconds, float scale);
IntervalActionPtr rotateBy(float seconds, float degrees);
/// From the present opacity.
IntervalActionPtr fadeTo(float seconds, int opacity);
/// From transparent to opaque, and the other way; each is the other's `reverse()`.
IntervalActionPtr fadeIn(float seconds);
IntervalActionPtr fadeOut(float seconds);
/// For a `ProgressBar`. On one bar the newest wins.
IntervalActionPtr progressTo(float seconds, float percentage);
/// For a `Sprite`: shows each picture for `secondsEach`.
IntervalActionPtr frames(std::vector<std::string> pictures, float secondsEach);
IntervalActionPtr delay(float seconds);
/// Slows `action` down towards its end.
IntervalActionPtr easeOut(IntervalActionPtr action);
ActionPtr call(std::function<void()> function);
ActionPtr removeSelf();

ActionPtr sequence(std::vector<ActionPtr> steps);
/// All at once; ends with the longest.
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeat(ActionPtr action, int times);
ActionPtr forever(ActionPtr action);

template <class... Actions>
std::vector<ActionPtr> list(std::unique_ptr<Actions>... actions) {
    std::vector<ActionPtr> all;
    (all.push_back(std::move(actions)), ...);
    return all;
}

template <class... Actions>
ActionPtr sequence(std::unique_ptr<Actions>... steps) {
    return sequence(list(std::move(steps)...));
}

template <class... Actions>
ActionPtr spawn(std::unique_ptr<Actions>... parts) {
    return spawn(list(std::move(parts)...));
}

}  // namespace act
}  // namespace engine
