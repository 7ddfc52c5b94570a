/*
 * Fires shells and storms over the terrain of map 1, moves its camera, and checks the calls the
 * stage gets and the pixels that change. The fixture ties a DestroyMap to a recording stage and
 * hangs a launcher on the map; a test fires through fireShot, steps frames until the launcher is
 * idle, then reads the stage's lists. Those lists and counters are not cleared between shots, so a
 * second shot in one test adds to the first one's totals.
 */
#include <filesystem>
#include <map>
#include <string>

#include "battle/BattleStage.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/rules/StormRules.h"
#include "engine/Sprite.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "tests/common/KitTest.h"

namespace {

// Finds the database from the running program's own path: with the program at /out/bin/tests it
// opens /out/Resources/vrel-en.db, whatever the working directory is. The /proc link ties this to
// Linux.
std::map<int, DBItemPao> packagedShells() {
    const std::filesystem::path resources =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
    sql::Database database((resources / "vrel-en.db").string(), build_settings::kDatabasePassphrase,
                           sql::Database::Mode::kReadOnly);
    std::map<int, DBItemPao> shells;
    // The move takes effect inside emplace, and the pid is a plain number that it leaves intact.
    // Should a pid come twice, the first row stays.
    for (DBItemPao& row : readTable<DBItemPao>(database)) shells.emplace(row.pid, std::move(row));
    return shells;
}

/// A scene that records what the shells ask of it.
class RecordingStage : public BattleStage {
public:
    void finishAction(int uid, int pid, int isTimeOver) override { finished.push_back({uid, pid, isTimeOver}); }
    void startNextRound() override { ++nextRounds; }
    void startNextRound2() override { ++stormsEnded; }
    int getCurrentRound() const override { return 3; }
    // With host set, computers' negative uids count as well as the own one: -3 reports then, while
    // another player's 8 still does not.
    bool reportsFor(int uid) const override { return uid == ownUid || (host && uid < 0); }
    std::vector<CombatantState> combatantStates() const override { return combatants; }
    // A pid without a row gives nullopt instead of failing, which lets a test fire a shell that
    // the database does not know.
    std::optional<DBItemPao> itemPao(int pid) const override {
        const auto found = shells.find(pid);
        return found == shells.end() ? std::nullopt : std::optional(found->second);
    }
    void playHurtRole(int uid, int) override { hurt.push_back(uid); }
    void checkRoleDroping(int uid, bool, int) override { fallChecks.push_back(uid); }
    void placeCombatant(int uid, MapPoint) override { placed.push_back(uid); }
    void addNirvanaEffect(int uid, int effect, int) override { effects.emplace_back(uid, effect); }
    void reportBullteEffect(int uid, int pid, float x, float y, int, int) override {
        // The x here is cut to its whole part to fit an int array; the unrounded position goes to
        // reportedAt at the same index.
        reports.push_back({uid, pid, static_cast<int>(x)});
        reportedAt.push_back({x, y});
    }

    // Read from the database again for each stage, so a test may change its rows without touching
    // another test's.
    std::map<int, DBItemPao> shells = packagedShells();
    std::vector<CombatantState> combatants;
    int ownUid = 7;
    bool host = false;
    std::vector<std::array<int, 3>> finished;
    std::vector<std::array<int, 3>> reports;
    std::vector<MapPoint> reportedAt;
    std::vector<int> hurt;
    std::vector<int> fallChecks;
    std::vector<int> placed;
    std::vector<std::pair<int, int>> effects;
    int nextRounds = 0;
    int stormsEnded = 0;
};

class ShotOverTerrain : public KitTest {
protected:
    ShotOverTerrain() {
        // The scene shows the backdrop behind the terrain.
        if (engine::Sprite* backdrop = root->addChild(engine::Sprite::create("bg1yy.jpg"))) {
            // The middle of the 1136 x 640 window.
            backdrop->setPosition({568, 320});
        }
        map = root->addChild(DestroyMap::create());
        // The map keeps reporting to this stage, a member of the fixture. The map must be set up
        // before the launcher, which is built on it.
        EXPECT_TRUE(map->initDestroyMap(1, &stage));
        updateMapCache();
        launcher = map->addChild(BullteTransmitter::initBullteTransmitter(map));
        launcher->initTrajectory();
    }
    ~ShotOverTerrain() override { freeMapCache(); }

