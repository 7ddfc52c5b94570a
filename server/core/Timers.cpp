/*
 * Queues calls by uptime while holding them only weakly: the Timer handle owns the call, so
 * dropping it cancels without a search.
 */
#include "server/core/Timers.h"

#include <utility>

#include "server/core/Clock.h"

namespace server {

Timer Timers::after(std::chrono::milliseconds delay, std::function<void()> call) {
    Timer timer;
    timer.call_ = std::make_shared<std::function<void()>>(std::move(call));
    queue_.emplace(clock_.uptime() + delay, timer.call_);
    return timer;
}

std::optional<std::chrono::milliseconds> Timers::nextDue() const {
    if (queue_.empty()) return std::nullopt;
    // This may belong to a cancelled call, in which case takeDue then finds nothing.
    return queue_.begin()->first;
}

std::function<void()> Timers::takeDue() {
    while (!queue_.empty() && queue_.begin()->first <= clock_.uptime()) {
        // Emptying the shared function makes pending() false and lets the call destroy its own
        // handle while it runs.
        if (const auto call = queue_.extract(queue_.begin()).mapped().lock()) return std::exchange(*call, nullptr);
    }
    return nullptr;
}

}  // namespace server
