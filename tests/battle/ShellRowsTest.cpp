/*
 * Plays each packaged shell with a pid below 1000 on each fixture map, from two starts at five
 * angles and two powers, and expects the turn to end. The rows come from the packaged database,
 * and play() drives the flights without a scene. It feeds volleys through a queue while a
 * VolleyLedger counts what was queued, launched and landed, and the ledger alone decides whether
 * the turn is over.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

#include "battle/rules/BullteFlight.h"
#include "battle/rules/MapPixels.h"
#include "protocol/BuildSettings.h"
#include "protocol/Database.h"
#include "tests/battle/TerrainFixture.h"

namespace {

/// The packaged English database beside the test programs.
std::map<int, DBItemPao> packagedShells() {
    const std::filesystem::path resources =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
    sql::Database database((resources / "vrel-en.db").string(), build_settings::kDatabasePassphrase,
                           sql::Database::Mode::kReadOnly);
    std::map<int, DBItemPao> shells;
    // emplace keeps the first row of a pid, so a repeated pid would not replace it.
    for (DBItemPao& row : readTable<DBItemPao>(database)) shells.emplace(row.pid, std::move(row));
    return shells;
}

struct Turn {
    int bullets = 0;
    int stages = 0;
    bool ended = false;
};

/// Plays one shot as the launcher would: every volley, second stage and son volley, counted by the ledger.
Turn play(const std::map<int, DBItemPao>& shells, int pid, const BullteLaunchInfo& launch) {
    // Caps shells whose sons keep launching sons, which would refill the queue without end. The
    // cap is looked at between volleys, so a volley already begun is finished and the count may
    // pass 2000.
    constexpr int kMostBullets = 2000;
    const auto rowOf = [&](int id) -> std::optional<DBItemPao> {
        const auto found = shells.find(id);
        return found == shells.end() ? std::nullopt : std::optional<DBItemPao>(found->second);
    };
    VolleyLedger ledger;
    ledger.setLaunchTime(1);
    std::deque<std::vector<BullteFlight>> queue{createVolley(rowOf(pid), pid, launch)};
    ledger.volleyQueued(queue.back().size());
    Turn turn;
    while (!queue.empty() && turn.bullets < kMostBullets) {
        std::vector<BullteFlight> volley = std::move(queue.front());
        queue.pop_front();
        ledger.volleyLaunched();
        for (BullteFlight& flight : volley) {
            ++turn.bullets;
            for (;;) {
                while (flight.next() != nullptr) {
                }
                const BullteEnding ending = flight.endOfPath(launch.combatants);
                // Sons are announced and queued before the parent is counted as landed below;
                // otherwise the ledger could match its totals and end the turn while son volleys
                // still wait.
                ledger.addSonVolleys(static_cast<int>(ending.sons.size()));
                for (const FormulaParam& son : ending.sons) {
                    BullteLaunchInfo sonLaunch = launch;
                    sonLaunch.start = son.startPoint;
                    sonLaunch.end = son.endPoint;
                    sonLaunch.angle = son.angle;
                    sonLaunch.power = son.power;
                    queue.push_back(createVolley(rowOf(son.pid), son.pid, sonLaunch));
                    ledger.volleyQueued(queue.back().size());
                }
                if (ending.ends()) break;
                ++turn.stages;
            }
            // Each bullet overwrites the answer, so what remains is the ledger's word at the last
            // landing; an early true followed by more bullets does not count.
            turn.ended = ledger.bulletLanded();
        }
    }
    return turn;
}

TEST(ShellRowsTest, EveryPackagedShellEndsItsTurnOnEveryTestMap) {
    const std::map<int, DBItemPao> shells = packagedShells();
    ASSERT_GT(shells.size(), 40u);
    const CraterCache craters([](int id) -> std::optional<RgbaPicture> {
        if (id <= 0) return std::nullopt;  // no crater 0 is packaged
        return terrain::picture(40, 40, terrain::kAir);
    });
    std::vector<terrain::Named> maps = terrain::testMaps();
    terrain::Watchdog watchdog(std::chrono::seconds(10));
    int turns = 0;
    for (const auto& [pid, row] : shells) {
        // Boss attacks have no shell: they are never launched.
        if (pid >= 1000) continue;
        for (terrain::Named& named : maps)
            for (MapPoint start : {MapPoint{300, 200}, MapPoint{40, 200}})
                for (float angle : {20.0f, 45.0f, 70.0f, 135.0f, 270.0f})
                    for (float power : {8.0f, 30.0f}) {
                        const std::string name = "pid " + std::to_string(pid) + " on " + named.name + " at angle " +
                                                 std::to_string(angle) + " power " + std::to_string(power) +
                                                 " from x " + std::to_string(start.x);
                        watchdog.next(name);
                        // A fresh copy for each launch, because cachePixels points into it and dig
                        // is on: the craters of one case must not change the ground of the next.
                        // It has to outlive play(), which uses the pointer.
                        terrain::Map cache = named.map;
                        BullteLaunchInfo launch;
                        launch.uid = 1;
                        launch.power = power;
                        launch.angle = angle;
                        launch.start = start;
                        launch.end = {-1000, -1000};
                        launch.width = cache.width;
                        launch.height = cache.height;
                        launch.cachePixels = cache.data();
                        // The second combatant carries the launch's uid and stands 41 below the
                        // start point.
                        launch.combatants = {{-3, {150, 150}, 80, 60, 500, 500},
                                             {1, {start.x, start.y - 41}, 80, 60, 500, 500},
                                             {2, {500, 100}, 80, 60, 500, 500}};
                        launch.round = 2;
                        launch.dig = true;
                        launch.craters = &craters;
                        const Turn turn = play(shells, pid, launch);
                        ++turns;
                        EXPECT_TRUE(turn.ended) << name;
                        EXPECT_LE(turn.stages, turn.bullets) << name << ": a bullet has one second stage at most";
                    }
    }
    // A table holding only pids of 1000 and more would skip each case above and pass without a
    // check.
    EXPECT_GT(turns, 0);
}

}  // namespace
