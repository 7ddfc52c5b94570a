#include <gtest/gtest.h>

#include <cmath>

#include "battle/rules/MapPixels.h"
#include "tests/battle/FormulaFixture.h"

using terrain::kAir;
using terrain::kGround;

namespace {

CombatantState combatant(int uid, MapPoint at, int width = 80, int life = 100) {
    return {uid, at, width, width > 80 ? 170 : 60, life, life};
}

TEST(FormulaTableTest, IdsWithoutAFormulaGiveNothing) {
    const auto& table = Formula::getMap();
    EXPECT_EQ(table.size(), 20u);
    terrain::Map map(10, 10);
    for (int id : {0, 11, 22, -1}) EXPECT_FALSE(Formula::compute(id, launch(map, {5, 5}, 0, 0))) << id;
    EXPECT_TRUE(Formula::compute(15, launch(map, {5, 5}, 0, 0)));
}

// --- The shell --------------------------------------------------------------------------------------------

TEST(ShellTest, StraightUpRisesSixteenStepsAndEndsOneStepBelowTheBottom) {
    terrain::Map sky(400, 300);
    const BullteBack back = Formula::getBullteLocus(launch(sky, {200, 100}, 90, 10));
    // vy after gravity: 9.4, 8.8, ... 0.4 for steps 1..16, then -0.2: the peak is 100 + 16 * 9.4 - 0.6 * 120 = 178.4.
    for (int k = 1; k <= 16; ++k) EXPECT_GT(back.points[k].getY(), back.points[k - 1].getY()) << k;
    EXPECT_LT(back.points[17].getY(), back.points[16].getY());
    EXPECT_NEAR(back.points[16].getY(), 178.4f, 1e-3);
    // y after step k = 100 + 10k - 0.3k(k + 1): step 40 gives 8, step 41 gives -6.6, and step 42 repeats it.
    ASSERT_EQ(back.points.size(), 43u);
    EXPECT_NEAR(back.points[40].getY(), 8, 1e-3);
    // With pi as 3.1416, cos 90 degrees is -3e-6, so x drifts by about a thousandth of a pixel.
    expectAt(back.points[41], 200, -6.6f, 0.01f);
    expectAt(back.points[42], 200, -6.6f, 0.01f);
    expectAt(back.last, 200, -6.6f, 0.01f);
    EXPECT_FALSE(back.bounced);
    EXPECT_FLOAT_EQ(back.points[0].getAngle(), -90);
}

TEST(ShellTest, HitsTheFirstSolidPixelTheStepSearchFinds) {
    terrain::Map map = terrain::flat(200, 200, 49);
    // Dropped from (100, 60): y = 59.4, 58.2, 56.4, 54.0, 51.0, 47.4. Every step is shorter than 5 px, so only its
    // start pixel is tested: (100, 51) is air, and the shell passes into the ground at 47.4; the next step tests
    // (100, 47) and stops there.
    const BullteBack back = Formula::getBullteLocus(launch(map, {100, 60}, 0, 0));
    ASSERT_EQ(back.points.size(), 8u);
    expectAt(back.points[6], 100, 47.4f);
    expectAt(back.points[7], 100, 47);
    EXPECT_NEAR(back.points[7].getVY(), -4.2f, 1e-4);
}

TEST(ShellTest, PreStampsItsCraterOnlyWhenItDigsAndHasNoSecondStage) {
    CraterCache craters([](int) { return terrain::picture(4, 4, kAir); });
    struct Case {
        bool dig;
        int gong2;
        bool stamped;
    };
    for (const Case c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, 10, false}}) {
        terrain::Map map = terrain::flat(200, 200, 49);
        FormulaParam param = launch(map, {100, 60}, 0, 0);
        param.craters = &craters;
        param.dig = c.dig;
        param.gong2 = c.gong2;
        Formula::getBullteLocus(param);
        // Centre (100, 47): rows (int)(200 - 47) +-2 are y 49..46, columns 98..101.
        EXPECT_EQ(map.get(100, 47) == kAir, c.stamped) << c.dig << " " << c.gong2;
        EXPECT_EQ(map.get(100, 45), kGround);
    }
}

