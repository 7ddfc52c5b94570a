#pragma once

// Helpers shared by the formulas' sources.

#include <cmath>

#include "battle/rules/Formula.h"
#include "battle/rules/FormulaMath.h"
#include "battle/rules/MapPixels.h"

namespace formula {

/// The sprite rotation of a point moving with (vx, vy).
inline float rotationOf(float vx, float vy) {
    const float r = std::atan(vy / vx) * kDegreesPerRadian;
    return vx >= 0 ? -r : 180 - r;
}

inline void append(BullteBack& back, float angle, MapPoint at, float vx = 0, float vy = 0) {
    back.points.emplace_back(angle, at.x, at.y, vx, vy);
}

/// A combatant (the shooter and the dead too) lies within `radius` of the point; `wideRadius` for one wider than
/// 80 px.
inline bool isNearCombatant(const FormulaParam& param, MapPoint at, float radius = 25, float wideRadius = 100) {
    for (const CombatantState& combatant : param.combatants) {
        const float dx = at.x - combatant.position.x;
        const float dy = at.y - combatant.position.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < (combatant.width > 80 ? wideRadius : radius)) return true;
    }
    return false;
}

/// Turns a next point at a side wall: only once per path.
inline void sideWalls(const FormulaParam& param, MapPoint& next, float& vx, bool& used) {
    if (used) return;
    if (next.x < 0) {
        vx = -vx;
        next.x = 0;
        used = true;
    } else if (next.x >= static_cast<float>(param.width)) {
        vx = -vx;
        next.x = static_cast<float>(param.width - 1);
        used = true;
    }
}

/// Stamps the block's crater at a path's final point, into the block's pixels, when it digs.
inline void preStamp(const FormulaParam& param, MapPoint at) {
    if (!param.dig || param.craters == nullptr) return;
    changeDemageMap(*param.craters, param.keng, at.x, at.y, param.width, param.height, param.pixels);
}

inline void finish(BullteBack& back) {
    if (!back.points.empty()) back.last = back.points.back();
}

}  // namespace formula
