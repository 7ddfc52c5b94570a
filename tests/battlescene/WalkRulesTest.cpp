#include <gtest/gtest.h>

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

}  // namespace
