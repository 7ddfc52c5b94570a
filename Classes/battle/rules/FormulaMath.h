#pragma once

// Arithmetic that every client must do alike: float throughout, double only where it is written out here.

constexpr float kDegreesPerRadian = 57.29578f;

/// Degrees to radians with pi as 3.1416, computed in double and kept as float.
inline float toRadians(float degrees) {
    return static_cast<float>(static_cast<double>(degrees) * 3.1416 / 180);
}

/// One step of gravity.
inline float applyGravity(float vy) {
    return static_cast<float>(static_cast<double>(vy) - 0.6);
}
