/*
 * Pins down how a shell row becomes bullets and how each bullet ends, without a scene or a
 * database. The layout tests check the angles and starts that BullteFactory derives from a row,
 * and the bullet tests fly such rows over a small map and read the BullteEnding. The rest cover
 * weather columns, the ledger that decides when a turn is over, who reports a shot, and the
 * preview formulas. Bullet tests share one map through a pointer in the launch info, so shots
 * within one test dig into the same ground.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/rules/BullteFactory.h"
#include "battle/rules/BullteFlight.h"
#include "battle/rules/MapPixels.h"
#include "tests/battle/TerrainFixture.h"

using terrain::kAir;

namespace {

// One bullet flying along the shot's own angle, as the first bullet of a fan has no offset. The
// default son text "0" parses to the single pid 0, and pids that are not positive are never
// launched, so it stands for no sons.
DBItemPao shellRow(int pid, int gong1, int gong2, int explosion, std::string son = "0") {
    DBItemPao row;
    row.pid = pid;
    row.init_type = 0;
    row.again = 1;
    row.num = 1;
    row.gong1 = gong1;
    row.gong2 = gong2;
    row.explosion = explosion;
    row.son = std::move(son);
    row.keng = 1;
    return row;
}

// Keeps the volley's order, so the layout tests fix which bullet comes first as well as the set of
// angles.
std::vector<float> anglesOf(const std::vector<BullteLaunch>& volley) {
    std::vector<float> angles;
    for (const BullteLaunch& bullet : volley) angles.push_back(bullet.angle);
    return angles;
}

std::vector<MapPoint> startsOf(const std::vector<BullteLaunch>& volley) {
    std::vector<MapPoint> starts;
    for (const BullteLaunch& bullet : volley) starts.push_back(bullet.start);
    return starts;
}

TEST(LayoutTest, FansColumnsAndStars) {
    DBItemPao row;
    row.again = 1;
    row.num = 5;
    row.angle = 10;
    const BullteFactory::Shot shot{45, {100, 200}, {500, 100}, 600};
    struct Case {
        int type;
        int step;
        std::vector<float> angles;
        const char* why;
    };
    // The pairs with A = 10 run: i = 0, g = 0 gives -10; i = 1, g = 1 gives 10 - 180 = -170; i =
    // 2, g = 1 gives -20; i = 3, g = 2 gives -160. For pairs and stars a zero step is a case of
    // its own: the formulas alone would give -180 and 90 for some bullets, but 0 and 270 are
    // expected throughout.
    const Case cases[] = {
        {0, 10, {45, 35, 55, 25, 65}, "fan: b, b - A, b + A, b - 2A, b + 2A"},
        {0, 0, {45, 45, 45, 45, 45}, "fan with A = 0"},
        {4, 5, {50, 40, 55, 35, 60}, "widening: b + A, b - A, b + 2A, b - 2A, b + 3A"},
        {4, 0, {45, 45, 45, 45, 45}, "widening with A = 0"},
        {5, 10, {-10, -170, -20, -160, -30}, "pairs: -(g + 1)A for even i, gA - 180 for odd, g = (i + 1) / 2"},
        {5, 0, {0, 0, 0, 0, 0}, "pairs with A = 0"},
        {6, 30, {270, 120, 60, 120, 60}, "star: 270, then 90 + A and 90 - A"},
        {6, 0, {270, 270, 270, 270, 270}, "star with A = 0"},
        {1, 10, {45, 45, 45, 45, 45}, "column keeps the angle"},
    };
    for (const Case& c : cases) {
        row.init_type = c.type;
        row.angle = c.step;
        EXPECT_EQ(anglesOf(BullteFactory::createBullte(row, shot)), c.angles) << c.why;
    }
    // Columns spread the starts instead of the angles, in steps of 25 that alternate above and
    // below: 200, 225, 175, 250, 150.
    row.init_type = 1;
    EXPECT_EQ(startsOf(BullteFactory::createBullte(row, shot)),
              (std::vector<MapPoint>{{100, 200}, {100, 225}, {100, 175}, {100, 250}, {100, 150}}));
}

TEST(LayoutTest, RainAndDiagonalsComeFromTheSkyOverTheEndPoint) {
    DBItemPao row;
    // The volley has again times num bullets: 2 * 2 = 4 for the rain here, and 2 * 1 = 2 for the
    // diagonals after num is lowered.
    row.again = 2;
    row.num = 2;
    // Rain takes its angle from the row, so the shot's own 45 must not show up in the results.
    row.start_angle = 265;
    row.init_type = 2;
    const BullteFactory::Shot shot{45, {100, 200}, {500, 100}, 600};
    // Up (int)(0.65 * 600) = 390 from the end point; x 500, 515, 485, 530.
    const auto rain = BullteFactory::createBullte(row, shot);
    EXPECT_EQ(startsOf(rain), (std::vector<MapPoint>{{500, 490}, {515, 490}, {485, 490}, {530, 490}}));
    EXPECT_EQ(anglesOf(rain), (std::vector<float>{265, 265, 265, 265}));
    row.init_type = 3;
    row.angle = 60;
    row.num = 1;
    // h = 300; tan 60 = 1.7321: d = (int)(300 / 1.7321) = 173; tan 120 = -1.7321: d = -173.
    const auto diagonal = BullteFactory::createBullte(row, shot);
    // The starts lie 173 to either side of the end point's x of 500 and 300 above its y of 100,
    // and each bullet slants back towards that point.
    EXPECT_EQ(startsOf(diagonal), (std::vector<MapPoint>{{673, 400}, {327, 400}}));
    EXPECT_EQ(anglesOf(diagonal), (std::vector<float>{-120, -60}));
}

TEST(LayoutTest, UnknownLayoutsAndEmptyRowsGiveNoBullets) {
    DBItemPao row;
    row.again = 1;
    row.num = 3;
    row.init_type = 7;
    const BullteFactory::Shot shot{45, {100, 200}, {500, 100}, 600};
    EXPECT_TRUE(BullteFactory::createBullte(row, shot).empty());
    row.init_type = 0;
    row.num = 0;
    EXPECT_TRUE(BullteFactory::createBullte(row, shot).empty());
    // A negative count has to give an empty volley just as zero does, not wrap into a huge one.
    row.num = -2;
    EXPECT_TRUE(BullteFactory::createBullte(row, shot).empty());
}

TEST(SonTextTest, NumbersFollowedByACommaOrOneAlone) {
    // Once the text holds a comma, only numbers closed by one count, so "27,29" loses its 29. A
    // field that is empty or not a number still takes a place, as 0.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"33", {33}}, {"0", {0}}, {"", {}}, {"38,39,", {38, 39}}, {"27,29", {27}}, {",5,", {0, 5}}, {"x,7,", {0, 7}},
    };
    for (const auto& [text, sons] : cases) EXPECT_EQ(parseSons(text), sons) << text;
}

class BulletTest : public testing::Test {
protected:
    // info keeps raw pointers to map and craters, so both must live as long as any flight made
    // from it. Members are built in the order of their declaration, which is why they stand before
    // info.
    BulletTest() : map(terrain::flat(600, 400, 49)), craters([](int) { return terrain::picture(8, 8, kAir); }) {
        info.uid = 1;
        info.width = map.width;
        info.height = map.height;
        info.cachePixels = map.data();
        info.dig = true;
        info.craters = &craters;
        info.round = 3;
    }
    /// A shot dropped straight down from (x, 100) onto ground at y 49.
    BullteLaunchInfo dropAt(float x) {
        // The copy still points at the fixture's pixels, so two drops in one test meet the same
        // ground, craters included.
        BullteLaunchInfo launch = info;
        launch.start = {x, 100};
        launch.angle = 270;
        launch.power = 0;
        return launch;
    }
    // Returns how many points were handed out before next() gave null. After a FlyOn ending it can
    // be called again for the second stage.
    static std::size_t playAll(BullteFlight& flight) {
        std::size_t shown = 0;
        while (flight.next() != nullptr) ++shown;
        return shown;
    }

    terrain::Map map;
    CraterCache craters;
    BullteLaunchInfo info;
};

TEST_F(BulletTest, AShellExplodesWhereItsPathEnds) {
    // The fraction in 100.7 shows that the blast point is truncated to 100, not rounded to 101.
    BullteFlight flight(shellRow(5, 4, 0, 1), dropAt(100.7f));
    EXPECT_EQ(playAll(flight), flight.path().points.size());
    const BullteEnding ending = flight.endOfPath({});
    EXPECT_EQ(ending.outcome, BullteEnding::Outcome::Explode);
    EXPECT_EQ(ending.explosion, 1);
    EXPECT_EQ(ending.x, 100);
    EXPECT_EQ(ending.y, truncateToInt(flight.path().last.getY()));
    EXPECT_EQ(ending.report(), "1");
    EXPECT_TRUE(ending.sons.empty());
}

TEST_F(BulletTest, EndKindsThatMakeNoExplosionReportZero) {
    struct Case {
        int explosion;
        BullteEnding::Outcome outcome;
    };
    // 2 vanishes; 3 without a landing (a shell path has none) does nothing; unknown kinds end the same way.
    for (const Case c : {Case{2, BullteEnding::Outcome::Vanish}, Case{3, BullteEnding::Outcome::Vanish},
                         Case{0, BullteEnding::Outcome::Vanish}, Case{9, BullteEnding::Outcome::Vanish},
                         Case{4, BullteEnding::Outcome::Explode}, Case{5, BullteEnding::Outcome::Explode}}) {
        BullteFlight flight(shellRow(5, 4, 0, c.explosion), dropAt(100));
        // The ending is asked for without playing the points first: it depends on the computed
        // path, not on how much of it was shown.
        const BullteEnding ending = flight.endOfPath({});
        EXPECT_EQ(ending.outcome, c.outcome) << c.explosion;
        EXPECT_EQ(ending.report(), c.outcome == BullteEnding::Outcome::Explode ? "1" : "0") << c.explosion;
    }
}

TEST_F(BulletTest, AFlightThatLandsPutsTheShooterThirtyPixelsAboveItsEnd) {
    BullteLaunchInfo launch = info;
    launch.start = {200, 200};
    launch.angle = 90;
    // Explosion kind 3 lands the shooter only because this path carries a landing; the same kind
    // on formula 4 vanishes in the test above.
    BullteFlight flight(shellRow(999, 20, 0, 3), launch);
    const BullteEnding ending = flight.endOfPath({});
    ASSERT_EQ(ending.outcome, BullteEnding::Outcome::FlyLand);
    EXPECT_EQ(ending.landing, (MapPoint{flight.path().last.getX(), flight.path().last.getY() + 30}));
    EXPECT_EQ(ending.report(), "0");
}

TEST_F(BulletTest, SonsOnlyLaunchesTheListedPositivePidsFromTheCarriersHalfway) {
    BullteLaunchInfo launch = info;
    launch.start = {100, 100};
    launch.angle = 60;
    launch.power = 12;
    BullteFlight flight(shellRow(30, 17, 100, 1, "0,33,-1,34,"), launch);
    // A copy taken before endOfPath, so that the sons are compared with the carrier's path as it
    // was when they were launched.
    const BullteBack path = flight.path();
    const BullteEnding ending = flight.endOfPath({});
    EXPECT_EQ(ending.outcome, BullteEnding::Outcome::Vanish);
    EXPECT_EQ(ending.report(), "0");
    // Only 33 and 34 are launched, so only they are expected.
    ASSERT_EQ(ending.sons.size(), 2u);
    EXPECT_EQ(ending.sons[0].pid, 33);
    EXPECT_EQ(ending.sons[1].pid, 34);
    const FormulaParam& son = ending.sons[0];
    EXPECT_EQ(son.startPoint, path.points.back().position());
    EXPECT_EQ(son.endPoint, path.last.position());
    // Sons inherit the carrier's motion: its last angle, and as power the length of its last
    // velocity, so (3, 4) would give 5.
    EXPECT_EQ(son.angle, path.last.getAngle());
    EXPECT_FLOAT_EQ(son.power,
                    std::sqrt(path.last.getVX() * path.last.getVX() + path.last.getVY() * path.last.getVY()));
    EXPECT_EQ(son.uid, 1);
    EXPECT_EQ(son.round, 3);
    EXPECT_TRUE(son.dig);
    EXPECT_TRUE(flight.getSonlist().empty());
}

TEST_F(BulletTest, ASecondStagePlaysOnAndThenEndsByTheRow) {
    // A shell into the ground, then a tunnel from its end with its velocity.
    terrain::Map rock = terrain::flat(600, 400, 300);
    // Clearing 120 to 400 leaves ground from 1 to 119, so the shell from y 200 has air to fall
    // through and rock to tunnel into.
    rock.fill(0, 599, 120, 400, kAir);
    BullteLaunchInfo launch = info;
    launch.cachePixels = rock.data();
    launch.start = {100, 200};
    launch.angle = 0;
    launch.power = 5;
    BullteFlight flight(shellRow(12, 4, 10, 1), launch);
    // Copied now, because the second stage begun by endOfPath has a path of its own.
    const TrajectoryPoint firstEnd = flight.path().last;
    playAll(flight);
    const BullteEnding stage = flight.endOfPath({});
    ASSERT_EQ(stage.outcome, BullteEnding::Outcome::FlyOn);
    // With gong2 cleared, the next endOfPath cannot start another stage and falls through to the
    // row's explosion.
    EXPECT_EQ(flight.row().gong2, 0);
    // The tunnel starts at half the first stage's end velocity.
    const TrajectoryPoint* first = flight.next();
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->getX(), firstEnd.getX() + 0.5f * firstEnd.getVX(), 1e-3);
    playAll(flight);
    EXPECT_EQ(flight.endOfPath({}).outcome, BullteEnding::Outcome::Explode);
}

TEST_F(BulletTest, ASecondStageOfLessThanTwoPointsExplodesAtTheFirstStagesEnd) {
    // Kind 2 vanishes when a shell has no second stage, but here, where the stage is too short to
    // play, it explodes.
    BullteFlight flight(shellRow(12, 4, 15, 2), dropAt(150.5f));
    const TrajectoryPoint end = flight.path().last;
    const BullteEnding ending = flight.endOfPath({});
    // The explosion takes the row's kind whatever it is: the blast rules treat 2 like 1.
    EXPECT_EQ(ending.outcome, BullteEnding::Outcome::Explode);
    EXPECT_EQ(ending.explosion, 2);
    EXPECT_EQ(ending.x, 150);
    EXPECT_EQ(ending.y, truncateToInt(end.getY()));
    EXPECT_EQ(ending.report(), "1");
}

TEST_F(BulletTest, AFormulaThatDoesNotExistEndsAtOnceWithZero) {
    BullteFlight noPath(shellRow(40, 0, 0, 1), dropAt(100));
    EXPECT_EQ(noPath.path().points.size(), 1u);
    EXPECT_EQ(noPath.endOfPath({}).report(), "0");
    // The first stage is real and only the second formula is unknown: the bullet vanishes although
    // its row asks for an explosion.
    BullteFlight noStage(shellRow(41, 4, 11, 1, "33"), dropAt(100));
    const BullteEnding ending = noStage.endOfPath({});
    EXPECT_EQ(ending.outcome, BullteEnding::Outcome::Vanish);
    EXPECT_EQ(ending.sons.size(), 1u);  // the sons still go
}

TEST_F(BulletTest, BulletsOfOneVolleySeeTheCratersOfTheEarlierOnes) {
    DBItemPao row = shellRow(5, 4, 0, 1);
    row.num = 2;  // a fan with A = 0: both on the same line
    const std::vector<BullteFlight> volley = createVolley(row, 5, dropAt(100));
    ASSERT_EQ(volley.size(), 2u);
    // The second bullet falls on through the hole that the first one dug on the same line, so it
    // ends lower.
    EXPECT_LT(volley[1].path().last.getY(), volley[0].path().last.getY());
    EXPECT_NE(volley[0].path().last.getY(), 0);
}

TEST_F(BulletTest, AShotThatCannotFlyIsOneDud) {
    DBItemPao row = shellRow(5, 4, 0, 1);
    row.num = 0;
    // Both ways to have nothing to fly, no row at all and a row of zero bullets, give one dud
    // under the pid asked for, so the turn still gets its landing report.
    for (const std::optional<DBItemPao>& shot : {std::optional<DBItemPao>{}, std::optional<DBItemPao>{row}}) {
        std::vector<BullteFlight> volley = createVolley(shot, 5, dropAt(100));
        ASSERT_EQ(volley.size(), 1u);
        EXPECT_EQ(volley[0].row().pid, 5);
        EXPECT_EQ(volley[0].endOfPath({}).report(), "0");
    }
}

TEST(WeatherTest, StrictlyWithinTenPixels) {
    const std::vector<std::pair<float, int>> columns{{100, 1}, {105, 2}};
    // 109 is 9 from the first column and 4 from the second, yet the first in the list wins. 110 is
    // exactly 10 from the first, so only the second counts, and 115 is exactly 10 from that one.
    EXPECT_EQ(pickWeather(columns, 109), 1);
    EXPECT_EQ(pickWeather(columns, 110), 2);
    EXPECT_EQ(pickWeather(columns, 115), 0);
    BullteLaunchInfo launch;
    BullteFlight flight = BullteFlight::dud(1, launch);
    EXPECT_FALSE(flight.passWeather(columns, 50));
    EXPECT_TRUE(flight.passWeather(columns, 95));
    EXPECT_FALSE(flight.passWeather(columns, 104));  // the first weather met stays
    EXPECT_EQ(flight.weatherId(), 1);
    // At a width of 600 the turn is made from 599 on, the last pixel column.
    EXPECT_TRUE(isSideTurn(TrajectoryPoint(0, 599, 10), 600));
    EXPECT_FALSE(isSideTurn(TrajectoryPoint(0, 598.5f, 10), 600));
}

TEST(LedgerTest, TheTurnEndsWithTheLastLandingOfTheLastVolley) {
    VolleyLedger ledger;
    // A double shot: two volleys of three; the first volley's first bullet has a son volley of two.
    ledger.setLaunchTime(2);
    ledger.volleyQueued(3);
    ledger.volleyQueued(3);
    ledger.volleyLaunched();
    // This raises the volleys to wait for from two to three; with the two sons queued next, 3 + 3
    // + 2 = 8 bullets must land.
    ledger.addSonVolleys(1);
    ledger.volleyQueued(2);
    EXPECT_FALSE(ledger.bulletLanded());  // the parent reports "0" after its sons are queued
    ledger.volleyLaunched();
    // These bring the count to six of eight, still with one volley not launched.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ledger.bulletLanded()) << i;
    ledger.volleyLaunched();
    EXPECT_TRUE(ledger.allLaunched());
    EXPECT_FALSE(ledger.bulletLanded());
    EXPECT_TRUE(ledger.bulletLanded());
    // Ending the turn also resets the ledger: one volley expected and all counts at zero, ready
    // for the next shot.
    EXPECT_EQ(ledger.expectedVolleys(), 1);
    EXPECT_EQ(ledger.expectedBullets(), 0);
    EXPECT_EQ(ledger.landedBullets(), 0);
    EXPECT_EQ(ledger.launchedVolleys(), 0);
}

TEST(LedgerTest, AllLandedBeforeTheLastVolleyIsLaunchedIsNotTheEnd) {
    VolleyLedger ledger;
    ledger.setLaunchTime(2);
    ledger.volleyQueued(1);
    ledger.volleyLaunched();
    // The one queued bullet has landed, but only one of the two expected volleys was launched, so
    // the turn must go on.
    EXPECT_FALSE(ledger.bulletLanded());
    ledger.volleyQueued(1);
    ledger.volleyLaunched();
    EXPECT_TRUE(ledger.bulletLanded());
}

TEST(LedgerTest, OnlyTheOwnerOrTheHostForAComputerReports) {
    // The arguments are the shooter's uid, the own uid and whether this client is the host; a
    // negative uid is a computer's.
    EXPECT_TRUE(reportsShot(7, 7, false));
    EXPECT_FALSE(reportsShot(8, 7, true));  // another player's shot, even for the host
    EXPECT_TRUE(reportsShot(-3, 7, true));
    EXPECT_FALSE(reportsShot(-3, 7, false));
}

TEST(PlotTest, PreviewFormulasOnly) {
    EXPECT_TRUE(getPlot(0, 0, 0, 45, 10).empty());
    EXPECT_TRUE(getPlot(4, 0, 0, 45, 10).empty());
    EXPECT_EQ(getPlot(1, 0, 0, 45, 10).size(), 21u);
    const auto straight = getPlot(2, 0, 0, 0, 10);
    ASSERT_EQ(straight.size(), 21u);
    // With 21 points at power 10 the last x is 210, as 21 steps of 10 would give.
    EXPECT_FLOAT_EQ(straight[20].getX(), 210);
}

}  // namespace
