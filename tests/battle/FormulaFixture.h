#pragma once

#include <gtest/gtest.h>

#include "battle/rules/Formula.h"
#include "tests/battle/TerrainFixture.h"

/// A shot from `start` over the map, with nothing else in it.
inline FormulaParam launch(terrain::Map& map, MapPoint start, float angle, float power) {
    FormulaParam param;
    param.width = map.width;
    param.height = map.height;
    param.pixels = map.data();
    param.startPoint = start;
    param.angle = angle;
    param.power = power;
    return param;
}

inline void expectAt(const TrajectoryPoint& point, float x, float y, float tolerance = 1e-3f) {
    EXPECT_NEAR(point.getX(), x, tolerance);
    EXPECT_NEAR(point.getY(), y, tolerance);
}
