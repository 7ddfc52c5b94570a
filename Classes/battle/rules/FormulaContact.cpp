// Formulas that probe the terrain around the shell or steer it: the bouncing and hopping shells, the homing shot
// and the combatant's own flight.

#include <algorithm>
#include <vector>

#include "battle/rules/FormulaCommon.h"

using namespace formula;

namespace {

struct Contact {
    int angle = 0;
    MapPoint at;
};

/// The probing circle of radius 8 around a shell, with the extent of its offsets.
struct ProbeCircle {
    CircleTable offsets;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};

const ProbeCircle& probeCircle() {
    static const ProbeCircle circle = [] {
        ProbeCircle made{getBullteCircumference(8)};
        for (const CircleOffset& offset : made.offsets) {
            made.minX = std::min(made.minX, offset.x);
            made.maxX = std::max(made.maxX, offset.x);
            made.minY = std::min(made.minY, offset.y);
            made.maxY = std::max(made.maxY, offset.y);
        }
        return made;
    }();
    return circle;
}

/// True when none of the probes around (x, y) can be solid: every pixel they may read lies inside the map and is air.
/// Sums and truncation never reverse an order, so the probes' pixels lie within the box of the offsets' extent. Most
/// probes of a flight are in open air, and this spares the 180 single tests.
bool probesAreClear(float x, float y, const FormulaParam& param) {
    const ProbeCircle& circle = probeCircle();
    const int left = truncateToInt(x + circle.minX);
    const int right = truncateToInt(x + circle.maxX);
    if (left < 0 || right >= param.width || y + circle.minY < 0) return false;
    const auto height = static_cast<float>(param.height);
    const int top = std::max(truncateToInt(height - (y + circle.maxY)), 0);
    const int bottom = truncateToInt(height - (y + circle.minY));
    if (bottom >= param.height) return false;
    for (int row = top; row <= bottom; ++row) {
        const unsigned char* pixel =
            param.pixels + (static_cast<std::size_t>(row) * static_cast<std::size_t>(param.width) + left) * 4 + 3;
        for (int column = left; column <= right; ++column, pixel += 4)
            if (*pixel != 0) return false;
    }
    return true;
}

/// Records the angle and point of every solid probe around (x, y).
void probe(float x, float y, const FormulaParam& param, std::vector<Contact>& touched) {
    if (probesAreClear(x, y, param)) return;
    for (const CircleOffset& offset : probeCircle().offsets) {
        const MapPoint at{x + offset.x, y + offset.y};
        if (isPixel(at.x, at.y, param.pixels, param.width, param.height)) touched.push_back({offset.angle, at});
    }
}

float meanAngle(const std::vector<Contact>& contacts) {
    float sum = 0;
    for (const Contact& contact : contacts) sum += static_cast<float>(contact.angle);
    return sum / static_cast<float>(contacts.size());
}

/// The probe point recorded at the mean's whole degree, or (0, 0) when no probe lies at that angle.
MapPoint contactAtMean(const std::vector<Contact>& contacts, float mean) {
    const int angle = truncateToInt(mean);
    for (const Contact& contact : contacts)
        if (contact.angle == angle) return contact.at;
    return {0, 0};
}

/// The headings of the homing shot, brought into 0 ... 360 by the signs of the direction.
float intoFullTurn(float degrees, float dy, float dx) {
    if (dy > 0 && dx <= 0 && degrees < 0) degrees += 180;
    if (dy <= 0 && dx <= 0 && degrees < 180) degrees += 180;
    if (dy <= 0 && dx > 0) degrees += 360;
    if (degrees >= 360) degrees -= 360;
    return degrees;
}

}  // namespace

