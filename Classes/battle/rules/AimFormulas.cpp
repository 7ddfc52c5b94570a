/*
 * Turns a drag into an aim angle, and picks angle and power for computer players. Angles are in
 * degrees with the body's rotation taken off, and the left-facing range is the right-facing one
 * mirrored about 90.
 */
#include "battle/rules/AimFormulas.h"

#include <cmath>

#include "battle/rules/FormulaMath.h"

float getAngle(MapPoint firePoint, MapPoint touch, bool facingRight, float rotation, int start_angle, int end_angle) {
    const float dx = firePoint.x - touch.x;
    const float dy = firePoint.y - touch.y;
    float direction = std::atan(dy / dx) * kDegreesPerRadian;
    // atan covers only -90 to 90, so a touch to the right of the fire point needs the half turn:
    // dx -10 and dy 10 give -45, then 135.
    if (dx < 0) direction += 180;
    float low = 0;
    float high = 0;
    if (facingRight) {
        low = static_cast<float>(start_angle) - rotation;
        high = static_cast<float>(end_angle) - rotation;
    } else {
        // Mirroring swaps the bounds: a range of 20 to 70 without rotation becomes 110 to 160.
        low = 180 - rotation - static_cast<float>(end_angle);
        high = 180 - rotation - static_cast<float>(start_angle);
    }
    // A touch on the fire point itself gives 0/0.
    if (std::isnan(direction) || direction < low) return low;
    if (direction > high) return high;
    return direction;
}

float getAiAngle(bool facingRight, float rotation, int start_angle, int end_angle) {
    if (facingRight) {
        float value = static_cast<float>(start_angle) - rotation;
        if (value > 60) return value;
        value = static_cast<float>(end_angle) - rotation;
        return value < 60 ? value : 60;
    }
    float value = 180 - rotation - static_cast<float>(end_angle);
    if (value > 120) return value;
    value = 180 - rotation - static_cast<float>(start_angle);
    return value < 120 ? value : 120;
}

float getAiPower(MapPoint own, MapPoint target, float angle) {
    const float dx = std::fabs(own.x - target.x);
    const float dy = target.y - own.y;
    if (angle > 90) angle = 180 - angle;
    const float radians = toRadians(angle);
    const float cosine = std::cos(radians);
    const float divisor = cosine == 0 ? 0.0001f : cosine;
    const float sine = std::sin(radians);
    const float t = sine / divisor * dx - dy;
    float speed = std::sqrt(3 * t) * cosine;
    if (speed == 0) speed = 0.0001f;
    auto power = static_cast<float>(static_cast<double>(dx / speed) * 0.9);
    // A target above the line of fire makes t negative and the root NaN, which ends here as full
    // power. At 45 degrees, a level target 300 away gives t 300, speed about 21.2 and power about
    // 12.7.
    if (power > 40 || std::isnan(power)) power = 40;
    return power;
}