TEST(ShellTest, TurnsOnceAtASideAndThenMayLeaveTheMap) {
    terrain::Map sky(200, 300);
    const BullteBack back = Formula::getBullteLocus(launch(sky, {190, 100}, 0, 20));
    EXPECT_TRUE(back.bounced);
    // Step 1 reaches x 210: put on 199 with vx -20; ten steps later it is at -1 and keeps going.
    expectAt(back.points[1], 199, 99.4f);
    EXPECT_FLOAT_EQ(back.points[1].getVX(), -20);
    EXPECT_NEAR(back.points[11].getX(), -1, 1e-3);
    EXPECT_LT(back.last.getX(), -1);
    EXPECT_LT(back.last.getY(), 0);
}

TEST(ShellTest, NearCombatantsEndItTheShooterToo) {
    terrain::Map sky(400, 300);
    FormulaParam param = launch(sky, {100, 100}, 0, 10);
    // The shooter's position lies 41 px from its fire point: outside 25 px for a combatant 80 wide.
    param.combatants = {combatant(1, {100, 59})};
    EXPECT_GT(Formula::getBullteLocus(param).points.size(), 10u);
    // A boss 150 wide ends its own shell after the first step, which stays within 100 px.
    param.combatants = {combatant(1, {100, 59}, 150)};
    EXPECT_EQ(Formula::getBullteLocus(param).points.size(), 2u);
    // A dead combatant stops it as well: (110, 99.4) is 10.02 px from (120, 99).
    param.combatants = {combatant(1, {0, 0}), combatant(2, {120, 99}, 80, 0)};
    const BullteBack back = Formula::getBullteLocus(param);
    ASSERT_EQ(back.points.size(), 2u);
    expectAt(back.last, 110, 99.4f);
}

TEST(PreviewTest, TwentyOnePointsWithoutTheStart) {
    terrain::Map none(1, 1);
    FormulaParam param;
    param.previewX = 50;
    param.previewY = 300;
    const BullteBack drop = Formula::getBullteTrajectory(param);
    ASSERT_EQ(drop.points.size(), 21u);
    // Power 0: 0.6, 1.8, 3.6 ... below the start; the 21st is 0.6 * 231 = 138.6 below.
    expectAt(drop.points[0], 50, 299.4f);
    expectAt(drop.points[1], 50, 298.2f);
    expectAt(drop.points[2], 50, 296.4f);
    expectAt(drop.points[20], 50, 161.4f);
    param.angle = 0;
    param.power = 10;
    const BullteBack straight = Formula::getBullteTrajectoryZX(param);
    ASSERT_EQ(straight.points.size(), 21u);
    expectAt(straight.points[0], 60, 300);
    expectAt(straight.points[20], 260, 300);
}

// --- Straight and staged formulas ---------------------------------------------------------------------------

TEST(StraightShotTest, FifteenPixelStepsEndPastTheBoundsOrInsideTheGround) {
    terrain::Map sky(400, 300);
    // Up from y 100: points 115, 130, ...; the step from 2005 (> 2000) is the last, to 2020: 128 points.
    const BullteBack up = Formula::getBullteLocusZX13(launch(sky, {100, 100}, 90, 0));
    ASSERT_EQ(up.points.size(), 128u);
    EXPECT_NEAR(up.last.getY(), 2020, 0.01);
    terrain::Map ground = terrain::flat(400, 300, 49);
    // Down from 100: 85, 70, 55, then 40: the step 55 -> 40 finds (100, 49) in its third box, and the point
    // appended is the step's end, 9 px inside the ground.
    const BullteBack down = Formula::getBullteLocusZX13(launch(ground, {100, 100}, 270, 0));
    ASSERT_EQ(down.points.size(), 4u);
    expectAt(down.last, 100, 40, 0.01f);
}

