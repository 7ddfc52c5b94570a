// Frames of the real game in a real window (run under Xvfb with the software rasteriser, at 1136 by 640), paced as
// the game's own loop paces them: the title, the tutorial and the lobby with the first-play guide, the lobby without
// it, and a battle of four players and their computer foes, on the player's turn at rest and with shells flying.
// The cost is the whole process's: the rasteriser's threads draw most of each frame, not the main thread.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleBot.h"
#include "battle/BattleScene.h"
#include "battle/BattleUserSprite.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/Round.h"
#include "chat/SystemAnnouncement.h"
#include "common/FreshHelp.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "gift/LoginGift.h"
#include "hall/Hall.h"
#include "hall/HallMenu.h"
#include "hall/SysSetLayer.h"
#include "hall/bag/PackageLayer.h"
#include "hall/forge/EQUpgradeLayer.h"
#include "hall/shop/ShopLayer.h"
#include "mail/EmailLayer.h"
#include "notice/NoticeLayer.h"
#include "pve/PveWorldMap.h"
#include "room/CreatRoomLayer.h"
#include "shell/GameSetup.h"
#include "socket/Connections.h"
#include "task/TaskPanel.h"
#include "tests/drive/Drive.h"
#include "top/TopLayer.h"

namespace {

using bench::Clock;
using Seconds = std::chrono::duration<double>;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
/// Wall time of each measured scene, and of the drawn frames before it that fill the caches a first frame fills.
constexpr double kSceneSeconds = 8;
constexpr double kWarmSeconds = 1;
/// A turn lasts 16 s: the rest and the warm-up before it end well inside it.
constexpr double kRestSeconds = 6;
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

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// User and system time of every thread of the process, from its own accounting.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double mainThreadCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

/// A stretch of paced frames: what the whole process spent on them, and when each presented frame went out.
struct Stretch {
    int frames = 0;
    int presented = 0;
    /// Of the frames that `counts` picked out (a shell in flight, say), and their CPU time from frame start to frame
    /// end.
    int counted = 0;
    double countedCpu = 0;
    double wall = 0;
    double cpu = 0;
    double mainThreadCpu = 0;
    /// Wall time between successive presented frames, in ms.
    std::vector<double> gaps;
    /// From the start of a presented frame, where the input is read, to its present, in ms.
    std::vector<double> ages;
    double residentMiB = 0;
    /// What the presented frames cost the device, added up: where their pixels went.
    engine::Canvas::FrameCost drawn;
    double screenPixels = 1;

