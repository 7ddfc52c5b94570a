#include <gtest/gtest.h>

#include <vector>

#include "battle/rules/WalkRules.h"
#include "tests/battle/TerrainFixture.h"

namespace {

using terrain::kAir;

constexpr int kW = 200;
constexpr int kH = 100;

// A combatant's centre stands 30 above its foot; the probe row is H - (centre + 10).
struct WalkCase {
    const char* what;
    float x;
    float footY;
    float rotation;
    int step;
    bool faceLeft;
    bool walks;
};

TEST(WalkRulesTest, OnlyTheProbeAheadDecidesAStep) {
    terrain::Map map = terrain::flat(kW, kH, 20);
    map.fill(150, 160, 21, 70);  // a wall
    const WalkCase cases[] = {
        // Within 36 px of the left side: it may walk away from it, not into it.
        {"near the left side, away", 20, 21, 0, 5, false, true},
        {"near the left side, into it", 20, 21, 0, -5, true, false},
        {"near the right side, away", kW - 20, 21, 0, -5, true, true},
        {"near the right side, into it", kW - 20, 21, 0, 5, false, false},
        {"open ground", 60, 21, 0, 5, false, true},
        {"a wall 36 px ahead", 114, 21, 0, 5, false, false},
        {"the same wall behind", 114, 21, 0, -5, true, true},
        {"step against facing", 60, 21, 0, 5, true, false},
        {"too steep", 60, 21, -75, 5, false, false},
        // Facing right tilted 60 degrees near the top probes 31 rows above the map: air, so it walks.
        {"probe above the map", 60, 85, 60, 5, false, true},
        // The probe under the bottom row is a wall.
        {"probe below the map", 60, -15, -60, 5, false, false},
    };
    for (const WalkCase& c : cases) {
        EXPECT_EQ(mRoleMove(c.x, c.footY + 30, c.rotation, c.step, c.faceLeft, map.data(), kW, kH), c.walks) << c.what;
    }
}

TEST(WalkRulesTest, TheBarTurnsUntilItsEndsAgree) {
    // Ground up to 20; flat ground leaves the bar level.
    terrain::Map flat = terrain::flat(kW, kH, 20);
    EXPECT_EQ(roleSetAngle(100, 21, 0, flat.data(), kW, kH), 0);
    EXPECT_EQ(roleSetAngle(100, 15, 0, flat.data(), kW, kH), 0);

    // A ledge to 40 from x 110: R (120, 21) is ground, L (80, 21) air, so the bar turns to -1, where L at
    // (80.003, 20.65) touches ground.
    terrain::Map rightLedge = terrain::flat(kW, kH, 20);
    rightLedge.fill(110, kW - 1, 1, 40);
    EXPECT_FLOAT_EQ(roleSetAngle(100, 21, 0, rightLedge.data(), kW, kH), -1);

    // Mirrored: ground to 40 up to x 90; turns to +1, where R at (119.997, 20.65) touches ground.
    terrain::Map leftLedge = terrain::flat(kW, kH, 20);
    leftLedge.fill(0, 90, 1, 40);
    EXPECT_FLOAT_EQ(roleSetAngle(100, 21, 0, leftLedge.data(), kW, kH), 1);

    // R beyond the side: the angle stays.
    EXPECT_FLOAT_EQ(roleSetAngle(kW - 10, 21, 7, rightLedge.data(), kW, kH), 7);
}

TEST(WalkRulesTest, SettlingSinksThroughAirAndClimbsOutOfGround) {
    terrain::Map map = terrain::flat(kW, kH, 20);
    // Foot in the air row just above the ground: half a pixel down, then it stays.
    EXPECT_FLOAT_EQ(roleTime(100, 21, map.data(), kW, kH).dy, -0.5F);
    EXPECT_FLOAT_EQ(roleTime(100, 20.5F, map.data(), kW, kH).dy, 0);
    // A hole one pixel wide under the foot: two of three columns must be air.
    terrain::Map hole = terrain::flat(kW, kH, 20);
    hole.set(100, 20, kAir);
    EXPECT_FLOAT_EQ(roleTime(100, 20, hole.data(), kW, kH).dy, 0);
    hole.set(101, 20, kAir);
    EXPECT_FLOAT_EQ(roleTime(100, 20, hole.data(), kW, kH).dy, -0.5F);
    // Buried 10 rows deep: rows 21..30 are ground.
    terrain::Map deep = terrain::flat(kW, kH, 30);
    EXPECT_FLOAT_EQ(roleTime(100, 20, deep.data(), kW, kH).dy, 5);
    // High in the air: ten rows of air under the foot.
    EXPECT_FLOAT_EQ(roleTime(100, 60, map.data(), kW, kH).dy, -5);
    // Off the map: 5 a tick, no tilt.
    const Settling off = roleTime(100, 0, map.data(), kW, kH);
    EXPECT_FLOAT_EQ(off.dy, -5);
    EXPECT_FALSE(off.onMap);
    EXPECT_FLOAT_EQ(roleTime(kW + 5, 21, map.data(), kW, kH).dy, -5);
}

std::vector<float> heights(const FallPath& path) {
    std::vector<float> ys;
    for (const MapPoint& point : path.points) ys.push_back(point.y);
    return ys;
}

TEST(WalkRulesTest, AFallGrowsAPixelAStepAndLandsJustAboveTheGround) {
    constexpr int kTall = 200;
    // Ground up to row 20; the box is 60 high, so a centre at 130 puts the foot at 100 and the search starts at 99.
    terrain::Map map = terrain::flat(kW, kTall, 20);
    // Worked by hand: 99 is air, point 99 + 30; then steps of 2, 3, ... 12 reach foot 22; the 13-pixel step finds
    // ground at 20 and lands on 21.
    const FallPath fall = fallPath(10.7F, 130, 60, map.data(), kW, kTall);
    const std::vector<float> expected{129, 127, 124, 120, 115, 109, 102, 94, 85, 75, 64, 52, 51};
    EXPECT_EQ(heights(fall), expected);
    ASSERT_TRUE(fall.reported);
    EXPECT_EQ(*fall.reported, (MapPoint{10, 51}));
    EXPECT_EQ(fall.points.front().x, 10) << "the column is the whole part of x";

    // Standing on the ground: no path and nothing to report.
    const FallPath standing = fallPath(10, 51, 60, map.data(), kW, kTall);
    EXPECT_TRUE(standing.points.empty());
    EXPECT_FALSE(standing.reported);

    // Half a box lower and buried: the foot's row is ground, so it stands too.
    EXPECT_TRUE(fallPath(10, 45, 60, map.data(), kW, kTall).points.empty());

    // One row of air under the foot (22): the first point puts the foot on 21, and the 2-pixel search finds the
    // ground at 20 at once, so it lands on 21 again.
    const FallPath short_ = fallPath(10, 52, 60, map.data(), kW, kTall);
    EXPECT_EQ(heights(short_), (std::vector<float>{51, 51}));
    EXPECT_EQ(checkDropHasPoint(10, 40, 10, map.data(), kW, kTall), 21);
    EXPECT_EQ(checkDropHasPoint(10, 80, 40, map.data(), kW, kTall), 40) << "none: the far end";
}

TEST(WalkRulesTest, AFallWithoutGroundLeavesTheMap) {
    constexpr int kTall = 200;
    // No ground: the steps run to foot 9, then a step of 14 would pass the bottom, which is not searched.
    terrain::Map sky(kW, kTall);
    const FallPath out = fallPath(10, 130, 60, sky.data(), kW, kTall);
    ASSERT_GE(out.points.size(), 3U);
    EXPECT_EQ(out.points[out.points.size() - 3].y, 39);
    EXPECT_EQ(out.points.back().y, 0);
    EXPECT_EQ(*out.reported, (MapPoint{10, 0}));

    // A floor 5 rows high lies within that unsearched last step: it still leaves.
    terrain::Map low = terrain::flat(kW, kTall, 5);
    EXPECT_EQ(fallPath(10, 130, 60, low.data(), kW, kTall).points.back().y, 0);

    // At or left of x 0 the path is its single start, where the playback sees the way out.
    const FallPath left = fallPath(0.5F, 130, 60, low.data(), kW, kTall);
    EXPECT_EQ(left.points, (std::vector<MapPoint>{{0, 99}}));
}

}  // namespace
