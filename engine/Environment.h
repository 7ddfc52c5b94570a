#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

/// The wall clock and the random source, both replaceable so that a run can be repeated. Engine thread only.
namespace engine {

/// The device's time, in seconds since 1970.
std::time_t wallClock();
/// An empty `clock` restores the system's.
void setWallClock(std::function<std::time_t()> clock);

/// Uniform in [low, high].
int randomInt(int low, int high);
float randomFloat(float low, float high);
void seedRandom(std::uint32_t seed);

}  // namespace engine
