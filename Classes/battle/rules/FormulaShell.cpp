// The formula table, the segment searches and the plain shell.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

#include "battle/rules/FormulaCommon.h"

using namespace formula;

const std::map<int, Formula::Function>& Formula::getMap() {
    static const std::map<int, Function> table{
        {1, &Formula::getBullteTrajectory}, {2, &Formula::getBullteTrajectoryZX}, {3, &Formula::getMovePoint},
        {4, &Formula::getBullteLocus},      {5, &Formula::getBullteLocusZX13},    {6, &Formula::getBullteLocusZX93},
        {7, &Formula::getBullteEffect},     {8, &Formula::bulltePullRole},        {9, &Formula::changeDemageMap},
        {10, &Formula::getBullteEffect102}, {12, &Formula::getMovePointLeft},     {13, &Formula::getMovePointRight},
        {14, &Formula::getBullteJumpLocus}, {15, &Formula::getBulltePanda},       {16, &Formula::getBulltePandaJump},
        {17, &Formula::getBullteAutobots},  {18, &Formula::getBullteAutobots2},   {19, &Formula::getBullteBear3},
        {20, &Formula::getRoleFly},         {21, &Formula::getMotorbike},
    };
    return table;
}

// An empty result means the id has no formula; a formula that yields no points, such as 8 or 9,
// still returns a path.
std::optional<BullteBack> Formula::compute(int id, const FormulaParam& param) {
    const auto& table = getMap();
    const auto found = table.find(id);
    if (found == table.end()) return std::nullopt;
    return found->second(param);
}

// Callers see a hit by comparing the result with `to`. With `from` equal to `to`, as the homing
// shot calls it, all five boxes shrink to that one pixel.
MapPoint Formula::isBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to) {
    // Truncated to whole pixels before and after the division: a step of (20, -10) gives fifths of
    // 4 and -2, so from (100, 200) the first box covers columns 100 to 104 and rows 200 to 202.
    const long dx = truncateToInt(to.x - from.x) / 5;
    const long dy = truncateToInt(to.y - from.y) / 5;
    const long startX = truncateToInt(from.x);
    const long startY = truncateToInt(from.y);
    // Five boxes, one per fifth of the step; a step toward smaller x or y searches behind each fifth. Only the part
    // of a box inside the map is walked: rows y = 1 .. H - 1, columns 0 .. W - 1.
    for (long k = 0; k < 5; ++k) {
        const long left = startX + k * dx;
        const long bottom = startY + k * dy;
        const long lowY = std::max(bottom, 1L);
        const long highY = std::min(bottom + std::labs(dy), static_cast<long>(height) - 1);
        const long lowX = std::max(left, 0L);
        const long highX = std::min(left + std::labs(dx), static_cast<long>(width) - 1);
        // Within a box the lowest row wins, then the leftmost column, so the result need not be
        // the solid pixel nearest to `from`.
        for (long y = lowY; y <= highY; ++y)
            for (long x = lowX; x <= highX; ++x)
                if (pixels[pixelIndex(static_cast<int>(x), static_cast<int>(y), width, height) + 3] != 0)
                    return {static_cast<float>(x), static_cast<float>(y)};
    }
    return to;
}

// Tests one pixel per row crossed, unlike the boxes of isBombBomb. A level step divides by zero
// here, but then both rows are equal, no search runs and `to` comes back.
MapPoint Formula::isUnBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to) {
    const float slope = (to.x - from.x) / (to.y - from.y);
    const int fromY = truncateToInt(from.y);
    const int toY = truncateToInt(to.y);
    // A point that left every sane range crosses no row worth searching.
    if (fromY == INT_MIN || toY == INT_MIN) return to;
    const int fromX = truncateToInt(from.x);
    const auto search = [&](int t) -> std::optional<MapPoint> {
        // The slope is the change of x per row: from (100, 50) to (110, 55) it is 2, so row 51 is
        // tested at x 102.
        const int x = truncateToInt(static_cast<float>(t - fromY) * slope + static_cast<float>(fromX));
        if (x >= width || x <= 0) return std::nullopt;
        if (!isEmptyPixel(pixels + pixelIndex(x, t, width, height))) return std::nullopt;
        return MapPoint{static_cast<float>(x), static_cast<float>(t)};
    };
    // The rows crossed after the start, in order, as far as they lie in 1 .. H.
    if (toY > fromY) {
        // The limits keep the row given to pixelIndex within the map's height and spare a long
        // step the rows outside it.
        for (int t = std::max(fromY + 1, 1); t <= std::min(toY, height); ++t)
            if (auto found = search(t)) return *found;
    } else if (toY < fromY) {
        for (int t = std::min(fromY - 1, height); t >= std::max(toY, 1); --t)
            if (auto found = search(t)) return *found;
    }
    return to;
}

