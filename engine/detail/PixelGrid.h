#pragma once

#include <cmath>

#include "engine/Geometry.h"

namespace engine::detail {

/// Moves an unscaled, unturned node onto whole pixels; between them its picture would be smoothed into a blur.
inline Transform onPixelGrid(Transform toWorld) {
    if (toWorld.xAxis == Vec2(1, 0) && toWorld.yAxis == Vec2(0, 1)) {
        toWorld.origin = {std::floor(toWorld.origin.x + 0.5f), std::floor(toWorld.origin.y + 0.5f)};
    }
    return toWorld;
}

}  // namespace engine::detail
