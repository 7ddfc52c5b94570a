/*
 * Checks the rules that read and change the terrain picture, and the aiming maths for players and
 * computers. Map points count y upward from the bottom while picture rows count down from the top,
 * so a point lies in row (int)(H - y); y = H is the first row and y = 1 the last. Most tests build
 * a small map, pass its raw pixels with width and height to a rule, then compare the returned
 * point, box or pixels. The path searches report a miss by returning their end point. Only the map
 * cache test goes through global state, which it must set before the call and clear afterwards.
 */
#include <gtest/gtest.h>

#include <array>

#include "battle/rules/AimFormulas.h"
#include "battle/rules/Formula.h"
#include "battle/rules/MapPixels.h"
#include "tests/battle/TerrainFixture.h"

using terrain::kAir;
using terrain::kGround;

namespace {

struct PointCase {
    float x;
    float y;
    bool solid;
    const char* why;
};

TEST(PointTest, SidesAndBottomAreSolidAboveTheTopIsAir) {
    terrain::Map map(100, 50);
    // y = 21 is row 50 - 21 = 29, the row that the fractional case below reaches by truncation; x
    // = 10.7 likewise truncates to column 10.
    map.set(10, 21, kGround);
    map.set(30, 10, {0, 0, 0, 128});
    const PointCase cases[] = {
        {-1, 20, true, "left of the map"},
        {100, 20, true, "x = W"},
        {50, 55, false, "5 px above the top"},
        {50, -0.5f, true, "below the bottom"},
        {50, 0, true, "y = 0 is row H, past the picture"},
        {50, 20, false, "empty pixel"},
        {30, 10, true, "alpha 128 stops a shell"},
        // Row (int)(H - y): 50 - 20.3 = 29.7 truncates to row 29, which is y = 21.
        {10.7f, 20.3f, true, "a fractional y reads the row above"},
        {10, 21.5f, false, "row 28 is y = 22"},
    };
    for (const PointCase& c : cases) EXPECT_EQ(isPixel(c.x, c.y, map.data(), 100, 50), c.solid) << c.why;
}

TEST(PointTest, ExistenceLooksAtColourAndStaysInsideThePicture) {
    terrain::Map map(20, 10);
    map.set(5, 5, {0, 0, 0, 255});
    // Green 9 with alpha 0 still exists, while the opaque black above does not: this probe ignores
    // alpha, whereas isPixel stops at a black pixel with alpha 128.
    map.set(6, 5, {0, 9, 0, 0});
    EXPECT_FALSE(pointIsExistence(map.data(), 20, 10, 5, 5));  // black counts as nothing
    EXPECT_TRUE(pointIsExistence(map.data(), 20, 10, 6, 5));
    EXPECT_FALSE(pointIsExistence(map.data(), 20, 10, -1, 5));
    EXPECT_FALSE(pointIsExistence(map.data(), 20, 10, 5, 10));
    EXPECT_FALSE(pointIsExistence(map.data(), 20, 10, 5, 0));  // row H lies past the picture
}

TEST(RectTest, TouchingEdgesIntersect) {
    // The first right edge is 0 + 10 = 10 and the second rectangle starts at x = 10, so a shared
    // edge counts as a hit.
    EXPECT_TRUE(isIntersectingRect(0, 0, 10, 10, 10, 0, 5, 5));
    EXPECT_TRUE(isIntersectingRect(0, 0, 10, 10, 3, 3, 2, 2));
    EXPECT_FALSE(isIntersectingRect(0, 0, 10, 10, 10.5f, 0, 5, 5));
    // The second rectangle ends at y = -6 + 5 = -1, one short of the first one's edge at 0.
    EXPECT_FALSE(isIntersectingRect(0, 0, 10, 10, 0, -6, 5, 5));
}

MapPoint firstSolid(terrain::Map& map, MapPoint from, MapPoint to) {
    return Formula::isBombBomb(map.data(), map.width, map.height, from, to);
}

// The step is (B - A) / 5 truncated to whole pixels. Box k starts at A + k * step and spans |step|
// + 1 pixels toward larger x and y, whichever way the step points. That is why a leftward or
// downward search sees pixels behind A but misses the last ones before B.
TEST(SolidSearchTest, FiveBoxesTruncateAndLookBehind) {
    struct Case {
        MapPoint solid;
        MapPoint from;
        MapPoint to;
        MapPoint expected;
        const char* why;
    };
    // A marker for "expect the end point back". It lies off the map, so it cannot be mistaken for
    // a real hit.
    const MapPoint miss{-7, -7};
    const Case cases[] = {
        // (103 - 100) / 5 = 0 and (102 - 100) / 5 = 0: only (100, 100) is tested, five times.
        {{101, 100}, {100, 100}, {103, 102}, miss, "short step tests the start pixel only"},
        {{100, 100}, {100.6f, 100.9f}, {103, 102}, {100, 100}, "start pixel found"},
        // dx = -10 / 5 = -2: box 0 covers x 100..102, behind the start.
        {{102, 100}, {100, 100}, {90, 100}, {102, 100}, "first box reaches behind A"},
        // Boxes start at 100, 98, 96, 94, 92, each 3 wide: x 91 and 90 are never looked at.
        {{91, 100}, {100, 100}, {90, 100}, miss, "end of a leftward step is missed"},
        // dy = -2: boxes start at y 50, 48, 46, 44, 42 and cover 3 rows each, so y 41 is missed and 52 found.
        {{50, 41}, {50, 50}, {50, 40}, miss, "end of a downward step is missed"},
        {{50, 52}, {50, 50}, {50, 40}, {50, 52}, "downward box looks above A"},
        {{50, 30}, {50, 30}, {50, 30}, miss, "the result equal to B is what a caller takes as a miss"},
    };
    for (const Case& c : cases) {
        terrain::Map map(200, 200);
        // Black with alpha 1 is enough for a hit, so this search needs neither colour nor a strong
        // alpha.
        map.set(static_cast<int>(c.solid.x), static_cast<int>(c.solid.y), {0, 0, 0, 1});
        EXPECT_EQ(firstSolid(map, c.from, c.to), c.expected == miss ? c.to : c.expected) << c.why;
    }
}

TEST(SolidSearchTest, LowestRowFirstThenLeftToRightAndNeverTheTopRow) {
    terrain::Map map(200, 100);
    map.set(104, 100, kGround);  // the top row, y = H
    // (110, 99) first falls into box 2, which covers x 108..112 and y 99..101, so a hit in box 1
    // must win over it.
    map.set(110, 103 - 4, kGround);
    map.set(105, 101 - 4, kGround);
    // Shares row 97 of box 1 with x = 105; the smaller x is expected.
    map.set(108, 101 - 4, kGround);
    // From (100, 95) to (120, 105): dx = 4, dy = 2; box 1 covers x 104..108, y 97..99.
    EXPECT_EQ(firstSolid(map, {100, 95}, {120, 105}), (MapPoint{105, 97}));
    // 0.5 / 5 truncates to a step of 0, so only the start pixel (104, 100) is looked at. It is
    // solid, yet the end point comes back.
    EXPECT_EQ(firstSolid(map, {104, 100}, {104.5f, 100.5f}), (MapPoint{104.5f, 100.5f}));  // y = H is skipped
}

TEST(EmptySearchTest, WalksTheRowsCrossed) {
    terrain::Map map = terrain::flat(100, 50, 50);
    map.set(51, 13, kAir);
    // slope = 3 / 6 = 0.5; t = 11..16 gives x = (int)((t - 10) * 0.5 + 50): 50, 51, 51, 52, 52, 53.
    EXPECT_EQ(Formula::isUnBombBomb(map.data(), 100, 50, {50.5f, 10}, {53.5f, 16}), (MapPoint{51, 13}));
    // Now rows 12 and 13 are both open at x = 51. The walk goes up from the start, so row 12 is
    // met first.
    map.set(51, 12, kAir);
    EXPECT_EQ(Formula::isUnBombBomb(map.data(), 100, 50, {50.5f, 10}, {53.5f, 16}), (MapPoint{51, 12}));
    // The same row at both ends crosses nothing.
    EXPECT_EQ(Formula::isUnBombBomb(map.data(), 100, 50, {51, 12.2f}, {60, 12.9f}), (MapPoint{60, 12.9f}));
    // x <= 0 and t > H are skipped, whatever lies there.
    map.set(0, 20, {0, 0, 0, 0});
    EXPECT_EQ(Formula::isUnBombBomb(map.data(), 100, 50, {0, 18}, {0, 22}), (MapPoint{0, 22}));
    // Row 50 is still tested and is solid; rows 51 to 60 lie above the map.
    EXPECT_EQ(Formula::isUnBombBomb(map.data(), 100, 50, {40, 49}, {40, 60}), (MapPoint{40, 60}));
}

TEST(CraterTest, EachRowOfThePictureFollowsItsRule) {
    terrain::Map map = terrain::flat(20, 20, 20);
    for (int x = 0; x < 20; ++x)
        for (int y = 1; y <= 20; ++y) map.set(x, y, {200, 100, 50, 255});
    RgbaPicture crater = terrain::picture(4, 4, {255, 0, 0, 0});
    // One colour per crater row: keep, cut, blend by half, blend almost fully. In the blended rows
    // the map pixel keeps its own alpha of 255, even where the crater has 128.
    const terrain::Rgba rows[4] = {{255, 1, 2, 3}, {0, 0, 0, 0}, {100, 0, 0, 128}, {10, 20, 30, 255}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            std::copy(rows[row].begin(), rows[row].end(), crater.bytes.begin() + (row * 4 + column) * 4);
    // Centre (10, 10): column 10, row (int)(20 - 10) = 10; rows 8..11, columns 8..11. Row 8 is y = 12.
    const PixelBox changed = changeDemageMap(&crater, 10.9f, 10, 20, 20, map.data());
    EXPECT_EQ((std::array{changed.left, changed.top, changed.width, changed.height}), (std::array{8, 8, 4, 4}));
    EXPECT_EQ(map.get(8, 12), (terrain::Rgba{200, 100, 50, 255})) << "red 255 keeps";
    EXPECT_EQ(map.get(8, 11), kAir) << "alpha 0 cuts a hole";
    // a = 128 / 256 = 0.5: 100 * 0.5 + 200 * 0.5 = 150, 0 + 50 = 50, 0 + 25 = 25.
    EXPECT_EQ(map.get(9, 10), (terrain::Rgba{150, 50, 25, 255}));
    // a = 255 / 256 = 0.99609375: 10a + 200(1 - a) = 10.74, 20a + 100(1 - a) = 20.31, 30a + 50(1 - a) = 30.08.
    EXPECT_EQ(map.get(11, 9), (terrain::Rgba{10, 20, 30, 255}));
    EXPECT_EQ(map.get(12, 9), (terrain::Rgba{200, 100, 50, 255})) << "column 12 lies outside";
    EXPECT_EQ(map.get(8, 8), (terrain::Rgba{200, 100, 50, 255})) << "row 12 lies outside";
}

TEST(CraterTest, AirStaysAirAndHalfTransparentEdgesAreNeverScorched) {
    terrain::Map map(10, 10);
    // Two pixels with alpha 100, one for each picture: a hole may still remove such a pixel, but
    // an opaque scorch must leave its colour alone.
    map.set(3, 5, {9, 9, 9, 100});
    map.set(6, 5, {9, 9, 9, 100});
    const RgbaPicture hole = terrain::picture(2, 2, kAir);
    const RgbaPicture scorch = terrain::picture(2, 2, {5, 5, 5, 255});
    changeDemageMap(&scorch, 1, 2, 10, 10, map.data());
    EXPECT_EQ(map.get(1, 2), kAir) << "stamping onto air changes nothing";
    changeDemageMap(&hole, 3, 5, 10, 10, map.data());
    EXPECT_EQ(map.get(3, 5), kAir);
    changeDemageMap(&scorch, 6, 5, 10, 10, map.data());
    EXPECT_EQ(map.get(6, 5), (terrain::Rgba{9, 9, 9, 100}));
    changeDemageMap(nullptr, 6, 5, 10, 10, map.data());  // a picture that cannot be decoded stamps nothing
}

int holes(terrain::Map& map) {
    int count = 0;
    for (int x = 0; x < map.width; ++x)
        for (int y = 1; y <= map.height; ++y) count += map.get(x, y) == kAir;
    return count;
}

TEST(CraterTest, OddPicturesLoseARowAndAColumnAndEdgesClip) {
    // Half of 61 truncates to 30, so a stamp covers centre - 30 to centre + 29, which is 60 pixels
    // each way.
    const RgbaPicture hole = terrain::picture(61, 61, kAir);
    terrain::Map inside = terrain::flat(100, 100, 100);
    changeDemageMap(&hole, 50, 50, 100, 100, inside.data());
    EXPECT_EQ(holes(inside), 60 * 60);
    // At the left edge columns -30..29 are stamped: 30 of them inside the map, by rows 20..79.
    terrain::Map edge = terrain::flat(100, 100, 100);
    const PixelBox changed = changeDemageMap(&hole, 0, 50, 100, 100, edge.data());
    EXPECT_EQ(holes(edge), 30 * 60);
    EXPECT_EQ((std::array{changed.left, changed.top, changed.width, changed.height}), (std::array{0, 20, 30, 60}));
    // Wholly off the map: nothing to refresh.
    EXPECT_TRUE(changeDemageMap(&hole, -40, 50, 100, 100, edge.data()).empty());
    // Right edges are 30 and 100, bottom edges 80 and 15, so the union runs from (0, 5) to (100,
    // 80) and is 75 high.
    const PixelBox both = unite(changed, PixelBox{90, 5, 10, 10});
    EXPECT_EQ((std::array{both.left, both.top, both.width, both.height}), (std::array{0, 5, 100, 75}));
    EXPECT_EQ(unite(PixelBox{}, changed).width, 30);
    // Column 29 is the last one stamped and column 30 the first one kept.
    EXPECT_EQ(edge.get(29, 50), kAir);
    EXPECT_EQ(edge.get(30, 50), kGround);
}

TEST(CraterTest, CacheDecodesEachPictureOnceAndRetriesMisses) {
    int loads = 0;
    CraterCache craters([&](int id) -> std::optional<RgbaPicture> {
        ++loads;
        if (id == 7) return terrain::picture(2, 2, kAir);
        return std::nullopt;
    });
    terrain::Map map = terrain::flat(10, 10, 10);
    changeDemageMap(craters, 7, 5, 5, 10, 10, map.data());
    changeDemageMap(craters, 7, 2, 2, 10, 10, map.data());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(map.get(5, 5), kAir);
    // A failed load is not remembered: both lookups call the loader again, taking the count from 1
    // to 3.
    EXPECT_EQ(craters.find(8), nullptr);
    EXPECT_EQ(craters.find(8), nullptr);
    EXPECT_EQ(loads, 3);
}

// Entry i stands for 2 * i degrees, so 180 entries go once round; x is radius * cos and y is
// radius * sin.
TEST(CircleTest, EvenAnglesAroundTheRadius) {
    const CircleTable circle = getBullteCircumference(8);
    EXPECT_EQ(circle[0].angle, 0);
    EXPECT_FLOAT_EQ(circle[0].x, 8);
    EXPECT_FLOAT_EQ(circle[0].y, 0);
    EXPECT_EQ(circle[45].angle, 90);
    EXPECT_NEAR(circle[45].x, 0, 1e-4);  // cos(1.5708) is -3.7e-6, not 0
    EXPECT_FLOAT_EQ(circle[45].y, 8);
    EXPECT_EQ(circle[179].angle, 358);
    EXPECT_NEAR(circle[135].y, -8, 1e-4);
}

TEST(MapCacheTest, CopiesTheLivePixelsAndIsFreedOnce) {
    terrain::Map live = terrain::flat(8, 4, 2);
    // updateMapCache takes no arguments and works from these globals, so size and pixel pointer
    // must be set before it runs.
    mapWidth = 8;
    mapHeight = 4;
    ppData = live.data();
    updateMapCache();
    ASSERT_NE(mapCache, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(mapCache, mapCache + live.pixels.size()), live.pixels);
    mapCache[pixelIndex(0, 1, 8, 4) + 3] = 0;  // a pre-stamp reaches only the copy
    EXPECT_EQ(live.get(0, 1), kGround);
    freeMapCache();
    // A second call must be harmless and leave the pointer null.
    freeMapCache();
    EXPECT_EQ(mapCache, nullptr);
    // The live map is a local of this test, so the global would dangle once it is destroyed.
    ppData = nullptr;
}

TEST(MiscTest, FloatsAsText) {
    EXPECT_EQ(floatToChar(1.5f), "1.500000");
    EXPECT_EQ(floatToChar(-0.25f), "-0.250000");
}

struct AngleCase {
    MapPoint touch;
    bool facingRight;
    float rotation;
    int start;
    int end;
    float expected;
    const char* why;
};

// The angle is atan((fire.y - touch.y) / (fire.x - touch.x)), plus 180 when the touch is right of
// the fire point, so the shot points away from the finger. Facing right the range is start -
// rotation to end - rotation; facing left it is mirrored to 180 - rotation - end up to 180 -
// rotation - start. A touch on the fire point gives 0 / 0, which must end as the lower bound and
// not as NaN.
TEST(AimAngleTest, PullsBackAndClampsToTheWeaponsRange) {
    const MapPoint fire{100, 100};
    const AngleCase cases[] = {
        {{100, 50}, true, 0, 0, 180, 90, "touch straight below: atan(+inf) = 90"},
        {{100, 150}, true, 0, 0, 180, 0, "straight above is -90, clamped to lo = 0"},
        {{90, 90}, true, 0, 0, 180, 45, "atan(10 / 10) = 45"},
        {{110, 90}, true, 0, 0, 180, 135, "atan(10 / -10) = -45, + 180"},
        {{110, 90}, false, 10, 20, 70, 135, "facing left: lo = 180 - 10 - 70 = 100, hi = 150"},
        {{90, 90}, false, 10, 20, 70, 100, "45 clamps to lo 100"},
        {{90, 90}, true, 0, 80, 20, 80, "lo is tested first"},
        {{80, 50}, true, 5, 270, 270, 265, "a drop weapon: 270 - rotation"},
        {{100, 100}, true, 0, 10, 80, 10, "a touch on the fire point takes lo"},
        {{100, 100}, false, 0, 10, 80, 100, "facing left, lo = 180 - 0 - 80"},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(getAngle(fire, c.touch, c.facingRight, c.rotation, c.start, c.end), c.expected, 1e-3) << c.why;
}

// The preferred angle is 60 facing right and 120 facing left. If the turned range does not
// straddle it, the bound nearest to it is used.
TEST(AimAngleTest, ComputersAimNearSixtyDegrees) {
    EXPECT_EQ(getAiAngle(true, 0, 0, 90), 60);     // 0 is not above 60, 90 is not below
    EXPECT_EQ(getAiAngle(true, 0, 70, 90), 70);    // the range starts above 60
    EXPECT_EQ(getAiAngle(true, 0, 0, 50), 50);     // and ends below
    EXPECT_EQ(getAiAngle(true, 15, 0, 90), 60);    // 0 - 15 and 90 - 15 = 75 straddle it
    EXPECT_EQ(getAiAngle(false, 0, 0, 90), 120);   // 180 - 90 = 90 and 180 - 0 = 180 straddle 120
    EXPECT_EQ(getAiAngle(false, 80, 0, 90), 100);  // 180 - 80 - 90 = 10, then 180 - 80 - 0 = 100 < 120
    EXPECT_EQ(getAiAngle(false, 0, 0, 50), 130);   // 180 - 50 = 130 > 120
}

// t = tan(angle) * distance - rise is the drop gravity must supply. With gravity 2/3 the flight
// lasts sqrt(2t / (2/3)) = sqrt(3t), so distance / (sqrt(3t) * cos(angle)) is the launch speed,
// which is then scaled by 0.9.
TEST(AimPowerTest, LaunchSpeedUnderTwoThirdsGravity) {
    // 45 degrees over 400 px level: t = 1 * 400 - 0, v = sqrt(1200) * 0.70711 = 24.495, 400 / v * 0.9 = 14.697.
    EXPECT_NEAR(getAiPower({100, 100}, {500, 100}, 45), 14.697f, 0.005);
    EXPECT_NEAR(getAiPower({500, 100}, {100, 100}, 135), 14.697f, 0.005);  // above 90 it mirrors
    // 60 degrees over 300 px: t = 1.73205 * 300 = 519.62, v = sqrt(1558.85) * 0.5 = 19.741, 300 / v * 0.9 = 13.677.
    EXPECT_NEAR(getAiPower({0, 0}, {300, 0}, 60), 13.677f, 0.005);
    // 45 degrees, target 100 px up over 300 px: t = 300 - 100 = 200, v = sqrt(600) * 0.70711 = 17.321, 15.588.
    EXPECT_NEAR(getAiPower({0, 0}, {300, 100}, 45), 15.588f, 0.005);
    // t = 100 - 500 = -400, so no real flight time exists and the top power of 40 is expected.
    EXPECT_EQ(getAiPower({0, 0}, {100, 500}, 45), 40) << "out of reach: sqrt of a negative";
    // t is about 352.7 and v about 32.0, so 2000 / v * 0.9 would be roughly 56.
    EXPECT_EQ(getAiPower({0, 0}, {2000, 0}, 10), 40) << "capped";
    // Here t and v are both 0, and the 0 / 0 must give 0, unlike the unreachable target, which
    // gives 40.
    EXPECT_EQ(getAiPower({0, 0}, {0, 0}, 45), 0) << "no distance, no power";
}

}  // namespace
