#pragma once

#include <vector>

class CraterCache;

/// A point in battle coordinates: x to the right, y upward, origin at the map's bottom-left corner.
struct MapPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

/// One point of a path: where the shell is, how its sprite is turned there (clockwise degrees) and its velocity.
class TrajectoryPoint {
public:
    TrajectoryPoint() = default;
    TrajectoryPoint(float angle, float x, float y, float vx = 0, float vy = 0) {
        initTrajectoryPoint(angle, x, y, vx, vy);
    }

    void initTrajectoryPoint(float angle, float x, float y) { initTrajectoryPoint(angle, x, y, 0, 0); }
    void initTrajectoryPoint(float angle, float x, float y, float vx, float vy) {
        angle_ = angle;
        x_ = x;
        y_ = y;
        vx_ = vx;
        vy_ = vy;
    }

    float getAngle() const { return angle_; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    float getVX() const { return vx_; }
    float getVY() const { return vy_; }
    MapPoint position() const { return {x_, y_}; }

private:
    float angle_ = 0;
    float x_ = 0;
    float y_ = 0;
    float vx_ = 0;
    float vy_ = 0;
};

/// What a path formula needs to know of a combatant, taken when the shot is launched.
struct CombatantState {
    int uid = 0;
    MapPoint position;
    int width = 80;
    int height = 60;
    int life = 0;
    int lifeLimit = 0;
    /// The combatant belongs to the offline tutorial, where explosions take life locally.
    bool fresh = false;
};

/// A path formula's result.
struct BullteBack {
    std::vector<TrajectoryPoint> points;
    /// The final point as computed, kept when a formula shortens the list.
    TrajectoryPoint last;
    /// The path turned at a side wall of the map.
    bool bounced = false;
    /// A combatant's own flight came down on ground.
    bool flyLanded = false;
};

/// The input block of a path formula. A caller fills what its formula reads; the rest stays zero.
struct FormulaParam {
    float previewX = 0;
    float previewY = 0;
    /// Launch angle in counter-clockwise degrees.
    float angle = 0;
    float power = 0;
    int width = 0;
    int height = 0;
    /// The terrain the path is computed on, normally the round's copy; pre-stamped craters go here too.
    unsigned char* pixels = nullptr;
    /// Ascending by uid.
    std::vector<CombatantState> combatants;
    bool walkLeft = false;
    MapPoint startPoint;
    MapPoint endPoint;
    int keng = 0;
    int pullWidth = 0;
    int pullHeight = 0;
    int pid = 0;
    int uid = 0;
    float vx = 0;
    float vy = 0;
    int gong1 = 0;
    int gong2 = 0;
    int round = 0;
    bool dig = false;
    /// Where crater pictures come from; without it nothing is stamped.
    const CraterCache* craters = nullptr;
};