BullteBack Formula::getBullteJumpLocus(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    float vx = param.power * std::cos(radians);
    float vy = param.power * std::sin(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, -param.angle, current);
    int contacts = 0;
    bool wallUsed = false;
    for (bool ended = false; !ended;) {
        vy = applyGravity(vy);
        MapPoint next{current.x + vx, current.y + vy};
        const float slope = vy / vx;
        const bool flyingLeft = vx < 0;
        std::vector<Contact> touched;
        if (next.y < static_cast<float>(param.height + 15)) {
            const float reach = flyingLeft ? vx - 1 : vx + 1;
            for (float t = flyingLeft ? -0.1f : 0.1f; flyingLeft ? t >= reach : t <= reach; t += flyingLeft ? -3 : 3) {
                float u = t * slope;
                if ((u > 0 && u > vy) || (u < 0 && u < vy)) u = vy;
                probe(next.x + t, next.y + u, param, touched);
                if (!touched.empty()) break;
            }
        }
        if (!touched.empty()) {
            // The mean is taken without wrapping at 0/360: a wall on the right looks like one on the left.
            const float mean = meanAngle(touched);
            const float speed = std::sqrt(vy * vy + vx * vx);
            float incidence = std::atan(slope) * kDegreesPerRadian;
            if (flyingLeft) incidence += 180;
            const float heading = flyingLeft ? 2 * mean - 180 - incidence : 2 * mean + 180 - incidence;
            const float headingRadians = toRadians(heading);
            vy = speed * std::sin(headingRadians) * 0.5f;
            if (vy > 10) vy = 10;
            vx = speed * std::cos(headingRadians) * 0.5f;
            ended = ++contacts == 6;
        }
        if (!ended) ended = isNearCombatant(param, next);
        sideWalls(param, next, vx, wallUsed);
        current = next;
        append(back, rotationOf(vx, vy), current, vx, vy);
    }
    finish(back);
    return back;
}

BullteBack Formula::getBulltePandaJump(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    float vx = param.power * std::cos(radians);
    if (vx == 0) vx = 0.01f;
    float vy = param.power * std::sin(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, -param.angle, current);
    bool landed = false;
    MapPoint anchor;
    bool wallUsed = false;
    for (bool ended = false; !ended;) {
        vy = applyGravity(vy);
        MapPoint next{current.x + vx, current.y + vy};
        const float slope = vy / vx;
        const bool flyingLeft = vx < 0;
        // Rightward flight probes from the current point, leftward from the next.
        const MapPoint base = flyingLeft ? next : current;
        std::vector<Contact> touched;
        for (float t = 0; flyingLeft ? t >= vx : t <= vx; t += flyingLeft ? -1 : 1) {
            probe(base.x + t, base.y + t * slope, param, touched);
            if (!touched.empty()) break;
        }
        if (!touched.empty()) {
            const float mean = meanAngle(touched);
            if (mean >= 0 && mean <= 180) {
                ended = true;  // something above or beside it
            } else {
                const MapPoint at = contactAtMean(touched, mean);
                if (!landed) {
                    anchor = at;
                    landed = true;
                } else if (std::fabs(anchor.x - at.x) >= 320) {
                    ended = true;
                }
                if (!ended) {
                    vx = flyingLeft ? -3.0f : 3.0f;
                    vy = 6;
                }
            }
        }
        if (!ended) ended = isNearCombatant(param, next);
        sideWalls(param, next, vx, wallUsed);
        current = next;
        append(back, rotationOf(vx, vy), current, vx, vy);
    }
    finish(back);
    return back;
}