    /// The height of the ground's top at x, from above.
    int groundAt(int x) const {
        for (int y = map->getMapHeight(); y >= 1; --y) {
            // Each pixel takes four bytes and + 3 picks its alpha. Only full opacity counts as
            // ground, so a half-clear edge pixel is passed over; a column without ground ends in
            // 0.
            if (map->getMapData()[pixelIndex(x, y, map->getMapWidth(), map->getMapHeight()) + 3] == 255) return y;
        }
        return 0;
    }

    // Queues the volleys first and starts them with one runFire, so setLaunchTime has to be given
    // the same count as the loop. A volley may hold several shells: pid 2 has three, so two shots
    // make six.
    void fireShot(int uid, int pid, MapPoint from, float angle, float power, int shots = 1) {
        launcher->setMasterPid(pid);
        launcher->setMasterUid(uid);
        launcher->setLaunchTime(shots);
        for (int shot = 0; shot < shots; ++shot) {
            launcher->createBulltes(pid, uid, power, angle, from, {-1000, -1000}, 3, true);
        }
        launcher->runFire();
    }

    /// Frames until the launcher has nothing in the air, 30 s at most.
    void untilLanded() {
        // An idle launcher alone is not enough for the first shot, whose end of turn must also
        // have been recorded. Once finished holds an entry, later calls wait for the launcher
        // alone.
        for (int frames = 0; frames < 30 * 60 && (launcher->isBusy() || stage.finished.empty()); ++frames) frame();
    }

