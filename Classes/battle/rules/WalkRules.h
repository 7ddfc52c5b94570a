#pragma once

#include <optional>
#include <vector>

#include "battle/rules/Trajectory.h"

// How a combatant stands, tilts and walks on the terrain. Points are map points (y upwards, row H - y); a combatant's
// feet hold only on full alpha.

/// Whether the point is solid ground for a foot; off the map is air.
bool isFootGround(int x, int y, const unsigned char* pixels, int width, int height);

/// The tilt, in degrees clockwise, of a 40 px bar through the foot (x, y) that starts at `angle` and turns one degree
/// at a time until both ends lie on the same side of the ground line.
float roleSetAngle(int x, int y, float angle, const unsigned char* pixels, int width, int height);

/// How far a combatant whose foot is at (x, footY) moves upwards to settle: it sinks through air under its foot and
/// climbs out of ground above it, half a pixel per row. Far outside the map it sinks 5.
struct Settling {
    float dy = 0;
    /// Whether the foot was on the map, so that the tilt follows.
    bool onMap = false;
};
Settling roleTime(float x, float footY, const unsigned char* pixels, int width, int height);

/// Whether one walking step may be taken: only the probe 36 px ahead, along the tilt, is tested. Beyond the sides
/// and below the bottom is a wall; above the top is air.
bool mRoleMove(float x, float y, float rotation, int step, bool faceLeft, const unsigned char* pixels, int width,
               int height);

/// The height just above the first ground pixel of column x met going down from fromY - 1 to toY + 1, or toY when
/// there is none.
int checkDropHasPoint(int x, int fromY, int toY, const unsigned char* pixels, int width, int height);

/// The points a combatant falls through, one a playback tick, from its centre (x, centre) with a box `boxHeight` high.
/// Each step is a pixel longer than the last (2, 3, 4 ...). A point at or below y 0, or at or left of x 0, is the way
/// out of the map. No points: it stands.
struct FallPath {
    std::vector<MapPoint> points;
    /// The point the owner reports as the fall's end when the path is built; none when it stands.
    std::optional<MapPoint> reported;
};
FallPath fallPath(float x, float centreY, float boxHeight, const unsigned char* pixels, int width, int height);