BullteBack Formula::getBullteAutobots2(const FormulaParam& param) {
    constexpr float kRadiansPerDegree = 0.0174533f;
    constexpr std::size_t kMostPoints = 150;
    const MapPoint target = param.endPoint;
    float heading = param.angle;
    float vy = param.power * std::sin(param.angle * kRadiansPerDegree);
    float vx = param.power * std::cos(param.angle * kRadiansPerDegree);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, -param.angle, current);
    bool locked = false;
    const float startDx = current.x - target.x;
    const float startDy = current.y - target.y;
    const float turn = startDx * startDx + startDy * startDy < 900 ? 20.0f : 10.0f;
    while (back.points.size() < kMostPoints) {
        if (!locked) {
            const float dx = target.x - current.x;
            const float dy = target.y - current.y;
            const float bearing = intoFullTurn(std::atan(dy / dx) * kDegreesPerRadian, dy, dx);
            heading = intoFullTurn(heading, vy, vx);
            if (bearing > heading) {
                const float difference = bearing - heading;
                heading = difference <= turn ? bearing : difference > 180 ? heading - turn : heading + turn;
            } else {
                const float difference = heading - bearing;
                heading = difference <= turn ? bearing : difference > 180 ? heading + turn : heading - turn;
            }
        }
        const MapPoint next{current.x + vx, current.y + vy};
        if (isNearCombatant(param, next, 36) || current.y < 0 || current.y > 2000 || current.x < -500 ||
            current.x > 2500)
            break;
        current = next;
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, current);
        bool ended = false;
        if (hit != current) {
            current = hit;
            ended = true;
        } else if (current.y < 0) {
            ended = true;
        } else {
            const float dx = current.x - target.x;
            const float dy = current.y - target.y;
            if (dx * dx + dy * dy < 100) locked = true;
        }
        const float radians = toRadians(heading);
        vy = param.power * std::sin(radians);
        vx = param.power * std::cos(radians);
        append(back, rotationOf(vx, vy), current, vx, vy);
        if (ended) break;
    }
    finish(back);
    return back;
}

BullteBack Formula::getRoleFly(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    float vx = param.power * std::cos(radians);
    if (vx == 0) vx = 0.0001f;
    float vy = param.power * std::sin(radians);
    const auto width = static_cast<float>(param.width);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, -param.angle, current);
    // One flag serves the side test and the probes: a step across a side comes back in on the other side.
    bool edge = false;
    for (bool landed = false; !landed;) {
        vy = applyGravity(vy);
        MapPoint next{current.x + vx, current.y + vy};
        if (next.x < 0 && !edge) {
            next.x = 0;
            vx = -vx;
            edge = true;
        } else if (next.x >= width && !edge) {
            next.x = width - 1;
            vx = -vx;
            edge = true;
        }
        const float slope = vy / vx;
        const bool flyingRight = vx >= 0;
        const ProbeCircle& circle = probeCircle();
        for (float t = 0; flyingRight ? t <= vx : t >= vx; t += flyingRight ? 1 : -1) {
            // A probe column at the side sets the edge flag: the outermost offset decides it.
            const float x = next.x + t;
            const float y = next.y + t * slope;
            if (flyingRight ? truncateToInt(x + circle.maxX) >= param.width - 1 : truncateToInt(x + circle.minX) < 1)
                edge = true;
            bool contact = false;
            if (!probesAreClear(x, y, param)) {
                for (const CircleOffset& offset : circle.offsets) {
                    const int probeX = truncateToInt(x + offset.x);
                    if (isPixel(static_cast<float>(probeX), y + offset.y, param.pixels, param.width, param.height)) {
                        contact = true;
                        break;
                    }
                }
            }
            if (edge) {
                vx = -vx;
                next.x = flyingRight ? width - 1 : 0;
            } else if (contact && current.x > 30 && current.x < width - 30) {
                current = {current.x + t, current.y + t * slope};
                append(back, rotationOf(vx, vy), current, vx, vy);
                landed = true;
                break;
            }
            edge = false;
        }
        if (landed) break;
        current = next;
        append(back, rotationOf(vx, vy), current, vx, vy);
        // Near a side a flight cannot land; below the map it ends where it is, without a landing.
        if (current.y < 0) break;
    }
    finish(back);
    const MapPoint end = back.last.position();
    const int endX = truncateToInt(end.x);
    for (float y = end.y; y > 0 && !back.flyLanded; y -= 1)
        for (int x = endX - 2; x <= endX + 1; ++x)
            if (isPixel(static_cast<float>(x), y, param.pixels, param.width, param.height)) back.flyLanded = true;
    return back;
}
