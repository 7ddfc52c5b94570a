/*
 * Works out how a figure stands, tilts, walks and falls from the alpha of the terrain pixels.
 * Tilting, settling and falling go through isFootGround, which takes map points with y upwards;
 * mRoleMove works in picture rows and reads the pixel itself. Nothing is kept between calls and
 * the terrain is only read, so the caller applies the returned angle, shift or path.
 */
#include "battle/rules/WalkRules.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/MapPixels.h"

namespace {

// The two values of pi differ in the last float digit; swapping them can move an end or a probe
// across a pixel border.
constexpr float kSlopePi = 3.141593F;
constexpr float kWalkPi = 3.1415927F;
constexpr float kHalfBar = 20;
constexpr int kSlopeTries = 101;
constexpr float kProbeReach = 36;
constexpr float kSteepest = 70;
constexpr float kSettleStep = 0.5F;
constexpr float kOffMapSink = 5;
constexpr int kSinkRows = 10;
constexpr int kClimbRows = 19;

struct End {
    float x;
    float y;
};

bool inside(End p, int width, int height) {
    return p.x >= 0 && p.x < width && p.y >= 1 && p.y <= height;
}
bool strictlyInside(End p, int width, int height) {
    return p.x > 0 && p.x < width && p.y > 1 && p.y < height;
}
bool solid(End p, const unsigned char* pixels, int width, int height) {
    return isFootGround(truncateToInt(p.x), truncateToInt(p.y), pixels, width, height);
}

}  // namespace

bool isFootGround(int x, int y, const unsigned char* pixels, int width, int height) {
    // With row = height - y, y from 1 to height covers the whole picture, so y 0 is off the map
    // and y = height is its top row.
    if (x < 0 || x >= width || y < 1 || y > height) return false;
    return pixels[pixelIndex(x, y, width, height) + 3] == 255;
}

float roleSetAngle(int x, int y, float angle, const unsigned char* pixels, int width, int height) {
    const auto right = [&](float a) {
        const float r = a * kSlopePi / 180;
        return End{x + kHalfBar * std::cos(r), y - kHalfBar * std::sin(r)};
    };
    const auto left = [&](float a) {
        const float r = a * kSlopePi / 180;
        return End{x - kHalfBar * std::cos(r), y + kHalfBar * std::sin(r)};
    };
    float a = angle;
    // The turning is bounded: the result is at most 101 degrees away from the starting angle.
    for (int round = 0; round < kSlopeTries; ++round) {
        const End r = right(a);
        const End l = left(a);
        if (!strictlyInside(r, width, height)) break;
        if (solid(r, pixels, width, height)) {
            if (!inside(l, width, height)) break;
            if (solid(l, pixels, width, height)) break;
            // The right end is in ground and the left in air, so the bar may turn
            // counter-clockwise, but only while the raised right end stays in ground. The turn is
            // tried before it is taken.
            const End up = right(a - 1);
            if (!inside(up, width, height)) break;
            if (!solid(up, pixels, width, height)) break;
            a -= 1;
        } else {
            // The mirror case: the left end must be in ground, and it is raised by turning
            // clockwise.
            if (!inside(l, width, height) || !solid(l, pixels, width, height)) break;
            const End up = left(a + 1);
            if (!inside(up, width, height)) break;
            if (!solid(up, pixels, width, height)) break;
            a += 1;
        }
    }
    return a;
}

Settling roleTime(float x, float footY, const unsigned char* pixels, int width, int height) {
    const int column = truncateToInt(x);
    const int foot = truncateToInt(footY);
    Settling result;
    const auto count = [&](int y, bool wantSolid) {
        int found = 0;
        // Two of the three columns around the foot must agree, so a gap or spike one pixel wide
        // moves nobody. Columns off the map are skipped, so at column 0 both remaining ones must
        // agree.
        for (int c = column - 1; c <= column + 1; ++c) {
            if (c < 0 || c >= width) continue;
            if (isFootGround(c, y, pixels, width, height) == wantSolid) ++found;
        }
        return found;
    };
    if (foot - kSinkRows >= height || foot <= 0 || column < -1 || column > width + 1) {
        result.dy -= kOffMapSink;
    } else {
        // Ten rows from the foot down at half a pixel each: over open air the figure sinks 5 px
        // per call.
        for (int y = foot; y > foot - kSinkRows; --y) {
            if (y >= 1 && y <= height && count(y, false) >= 2) result.dy -= kSettleStep;
        }
        result.onMap = true;
    }
    if (foot > 0 && foot < height) {
        // Starts above the foot row, so no row is counted by both loops. Nineteen solid rows lift
        // by 9.5 px.
        for (int y = foot + 1; y <= foot + kClimbRows; ++y) {
            if (y >= 1 && y <= height && count(y, true) >= 2) result.dy += kSettleStep;
        }
        result.onMap = true;
    }
    return result;
}