// The result is the change to the block's pixels; the returned path stays empty.
BullteBack Formula::changeDemageMap(const FormulaParam& param) {
    preStamp(param, param.startPoint);
    return {};
}

namespace {

// The preview point itself is not among the points; the first lies one step on. With power 10,
// angle 0 and gravity, the first two points are 10 and 20 to the right and 0.6 and 1.8 down.
// Speeds are left at 0 in these points.
BullteBack preview(const FormulaParam& param, bool withGravity) {
    const float radians = toRadians(param.angle);
    const float vx = param.power * std::cos(radians);
    float vy = param.power * std::sin(radians);
    BullteBack back;
    MapPoint at{param.previewX, param.previewY};
    for (int i = 0; i < 21; ++i) {
        if (withGravity) vy = applyGravity(vy);
        at = {at.x + vx, at.y + vy};
        append(back, rotationOf(vx, vy), at);
    }
    finish(back);
    return back;
}

}  // namespace

BullteBack Formula::getBullteTrajectory(const FormulaParam& param) {
    return preview(param, true);
}

BullteBack Formula::getBullteTrajectoryZX(const FormulaParam& param) {
    return preview(param, false);
}

// Flies the shell step by step until it meets terrain, comes near a combatant or drops below the
// map. Gravity lowers vy at every step, so a shell that hits nothing still ends below the map.
BullteBack Formula::getBullteLocus(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    float vy = param.power * std::sin(radians);
    float vx = param.power * std::cos(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, -param.angle, current);
    for (bool ended = false; !ended;) {
        vy = applyGravity(vy);
        MapPoint next{current.x + vx, current.y + vy};
        // The wall comes before the terrain search, so that the search runs to the corrected
        // point. The path's own `bounced` serves as the once-only flag; after that turn the shell
        // may leave the map sideways.
        sideWalls(param, next, vx, back.bounced);
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, next);
        if (hit != next) {
            current = hit;
            ended = true;
        } else if (current.y < 0) {
            // This looks at the point reached by the previous step, so a path that ends below the
            // map holds its last position twice.
            ended = true;
        } else {
            current = next;
            // The start point is not tested, but every point flown to is, and the shooter counts
            // too.
            ended = isNearCombatant(param, current);
        }
        append(back, rotationOf(vx, vy), current, vx, vy);
    }
    finish(back);
    // Must follow finish, which sets `last`. The crater goes into the block's pixels, so later
    // searches on them find the hole.
    if (param.gong2 == 0) preStamp(param, back.last.position());
    return back;
}

std::vector<int> pulledCombatants(const FormulaParam& param) {
    // The box includes its left and bottom edges but not the right and top ones: previewX 200 with
    // pullWidth 60 holds x from 170 up to, not including, 230. A width or height of 0 holds
    // nobody.
    const float left = param.previewX - static_cast<float>(param.pullWidth / 2);
    const float bottom = param.previewY - static_cast<float>(param.pullHeight / 2);
    std::vector<int> pulled;
    for (const CombatantState& combatant : param.combatants) {
        const MapPoint at = combatant.position;
        if (combatant.life > 0 && at.x >= left && at.x < left + static_cast<float>(param.pullWidth) && at.y >= bottom &&
            at.y < bottom + static_cast<float>(param.pullHeight))
            pulled.push_back(combatant.uid);
    }
    return pulled;
}

// The unused parameter is there to fit the table's Function type.
BullteBack Formula::bulltePullRole(const FormulaParam&) {
    // No caller gives the pull a box, so it moves nobody (see pulledCombatants) and only ends its stage.
    return {};
}
