// Formulas that move a shell without probing around it: straight shots, the drop, the tunnel, the carrier and the
// mirrored shell.

#include "battle/rules/FormulaCommon.h"

using namespace formula;

namespace {

/// The room a straight shot over open sky is given before it ends.
bool withinStraightBounds(MapPoint at) {
    return at.y >= 0 && at.y <= 2000 && at.x >= -500 && at.x <= 2500;
}

}  // namespace

// Steps 15 px along the launch angle without gravity, so velocity and rotation never change on the
// way. The start is not recorded, and because the append follows the tests, even a shot blocked at
// once yields a point.
BullteBack Formula::getBullteLocusZX13(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    const float vx = 15 * std::cos(radians);
    const float vy = 15 * std::sin(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    for (bool goesOn = true; goesOn;) {
        const MapPoint next{current.x + vx, current.y + vy};
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, next);
        // The bounds look at the point being left. At angle 0 from x = 2495 the step to 2510 still
        // passes, and 2525 is recorded too before the loop ends, if nothing is hit earlier.
        goesOn = hit == next && withinStraightBounds(current) && !isNearCombatant(param, next);
        // Also on a hit: the last point lies up to one step inside the terrain.
        current = next;
        append(back, rotationOf(vx, vy), current);
    }
    finish(back);
    return back;
}

// Flies through terrain: no pixel is read here, and just the outer box or a living combatant other
// than the shooter ends the path.
BullteBack Formula::getBullteLocusZX93(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    const float vx = 15 * std::cos(radians);
    const float vy = 15 * std::sin(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    for (bool goesOn = true; goesOn;) {
        const MapPoint next{current.x + vx, current.y + vy};
        goesOn = !(next.x < -250 || next.x > 2000 || next.y < -250 || next.y > 1500);
        for (const CombatantState& combatant : param.combatants) {
            if (combatant.life <= 0 || combatant.uid == param.uid) continue;
            // The box reaches 20 px each way, more than the 15 px step, so a shot heading straight
            // at a combatant cannot jump over it. A longer step would need a wider box.
            if (std::fabs(next.x - combatant.position.x) <= 20 && std::fabs(next.y - combatant.position.y) <= 20)
                goesOn = false;
        }
        current = next;
        append(back, rotationOf(vx, vy), current);
    }
    finish(back);
    return back;
}

// Falls by a growing step of 0, 1, 2, 3 px and so on: from y = 100 through open air the points are
// 100, 99, 97, 94.
BullteBack Formula::getBullteEffect(const FormulaParam& param) {
    MapPoint current = param.startPoint;
    BullteBack back;
    for (int fall = 0;; ++fall) {
        const MapPoint next{current.x, current.y - static_cast<float>(fall)};
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, next);
        bool ended = false;
        // A hit ends the path on the contact point, not on the end of the step, so preStamp below
        // is given the place where the ground was met.
        if (hit != next) {
            current = hit;
            ended = true;
        } else {
            ended = current.y < 0;
            current = next;
        }
        append(back, 90, current);
        if (ended) break;
    }
    finish(back);
    // The drop cuts its crater whatever follows it.
    preStamp(param, back.last.position());
    return back;
}

BullteBack Formula::getBullteEffect102(const FormulaParam& param) {
    const float vx = 0.5f * param.vx;
    // The rotation below divides by stepX, so a vx of zero is replaced by a tiny step, which gives
    // a nearly vertical angle instead of a division by zero.
    const float stepX = vx == 0 ? 0.000001f : vx;
    float stepY = 0.5f * param.vy;
    // The pull is fixed at launch and works against the starting direction: a shell sent down is
    // bent back up, one sent up is bent down.
    const float pull = stepY >= 0 ? -0.6f : 0.6f;
    MapPoint current = param.startPoint;
    BullteBack back;
    for (bool goesOn = true; goesOn;) {
        const MapPoint next{current.x + stepX, current.y + stepY};
        const MapPoint air = isUnBombBomb(param.pixels, param.width, param.height, current, next);
        // The top bound keeps a shell climbing through ground that reaches the top of the map from rising forever.
        goesOn = air == next && current.y >= 0 && current.y <= 2000 && current.x >= 0 &&
                 current.x < static_cast<float>(param.width);
        current = next;
        stepY += pull;
        // atan covers just -90 to 90 degrees, so leftward shells are turned by 180. With vx = -20
        // and vy = 20 the first step becomes (-10, 9.4) after the pull, r is about -43.2 and the
        // rotation 223.2.
        const float r = std::atan(stepY / stepX) * kDegreesPerRadian;
        append(back, param.vx >= 0 ? -r : 180 - r, current);
    }
    finish(back);
    return back;
}

BullteBack Formula::getBulltePanda(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    BullteBack back;
    append(back, param.angle, param.startPoint, param.power * std::cos(radians), param.power * std::sin(radians));
    finish(back);
    return back;
}

BullteBack Formula::getBullteAutobots(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    float vx = param.power * std::cos(radians);
    float vy = param.power * std::sin(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, -param.angle, current, vx, vy);
    bool wallUsed = false;
    for (bool ended = false; !ended;) {
        vy = applyGravity(vy);
        MapPoint next{current.x + vx, current.y + vy};
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, next);
        ended = hit != next || current.y < 0;
        sideWalls(param, next, vx, wallUsed);
        if (!ended) ended = isNearCombatant(param, next);
        current = next;
        append(back, rotationOf(vx, vy), current, vx, vy);
    }
    // finish comes before the cut so that it works on the whole path. The halving rounds down: 9
    // points leave 4.
    finish(back);
    // The carrier flies half its path; its sons start from there toward where the whole path would end.
    back.points.resize(back.points.size() / 2);
    return back;
}

// Passes through one stretch of ground and ends at the next. The launch speed is doubled, while
// gravity is applied once per step as in the carrier's flight.
BullteBack Formula::getBullteBear3(const FormulaParam& param) {
    const float radians = toRadians(-param.angle);
    const float vx = 2 * param.power * std::cos(radians);
    float vy = 2 * param.power * std::sin(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, param.angle, current);
    bool entered = false;
    bool left = false;
    for (bool ended = false; !ended;) {
        vy = applyGravity(vy);
        const MapPoint next{current.x + vx, current.y + vy};
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, next);
        // For the steps clear, hit, hit, clear, hit: the first hit sets entered, the second is
        // ignored, the clear step after it sets left, and the last hit ends the path.
        if (hit == next) {
            ended = current.y < 0;
            if (entered) left = true;
        } else if (!entered) {
            entered = true;
        } else if (left) {
            ended = true;
        }
        if (!ended) ended = isNearCombatant(param, next);
        current = next;
        append(back, rotationOf(vx, vy), current, vx, vy);
    }
    finish(back);
    return back;
}

BullteBack Formula::getMotorbike(const FormulaParam& param) {
    const float radians = toRadians(param.angle);
    const float vx = 20 * std::cos(radians);
    const float vy = 20 * std::sin(radians);
    MapPoint current = param.startPoint;
    BullteBack back;
    append(back, -param.angle, current);
    for (bool ended = false; !ended;) {
        const MapPoint next{current.x + vx, current.y + vy};
        const MapPoint hit = isBombBomb(param.pixels, param.width, param.height, current, next);
        // A hit records the contact point. Leaving the bounds keeps current as it is, so the last
        // point is recorded twice: at angle 0 from x = 2490 over open air the path reads 2490,
        // 2510, 2510.
        if (hit != next) {
            current = hit;
            ended = true;
        } else if (!withinStraightBounds(current)) {
            // Below the map as the shell does; over open sky at the bounds of the 15 px straight shot.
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