bool mRoleMove(float x, float y, float rotation, int step, bool faceLeft, const unsigned char* pixels, int width,
               int height) {
    const int column = truncateToInt(x);
    // The probe starts 10 px above y, turned into a picture row: height 600 and y 100 give row
    // 490.
    const int row = height - truncateToInt(y + 10);
    const float r = rotation * kWalkPi / 180;
    int probeColumn = 0;
    int probeRow = 0;
    if (faceLeft) {
        if (step >= 0 || rotation >= kSteepest) return false;
        probeColumn = truncateToInt(column + kProbeReach * std::cos(kWalkPi - r)) - 1;
        probeRow = truncateToInt(row + kProbeReach * std::sin(kWalkPi - r));
    } else {
        if (step < 1 || rotation <= -kSteepest) return false;
        probeColumn = truncateToInt(column + kProbeReach * std::cos(-r));
        probeRow = truncateToInt(row + kProbeReach * std::sin(-r));
    }
    if (probeColumn < 0 || probeColumn >= width || probeRow >= height) return false;
    // Must be answered before the lookup below, which would otherwise index with a negative row.
    if (probeRow < 0) return true;
    return pixels[(static_cast<std::size_t>(probeRow) * width + probeColumn) * 4 + 3] != 255;
}

int checkDropHasPoint(int x, int fromY, int toY, const unsigned char* pixels, int width, int height) {
    // From 50 to 46 this looks at 49, 48 and 47. Ground at 48 gives 49, and a hit never gives toY
    // itself, so the caller can tell a hit from a miss.
    for (int y = fromY - 1; y > toY; --y) {
        if (isFootGround(x, y, pixels, width, height)) return y + 1;
    }
    return toY;
}

FallPath fallPath(float x, float centreY, float boxHeight, const unsigned char* pixels, int width, int height) {
    const int column = truncateToInt(x);
    const float half = boxHeight / 2;
    // The row just under the feet: centre 130 with a box 60 high gives 99.
    int y = truncateToInt(centreY - half) - 1;
    FallPath path;
    const auto land = [&path](MapPoint point) {
        path.points.push_back(point);
        path.reported = point;
    };
    const auto at = [column](float top) { return MapPoint{static_cast<float>(column), top}; };
    if (column > 0) {
        int distance = 1;
        bool standing = true;
        while (y >= 1 && column < width && y < height) {
            // Ground here before the first step means the figure stands and the path stays empty.
            // Later it means ground at the row the last step ended on, which checkDropHasPoint
            // does not look at.
            if (isFootGround(column, y, pixels, width, height)) {
                if (!standing) land(at(y + half));
                return path;
            }
            standing = false;
            path.points.push_back(at(y + half));
            // Raised before use, so the first step is 2 px: from 99 the rows go to 97, 94, 90.
            ++distance;
            const int below = y - distance;
            if (below < 1) {
                // The last step is not searched: it leaves the map.
                path.points.push_back(at(0));
                // Zero fails the loop condition, so control goes on to the closing point, which is
                // the one reported.
                y = 0;
                continue;
            }
            const int ground = checkDropHasPoint(column, y, below, pixels, width, height);
            if (ground != below) {
                land(at(ground + half));
                return path;
            }
            y = below;
        }
    }
    // Also reached when the loop never ran, as with a column off the map; the path is then this
    // single point, with a negative y raised to 0.
    land(at(static_cast<float>(std::max(y, 0))));
    return path;
}
