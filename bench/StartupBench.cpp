#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "AppDelegate.h"
#include "data/SQLite3DB.h"
#include "data/VersionUpdate.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "login/InitBDLayer.h"
#include "shell/GameSetup.h"
#include "tests/drive/Drive.h"
#include "tests/support/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// The game's own waits on the way: the veil before the database opens, and the update run, whose end is only seen
/// at its first progress report.
constexpr double kFixedWaits = InitBDLayer::kOpenDelay + VersionUpdate::kTickSeconds;
/// Far more frames than a start may take: past them the bench fails rather than runs on.
constexpr int kMostFrames = 60 * 60;

struct Start {
    double realSeconds = 0;
    double wallSeconds = 0;
    int frames = 0;
};

/// One cold start of the launcher's game in an empty home, until the login scene runs. The game's clock is stepped;
/// its real time is what a player at the frame rate would wait: every frame takes at least one frame interval.
Start coldStart(const server_test::ServerProcess& server, const std::filesystem::path& home) {
    const Clock::time_point began = Clock::now();
    const shell::Options options{
        .home = home, .serverHost = "127.0.0.1", .serverPort = std::to_string(server.ports().configuration)};
    Start start;
    {
        const shell::GameSetup setup(options);
        engine::Stage stage(setup.stageOptions(true));
        AppDelegate game;
        if (!game.onLaunched()) throw std::runtime_error("the game did not start");
        drive::Drive drive(stage);
        start.realSeconds = Seconds(Clock::now() - began).count();
        const double interval = stage.frameInterval();
        while (drive.sceneName() != "LoginScene") {
            if (++start.frames > kMostFrames)
                throw std::runtime_error("no login scene; the scene is " + drive.sceneName());
            const Clock::time_point frameBegan = Clock::now();
            drive.frame();
            start.realSeconds += std::max(interval, Seconds(Clock::now() - frameBegan).count());
        }
        stage.clear();
        game.onQuit();
    }
    SQLite3DB::getSQLite3DB()->closeDB();
    engine::freeUnheldObjects();
    start.wallSeconds = Seconds(Clock::now() - began).count();
    return start;
}

/// From the launcher's start to the login scene, beyond the waits that the game fixes, against a local server.
void launcherToLoginScene(benchmark::State& state) {
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path() / "server");
    // The game's log would bury the figures.
    engine::setLogSink([](std::string_view) {});
    int run = 0;
    double frames = 0, wall = 0;
    for (auto _ : state) {
        const Start start = coldStart(server, folder.path() / ("game-" + std::to_string(++run)));
        state.SetIterationTime(start.realSeconds - kFixedWaits);
        frames += start.frames;
        wall += start.wallSeconds;
    }
    engine::setLogSink(nullptr);
    state.counters["frames"] = frames / run;
    state.counters["stepped_wall_s"] = wall / run;
    state.counters["fixed_waits_s"] = kFixedWaits;
}
BENCHMARK(launcherToLoginScene)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