    void report(benchmark::State& state, const std::string& name, double emptyMiB) const {
        const double frameCount = std::max(frames, 1);
        state.counters[name + "_cpu_ms_per_frame"] = 1000 * cpu / frameCount;
        state.counters[name + "_core_percent"] = 100 * cpu / wall;
        state.counters[name + "_presented_fps"] = presented / wall;
        state.counters[name + "_gap_p50_ms"] = percentile(gaps, 0.5);
        state.counters[name + "_gap_p99_ms"] = percentile(gaps, 0.99);
        state.counters[name + "_gap_max_ms"] = percentile(gaps, 1);
        state.counters[name + "_input_to_present_p50_ms"] = percentile(ages, 0.5);
        state.counters[name + "_input_to_present_p99_ms"] = percentile(ages, 0.99);
        // The main thread's share: the game, and the rasteriser where it draws on the calling thread.
        state.counters[name + "_main_thread_cpu_ms_per_frame"] = 1000 * mainThreadCpu / frameCount;
        state.counters[name + "_frames"] = frames;
        state.counters[name + "_rss_MiB"] = residentMiB;
        state.counters[name + "_rss_above_empty_MiB"] = residentMiB - emptyMiB;
        const double shown = std::max(presented, 1);
        state.counters[name + "_screens_drawn_per_frame"] = drawn.pixels / screenPixels / shown;
        state.counters[name + "_blended_percent"] = 100 * drawn.blendedPixels / std::max(drawn.pixels, 1.0);
        state.counters[name + "_pictures_asked_per_frame"] = drawn.asked / shown;
        state.counters[name + "_pictures_drawn_per_frame"] = drawn.drawn / shown;
        state.counters[name + "_batches_per_frame"] = drawn.batches / shown;
    }
};

/// Frames for `wall` seconds as engine::Stage::run makes them (engine::Stage::runFrame: a step by the time that
/// passed, the frame drawn and presented when due, or left as it is, and a sleep until the next must begin).
/// `beforeFrame` stands for the input and the network; `counts` marks the frames of interest.
Stretch pacedFrames(engine::Stage& stage, double wall, const std::function<void()>& beforeFrame = {},
                    const std::function<bool()>& counts = {}) {
    const auto steadyNow = [] { return Seconds(Clock::now().time_since_epoch()).count(); };
    Stretch stretch;
    const double cpuBefore = processCpuSeconds();
    const double mainBefore = mainThreadCpuSeconds();
    const double began = steadyNow();
    double lastPresent = 0;
    while (steadyNow() - began < wall) {
        const double frameCpu = counts ? processCpuSeconds() : 0;
        if (beforeFrame) beforeFrame();
        const double frameStart = steadyNow();
        const bool presented = stage.runFrame();
        ++stretch.frames;
        if (counts && counts()) {
            ++stretch.counted;
            stretch.countedCpu += processCpuSeconds() - frameCpu;
        }
        if (!presented) continue;
        const engine::Canvas::FrameCost& cost = stage.canvas().lastFrameCost();
        stretch.drawn.pixels += cost.pixels;
        stretch.drawn.blendedPixels += cost.blendedPixels;
        stretch.drawn.asked += cost.asked;
        stretch.drawn.drawn += cost.drawn;
        stretch.drawn.batches += cost.batches;
        if (stretch.presented++ > 0) stretch.gaps.push_back(1000 * (stage.lastPresented() - lastPresent));
        stretch.ages.push_back(1000 * (stage.lastPresented() - frameStart));
        lastPresent = stage.lastPresented();
    }
    stretch.wall = steadyNow() - began;
    stretch.cpu = processCpuSeconds() - cpuBefore;
    stretch.mainThreadCpu = mainThreadCpuSeconds() - mainBefore;
    stretch.residentMiB = residentMiB();
    stretch.screenPixels = static_cast<double>(stage.frameSize().width) * stage.frameSize().height;
    return stretch;
}

void expect(drive::Drive& drive, const std::string& command) {
    const Json::Value answer = drive.run(command);
    if (!json::getBool(answer, "ok"))
        throw std::runtime_error(command + ": " + json::getString(answer, "error") + "; scene " + drive.sceneName());
}

bool isOwnTurn() {
    return Round::ROUND_FLAG == Round::kUnlocked && actBattleUserId == user->uid && battleUserMap.contains(user->uid);
}

bool anyShellInFlight() {
    return std::ranges::any_of(battleUserMap, [](const auto& entry) { return entry.second->launcher().isBusy(); });
}

/// This player's turn, if it is one: a short lob that lands near, then the pass if the turn is still open.
void playOwnTurn(engine::Stage& stage, BattleScene& battle) {
    if (!isOwnTurn()) return;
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

/// Finds the lobby window of this kind and closes it as its close button does.
template <class Window, auto close>
bool closeWindow(HallMenu& menu) {
    for (auto child = menu.children().rbegin(); child != menu.children().rend(); ++child) {
        if (auto* const window = dynamic_cast<Window*>(child->get())) {
            (window->*close)();
            return true;
        }
    }
    return false;
}

/// The lobby's windows that the memory benchmark opens, each with its way out.
struct LobbyWindow {
    int tag;
    bool (*close)(HallMenu&);
};
const LobbyWindow kLobbyWindows[] = {
    {HallMenu::kSettingsTag, closeWindow<SysSetLayer, &SysSetLayer::close>},
    {HallMenu::kBagTag, closeWindow<PackageLayer, &PackageLayer::menuBagCloseBack>},
    {HallMenu::kForgeTag, closeWindow<EQUpgradeLayer, &EQUpgradeLayer::menuCloseBack>},
    {HallMenu::kShopTag, closeWindow<ShopLayer, &ShopLayer::closeShopLayerFun>},
    // Its close button is all it has: tapped below.
    {HallMenu::kFriendTag, nullptr},
    {HallMenu::kMailTag, closeWindow<EmailLayer, &EmailLayer::closeEmailLayer>},
    {HallMenu::kGiftTag, closeWindow<LoginGift, &LoginGift::close>},
    {HallMenu::kNoticeTag, closeWindow<NoticeLayer, &NoticeLayer::closeBack>},
    {HallMenu::kTaskTag, closeWindow<TaskPanel, &TaskPanel::closeLayer>},
    {HallMenu::kRankTag, closeWindow<TopLayer, &TopLayer::closeWin>},
    {HallMenu::kRoomTag, closeWindow<CreatRoomLayer, &CreatRoomLayer::close>},
    {HallMenu::kPveTag, closeWindow<PveWorldMap, &PveWorldMap::close>},
};

/// The real game in a window against a local server.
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
        // An empty window, shown for a while: what the game's memory is measured against.
        pacedFrames(stage_, kWarmSeconds);
        emptyMiB_ = residentMiB();
    }
    ~Game() {
        stage_.clear();
        game_.onQuit();
        SQLite3DB::getSQLite3DB()->closeDB();
        engine::freeUnheldObjects();
    }

