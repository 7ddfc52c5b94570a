#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
namespace detail {
struct Timer;
struct Observer;
}  // namespace detail

/// Tells whether an owner still exists. May be copied to any thread.
using LifeToken = std::weak_ptr<const void>;

/// Has timers and observes notifications; both end with it. Every node is one; other classes derive from it or hold
/// one. Engine thread only.
///
/// A timer is known by its member function (`schedule(&Hall::onTimer, 0.1f)`, which may take the elapsed seconds) or by
/// a name. Its first call comes after one interval; an interval of 0 means every frame. Timers carry their remainder
/// and catch up. A callback may stop or restart its own timer or delete its owner.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    LifeToken token() const { return life_; }

    /// On a timer that is already repeating, only changes the interval.
    template <class Self, class... Elapsed>
    void schedule(void (Self::*method)(Elapsed...), float interval = 0) {
        setTimer(keyOf(method), interval, true, bind(method));
    }
    void schedule(std::string_view name, float interval, std::function<void()> call);

    /// On a timer that is still pending, starts the wait again.
    template <class Self, class... Elapsed>
    void scheduleOnce(void (Self::*method)(Elapsed...), float delay) {
        setTimer(keyOf(method), delay, false, bind(method));
    }
    void scheduleOnce(std::string_view name, float delay, std::function<void()> call);
    /// A one-shot timer without a name, which never replaces another.
    void after(float delay, std::function<void()> call);

    template <class Self, class... Elapsed>
    void unschedule(void (Self::*method)(Elapsed...)) {
        unschedule(keyOf(method));
    }
    void unschedule(std::string_view name);
    void unscheduleAll();

    template <class Self, class... Elapsed>
    bool isScheduled(void (Self::*method)(Elapsed...)) const {
        return isScheduled(keyOf(method));
    }
    bool isScheduled(std::string_view name) const;

    /// Paused timers keep their place and wait.
    void setTimersPaused(bool paused) { timersPaused_ = paused; }
    bool timersPaused() const { return timersPaused_; }

    /// Replaces this owner's earlier observer of the same name. The object may be null.
    void observe(std::string_view name, std::function<void(Object*)> call);
    void observe(std::string_view name, std::function<void()> call);
    void stopObserving(std::string_view name);
    void stopObservingAll();

private:
    template <class Method>
    static std::string keyOf(Method method) {
        return {reinterpret_cast<const char*>(&method), sizeof method};
    }

    template <class Self, class... Elapsed>
    std::function<void(float)> bind(void (Self::*method)(Elapsed...)) {
        return [self = static_cast<Self*>(this), method]([[maybe_unused]] float seconds) {
            (self->*method)(static_cast<Elapsed>(seconds)...);
        };
    }

    void setTimer(std::string_view key, float interval, bool repeats, std::function<void(float)> call);

    std::shared_ptr<const void> life_ = std::make_shared<char>();
    std::vector<std::shared_ptr<detail::Timer>> timers_;
    std::vector<std::shared_ptr<detail::Observer>> observers_;
    bool timersPaused_ = false;
};

/// Calls the observers of `name` at once, oldest first.
void notify(std::string_view name, Object* object = nullptr);

}  // namespace engine
