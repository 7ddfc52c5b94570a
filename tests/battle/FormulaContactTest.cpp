#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "battle/rules/MapPixels.h"
#include "tests/battle/FormulaFixture.h"

using terrain::kAir;
using terrain::kGround;

namespace {

// --- Bouncing shell ---------------------------------------------------------------------------------------------

TEST(BouncingShellTest, AWallOnTheRightAveragesNearOneEightyAndSendsItBack) {
    terrain::Map map(400, 300);
    map.fill(150, 399, 1, 300);
    // Step 1: vy = -0.6, n = (145, 99.4), slope -0.15. At t = 0.1 the probes reach x >= 150 where
    // 145.1 + 8 cos a >= 150, cos a >= 0.6125: angles 0..52 (27 of them, sum 702) and 308..358 (26, sum 8658).
    // Mean 9360 / 53 = 176.604; speed sqrt(0.36 + 16) = 4.04475; incidence atan(-0.15) = -8.5308 degrees;
    // heading 2 * 176.604 + 180 + 8.5308 = 541.738: vy = 4.04475 * sin(541.738) / 2 = -0.06135,
    // vx = 4.04475 * cos(541.738) / 2 = -2.02144.
    const BullteBack back = Formula::getBullteJumpLocus(launch(map, {141, 100}, 0, 4));
    ASSERT_GE(back.points.size(), 2u);
    expectAt(back.points[1], 145, 99.4f);
    EXPECT_NEAR(back.points[1].getVX(), -2.02144f, 1e-3);
    EXPECT_NEAR(back.points[1].getVY(), -0.06135f, 1e-3);
    EXPECT_FALSE(back.bounced);
}

TEST(BouncingShellTest, EndsAtTheSixthContact) {
    terrain::Map map = terrain::flat(600, 300, 49);
    const BullteBack back = Formula::getBullteJumpLocus(launch(map, {100, 200}, 45, 8));
    int contacts = 0;
    // A contact halves the speed and turns the shell; count the steps whose velocity is not gravity's.
    for (std::size_t i = 2; i < back.points.size(); ++i) {
        const float expectedVy = static_cast<float>(static_cast<double>(back.points[i - 1].getVY()) - 0.6);
        contacts += back.points[i].getVX() != back.points[i - 1].getVX() || back.points[i].getVY() != expectedVy;
    }
    EXPECT_EQ(contacts, 6);
    EXPECT_LT(back.last.getY(), 70);
}

// --- Hopping shell ----------------------------------------------------------------------------------------------

TEST(HoppingShellTest, HopsAlongTheGroundUntilThreeHundredTwentyPixelsFromItsFirstLanding) {
    terrain::Map map = terrain::flat(1000, 300, 49);
    const BullteBack back = Formula::getBulltePandaJump(launch(map, {100, 70}, 0, 3));
    int hops = 0;
    float firstHop = -1;
    for (const TrajectoryPoint& point : back.points)
        if (point.getVX() == 3 && point.getVY() == 6) {
            if (firstHop < 0) firstHop = point.getX();
            ++hops;
        }
    EXPECT_GE(hops, 3);
    EXPECT_GE(back.last.getX() - firstHop, 300);
    EXPECT_LT(back.last.getX() - firstHop, 400);
}

TEST(HoppingShellTest, ContactAboveOrBesideEndsIt) {
    terrain::Map ceiling(400, 300);
    ceiling.fill(0, 399, 130, 300);
    // Up from y 100 at power 10: 109.4, 118.2, 126.4; the third step's probes reach y 130 at angles 28..152,
    // mean 90: something above.
    const BullteBack up = Formula::getBulltePandaJump(launch(ceiling, {100, 100}, 90, 10));
    ASSERT_EQ(up.points.size(), 4u);
    EXPECT_NEAR(up.last.getY(), 126.4f, 1e-3);
    terrain::Map wall = terrain::flat(1000, 300, 49);
    wall.fill(250, 999, 1, 300);
    const BullteBack hop = Formula::getBulltePandaJump(launch(wall, {100, 70}, 0, 3));
    EXPECT_LT(hop.last.getX(), 250);
    EXPECT_GT(hop.last.getX(), 220);
}

// --- Homing shot ------------------------------------------------------------------------------------------------

TEST(HomingShotTest, FliesStraightAtATargetAheadAndStopsShortOfIt) {
    terrain::Map sky(600, 300);
    FormulaParam param = launch(sky, {100, 100}, 0, 10);
    param.endPoint = {300, 100};
    param.combatants = {{2, {300, 100}, 80, 60, 100, 100}};
    // x 110 ... 260; the step to 270 comes within 36 px of the target and ends the path before it is made.
    const BullteBack back = Formula::getBullteAutobots2(param);
    ASSERT_EQ(back.points.size(), 17u);
    expectAt(back.last, 260, 100);
}

TEST(HomingShotTest, TurnsTenDegreesAStepTowardTheTarget) {
    terrain::Map sky(600, 400);
    FormulaParam param = launch(sky, {100, 100}, 0, 10);
    param.endPoint = {100, 300};
    const BullteBack back = Formula::getBullteAutobots2(param);
    // Step 1: bearing 90, heading 0 -> 10; the point moves by the old velocity (10, 0) and takes the new one,
    // (10 cos 10, 10 sin 10) = (9.8481, 1.7365). Step 2: bearing atan(200 / -10) + 180 = 92.86, heading 20.
    ASSERT_GE(back.points.size(), 3u);
    expectAt(back.points[1], 110, 100);
    EXPECT_NEAR(back.points[1].getVX(), 9.8481f, 1e-3);
    EXPECT_NEAR(back.points[1].getVY(), 1.7365f, 1e-3);
    expectAt(back.points[2], 119.8481f, 101.7365f);
    EXPECT_NEAR(back.points[2].getVX(), 9.3969f, 1e-3);
    EXPECT_NEAR(back.points[2].getVY(), 3.4202f, 1e-3);
    EXPECT_LE(back.points.size(), 150u);
}

// --- Flight -----------------------------------------------------------------------------------------------------

TEST(FlightTest, FallsOntoTheGroundAndLands) {
    terrain::Map map = terrain::flat(400, 300, 49);
    // Straight down from 200: y after k steps = 200 - 0.3k(k + 1), 61.4 after 21. Step 22 reaches 48.2, where the
    // probes meet ground (y <= 49), so it lands on the current point, which is appended again.
    const BullteBack back = Formula::getRoleFly(launch(map, {200, 200}, 90, 0));
    ASSERT_EQ(back.points.size(), 23u);
    expectAt(back.points[21], 200, 61.4f, 0.01f);
    expectAt(back.last, 200, 61.4f, 0.01f);
    EXPECT_TRUE(back.flyLanded);
}

TEST(FlightTest, ACrossedSideBringsItInOnTheOtherStillHeadingTheSameWay) {
    terrain::Map map = terrain::flat(400, 300, 49);
    // Step 1 reaches x 410: the side test puts it on 399 with vx -30, and the first probe turns it again onto x 0.
    const BullteBack wrap = Formula::getRoleFly(launch(map, {380, 200}, 0, 30));
    ASSERT_GE(wrap.points.size(), 2u);
    expectAt(wrap.points[1], 0, 199.4f);
    EXPECT_FLOAT_EQ(wrap.points[1].getVX(), 30);
    EXPECT_TRUE(wrap.flyLanded);
    // Step 1 stops at 395: the probes reach x 399 without crossing, and it turns back there.
    const BullteBack back = Formula::getRoleFly(launch(map, {380, 200}, 0, 15));
    expectAt(back.points[1], 399, 199.4f);
    EXPECT_FLOAT_EQ(back.points[1].getVX(), -15);
}

TEST(FlightTest, NearASideItCannotLandAndEndsBelowTheMap) {
    terrain::Map map = terrain::flat(400, 300, 49);
    for (float x : {10.0f, 385.0f}) {
        const BullteBack back = Formula::getRoleFly(launch(map, {x, 200}, 90, 0));
        EXPECT_LT(back.last.getY(), 0) << x;
        EXPECT_FALSE(back.flyLanded) << x;
        EXPECT_LT(back.points.size(), 100u) << x;
    }
}

// --- Walk -------------------------------------------------------------------------------------------------------

TEST(WalkTest, TakesTheNearestGroundPixelThenCrawlsAlongTheSurface) {
    terrain::Map map = terrain::flat(400, 300, 49);
    // The outline within 100 px of (200, 54) is the ground's top, (x, 49) for x 100..299.
    const BullteBack right = Formula::getMovePointRight(launch(map, {200, 54}, 0, 0));
    ASSERT_EQ(right.points.size(), 100u);
    expectAt(right.points[0], 200, 49);
    expectAt(right.points[1], 201, 49);
    EXPECT_EQ(right.points[1].getAngle(), 0);
    EXPECT_EQ(right.points[2].getAngle(), 2);
    expectAt(right.last, 299, 49);
    EXPECT_EQ(right.last.getAngle(), 2 * 98);
    const BullteBack left = Formula::getMovePointLeft(launch(map, {200, 54}, 0, 0));
    ASSERT_EQ(left.points.size(), 101u);
    expectAt(left.last, 100, 49);
    EXPECT_EQ(left.last.getAngle(), -2 * 99);
}

TEST(WalkTest, FollowsAStepUpAndStopsNearACombatant) {
    terrain::Map map = terrain::flat(400, 300, 49);
    map.fill(220, 399, 50, 52);
    const BullteBack up = Formula::getMovePointRight(launch(map, {200, 54}, 0, 0));
    bool climbed = false;
    for (const TrajectoryPoint& point : up.points) climbed |= point.getX() > 221 && point.getY() == 52;
    EXPECT_TRUE(climbed);
    terrain::Map plain = terrain::flat(400, 300, 49);
    FormulaParam param = launch(plain, {200, 54}, 0, 0);
    // sqrt((x - 250)^2 + 11^2) < 36 first at x = 216.
    param.combatants = {{2, {250, 60}, 80, 60, 100, 100}};
    expectAt(Formula::getMovePointRight(param).last, 216, 49);
}

TEST(WalkTest, NoOutlineOrAStartOffTheMapGivesTheStartAlone) {
    terrain::Map map = terrain::flat(400, 300, 49);
    for (MapPoint start : {MapPoint{200, 250}, MapPoint{-1, 54}, MapPoint{401, 54}}) {
        const BullteBack back = Formula::getMovePoint(launch(map, start, 0, 0));
        ASSERT_EQ(back.points.size(), 1u);
        expectAt(back.last, start.x, start.y);
        EXPECT_EQ(back.last.getAngle(), 0);
    }
}

// --- Every formula ends -----------------------------------------------------------------------------------------

TEST(EveryFormulaTest, EndsOverEveryTerrainAngleAndPower) {
    std::vector<terrain::Named> maps = terrain::testMaps();
    const int formulas[] = {3, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    const float angles[] = {0, 45, 80, 90, 135, 180, 270, -30};
    const float powers[] = {0, 7.5f, 30};
    const MapPoint starts[] = {{300, 200}, {15, 200}, {585, 200}, {300, 395}};
    terrain::Watchdog watchdog(std::chrono::seconds(5));
    int cases = 0;
    for (terrain::Named& terrain : maps)
        for (MapPoint start : starts)
            for (int id : formulas)
                for (float angle : angles)
                    for (float power : powers) {
                        const std::string name = std::string(terrain.name) + " formula " + std::to_string(id) +
                                                 " from (" + std::to_string(start.x) + ", " + std::to_string(start.y) +
                                                 ") angle " + std::to_string(angle) + " power " + std::to_string(power);
                        watchdog.next(name);
                        terrain::Map map = terrain.map;  // craters stay within their case
                        FormulaParam param = launch(map, start, angle, power);
                        param.uid = 1;
                        param.vx = power * std::cos(angle * 3.1416f / 180);
                        param.vy = power * std::sin(angle * 3.1416f / 180);
                        param.endPoint = {500, 100};
                        param.combatants = {{1, {start.x, start.y - 41}, 80, 60, 100, 100},
                                            {2, {500, 100}, 80, 60, 100, 100}};
                        const BullteBack back = *Formula::compute(id, param);
                        ++cases;
                        ASSERT_FALSE(back.points.empty()) << name;
                        if (id == 18) {
                            EXPECT_LE(back.points.size(), 150u) << name;
                        }
                        for (const TrajectoryPoint& point : back.points) {
                            ASSERT_TRUE(std::isfinite(point.getX()) && std::isfinite(point.getY())) << name;
                            // The mirrored shell at power 30 flies at 60 px a step and climbs up to 3000 px.
                            ASSERT_LT(std::fabs(point.getX()), 20000) << name;
                            ASSERT_LT(std::fabs(point.getY()), 5000) << name;
                        }
                    }
    EXPECT_EQ(cases, 6 * 4 * 16 * 8 * 3);
}

}  // namespace