    void toTitle() {
        if (!game_.onLaunched()) throw std::runtime_error("the game did not start");
        expect(drive_, "until picture area_s_bg.png");
        expect(drive_, "wait 1");
    }
    /// A new player, registered from the title, in the tutorial that comes first.
    void toTutorial() {
        toTitle();
        expect(drive_, "tap 568 210");
        expect(drive_, "until picture new_player_sex_bg.jpg");
        expect(drive_, "tap 575 319");
        expect(drive_, "type Bencher");
        expect(drive_, "tap 575 190");
        expect(drive_, "until scene FreshScene");
        expect(drive_, "wait 3");
    }
    /// From the tutorial to the lobby; with the first-play guide unless it is marked done.
    void toLobby(bool guide) {
        if (!guide) FreshHelp::finishUserFresh(user->uid);
        backToLobby();
        if (guideHint() != guide) throw std::runtime_error(guide ? "the lobby shows no guide" : "the guide stays");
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
    /// The battle runs on, the others playing their turns, until it is this player's with nothing in the air.
    void untilOwnTurn(std::vector<bench::Bot>& others) {
        for (int frame = 0; !isOwnTurn() || anyShellInFlight(); ++frame) {
            if (frame > kMostFramesToBattle || isShowGameOver) throw std::runtime_error("no turn of this player");
            bench::pump(others, std::chrono::milliseconds(0));
            drive_.frame();
        }
    }

    /// Frames of the battle as a player plays it, with the others playing theirs.
    Stretch playBattle(BattleScene& battle, std::vector<bench::Bot>& others, double wall) {
        return pacedFrames(
            stage_, wall,
            [&] {
                bench::pump(others, std::chrono::milliseconds(0));
                if (!isShowGameOver) playOwnTurn(stage_, battle);
            },
            anyShellInFlight);
    }
    /// As many frames drawn as fast as they come, for the memory benchmark, which measures no time.
    void playBattleFrames(BattleScene& battle, std::vector<bench::Bot>& others, int frames) {
        for (int frame = 0; frame < frames && !isShowGameOver; ++frame) {
            bench::pump(others, std::chrono::milliseconds(0));
            playOwnTurn(stage_, battle);
            drive_.frame();
            stage_.showFrame();
        }
    }

    /// Opens one of the lobby's windows, shows it a while and closes it through its own way out. False when none
    /// opened (the bag puts a default weapon on in place of an expired one instead).
    bool openAndCloseWindow(const LobbyWindow& window) {
        constexpr int kFramesOpen = 20;
        constexpr int kMostFramesToClose = 120;
        HallMenu& lobbyMenu = menu();
        const std::size_t before = lobbyMenu.children().size();
        lobbyMenu.showContent(window.tag);
        for (int frame = 0; frame < kFramesOpen; ++frame) showFrame();
        if (lobbyMenu.children().size() <= before) return false;
        if (window.close) {
            if (!window.close(lobbyMenu)) throw std::runtime_error("window " + std::to_string(window.tag) + " is gone");
        } else {
            expect(drive_, "tap picture close_1.png");
        }
        for (int frame = 0; lobbyMenu.children().size() > before; ++frame) {
            if (frame > kMostFramesToClose) throw std::runtime_error("window " + std::to_string(window.tag) + " stays");
            showFrame();
        }
        showFrame();
        return true;
    }

    engine::Stage& stage() { return stage_; }
    double emptyMiB() const { return emptyMiB_; }

private:
    HallMenu& menu() {
        auto* const found = stage_.scene()->mainLayer()->childByTag<HallMenu>(Hall::kMenuTag);
        if (!found) throw std::runtime_error("no lobby menu");
        return *found;
    }
    bool guideHint() { return menu().childByTag(FreshHelp::kHintTag) != nullptr; }
    void showFrame() {
        drive_.frame();
        stage_.showFrame();
    }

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
    engine::setLogSink([](std::string_view) {});
    return true;
}

enum class Scenes { Title, TutorialAndLobby, Battle };

/// Each scene as a player meets it, left alone for a fixed wall time but for the battle's shots.
void sceneFrames(benchmark::State& state, Scenes scenes) {
    if (!prepare(state)) return;
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path() / "server");
    for (auto _ : state) {
        Game game(server, folder.path() / "game");
        const double empty = game.emptyMiB();
        state.counters["empty_window_MiB"] = empty;
        const auto measure = [&](const std::string& name, double wall = kSceneSeconds) {
            pacedFrames(game.stage(), kWarmSeconds);
            pacedFrames(game.stage(), wall).report(state, name, empty);
        };
        if (scenes == Scenes::Title) {
            game.toTitle();
            measure("title");
        } else if (scenes == Scenes::TutorialAndLobby) {
            game.toTutorial();
            measure("tutorial");
            game.toLobby(true);
            measure("lobby_guide");
            game.toLobby(false);
            measure("lobby");
        } else {
            game.toTutorial();
            game.toLobby(false);
            std::vector<bench::Bot> others;
            BattleScene& battle = game.enterBattle(others);
            game.untilOwnTurn(others);
            measure("battle_rest", kRestSeconds);
            if (!isOwnTurn()) throw std::runtime_error("the turn ended while at rest");
            const Stretch busy = game.playBattle(battle, others, kSceneSeconds);
            busy.report(state, "battle_busy", empty);
            state.counters["battle_busy_shell_frames_percent"] = 100.0 * busy.counted / std::max(busy.frames, 1);
            // Those frames alone, from each one's start to its end: the rasteriser has finished when it presents.
            state.counters["battle_busy_shell_cpu_ms_per_frame"] = 1000 * busy.countedCpu / std::max(busy.counted, 1);
            state.counters["battle_rounds"] = battle.getCurrentRound();
            state.counters["combatants"] = static_cast<double>(battleUserMap.size());
        }
    }
    engine::setLogSink(nullptr);
}
BENCHMARK_CAPTURE(sceneFrames, title, Scenes::Title)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(sceneFrames, lobby, Scenes::TutorialAndLobby)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(sceneFrames, battle, Scenes::Battle)->Iterations(1)->Unit(benchmark::kSecond);

