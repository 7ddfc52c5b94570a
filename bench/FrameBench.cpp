// Frames of the real game in a real window (run under Xvfb with the software rasteriser, at 1136 by 640): the lobby,
// then a battle of four players and their computer foes, with the memory that each takes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
#include "hall/HallMenu.h"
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

/// The real game in a window against a local server, brought to its lobby with a new player.
class Game {
public:
    Game(const server_test::ServerProcess& server, const std::filesystem::path& home)
        : server_(server),
          setup_({.home = home,
                  .serverHost = "127.0.0.1",
                  .serverPort = std::to_string(server.ports().configuration),
                  .width = kWidth,
                  .height = kHeight}),
          stage_(setup_.stageOptions(false)),
          drive_(stage_) {
        // An empty window: what the game's memory is measured against.
        FrameTimes empty;
        for (int frame = 0; frame < 30; ++frame) timedFrame(stage_, empty);
        emptyMiB_ = residentMiB();
    }
    ~Game() {
        stage_.clear();
        game_.onQuit();
        SQLite3DB::getSQLite3DB()->closeDB();
        engine::freeUnheldObjects();
    }

    void toLobby() {
        if (!game_.onLaunched()) throw std::runtime_error("the game did not start");
        expect(drive_, "until picture area_s_bg.png");
        expect(drive_, "wait 1");
        expect(drive_, "tap 568 210");
        expect(drive_, "until picture new_player_sex_bg.jpg");
        expect(drive_, "tap 575 319");
        expect(drive_, "type Bencher");
        expect(drive_, "tap 575 190");
        // A new player starts in the tutorial, which is left out here: the lobby comes next either way.
        expect(drive_, "until scene FreshScene");
        backToLobby();
    }
    void backToLobby() {
        initSystemAnnouncementMap();
        stage_.replaceScene(Hall::scene());
        expect(drive_, "until scene Hall");
        expect(drive_, "wait 2");
    }

    /// Into an encounter that three more players join; back once its first round has begun.
    BattleScene& enterBattle(std::vector<bench::Bot>& others) {
        // The game arrives first, so it is the host that plays the computers.
        if (BattleConnnects::connectBattleBattle() == ConnectResult::Failed)
            throw std::runtime_error("no battle connection");
        Room::BATTLE_TYPE = Room::kEncounter;
        Room::PVE_ID = 0;
        Room::WHERE = Room::kIntoBattle;
        stage_.replaceScene(BattleScene::scene());
        drive_.frame();
        if (others.empty()) {
            for (int index = 0; index < kOtherPlayers; ++index)
                others.push_back(bench::registeredBot(server_, "Rival" + std::to_string(index)));
        }
        for (bench::Bot& other : others) {
            other.lastRound = 0;
            other.send(message::kStartGame, json::object({{"uid", other.uid}, {"fid", 0}, {"fLevel", 1}}));
        }
        auto* battle = dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
        if (!battle) throw std::runtime_error("no battle scene");
        for (int frame = 0; !(battle->display() && battle->getCurrentRound() >= 1); ++frame) {
            if (frame > kMostFramesToBattle) throw std::runtime_error("the battle never started");
            bench::pump(others, std::chrono::milliseconds(0));
            drive_.frame();
        }
        return *battle;
    }

    /// Frames of the battle as a player plays it, with the others playing theirs.
    FrameTimes playBattle(BattleScene& battle, std::vector<bench::Bot>& others, int frames) {
        FrameTimes times;
        for (int frame = 0; frame < frames && !isShowGameOver; ++frame) {
            bench::pump(others, std::chrono::milliseconds(0));
            playOwnTurn(stage_, battle);
            timedFrame(stage_, times);
        }
        return times;
    }

    /// Opens one of the lobby's windows, lets it settle and takes it away again.
    void openAndCloseWindow(int tag) {
        auto* const menu = stage_.scene()->mainLayer()->childByTag<HallMenu>(Hall::kMenuTag);
        if (!menu) throw std::runtime_error("no lobby menu");
        const std::size_t before = menu->children().size();
        menu->showContent(tag);
        for (int frame = 0; frame < 20; ++frame) drive_.frame();
        while (menu->children().size() > before) menu->children().back()->removeFromParent();
        drive_.frame();
    }

