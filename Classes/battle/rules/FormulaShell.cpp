// The formula table, the segment searches and the plain shell.

#include <cstdlib>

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

std::optional<BullteBack> Formula::compute(int id, const FormulaParam& param) {
    const auto& table = getMap();
    const auto found = table.find(id);
    if (found == table.end()) return std::nullopt;
    return found->second(param);
}

MapPoint Formula::isBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to) {
    const int dx = truncateToInt(to.x - from.x) / 5;
    const int dy = truncateToInt(to.y - from.y) / 5;
    const int startX = truncateToInt(from.x);
    const int startY = truncateToInt(from.y);
    // Five boxes, one per fifth of the step; a step toward smaller x or y searches behind each fifth.
    for (long k = 0; k < 5; ++k) {
        const long left = startX + k * dx;
        const long bottom = startY + k * dy;
        for (long y = bottom; y <= bottom + std::labs(dy); ++y) {
            if (y <= 0 || y >= height) continue;
            for (long x = left; x <= left + std::labs(dx); ++x) {
                if (x < 0 || x >= width) continue;
                if (pixels[pixelIndex(static_cast<int>(x), static_cast<int>(y), width, height) + 3] != 0)
                    return {static_cast<float>(x), static_cast<float>(y)};
            }
        }
    }
    return to;
}

MapPoint Formula::isUnBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to) {
    const float slope = (to.x - from.x) / (to.y - from.y);
    const int fromY = truncateToInt(from.y);
    const int toY = truncateToInt(to.y);
    // A point that left every sane range crosses no row worth searching.
    if (fromY == INT_MIN || toY == INT_MIN) return to;
    const int step = toY < fromY ? -1 : 1;
    const int fromX = truncateToInt(from.x);
    for (int t = fromY; t != toY;) {
        t += step;
        const int x = truncateToInt(static_cast<float>(t - fromY) * slope + static_cast<float>(fromX));
        if (x >= width || x <= 0 || t <= 0 || t > height) continue;
        if (isEmptyPixel(pixels + pixelIndex(x, t, width, height)))
            return {static_cast<float>(x), static_cast<float>(t)};
    }
    return to;
}

BullteBack Formula::changeDemageMap(const FormulaParam& param) {
    preStamp(param, param.startPoint);
    return {};
}

namespace {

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
        sideWalls(param, next, vx, back.bounced);
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, next);
        if (hit != next) {
            current = hit;
            ended = true;
        } else if (current.y < 0) {
            ended = true;
        } else {
            current = next;
            ended = isNearCombatant(param, current);
        }
        append(back, rotationOf(vx, vy), current, vx, vy);
    }
    finish(back);
    if (param.gong2 == 0) preStamp(param, back.last.position());
    return back;
}

std::vector<int> pulledCombatants(const FormulaParam& param) {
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

BullteBack Formula::bulltePullRole(const FormulaParam&) {
    // No caller gives the pull a box, so it moves nobody (see pulledCombatants) and only ends its stage.
    return {};
}
