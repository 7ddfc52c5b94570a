/*
 * Does the arithmetic of rectangles and affine maps that is too long for the header. Maps are held
 * as two axes and an origin, and composing, inverting and boxing all work by mapping those parts.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(x, other.x), std::max(y, other.y)};
    const Vec2 high{std::min(right(), other.right()), std::min(top(), other.top())};
    // Rectangles that lie apart get size 0 here, not a negative one.
    return {low, Size(std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y))};
}

Transform Transform::placing(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // With y up, 90 degrees sends the x axis to (0, -1), a clockwise turn.
    return {Vec2(cosine, -sine) * scale.x, Vec2(sine, cosine) * scale.y, position};
}

Rect Transform::operator()(const Rect& rect) const {
    const Vec2 across = xAxis * rect.width;
    const Vec2 up = yAxis * rect.height;
    // A 4 by 2 rectangle turned by 90 degrees has across (0, -4) and up (2, 0), so its box is 2 by
    // 4.
    const Size size{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
    return Rect::around((*this)(rect.center()), size);
}

Transform Transform::operator*(const Transform& inner) const {
    // Axes are directions, so they must not pick up the outer origin.
    const Transform linear{xAxis, yAxis, {}};
    return {linear(inner.xAxis), linear(inner.yAxis), (*this)(inner.origin)};
}

Transform Transform::inverse() const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (determinant == 0) return {{}, {}, {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    Transform result{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant, {}};
    // The origin is still zero while this is computed, so only the linear part applies.
    result.origin = -result(origin);
    return result;
}

}  // namespace engine