    engine::Stage& stage() { return stage_; }
    double emptyMiB() const { return emptyMiB_; }

private:
    const server_test::ServerProcess& server_;
    shell::GameSetup setup_;
    engine::Stage stage_;
    AppDelegate game_;
    drive::Drive drive_;
    double emptyMiB_ = 0;
};

/// Where a benchmark of the game runs: a display, a server, a quiet log.
bool prepare(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run it under Xvfb");
        return false;
    }
    // The display's rhythm would hide what a frame costs: each is measured unpaced, and the rate is what the frames
    // would allow up to the display's 60 a second.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    engine::setLogSink([](std::string_view) {});
    return true;
}

void lobbyAndBattleFrames(benchmark::State& state) {
    if (!prepare(state)) return;
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path() / "server");
    for (auto _ : state) {
        Game game(server, folder.path() / "game");
        game.toLobby();
        FrameTimes lobby;
        for (int frame = 0; frame < kMeasuredFrames; ++frame) timedFrame(game.stage(), lobby);
        const double lobbyMiB = residentMiB();

        std::vector<bench::Bot> others;
        BattleScene& battle = game.enterBattle(others);
        const FrameTimes fight = game.playBattle(battle, others, kMeasuredFrames);
        const double battleMiB = residentMiB();

        lobby.report(state, "lobby");
        fight.report(state, "battle");
        state.counters["battle_frames"] = static_cast<double>(fight.total.size());
        state.counters["battle_rounds"] = battle.getCurrentRound();
        state.counters["combatants"] = static_cast<double>(battleUserMap.size());
        state.counters["empty_window_MiB"] = game.emptyMiB();
        state.counters["lobby_above_empty_MiB"] = lobbyMiB - game.emptyMiB();
        state.counters["battle_above_empty_MiB"] = battleMiB - game.emptyMiB();
    }
    engine::setLogSink(nullptr);
}
BENCHMARK(lobbyAndBattleFrames)->Iterations(1)->Unit(benchmark::kSecond);

/// The resident memory in battle, first and again after many battles and lobby windows: what stays behind grows it.
void memoryAfterBattlesAndWindows(benchmark::State& state) {
    if (!prepare(state)) return;
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path() / "server");
    constexpr int kBattles = 20;
    constexpr int kWindows = 200;
    constexpr int kFramesEach = 120;
    const int windows[] = {HallMenu::kSettingsTag, HallMenu::kBagTag,  HallMenu::kForgeTag, HallMenu::kShopTag,
                           HallMenu::kFriendTag,   HallMenu::kMailTag, HallMenu::kGiftTag,  HallMenu::kNoticeTag,
                           HallMenu::kTaskTag,     HallMenu::kRankTag, HallMenu::kRoomTag,  HallMenu::kPveTag};
    for (auto _ : state) {
        Game game(server, folder.path() / "game");
        game.toLobby();
        std::vector<bench::Bot> others;
        game.playBattle(game.enterBattle(others), others, kFramesEach);
        const double firstMiB = residentMiB();
        game.backToLobby();
        int opened = 0;
        for (int battle = 1; battle < kBattles; ++battle) {
            for (; opened < kWindows * battle / (kBattles - 1); ++opened)
                game.openAndCloseWindow(windows[opened % std::size(windows)]);
            game.playBattle(game.enterBattle(others), others, kFramesEach);
            if (battle + 1 < kBattles) game.backToLobby();
        }
        const double lastMiB = residentMiB();
        state.counters["battles"] = kBattles;
        state.counters["windows"] = opened;
        state.counters["first_battle_above_empty_MiB"] = firstMiB - game.emptyMiB();
        state.counters["last_battle_above_empty_MiB"] = lastMiB - game.emptyMiB();
        state.counters["growth_MiB"] = lastMiB - firstMiB;
        state.counters["growth_percent"] = 100 * (lastMiB - firstMiB) / firstMiB;
        state.counters["growth_of_above_empty_percent"] = 100 * (lastMiB - firstMiB) / (firstMiB - game.emptyMiB());
    }
    engine::setLogSink(nullptr);
}
BENCHMARK(memoryAfterBattlesAndWindows)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