TEST(StraightShotTest, PiercingShotPassesGroundAndTheShooterUntilAnotherLivingBox) {
    terrain::Map rock = terrain::flat(3000, 300, 300);
    FormulaParam param = launch(rock, {100, 100}, 0, 0);
    param.uid = 5;
    param.combatants = {combatant(5, {115, 100}), combatant(7, {190, 100}), combatant(9, {145, 100}, 80, 0)};
    // x = 115 (the shooter's own box), 130, 145 (the dead one), 160, 175: 15 px from 190, inside its 40 x 40 box.
    const BullteBack back = Formula::getBullteLocusZX93(param);
    ASSERT_EQ(back.points.size(), 5u);
    expectAt(back.last, 175, 100);
    param.combatants.pop_back();
    param.combatants.erase(param.combatants.begin() + 1);
    // Alone, it flies to the first x past 2000: 100 + 15 * 127 = 2005.
    EXPECT_EQ(Formula::getBullteLocusZX93(param).points.size(), 127u);
}

TEST(DropTest, FallsFasterEachStepAndAlwaysCutsItsCrater) {
    CraterCache craters([](int) { return terrain::picture(2, 2, kAir); });
    terrain::Map map = terrain::flat(200, 200, 49);
    FormulaParam param = launch(map, {50, 100}, 0, 0);
    param.craters = &craters;
    param.dig = true;
    param.gong2 = 10;  // a second stage follows, and still the crater is cut
    const BullteBack back = Formula::getBullteEffect(param);
    // y = 100, 99, 97, 94, 90, 85, 79, 72, 64, 55; the step 55 -> 45 finds (50, 49) in its fourth box.
    const float expected[] = {100, 99, 97, 94, 90, 85, 79, 72, 64, 55, 49};
    ASSERT_EQ(back.points.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        expectAt(back.points[i], 50, expected[i]);
        EXPECT_EQ(back.points[i].getAngle(), 90);
    }
    EXPECT_EQ(map.get(50, 49), kAir);
}

TEST(CraterFormulaTest, StampsAtTheStartPointOnlyWhenItDigs) {
    CraterCache craters([](int id) -> std::optional<RgbaPicture> {
        if (id != 4) return std::nullopt;
        return terrain::picture(2, 2, kAir);
    });
    for (bool dig : {true, false}) {
        terrain::Map map = terrain::flat(100, 100, 50);
        FormulaParam param = launch(map, {30, 40}, 0, 0);
        param.craters = &craters;
        param.keng = 4;
        param.dig = dig;
        EXPECT_TRUE(Formula::compute(9, param)->points.empty());
        // Column 30, row 60: rows 59..60 (y 41, 40) and columns 29..30.
        EXPECT_EQ(map.get(30, 40) == kAir, dig);
        EXPECT_EQ(map.get(29, 41) == kAir, dig);
        EXPECT_EQ(map.get(31, 40), kGround);
        EXPECT_EQ(map.get(30, 39), kGround);
    }
}

TEST(PullTest, TheBoxHoldsLivingCombatantsButNoCallerGivesOne) {
    terrain::Map map(100, 100);
    FormulaParam param = launch(map, {0, 0}, 0, 0);
    param.previewX = 50;
    param.previewY = 50;
    param.combatants = {combatant(1, {45, 50}), combatant(2, {61, 50}), combatant(3, {50, 55}, 80, 0)};
    EXPECT_TRUE(pulledCombatants(param).empty());
    param.pullWidth = 21;  // the half truncates to 10: x from 40 up to 61, exclusive
    param.pullHeight = 20;
    EXPECT_EQ(pulledCombatants(param), std::vector<int>{1});
    EXPECT_TRUE(Formula::bulltePullRole(param).points.empty());
}

TEST(TunnelTest, BurrowsAtHalfSpeedUntilItReachesAir) {
    terrain::Map rock = terrain::flat(400, 300, 300);
    rock.fill(112, 399, 1, 300, kAir);
    FormulaParam param = launch(rock, {100, 50}, 0, 0);
    param.vx = 10;
    param.vy = -4;
    // u = 5, w = -2, pulled back by +0.6 each step. Step 1 ends at (105, 48) on solid rows; step 2 reaches
    // (110, 46.6): slope 5 / -1.4, row 46 gives x = (int)(105 + 2 * 3.571) = 112, which is air.
    const BullteBack back = Formula::getBullteEffect102(param);
    ASSERT_EQ(back.points.size(), 2u);
    expectAt(back.points[0], 105, 48);
    expectAt(back.points[1], 110, 46.6f);
}

