#pragma once

#include <functional>

#include "engine/Owner.h"

namespace engine {

/// Runs `call` on the engine's thread in a later frame, after `delay` seconds of game time; dropped when its owner
/// is gone by then. Any thread.
void post(LifeToken owner, std::function<void()> call, float delay = 0);

/// Runs the posted calls and the timers that fall due. The stage does this once a frame; code without a stage, such
/// as a test, may do it by hand.
void advanceTimers(double seconds);

}  // namespace engine
