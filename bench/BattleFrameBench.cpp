// What the battle costs a frame: the terrain's refresh after a crater against uploading it whole, and a busy battle
// frame against one of backdrop and terrain alone. Each pair runs in one process, so their ratio is the figure. The
// frames' CPU time is the whole process's: the software rasteriser draws on threads of its own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "battle/BattleScene.h"
#include "battle/BattleUILayer.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/rules/MapPixels.h"
#include "chat/ChatInfo.h"
#include "common/ErrorText.h"
#include "common/LangText.h"
#include "common/MutiLangUtil.h"
#include "common/VisibleRect.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Canvas.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "protocol/Json.h"
#include "protocol/MessageCodes.h"
#include "socket/Connections.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMap = 1;
constexpr int kOwnUid = 100;
constexpr int kCraterId = 15;
/// Map 1's first weapon's second shell: a fan of three.
constexpr int kFanPid = 2;

/// The game's packaged content on a headless stage of the wide design size, and a temporary home.
class BattleBench {
public:
    BattleBench() : stage_(engine::Stage::Options{.title = "bench", .width = 1136, .height = 640, .headless = true}) {
        char pattern[] = "/tmp/quorvant-bench-XXXXXX";
        home_ = mkdtemp(pattern);
        engine::files::setWritablePath(home_ + "/");
        engine::files::setSearchPaths({engine::files::packagedFolder()});
        stage_.setDesignSize({1136, 640});
        VisibleRect::reset();
        MutiLangUtil::initLanguageXml("language-en.xml");
        initError();
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(kOwnUid);
    }
    ~BattleBench() {
        stage_.clear();
        engine::freeUnheldObjects();
        SQLite3DB::getSQLite3DB()->closeDB();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    /// Steps, draws and presents, as a frame of the game does. The software rasteriser that runs the benches throws
    /// away a frame that nothing reads before the next clear, so the timed frames are read back to be drawn at all.
    void frame(bool finished = false) {
        stage_.step(1.0 / 60);
        stage_.draw();
        if (finished) benchmark::DoNotOptimize(stage_.canvas().readPixels());
        stage_.canvas().present();
    }
    engine::Stage& stage() { return stage_; }

private:
    engine::Stage stage_;
    std::string home_;
};

/// The backdrop and the terrain of map 1 as the battle scene places them.
DestroyMap* backdropAndTerrain(engine::Layer& layer) {
    if (engine::Sprite* backdrop = layer.addChild(engine::Sprite::create("bg" + std::to_string(kMap) + "yy.jpg"))) {
        backdrop->setPosition(engine::stage().size().center());
    }
    DestroyMap* map = layer.addChild(DestroyMap::create());
    if (!map->initDestroyMap(kMap, nullptr)) throw std::runtime_error("map 1 has no terrain");
    return map;
}

/// One crater stamped and the changed rectangle uploaded, against the whole terrain uploaded; `ratio` is the first
/// over the second, which must stay at or below 0.1.
void BM_TerrainAfterOneCrater(benchmark::State& state) {
    BattleBench bench;
    engine::Layer* layer = engine::Layer::create();
    bench.stage().replaceScene(engine::Scene::create(layer));
    DestroyMap* map = backdropAndTerrain(*layer);
    bench.frame();
    const int width = map->getMapWidth();
    const int height = map->getMapHeight();
    double crater = 0;
    double whole = 0;
    int shot = 0;
    for (auto _ : state) {
        // Along the ground, so that every stamp cuts fresh terrain.
        const float x = 200 + static_cast<float>(shot++ * 37 % (width - 400));
        const Clock::time_point began = Clock::now();
        map->markChanged(changeDemageMap(map->craters(), kCraterId, x, static_cast<float>(height) / 2, width, height,
                                         map->getMapData()));
        map->refreshMap();
        const Clock::time_point stamped = Clock::now();
        map->markChanged({0, 0, width, height});
        map->refreshMap();
        const Clock::time_point uploaded = Clock::now();
        crater += std::chrono::duration<double, std::micro>(stamped - began).count();
        whole += std::chrono::duration<double, std::micro>(uploaded - stamped).count();
    }
    state.counters["crater_us"] = crater / static_cast<double>(state.iterations());
    state.counters["whole_us"] = whole / static_cast<double>(state.iterations());
    state.counters["ratio"] = whole > 0 ? crater / whole : 0;
}
BENCHMARK(BM_TerrainAfterOneCrater)->Unit(benchmark::kMicrosecond);

/// A frame of the backdrop and the terrain alone: what every battle frame draws at least.
void BM_FrameOfBackdropAndTerrain(benchmark::State& state) {
    BattleBench bench;
    engine::Layer* layer = engine::Layer::create();
    bench.stage().replaceScene(engine::Scene::create(layer));
    backdropAndTerrain(*layer);
    bench.frame();
    for (auto _ : state) bench.frame(true);
}
BENCHMARK(BM_FrameOfBackdropAndTerrain)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

Json::Value fighter(int uid, int flag, int x, bool faceLeft) {
    return json::object({{"uid", uid},
                         {"hp", 1000},
                         {"x", x},
                         {"y", 560},
                         {"flag", flag},
                         {"ho", uid == kOwnUid},
                         {"z", faceLeft},
                         {"wi", 1},
                         {"sex", uid % 2},
                         {"nn", "Fighter" + std::to_string(uid)},
                         {"l", 12},
                         {"vip", uid == kOwnUid ? 1 : 0}});
}

void receive(message::Code code, Json::Value root) {
    root["msg"] = 1;
    battleNetter.queue().protocal_content_received(Frame{code, json::write(root)});
}

/// A frame of a busy battle: four combatants with their panels, markers and turn list, the chat window with lines,
/// and, with argument 1, two fans of three shells in flight with their trails, blasts and craters, fired again as soon
/// as they land.
void BM_BusyBattleFrame(benchmark::State& state) {
    BattleBench bench;
    Room::BATTLE_TYPE = Room::kFreeRoom;
    Room::MAP_ID = kMap;
    battleNetter.queue().clear();
    bench.stage().replaceScene(BattleScene::scene());
    bench.frame();
    auto* battle = dynamic_cast<BattleScene*>(bench.stage().scene()->mainLayer());
    Json::Value rows(Json::arrayValue);
    rows.append(fighter(kOwnUid, 1, 380, false));
    rows.append(fighter(101, 1, 520, false));
    rows.append(fighter(-1, 2, 760, true));
    rows.append(fighter(-2, 2, 900, true));
    receive(message::kStartGame, json::object({{"data", json::object({{"mapId", kMap}})}, {"rows", rows}}));
    for (int frame = 0; frame < 60 * 3; ++frame) bench.frame();
    receive(message::kLoaded, json::object({{"data", json::object()}}));
    receive(message::kRoundStart, json::object({{"data", json::object({{"fo", kOwnUid}, {"r", 1}, {"to", false}})},
                                                {"rows", Json::Value(Json::arrayValue)}}));
    for (int frame = 0; frame < 60 * 3; ++frame) bench.frame();
    if (!battle || !battle->display()) throw std::runtime_error("the battle did not start");
    for (int line = 0; line < 4; ++line) battleChatList.push_back(ChatInfoEntity());
    battle->display()->showChatList(battleChatList);

    BattleUserSprite* const shooters[] = {battleUserMap.at(kOwnUid).get(), battleUserMap.at(-1).get()};
    for (auto _ : state) {
        for (BattleUserSprite* shooter : shooters) {
            if (state.range(0) == 0) break;
            if (shooter->launcher().isBusy()) continue;
            const MapPoint gun = shooter->getFirePosition();
            const float angle = shooter->isFaceLeft() ? 125.0F : 55.0F;
            shooter->playFire(kFanPid, angle, 17, gun.x, gun.y, 1, 0);
        }
        bench.frame(true);
    }
    state.SetLabel(state.range(0) != 0 ? "shells in flight" : "between shots");
}
BENCHMARK(BM_BusyBattleFrame)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