TEST(TunnelTest, ClimbingThroughTheTopEndsAtTheStraightShotsBound) {
    terrain::Map rock = terrain::flat(400, 300, 300);
    FormulaParam param = launch(rock, {100, 50}, 0, 0);
    param.vx = 0;
    param.vy = -2;  // pulled upward by +0.6 a step, forever
    const BullteBack back = Formula::getBullteEffect102(param);
    // The bound is tested on the point before each step, so the last two points lie above 2000.
    ASSERT_GT(back.points.size(), 3u);
    EXPECT_GT(back.points[back.points.size() - 2].getY(), 2000);
    EXPECT_LE(back.points[back.points.size() - 3].getY(), 2000);
}

TEST(PandaTest, OnePointTurnedByTheAngleItself) {
    terrain::Map map(10, 10);
    const BullteBack back = Formula::getBulltePanda(launch(map, {3, 4}, 30, 10));
    ASSERT_EQ(back.points.size(), 1u);
    EXPECT_EQ(back.points[0].getAngle(), 30);
    expectAt(back.points[0], 3, 4);
    EXPECT_NEAR(back.points[0].getVX(), 8.6603f, 1e-3);
    EXPECT_NEAR(back.points[0].getVY(), 5, 1e-3);
}

TEST(CarrierTest, FliesHalfItsPathAndKeepsTheWholeEnd) {
    terrain::Map sky(400, 300);
    // Up from y 70: y after k steps = 70 + 10k - 0.3k(k + 1): 5.4 at 38, -8 at 39; step 40 ends (c.y < 0) and
    // still moves, to -22: 41 points, cut to 20.
    const BullteBack back = Formula::getBullteAutobots(launch(sky, {200, 70}, 90, 10));
    ASSERT_EQ(back.points.size(), 20u);
    EXPECT_NEAR(back.last.getY(), -22, 1e-3);
    EXPECT_NEAR(back.points[19].getY(), 70 + 190 - 0.3f * 19 * 20, 1e-3);
}

TEST(MirroredShellTest, LeavesBelowTheAimPassesOneObstacleAndStopsAtTheNext) {
    terrain::Map map(400, 300);
    map.fill(125, 134, 1, 300).fill(165, 399, 1, 300);
    // vx = 10, y falls slowly: the steps to 130 and 140 are in the first wall, 150 and 160 outside, and the step
    // 160 -> 170 meets the second wall in its third box.
    const BullteBack back = Formula::getBullteBear3(launch(map, {100, 100}, 0, 5));
    ASSERT_EQ(back.points.size(), 8u);
    expectAt(back.last, 170, 100 - 0.3f * 7 * 8);
    EXPECT_EQ(back.points[0].getAngle(), 0);
    terrain::Map sky(400, 300);
    // Aimed 30 degrees up at power 5, it leaves 30 degrees down at twice the speed: vy = -5, then -5.6.
    EXPECT_NEAR(Formula::getBullteBear3(launch(sky, {100, 200}, 30, 5)).points[1].getVY(), -5.6f, 1e-3);
}

TEST(MotorbikeTest, TwentyPixelStepsEndInTheGroundOrAtTheBounds) {
    terrain::Map ground = terrain::flat(400, 300, 49);
    // Down from 100: 80, 60, then the step 60 -> 40 (dy = -4) has boxes from y 60, 56, 52, 48, each 5 rows high,
    // searched upward from their lowest row: the fourth finds (100, 48), and the shell stops on that pixel.
    const BullteBack down = Formula::getMotorbike(launch(ground, {100, 100}, 270, 0));
    ASSERT_EQ(down.points.size(), 4u);
    expectAt(down.last, 100, 48, 0.01f);
    terrain::Map sky(400, 300);
    // Up: 1 start point, 120 ... 2020 (96 moves), then 2020 once more.
    const BullteBack up = Formula::getMotorbike(launch(sky, {100, 100}, 90, 0));
    ASSERT_EQ(up.points.size(), 98u);
    EXPECT_NEAR(up.last.getY(), 2020, 0.01);
    // Sideways: to 2520 in 121 moves, then once more.
    EXPECT_EQ(Formula::getMotorbike(launch(sky, {100, 100}, 0, 0)).points.size(), 123u);
}

}  // namespace
