/*
 * Keeps an owner's timers and observers and ends them with it. The owner holds the strong
 * references; the shared lists behind startTimer and allObservers hold weak ones. Since a callback
 * may end its own entry while it runs, ending one first clears a mark, a timer's owner or an
 * observer's active, and then drops the reference.
 */
#include "engine/Owner.h"

#include <algorithm>

#include "engine/detail/Timer.h"

namespace engine {

struct detail::Observer {
    std::string name;
    std::function<void(Object*)> call;
    bool active = true;
};

namespace {

std::vector<std::weak_ptr<detail::Observer>>& allObservers() {
    static std::vector<std::weak_ptr<detail::Observer>> all;
    return all;
}

std::function<void(float)> ignoringElapsed(std::function<void()> call) {
    return [call = std::move(call)](float) { call(); };
}

}  // namespace

Owner::~Owner() {
    unscheduleAll();
    stopObservingAll();
}

void Owner::setTimer(std::string_view key, float interval, bool repeats, std::function<void(float)> call) {
    // An empty key matches nothing here, so unnamed timers exist side by side. A repeating timer
    // asked to repeat again keeps its old callback, and the new one is dropped. Otherwise the old
    // timer is stopped and a new one takes its place.
    for (const auto& timer : timers_) {
        if (key.empty() || timer->key != key || !timer->owner) continue;
        if (repeats && timer->repeats) {
            timer->interval = interval;
            return;
        }
        timer->owner = nullptr;
    }
    std::erase_if(timers_, [](const auto& timer) { return !timer->owner; });
    timers_.push_back(
        std::make_shared<detail::Timer>(detail::Timer{std::string(key), std::move(call), interval, repeats, this}));
    detail::startTimer(timers_.back());
}

void Owner::schedule(std::string_view name, float interval, std::function<void()> call) {
    setTimer(name, interval, true, ignoringElapsed(std::move(call)));
}

void Owner::scheduleOnce(std::string_view name, float delay, std::function<void()> call) {
    setTimer(name, delay, false, ignoringElapsed(std::move(call)));
}

void Owner::after(float delay, std::function<void()> call) {
    scheduleOnce({}, delay, std::move(call));
}

void Owner::unschedule(std::string_view name) {
    for (const auto& timer : timers_) {
        if (timer->key == name) timer->owner = nullptr;
    }
    std::erase_if(timers_, [](const auto& timer) { return !timer->owner; });
}

void Owner::unscheduleAll() {
    for (const auto& timer : timers_) timer->owner = nullptr;
    timers_.clear();
}

bool Owner::isScheduled(std::string_view name) const {
    // A one-shot timer has lost its owner by the time its callback runs but may still be in the
    // list, so the key alone would not do.
    return std::ranges::any_of(timers_, [&](const auto& timer) { return timer->owner && timer->key == name; });
}

void Owner::observe(std::string_view name, std::function<void(Object*)> call) {
    // Replacing an observer moves it to the end of the calling order.
    stopObserving(name);
    observers_.push_back(std::make_shared<detail::Observer>(detail::Observer{std::string(name), std::move(call)}));
    std::erase_if(allObservers(), [](const auto& entry) { return entry.expired(); });
    allObservers().push_back(observers_.back());
}

void Owner::observe(std::string_view name, std::function<void()> call) {
    observe(name, [call = std::move(call)](Object*) { call(); });
}

void Owner::stopObserving(std::string_view name) {
    for (const auto& observer : observers_) observer->active = observer->name != name;
    std::erase_if(observers_, [](const auto& observer) { return !observer->active; });
}

void Owner::stopObservingAll() {
    for (const auto& observer : observers_) observer->active = false;
    observers_.clear();
}

void notify(std::string_view name, Object* object) {
    // A copy, since observers come and go during the calls.
    for (const auto& entry : std::vector(allObservers())) {
        // The lock keeps an observer alive through its own call, and active skips one that was
        // stopped after the copy was made. One added during the calls waits for a later
        // notification.
        const auto observer = entry.lock();
        if (observer && observer->active && observer->name == name) observer->call(object);
    }
}

}  // namespace engine
