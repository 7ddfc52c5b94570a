#pragma once

#include <chrono>

#include "protocol/Calendar.h"

namespace server {

/// Where the server reads the time. Tests put a clock of their own in its place.
class Clock {
public:
    virtual ~Clock() = default;

    virtual calendar::Time wallTime() const { return calendar::localTime(std::chrono::system_clock::now()); }
    /// Never jumps; timers run on it.
    virtual std::chrono::milliseconds uptime() const {
        return std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
};

/// The game day that `time` belongs to: it turns at 03:00, not at midnight.
inline std::chrono::local_days gameDay(calendar::Time time) {
    constexpr std::chrono::hours kDayStart(3);
    return std::chrono::floor<std::chrono::days>(time - kDayStart);
}

}  // namespace server
