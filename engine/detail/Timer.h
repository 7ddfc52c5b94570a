#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Owner;
}

namespace engine::detail {

struct Timer {
    std::string key;
    std::function<void(float)> call;
    double interval = 0;
    bool repeats = false;
    /// Null once the timer has been stopped or has run out.
    Owner* owner = nullptr;
    double elapsed = 0;
};

/// The timer first counts in the next frame.
void startTimer(std::shared_ptr<Timer> timer);

}  // namespace engine::detail
