#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace server {

class Clock;

/// One pending call. Destroying or overwriting the handle cancels it, also from inside the call.
class Timer {
public:
    Timer() = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&&) = default;

    void cancel() { call_.reset(); }
    bool pending() const { return call_ && *call_; }

private:
    friend class Timers;
    std::shared_ptr<std::function<void()>> call_;
};

/// The calls that wait for their time, in order.
class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}

    /// The call runs in a transaction of its own, like a request.
    [[nodiscard]] Timer after(std::chrono::milliseconds delay, std::function<void()> call);

    /// The uptime at which to look again.
    std::optional<std::chrono::milliseconds> nextDue() const;
    /// Hands out the earliest call whose time has come; empty when there is none.
    std::function<void()> takeDue();

private:
    const Clock& clock_;
    std::multimap<std::chrono::milliseconds, std::weak_ptr<std::function<void()>>> queue_;
};

}  // namespace server
