// Frames of the real game in a real window (run under Xvfb with the software rasteriser, at 1136 by 640): the lobby,
// then a battle of four players and their computer foes, with the memory that each takes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleBot.h"
#include "battle/BattleScene.h"
#include "battle/BattleUserSprite.h"
#include "battle/DestroyMap.h"
#include "battle/Round.h"
#include "chat/SystemAnnouncement.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "hall/Hall.h"
#include "shell/GameSetup.h"
#include "socket/Connections.h"
#include "tests/drive/Drive.h"

namespace {

using bench::Clock;
using bench::Milliseconds;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kMeasuredFrames = 900;
/// Players besides the game's own in the battle.
constexpr int kOtherPlayers = 3;
constexpr int kMostFramesToBattle = 60 * 60;
constexpr engine::Vec2 kPassButton{568, 520};

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

/// How long each part of a frame took.
struct FrameTimes {
    std::vector<double> total, own, present;

    void add(double stepAndDraw, double presenting) {
        own.push_back(stepAndDraw);
        present.push_back(presenting);
        total.push_back(stepAndDraw + presenting);
    }
    void report(benchmark::State& state, const std::string& name) const {
        double sum = 0;
        for (const double frame : total) sum += std::max(frame, 1000.0 / 60);
        state.counters[name + "_fps"] = 1000.0 * static_cast<double>(total.size()) / sum;
        state.counters[name + "_p50_ms"] = percentile(total, 0.5);
        state.counters[name + "_p99_ms"] = percentile(total, 0.99);
        state.counters[name + "_own_p99_ms"] = percentile(own, 0.99);
        state.counters[name + "_present_p99_ms"] = percentile(present, 0.99);
    }
};

/// One frame as the game's loop runs it: timers and actions, drawing, presenting.
void timedFrame(engine::Stage& stage, FrameTimes& times) {
    const Clock::time_point began = Clock::now();
    stage.step(stage.frameInterval());
    stage.draw();
    const Clock::time_point drawn = Clock::now();
    stage.canvas().present();
    times.add(Milliseconds(drawn - began).count(), Milliseconds(Clock::now() - drawn).count());
}

void expect(drive::Drive& drive, const std::string& command) {
    const Json::Value answer = drive.run(command);
    if (!json::getBool(answer, "ok"))
        throw std::runtime_error(command + ": " + json::getString(answer, "error") + "; scene " + drive.sceneName());
}

/// This player's turn, if it is one: a short lob that lands near, then the pass if the turn is still open.
void playOwnTurn(engine::Stage& stage, BattleScene& battle) {
    if (Round::ROUND_FLAG != Round::kUnlocked || actBattleUserId != user->uid || !battleUserMap.contains(user->uid))
        return;
    BattleUserSprite* const me = battleUserMap.at(user->uid);
    const MapPoint gun = me->getFirePosition();
    const engine::Vec2 at = battle.terrain()->toWorld({gun.x, gun.y});
    const float back = me->isFaceLeft() ? 1.0F : -1.0F;
    stage.touchBegan(1, {at.x + back * 20, at.y - 15});
    stage.touchMoved(1, {at.x + back * 60, at.y - 50});
    stage.touchEnded(1, {at.x + back * 60, at.y - 50});
    if (Round::ROUND_FLAG == Round::kUnlocked) {
        stage.touchBegan(1, kPassButton);
        stage.touchEnded(1, kPassButton);
    }
}

void lobbyAndBattleFrames(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run it under Xvfb");
        return;
    }
    // The display's rhythm would hide what a frame costs: each is measured unpaced, and the rate is what the frames
    // would allow up to the display's 60 a second.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path() / "server");
    engine::setLogSink([](std::string_view) {});
    for (auto _ : state) {
        const shell::Options options{.home = folder.path() / "game",
                                     .serverHost = "127.0.0.1",
                                     .serverPort = std::to_string(server.ports().configuration),
                                     .width = kWidth,
                                     .height = kHeight};
        const shell::GameSetup setup(options);
        engine::Stage stage(setup.stageOptions(false));
        // An empty window: what the game's memory is measured against.
        FrameTimes empty;
        for (int frame = 0; frame < 30; ++frame) timedFrame(stage, empty);
        const double emptyMiB = residentMiB();

        AppDelegate game;
        if (!game.onLaunched()) throw std::runtime_error("the game did not start");
        drive::Drive drive(stage);
        expect(drive, "until picture area_s_bg.png");
        expect(drive, "wait 1");
        expect(drive, "tap 568 210");
        expect(drive, "until picture new_player_sex_bg.jpg");
        expect(drive, "tap 575 319");
        expect(drive, "type Bencher");
        expect(drive, "tap 575 190");
        // A new player starts in the tutorial, which is left out here: the lobby comes next either way.
        expect(drive, "until scene FreshScene");
        initSystemAnnouncementMap();
        stage.replaceScene(Hall::scene());
        expect(drive, "until scene Hall");
        expect(drive, "wait 2");

        FrameTimes lobby;
        for (int frame = 0; frame < kMeasuredFrames; ++frame) timedFrame(stage, lobby);
        const double lobbyMiB = residentMiB();

        // The game arrives first, so it is the host that plays the computers; three more players join it.
        if (BattleConnnects::connectBattleBattle() == ConnectResult::Failed)
            throw std::runtime_error("no battle connection");
        Room::BATTLE_TYPE = Room::kEncounter;
        Room::PVE_ID = 0;
        Room::WHERE = Room::kIntoBattle;
        stage.replaceScene(BattleScene::scene());
        drive.frame();
        std::vector<bench::Bot> others;
        for (int index = 0; index < kOtherPlayers; ++index) {
            others.push_back(bench::registeredBot(server, "Rival" + std::to_string(index)));
            others.back().send(message::kStartGame,
                               json::object({{"uid", others.back().uid}, {"fid", 0}, {"fLevel", 1}}));
        }
        auto* battle = dynamic_cast<BattleScene*>(stage.scene()->mainLayer());
        if (!battle) throw std::runtime_error("no battle scene");
        for (int frame = 0; !(battle->display() && battle->getCurrentRound() >= 1); ++frame) {
            if (frame > kMostFramesToBattle) throw std::runtime_error("the battle never started");
            bench::pump(others, std::chrono::milliseconds(0));
            drive.frame();
        }
        FrameTimes fight;
        for (int frame = 0; frame < kMeasuredFrames && !isShowGameOver; ++frame) {
            bench::pump(others, std::chrono::milliseconds(0));
            playOwnTurn(stage, *battle);
            timedFrame(stage, fight);
        }
        const double battleMiB = residentMiB();

        lobby.report(state, "lobby");
        fight.report(state, "battle");
        state.counters["battle_frames"] = static_cast<double>(fight.total.size());
        state.counters["battle_rounds"] = battle->getCurrentRound();
        state.counters["combatants"] = static_cast<double>(battleUserMap.size());
        state.counters["empty_window_MiB"] = emptyMiB;
        state.counters["lobby_above_empty_MiB"] = lobbyMiB - emptyMiB;
        state.counters["battle_above_empty_MiB"] = battleMiB - emptyMiB;

        stage.clear();
        game.onQuit();
    }
    SQLite3DB::getSQLite3DB()->closeDB();
    engine::freeUnheldObjects();
    engine::setLogSink(nullptr);
}
BENCHMARK(lobbyAndBattleFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
