/*
 * Serves time and random numbers from two pieces of shared state, a replaceable clock and one
 * generator that both random functions advance.
 */
#include "engine/Environment.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::function<std::time_t()> replacedClock;
std::mt19937 generator{std::random_device()()};

}  // namespace

std::time_t wallClock() {
    return replacedClock ? replacedClock() : std::time(nullptr);
}

void setWallClock(std::function<std::time_t()> clock) {
    replacedClock = std::move(clock);
}

int randomInt(int low, int high) {
    // The inner max keeps the range valid: (5, 2) becomes 5 to 5.
    return std::uniform_int_distribution(low, std::max(low, high))(generator);
}

float randomFloat(float low, float high) {
    return low + (high - low) * std::generate_canonical<float, 24>(generator);
}

void seedRandom(std::uint32_t seed) {
    generator.seed(seed);
}

}  // namespace engine