/// The resident memory in battle, first and again after many battles and lobby windows: what stays behind grows it.
void memoryAfterBattlesAndWindows(benchmark::State& state) {
    if (!prepare(state)) return;
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path() / "server");
    constexpr int kBattles = 20;
    constexpr int kWindows = 200;
    constexpr int kFramesEach = 120;
    for (auto _ : state) {
        Game game(server, folder.path() / "game");
        // Without the guide, whose hints would hold the windows' close buttons back from a tap.
        game.toTutorial();
        game.toLobby(false);
        std::vector<bench::Bot> others;
        game.playBattleFrames(game.enterBattle(others), others, kFramesEach);
        const double firstMiB = residentMiB();
        game.backToLobby();
        int opened = 0;
        int shown = 0;
        for (int battle = 1; battle < kBattles; ++battle) {
            for (; opened < kWindows * battle / (kBattles - 1); ++opened)
                shown += game.openAndCloseWindow(kLobbyWindows[opened % std::size(kLobbyWindows)]) ? 1 : 0;
            game.playBattleFrames(game.enterBattle(others), others, kFramesEach);
            if (battle + 1 < kBattles) game.backToLobby();
        }
        const double lastMiB = residentMiB();
        state.counters["battles"] = kBattles;
        state.counters["windows"] = opened;
        state.counters["windows_shown"] = shown;
        state.counters["empty_window_MiB"] = game.emptyMiB();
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
