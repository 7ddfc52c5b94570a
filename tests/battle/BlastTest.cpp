/*
 * Pins down the battle rules that work on plain numbers: who an explosion hurts, pushes or marks,
 * how the storm eats the map from below, and where the camera looks. Explosions take a list of
 * combatants and give back actions for the caller to apply. The storm instead writes into the
 * map's pixels, and its stamps depend on the empty band measured beforehand. The camera functions
 * return positions and scales, with only the glide keeping state between calls.
 */
#include <gtest/gtest.h>

#include <array>

#include "battle/rules/CameraRules.h"
#include "battle/rules/ExplosionRules.h"
#include "battle/rules/StormRules.h"
#include "tests/battle/TerrainFixture.h"

using terrain::kAir;
using terrain::kGround;

namespace {

DBItemPao blastRow(int pid, int kengW, int kengH, int effect = 0) {
    DBItemPao row;
    row.pid = pid;
    row.keng_w = kengW;
    row.keng_h = kengH;
    row.effect = effect;
    return row;
}

// The position is the middle of an 80 x 60 box. With `fresh` left false, a hit carries no local
// life change.
CombatantState at(int uid, float x, float y, int life = 100, int lifeLimit = 100, bool fresh = false) {
    return {uid, {x, y}, 80, 60, life, lifeLimit, fresh};
}

TEST(BlastTest, BoxesUseIntegerHalvesAndTouchingEdgesOverlap) {
    // 55 / 2 = 27 and 41 / 2 = 20: the halves drop their fraction, so the box reaches one pixel
    // further to the right of its centre than to the left.
    const MapRect blast = blastBox(600, 300, blastRow(1, 55, 41));
    EXPECT_EQ(blast.x, 600 - 27);
    EXPECT_EQ(blast.y, 300 - 20);
    // The blast spans x 573..628. A combatant 80 wide at x 669 starts at 629: apart; at 668 it starts at 628: touching.
    const DBItemPao row = blastRow(1, 55, 41);
    const BlastOutcome apart = resolveExplosion(1, 600, 300, 1, row, {at(2, 669, 300)});
    EXPECT_EQ(apart.actions[0].kind, BlastAction::Kind::FallCheck);
    const BlastOutcome touching = resolveExplosion(1, 600, 300, 1, row, {at(2, 668, 300)});
    EXPECT_EQ(touching.actions[0].kind, BlastAction::Kind::Hurt);
}

TEST(BlastTest, HurtsThoseInsideAndChecksTheFallOfEveryoneElse) {
    const DBItemPao row = blastRow(1, 60, 60);
    const BlastOutcome outcome =
        resolveExplosion(1, 300, 100, 1, row, {at(-3, 300, 100), at(2, 320, 100, 0), at(5, 900, 100)});
    // One action per combatant, in the order given, which is what lets the checks below go by
    // index.
    ASSERT_EQ(outcome.actions.size(), 3u);
    EXPECT_EQ(outcome.actions[0].kind, BlastAction::Kind::Hurt);
    EXPECT_FALSE(outcome.actions[0].localHurt) << "outside the tutorial no life changes here";
    EXPECT_EQ(outcome.actions[1].kind, BlastAction::Kind::FallCheck) << "the dead only fall";
    EXPECT_EQ(outcome.actions[2].kind, BlastAction::Kind::FallCheck);
    // Kinds 5 and 6 give no action at all, not even a fall check, for a combatant right at the
    // centre.
    for (int kind : {5, 6})
        EXPECT_TRUE(resolveExplosion(kind, 300, 100, 1, row, {at(2, 300, 100)}).actions.empty()) << kind;
    EXPECT_EQ(resolveExplosion(3, 300, 100, 1, row, {at(2, 300, 100)}).actions[0].kind, BlastAction::Kind::Hurt);
}

TEST(BlastTest, TheTutorialTakesLifeLocally) {
    struct Case {
        int shooter;
        CombatantState victim;
        int hurt;
        const char* why;
    };
    // The base is 900 from shooter -1 and 250 from shooter 1, scaled by life / limit. The cap
    // applies only above the life: 900 against 100 leaves 1, while 250 against 250 leaves 0.
    const Case cases[] = {
        {-1, at(1, 0, 0, 1000, 2000, true), 450, "900 * 1000 / 2000"},
        {1, at(1, 0, 0, 10, 2000, true), 1, "250 * 10 / 2000 = 1.25, truncated"},
        {-1, at(1, 0, 0, 100, 100, true), 99, "900 exceeds the life: life - 1"},
        {1, at(1, 0, 0, 250, 250, true), 250, "a hurt equal to the life takes it all"},
        {1, at(-2, 0, 0, 3000, 3000, true), 250, "a computer takes the base"},
    };
    const DBItemPao row = blastRow(3, 40, 40);
    for (const Case& c : cases) {
        const BlastOutcome outcome = resolveExplosion(1, 0, 0, c.shooter, row, {c.victim});
        // Asserted because the next line dereferences the optional.
        ASSERT_TRUE(outcome.actions[0].localHurt) << c.why;
        EXPECT_EQ(*outcome.actions[0].localHurt, c.hurt) << c.why;
        EXPECT_EQ(outcome.actions[0].lifeAfter, c.victim.life - c.hurt) << c.why;
    }
    const BlastOutcome harmless =
        resolveExplosion(1, 0, 0, -1, blastRow(kHarmlessTutorialPid, 40, 40), {at(1, 0, 0, 100, 100, true)});
    // It still counts as a hit; only the optional life change stays empty.
    EXPECT_EQ(harmless.actions[0].kind, BlastAction::Kind::Hurt);
    EXPECT_FALSE(harmless.actions[0].localHurt);
}

TEST(BlastTest, KnockBackComparesTwiceThePosition) {
    const DBItemPao row = blastRow(4, 54, 100);
    // 2 * 610 - 40 = 1180 is not below 600: to the right edge, 600 + 27. 2 * 590 - 40 = 1140: also right.
    // Only near the left end, 2 * 15 - 40 = -10 < 20, does one go left: 20 - 27.
    const BlastOutcome pushed =
        resolveExplosion(4, 600, 300, 1, row, {at(2, 610, 300), at(3, 590, 300), at(4, 700, 300)});
    ASSERT_EQ(pushed.actions.size(), 3u);
    EXPECT_EQ(pushed.actions[0].pushTo, (MapPoint{627, 300}));
    EXPECT_EQ(pushed.actions[1].pushTo, (MapPoint{627, 300}));
    // The box at x 700 starts at 660, beyond the blast's right edge at 627, so this one is not
    // pushed.
    EXPECT_EQ(pushed.actions[2].kind, BlastAction::Kind::FallCheck);
    // Unlike kind 1, which gives the dead a fall check, this kind leaves them out, so the actions
    // no longer match the input by index.
    const BlastOutcome left = resolveExplosion(4, 20, 300, 1, row, {at(2, 15, 300), at(3, 10, 300, 0)});
    ASSERT_EQ(left.actions.size(), 1u) << "the dead are skipped";
    // The push is not held inside the map: x may turn negative.
    EXPECT_EQ(left.actions[0].pushTo, (MapPoint{-7, 300}));
}

TEST(BlastTest, StatusesGoToLivingBoxesSixtyHighAndSomeToOneOnly) {
    const DBItemPao freeze = blastRow(1, 40, 40, 2);
    // The blast spans y 280..320. A combatant at y 345 spans 315..375 and overlaps. A boss 170 high at y 200 spans
    // 115..285 and is hit, but its status box is 60 high, 115..175, and misses.
    CombatantState boss{6, {300, 200}, 80, 170, 100, 100};
    const BlastOutcome outcome =
        resolveExplosion(1, 300, 300, 1, freeze, {at(2, 300, 345), at(3, 300, 300, 0), at(4, 300, 300), boss});
    // Number 3 lies at the centre but is dead, and the boss fails the lower status box, although
    // the next line shows that it is hurt.
    EXPECT_EQ(outcome.statusTargets, (std::vector<int>{2, 4}));
    EXPECT_EQ(outcome.actions[3].kind, BlastAction::Kind::Hurt);
    EXPECT_EQ(outcome.effect, 2);
    // These effects stop at the first combatant in the list that qualifies, so the order of the
    // input decides who gets them.
    for (int effect : {9, 10}) {
        const BlastOutcome one =
            resolveExplosion(1, 300, 300, 1, blastRow(1, 40, 40, effect), {at(2, 300, 300), at(4, 300, 300)});
        EXPECT_EQ(one.statusTargets, std::vector<int>{2}) << effect;
    }
    EXPECT_TRUE(resolveExplosion(1, 300, 300, 1, blastRow(1, 40, 40), {at(2, 300, 300)}).statusTargets.empty());
}

// --- The storm --------------------------------------------------------------------------------------------------

TEST(StormTest, TheBottomBandCountsWholeEmptyRows) {
    terrain::Map map = terrain::flat(10, 8, 8);
    EXPECT_EQ(getBottomPixelHigh(map.data(), 10, 8), 0);
    // The scan runs on through x 9..4 of row y 3 and stops at the solid pixel at x 3. Such a
    // partly empty row is lost in the division.
    map.fill(0, 9, 1, 2, kAir).fill(4, 9, 3, 3, kAir);
    // Backwards from the last pixel: 20 empty in rows y 1 and 2, then 6 in row y 3: 26 / 10 = 2.
    EXPECT_EQ(getBottomPixelHigh(map.data(), 10, 8), 2);
    terrain::Map empty(10, 8);
    EXPECT_EQ(getBottomPixelHigh(empty.data(), 10, 8), 8);
}

TEST(StormTest, StampsRunAcrossTheWidthAndTheLastIsClipped) {
    // 2000 / 96 = 20: stamps 0..20, the last from x 1920 to 2015.
    EXPECT_EQ(stormStampCount(2000, 96), 20);
    terrain::Map map = terrain::flat(2000, 50, 50);
    const RgbaPicture brush = terrain::picture(96, 4, kAir);
    // The count is the index of the last stamp, hence <=: 21 stamps in all. Stopping at < would
    // leave x 1920..1999 standing.
    for (int index = 0; index <= stormStampCount(2000, 96); ++index)
        stampStormBrush(brush, index, 0, map.data(), 2000, 50);
    // 1919 and 1920 are the seam between the last two stamps, and 1999 is the map's edge. The
    // brush is 4 high, so y 1..4 go and y 5 stays.
    for (int x : {0, 1919, 1920, 1999}) {
        EXPECT_EQ(map.get(x, 1), kAir) << x;
        EXPECT_EQ(map.get(x, 4), kAir) << x;
        EXPECT_EQ(map.get(x, 5), kGround) << x;
    }
}

TEST(StormTest, TheBrushSitsJustAboveTheEmptyBandAndFollowsTheCraterRule) {
    terrain::Map map = terrain::flat(10, 10, 10);
    map.fill(0, 9, 1, 2, kAir);
    // A 4 x 2 brush: its top row keeps (red 255), its bottom row cuts; index 2 covers x 8..11.
    RgbaPicture brush = terrain::picture(4, 2, kAir);
    // Four bytes a pixel, red first and the top row first, so this marks only the upper row.
    for (int x = 0; x < 4; ++x) brush.bytes[x * 4] = 255;
    const int base = getBottomPixelHigh(map.data(), 10, 10);
    ASSERT_EQ(base, 2);
    // The brush would cover x 8..11, but the map ends at 9, so the changed box is 2 wide. Its top
    // is 10 - 2 - 2 = 6, counted from the map's upper edge.
    const PixelBox changed = stampStormBrush(brush, 2, base, map.data(), 10, 10);
    EXPECT_EQ((std::array{changed.left, changed.top, changed.width, changed.height}), (std::array{8, 6, 2, 2}));
    // Map rows H - base - 2 .. H - base - 1 = 6..7, which are y 4 and 3.
    EXPECT_EQ(map.get(8, 3), kAir);
    EXPECT_EQ(map.get(9, 3), kAir);
    EXPECT_EQ(map.get(7, 3), kGround);
    // This pixel lies under the brush's red row and is kept; the one above it is out of the
    // brush's reach.
    EXPECT_EQ(map.get(8, 4), kGround);
    EXPECT_EQ(map.get(8, 5), kGround);
}

// --- The camera -------------------------------------------------------------------------------------------------

TEST(CameraTest, EachUseHasItsOwnVerticalRange) {
    const WindowSize window{960, 640};
    struct Case {
        MapPoint position;
        CameraUse use;
        MapPoint expected;
    };
    // A 2000 x 900 map: x within 960 - 2000 = -1040 .. 0.
    const Case cases[] = {
        {{-1500, 400}, CameraUse::Drag, {-1040, 150}},
        {{50, -700}, CameraUse::Drag, {0, -550}},      // -(900 / 2) - 100
        {{-10, -900}, CameraUse::Limit, {-10, -800}},  // 100 - 900
        {{-10, 100}, CameraUse::Centre, {-10, 40}},
        {{-10, -400}, CameraUse::Centre, {-10, -350}},  // -(900 / 2) + 100
    };
    // The same y can end differently by use: Drag lets it up to 150, while Centre already stops
    // 100 at 40.
    for (const Case& c : cases) EXPECT_EQ(limitCamera(c.position, c.use, window, 2000, 900), c.expected);
    // Centring a node at (1000, 300): (480 - 1000, 320 - 300).
    EXPECT_EQ(centreOn({1000, 300}, window, 2000, 900), (MapPoint{-520, 20}));
    // A map narrower than the window sits at winW - W.
    EXPECT_EQ(limitCamera({-5, 0}, CameraUse::Drag, window, 900, 600).x, 60);
}

TEST(CameraTest, GlidesInMovesOfEightyAndMayOvershoot) {
    CameraGlide glide;
    glide.start({0, 0}, {200, 0});  // steps 2.5: three moves of 80
    MapPoint position{0, 0};
    int moves = 0;
    while (glide.isGliding()) {
        // The glide doesn't keep the position, so each result must be fed into the next step.
        // After 80 and 160 the third move still runs in full, to 240 instead of 200.
        position = glide.step(position);
        ++moves;
    }
    EXPECT_EQ(moves, 3);
    EXPECT_FLOAT_EQ(position.x, 240);
    // 10 / 80 = 0.125 steps would make the move longer than the way; with one step it ends exactly
    // on the target. A finished glide can be started again.
    glide.start({0, 0}, {6, 8});  // 10 px: steps raised to 1
    position = glide.step({0, 0});
    EXPECT_FALSE(glide.isGliding());
    EXPECT_EQ(position, (MapPoint{6, 8}));
}

TEST(CameraTest, ZoomStepsAndTheAimView) {
    float zoom = 1;
    for (int i = 0; i < 3; ++i) zoom = updateMapZoom(zoom, true);
    EXPECT_FLOAT_EQ(zoom, 1.3f);
    zoom = 1;
    for (int i = 0; i < 2; ++i) zoom = updateMapZoom(zoom, false);
    EXPECT_FLOAT_EQ(zoom, 0.7f);
    // 0.25 * 400 = 100: (200 - 100) / 200 = 0.5, raised to 0.6; a short drag of 80 px: (200 - 20) / 200 = 0.9.
    EXPECT_FLOAT_EQ(aimZoomScale({0, 0}, {400, 0}), 0.6f);
    EXPECT_FLOAT_EQ(aimZoomScale({0, 0}, {0, 80}), 0.9f);
    // One step adds 0.1 but stops at 1, so 0.95 does not become 1.05, and a zoom already above 1
    // is left alone.
    EXPECT_FLOAT_EQ(resetZoomStep(0.6f), 0.7f);
    EXPECT_FLOAT_EQ(resetZoomStep(0.95f), 1);
    EXPECT_FLOAT_EQ(resetZoomStep(1.3f), 1.3f);
}

TEST(CameraTest, AimPowerAndFacing) {
    // One unit of power for 10 px, so 400 px would give 40 without the cap.
    EXPECT_FLOAT_EQ(aimPower({100, 100}, {130, 140}), 5);   // 50 px
    EXPECT_FLOAT_EQ(aimPower({100, 100}, {500, 100}), 30);  // 400 px, capped
    EXPECT_FLOAT_EQ(aimPower({100, 100}, {100, 100}), 0);   // a tap on oneself fires at power 0
    // The flag picks the side that turns: with true a point to the right of the first one, with
    // false a point to the left.
    EXPECT_TRUE(aimTurnsAround({100, 100}, {120, 90}, true));
    EXPECT_FALSE(aimTurnsAround({100, 100}, {80, 90}, true));
    EXPECT_TRUE(aimTurnsAround({100, 100}, {80, 90}, false));
}

TEST(CameraTest, TheStormLooksOverTheBottom) {
    // The odd width shows two kinds of halves: the anchor divides as a float, while the position
    // uses 2001 / 2 = 1000. The band of 30 is taken from half the window's height.
    const StormView view = stormView({1136, 640}, 2001, 30);
    EXPECT_FLOAT_EQ(view.anchor.x, 2001 / 1136.0f * 0.5f);
    EXPECT_EQ(view.position, (MapPoint{-1000 + 568, 320 - 30}));
    EXPECT_FLOAT_EQ(view.scale, 0.6f);
}

}  // namespace