    RecordingStage stage;
    DestroyMap* map = nullptr;
    BullteTransmitter* launcher = nullptr;
};

TEST_F(ShotOverTerrain, AShellCutsItsCraterRefreshesOnlyThatPartAndEndsTheTurnOnce) {
    const int x = 500;
    const MapPoint from{static_cast<float>(x), static_cast<float>(groundAt(x) + 40)};
    stage.combatants = {{.uid = 7, .position = {from.x - 120, from.y}, .life = 1000, .lifeLimit = 1000}};
    // A copy, because the crater is cut into the live buffer. Casting the width first makes the
    // whole product a size_t.
    const std::vector<unsigned char> before(
        map->getMapData(), map->getMapData() + std::size_t(map->getMapWidth()) * map->getMapHeight() * 4);
    fireShot(7, 1, from, 60, 22);
    run(0.6);
    shoot("battle_shell_in_flight");
    untilLanded();
    shoot("battle_crater");

    ASSERT_EQ(stage.finished.size(), 1U) << "one end of turn for one volley";
    // The uid, the pid, and 0 for a turn that did not run out of time.
    EXPECT_EQ(stage.finished[0], (std::array{7, 1, 0}));
    EXPECT_EQ(stage.nextRounds, 1);
    ASSERT_EQ(stage.reports.size(), 1U);
    EXPECT_EQ(stage.reports[0][1], 1);

    // The crater is in the live pixels, and the texture took over just the box around it.
    const PixelBox box = map->lastRefreshed();
    ASSERT_FALSE(box.empty());
    const DBItemPao& row = stage.shells.at(1);
    EXPECT_LE(box.width, 200) << "only the crater's part is uploaded";
    EXPECT_LE(box.height, 200);
    int changed = 0;
    int outside = 0;
    const int width = map->getMapWidth();
    for (std::size_t i = 0; i < before.size(); i += 4) {
        if (std::equal(before.begin() + i, before.begin() + i + 4, map->getMapData() + i)) continue;
        ++changed;
        const int column = static_cast<int>(i / 4) % width;
        const int line = static_cast<int>(i / 4) / width;
        if (column < box.left || column >= box.left + box.width || line < box.top || line >= box.top + box.height) {
            ++outside;
        }
    }
    EXPECT_GT(changed, row.keng_w) << "a crater was cut";
    EXPECT_EQ(outside, 0) << "every changed pixel lies in the refreshed box";
}

TEST_F(ShotOverTerrain, OnlyTheOwnerOrTheHostReportsAndEveryVolleyOfADoubleShotLands) {
    const int x = 900;
    const MapPoint from{static_cast<float>(x), static_cast<float>(groundAt(x) + 40)};
    // Another player's shot: played here, reported there.
    fireShot(8, 4, from, 50, 18);
    // Nothing is recorded in finished for uid 8, so this runs its full 1800 frames; the next loop
    // grants up to 120 more for the round to pass on.
    untilLanded();
    for (int frames = 0; frames < 120 && stage.nextRounds == 0; ++frames) frame();
    EXPECT_TRUE(stage.reports.empty());
    EXPECT_TRUE(stage.finished.empty());
    EXPECT_EQ(stage.nextRounds, 1);

    // A computer's double shot of grapeshot on the host: two volleys of three, one end of turn.
    stage.host = true;
    fireShot(-3, 2, from, 70, 20, 2);
    untilLanded();
    EXPECT_EQ(stage.reports.size(), 6U);
    ASSERT_EQ(stage.finished.size(), 1U);
    EXPECT_EQ(stage.finished[0], (std::array{-3, 2, 0}));
    // One from the other player's shot above and one from this double shot, not one per volley.
    EXPECT_EQ(stage.nextRounds, 2);
}

TEST_F(ShotOverTerrain, ACarrierLaunchesItsSonsAndAShotWithoutARowStillEndsTheTurn) {
    const int x = 700;
    const MapPoint from{static_cast<float>(x), static_cast<float>(groundAt(x) + 40)};
    // Pid 5 flies and vanishes, leaving its son volley; only the son explodes.
    fireShot(7, 5, from, 55, 20);
    untilLanded();
    ASSERT_EQ(stage.finished.size(), 1U);
    EXPECT_GE(stage.reports.size(), 1U);
    for (const auto& report : stage.reports) EXPECT_NE(report[1], 5) << "the carrier itself does not explode";

    fireShot(7, 4242, from, 55, 20);
    // The carrier's entry is already in finished, so the end of this turn must be recorded by the
    // time the launcher goes idle.
    untilLanded();
    ASSERT_EQ(stage.finished.size(), 2U);
    EXPECT_EQ(stage.finished[1], (std::array{7, 4242, 0}));
}

TEST_F(ShotOverTerrain, TheStormEatsTheBottomAndHandsTheRoundOnAfterThreeSeconds) {
    stage.combatants = {{.uid = 7, .position = {300, 400}, .life = 1000, .lifeLimit = 1000}};
    const int bottomBefore = getBottomPixelHigh(map->getMapData(), map->getMapWidth(), map->getMapHeight());
    map->readyArtillery(21);
    run(0.25);
    // The view shakes 15 px up and 15 px down about where the zoom left it.
    float lowest = map->position().y;
    float highest = lowest;
    for (int frames = 0; frames < 75; ++frames) {
        frame();
        lowest = std::min(lowest, map->position().y);
        highest = std::max(highest, map->position().y);
    }
    // Positions are sampled once a frame, so a peak between two frames can be missed; the
    // tolerance covers that.
    EXPECT_NEAR(highest - lowest, 30, 1.5);
    shoot("battle_storm");
    run(1.8);
    // About 3.3 s in: 0.25, then 75 frames or 1.25, then 1.8. The round is handed on once, and the
    // further 6 s let the storm finish before the ground is measured.
    EXPECT_EQ(stage.stormsEnded, 1);
    run(6);
    EXPECT_FALSE(map->isStorming());
    EXPECT_GT(getBottomPixelHigh(map->getMapData(), map->getMapWidth(), map->getMapHeight()), bottomBefore);
    EXPECT_EQ(stage.fallChecks, std::vector<int>{7}) << "fall checks come once, after the last stamp";
    EXPECT_FLOAT_EQ(map->scale().x, 1.0F);
}

TEST_F(ShotOverTerrain, TheUncalledShakeAndArtilleryPointsDoWhatTheySay) {
    const engine::Vec2 before = map->position();
    map->mapShake();
    run(0.05);
    EXPECT_NEAR(map->position().x, before.x + 8, 0.5);
    EXPECT_NEAR(map->position().y, before.y - 10, 0.5);
    run(0.1);
    // Compared exactly, so a shake that left even a small drift behind would fail.
    EXPECT_EQ(map->position(), before) << "and back";

    map->initArtilleryList();
    const int bottom = getBottomPixelHigh(map->getMapData(), map->getMapWidth(), map->getMapHeight());
    ASSERT_EQ(map->artilleryPoints().size(), 20U);
    EXPECT_EQ(map->artilleryPoints().at(0).x, 0);
    // The spacing is a whole-number division: a map 1510 wide would give steps of 75 and a last
    // point at 1425, short of the right edge.
    EXPECT_EQ(map->artilleryPoints().at(19).x, 19 * (map->getMapWidth() / 20));
    EXPECT_EQ(map->artilleryPoints().at(19).y, bottom);
}

}  // namespace

