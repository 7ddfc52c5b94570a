// The walk along the terrain outline.

#include <climits>
#include <map>

#include "battle/rules/FormulaCommon.h"

using namespace formula;

namespace {

constexpr int kWindow = 100;

struct OutlinePoint {
    int x = 0;
    int y = 0;
};

/// Outline points by x * 1000 + y (maps stay lower than 1000 px); the first writer of a key wins.
using Outline = std::map<int, OutlinePoint>;

// Keys sort by x first, then by y, and the walk relies on that order. (12, 345) becomes 12345; a y
// of 1000 or more would collide with the next column.
int keyOf(int x, int y) {
    return x * 1000 + y;
}

void record(Outline& outline, int x, int y) {
    outline.emplace(keyOf(x, y), OutlinePoint{x, y});
}

int squaredDistance(OutlinePoint a, int x, int y) {
    return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y);
}

// Scans a window of 200 by 200 px around the start in two passes. Both are needed: in a column
// scan a vertical wall shows just its two ends, and the row scan supplies the pixels between them.
Outline findOutline(const FormulaParam& param, int startX, int startY) {
    Outline outline;
    const auto pixelAt = [&](int x, int y) { return param.pixels + pixelIndex(x, y, param.width, param.height); };
    // Columns, upward: the underside of an overhang and the top of the ground.
    for (int x = startX - kWindow; x < startX + kWindow; ++x) {
        if (x < 0 || x >= param.width) continue;
        bool first = true;
        bool solid = false;
        for (int y = startY - kWindow; y < startY + kWindow; ++y) {
            // pixelIndex turns y into row height - y without checking it, so y = 0 would name a
            // row past the picture.
            if (y < 1 || y > param.height) continue;
            const bool here = !isEmptyPixel(pixelAt(x, y));
            // The first pixel read has no predecessor and just sets the state, so ground cut off
            // by the window or map edge gets no outline there. Ground from y = 10 to 50 well
            // inside the window records 10 and 50.
            if (!first) {
                if (here && !solid) record(outline, x, y);
                if (!here && solid) record(outline, x, y - 1);
            }
            first = false;
            solid = here;
        }
    }
    // Rows, rightward: walls facing either way. Here ground begins only where red does.
    for (int y = startY - kWindow; y < startY + kWindow; ++y) {
        if (y < 1 || y > param.height) continue;
        bool first = true;
        bool solid = false;
        for (int x = startX - kWindow; x < startX + kWindow; ++x) {
            if (x < 0 || x >= param.width) continue;
            const unsigned char* pixel = pixelAt(x, y);
            if (first) {
                solid = !isEmptyPixel(pixel);
                first = false;
            } else if (!solid && pixel[0] != 0) {
                record(outline, x, y);
                solid = true;
            } else if (solid && isEmptyPixel(pixel)) {
                record(outline, x - 1, y);
                solid = false;
            }
        }
    }
    return outline;
}

/// Takes the outline point at (x, y) when present.
bool take(Outline& outline, int x, int y, OutlinePoint& taken) {
    const auto found = outline.find(keyOf(x, y));
    if (found == outline.end()) return false;
    taken = found->second;
    outline.erase(found);
    return true;
}

}  // namespace

// Walks by using up the outline: each visited point is erased, so the walk cannot turn back onto
// it and must end when no unused neighbour is left.
BullteBack Formula::getMovePoint(const FormulaParam& param) {
    BullteBack back;
    const MapPoint start = param.startPoint;
    const auto single = [&] {
        append(back, 0, start);
        finish(back);
        return back;
    };
    if (start.x < 0 || start.x > static_cast<float>(param.width)) return single();
    const int startX = truncateToInt(start.x);
    const int startY = truncateToInt(start.y);
    Outline outline = findOutline(param, startX, startY);
    // A first stage that fell through to the bottom leaves no outline to walk.
    if (outline.empty()) return single();

    // The strict comparison keeps the earlier key on a tie, so of two equally near points the one
    // further left wins, then the lower one.
    auto nearest = outline.begin();
    for (auto it = outline.begin(); it != outline.end(); ++it)
        if (squaredDistance(it->second, startX, startY) < squaredDistance(nearest->second, startX, startY))
            nearest = it;
    OutlinePoint current = nearest->second;
    outline.erase(nearest);
    append(back, 0, {static_cast<float>(current.x), static_cast<float>(current.y)});

    const int ahead = param.walkLeft ? -1 : 1;
    // This step sets the direction, because the loop below just takes the smallest key and so
    // prefers the left. Walking right from (50, 20) with neighbours (49, 20) and (51, 21), the
    // loop alone would take 49020; the step to (51, 21) puts (49, 20) out of reach.
    const int firstSteps[5][2] = {{0, 1}, {ahead, 1}, {ahead, 0}, {ahead, -1}, {0, -1}};
    for (const auto& step : firstSteps) {
        OutlinePoint next;
        if (take(outline, current.x + step[0], current.y + step[1], next)) {
            current = next;
            append(back, 0, {static_cast<float>(current.x), static_cast<float>(current.y)});
            break;
        }
    }

    float rotation = 0;
    for (;;) {
        // The neighbour with the smallest key is the first in key order within a squared distance below 3.
        int best = INT_MAX;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((dx != 0 || dy != 0) && outline.contains(keyOf(current.x + dx, current.y + dy)))
                    best = std::min(best, keyOf(current.x + dx, current.y + dy));
        if (best == INT_MAX) break;
        current = outline.at(best);
        outline.erase(best);
        rotation += param.walkLeft ? -2.0f : 2.0f;
        const MapPoint at{static_cast<float>(current.x), static_cast<float>(current.y)};
        append(back, rotation, at);
        // Tested after the append, so the walk includes the point that came near a combatant. The
        // points recorded before the loop are not tested.
        if (isNearCombatant(param, at, 36)) break;
    }
    finish(back);
    return back;
}

// Changes a copy, so the caller's param keeps its own walkLeft.
BullteBack Formula::getMovePointLeft(const FormulaParam& param) {
    FormulaParam left = param;
    left.walkLeft = true;
    return getMovePoint(left);
}

BullteBack Formula::getMovePointRight(const FormulaParam& param) {
    FormulaParam right = param;
    right.walkLeft = false;
    return getMovePoint(right);
}
