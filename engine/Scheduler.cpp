/*
 * Runs delayed calls and timers on the time passed to advanceTimers. post fills an inbox guarded
 * by a mutex, while startTimer adds to a list that has none. An advance runs the due posted calls
 * first, then the timers, and sweeps out stopped timers at the end.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/detail/Timer.h"

namespace engine {
namespace {

/// Six frames of 1/60 s must make 0.1f, although neither is exact.
constexpr double kTolerance = 1e-5;

struct PostedCall {
    LifeToken owner;
    std::function<void()> call;
    double delay;
};

struct Inbox {
    std::mutex mutex;
    std::vector<PostedCall> calls;
};

/// Never destroyed: a detached thread may still post while the process exits.
Inbox& inbox() {
    static Inbox& instance = *new Inbox;
    return instance;
}

/// Weak, so that a stopped timer lets go of what its callback holds together with its owner.
std::vector<std::weak_ptr<detail::Timer>>& timers() {
    static std::vector<std::weak_ptr<detail::Timer>> all;
    return all;
}

std::vector<PostedCall> takeDueCalls(double seconds) {
    // The lock ends with this function, before the calls run, so a call may itself post; its new
    // entry waits for a later advance.
    const std::lock_guard lock(inbox().mutex);
    std::vector<PostedCall> due;
    for (PostedCall& posted : std::exchange(inbox().calls, {})) {
        posted.delay -= seconds;
        (posted.delay <= kTolerance ? due : inbox().calls).push_back(std::move(posted));
    }
    return due;
}

bool isRunning(const detail::Timer& timer) {
    return timer.owner && !timer.owner->timersPaused();
}

void advance(detail::Timer& timer, double seconds) {
    if (!isRunning(timer)) return;
    if (timer.repeats && timer.interval <= 0) return timer.call(static_cast<float>(seconds));
    timer.elapsed += seconds;
    // An interval of 0.1 and a frame of 0.25 give two calls and carry 0.05 over. The conditions
    // are read afresh each time, since a callback may stop or pause its timer or change the
    // interval.
    while (isRunning(timer) && timer.elapsed + kTolerance >= timer.interval) {
        timer.elapsed -= timer.interval;
        // Stopped before the call, so that the callback may schedule it again.
        if (!timer.repeats) timer.owner = nullptr;
        timer.call(static_cast<float>(timer.interval));
        if (timer.interval <= 0) break;
    }
}

}  // namespace

void detail::startTimer(std::shared_ptr<Timer> timer) {
    timers().push_back(timer);
}

void post(LifeToken owner, std::function<void()> call, float delay) {
    const std::lock_guard lock(inbox().mutex);
    inbox().calls.push_back({std::move(owner), std::move(call), delay});
}

void advanceTimers(double seconds) {
    // Counted before anything runs, so timers started by the calls below wait for the next
    // advance. An index stays valid when the list grows, where an iterator might not.
    const size_t count = timers().size();
    for (const PostedCall& posted : takeDueCalls(seconds)) {
        if (!posted.owner.expired()) posted.call();
    }
    for (size_t index = 0; index < count; ++index) {
        if (const auto timer = timers()[index].lock()) advance(*timer, seconds);
    }
    std::erase_if(timers(), [](const auto& entry) {
        const auto timer = entry.lock();
        return !timer || !timer->owner;
    });
}

}  // namespace engine