TEST_F(ShotOverTerrain, TheCameraKeepsItsViewOnTheMapWhileFollowingAShellAndGlidingBack) {
    const float width = static_cast<float>(map->getMapWidth());
    // The part of the map in the window: no column beyond either edge, and no more than the centring range's
    // 40 px below the bottom.
    const auto expectOnTheMap = [&](const std::string& when) {
        // Taking the window's corners into map coordinates lets the check account for the map's
        // position and scale together.
        const engine::Vec2 low = map->toLocal({0, 0});
        const engine::Vec2 high = map->toLocal({1136, 640});
        EXPECT_GE(low.x, 0) << when;
        EXPECT_LE(high.x, width) << when;
        EXPECT_GE(low.y, -40) << when;
    };
    // Pushes far beyond the view's range, so the limits decide where the map stops.
    map->mapMove(5000, 0);
    expectOnTheMap("panned hard left");
    map->mapMove(-5000, -5000);
    expectOnTheMap("panned to the bottom right");

    // A shell falls past the bottom-right corner; then the camera glides to a combatant by the left edge.
    engine::Node* shell = map->addChild(engine::Node::create());
    for (const MapPoint at : {MapPoint{1200, 400}, MapPoint{1700, 60}, MapPoint{width + 50, -30}}) {
        shell->setPosition({at.x, at.y});
        map->mapBullteMove(*shell);
        expectOnTheMap("following the shell at x " + std::to_string(at.x));
    }
    map->mapMove(0, -5000);
    // Centring on this point at scale 1 would put the map at 568 - 60 = 508 across and 320 - 80 =
    // 240 up, showing empty space left of and below it. The limits hold it at 0 and 40.
    map->mapRoleMove({60, 80});
    for (int frames = 0; frames < 30; ++frames) {
        frame();
        // Checked on each frame, since a glide between two valid views could still stray on its
        // way.
        expectOnTheMap("gliding back, frame " + std::to_string(frames));
    }
    // The glide came to rest at the left edge, low over the ground, and the view stays there.
    EXPECT_FLOAT_EQ(map->position().x, 0);
    // At scale 1 this puts the window's lower edge at -40 on the map, exactly the lowest value
    // expectOnTheMap accepts.
    EXPECT_FLOAT_EQ(map->position().y, 40);
}
