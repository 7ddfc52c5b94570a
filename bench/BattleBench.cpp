// The battle's heaviest computations: the volleys that probe the terrain most, and the per-round terrain copy.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "battle/rules/BullteFlight.h"
#include "battle/rules/MapPixels.h"

namespace {

// Times shell volleys over a synthetic terrain, and separately the terrain copy and the stamping
// of a crater. The volley benchmarks differ only in the shell rows, angle and power they hand to
// `volley`, which follows each shell to its ending and then launches the sons that ending reports.
// Flights work on a scratch copy of the terrain that is refilled outside the timed region. The
// copy and crater benchmarks reuse the same hills, and the plain memcpy gives the baseline for the
// map cache's figure.
constexpr int kWidth = 2000;
constexpr int kHeight = 900;

/// Rolling hills with a floating ledge: ground for every formula to probe, walk and bounce on.
std::vector<unsigned char> hills() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    for (int x = 0; x < kWidth; ++x) {
        // The two sine waves keep the surface between 70 and 430; at x = 0 it is 250, so rows 1 to
        // 250 are solid there.
        const int top = 250 + static_cast<int>(120 * std::sin(x / 150.0)) + static_cast<int>(60 * std::sin(x / 37.0));
        for (int y = 1; y <= kHeight; ++y) {
            // Skips air: above the surface only x 901 to 1099 with y 600 to 700 is painted, which
            // makes the ledge.
            if (y > top && !(x > 900 && x < 1100 && y >= 600 && y <= 700)) continue;
            unsigned char* pixel = pixels.data() + pixelIndex(x, y, kWidth, kHeight);
            pixel[0] = 120;
            pixel[1] = 80;
            pixel[2] = 40;
            pixel[3] = 255;
        }
    }
    return pixels;
}

RgbaPicture crater(int size) {
    RgbaPicture picture{size, size, std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 4, 0)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Doubled offsets keep the centre and radius in whole numbers. With size 40, the
            // corner (0, 0) gives 1600 + 1600 = 3200, over 1600 and so outside, while (20, 20)
            // gives 0.
            const int dx = 2 * x - size;
            const int dy = 2 * y - size;
            if (dx * dx + dy * dy > size * size) picture.bytes[(y * size + x) * 4] = 255;  // keep outside the circle
        }
    return picture;
}

DBItemPao row(int pid, int layout, int count, int step, int gong1, int gong2, const char* son) {
    DBItemPao shell;
    shell.pid = pid;
    shell.init_type = layout;
    shell.again = 1;
    shell.num = count;
    shell.angle = step;
    shell.gong1 = gong1;
    shell.gong2 = gong2;
    shell.son = son;
    shell.keng = 1;
    shell.explosion = 1;
    return shell;
}

/// Computes one volley of the row, its second stages and its sons' volleys, as the launcher does in one turn.
void volley(benchmark::State& state, const DBItemPao& shell, const std::vector<DBItemPao>& sons, float angle,
            float power) {
    const std::vector<unsigned char> live = hills();
    // Flights get this copy, so `live` stays unchanged as the source for every refill.
    std::vector<unsigned char> cache = live;
    // Every crater id yields the same 40-pixel picture.
    const CraterCache craters([](int) { return crater(40); });
    BullteLaunchInfo launch;
    launch.uid = 1;
    launch.power = power;
    launch.angle = angle;
    launch.start = {300, 480};
    launch.end = {-1000, -1000};
    launch.width = kWidth;
    launch.height = kHeight;
    launch.cachePixels = cache.data();
    launch.combatants = {{1, {300, 440}, 80, 60, 1000, 1000}, {2, {1500, 400}, 80, 60, 1000, 1000}};
    launch.round = 1;
    launch.dig = true;
    launch.craters = &craters;
    for (auto _ : state) {
        // The refill gives each iteration the same starting ground, and pausing keeps its 7.2 MB
        // copy out of the result.
        state.PauseTiming();
        std::memcpy(cache.data(), live.data(), live.size());
        state.ResumeTiming();
        std::size_t points = 0;
        std::vector<BullteFlight> flights = createVolley(shell, shell.pid, launch);
        for (std::size_t i = 0; i < flights.size(); ++i) {
            BullteEnding ending = flights[i].endOfPath(launch.combatants);
            points += flights[i].path().points.size();
            for (const FormulaParam& son : ending.sons) {
                for (const DBItemPao& sonRow : sons) {
                    // A reported son without a matching row is skipped, so its cost is not
                    // counted.
                    if (sonRow.pid != son.pid) continue;
                    // Copying keeps the parent's launch values intact for the next son; the copy
                    // still points to the same terrain cache.
                    BullteLaunchInfo sonLaunch = launch;
                    sonLaunch.start = son.startPoint;
                    sonLaunch.end = son.endPoint;
                    sonLaunch.angle = son.angle;
                    sonLaunch.power = son.power;
                    // Sons are followed for one generation only: their paths are computed, but
                    // their endings are not asked for.
                    for (BullteFlight& sonFlight : createVolley(sonRow, son.pid, sonLaunch))
                        points += sonFlight.path().points.size();
                }
            }
        }
        // Using the total stops the compiler from discarding the path work.
        benchmark::DoNotOptimize(points);
    }
}

void BM_BouncingPair(benchmark::State& state) {
    volley(state, row(17, 0, 2, 4, 14, 0, "0"), {}, 30, 30);
}
void BM_HoppingFrog(benchmark::State& state) {
    volley(state, row(18, 0, 1, 0, 16, 0, "0"), {}, 45, 30);
}
void BM_Flight(benchmark::State& state) {
    volley(state, row(999, 0, 1, 0, 20, 0, "0"), {}, 135, 30);
}
void BM_HomingSwarm(benchmark::State& state) {
    // The "32," list names the row passed beside it, whose count of 6 makes this a swarm.
    volley(state, row(6, 0, 1, 0, 17, 100, "32,"), {row(32, 5, 6, 25, 18, 0, "0")}, 60, 25);
}
void BM_WalkingFlames(benchmark::State& state) {
    volley(state, row(11, 0, 1, 0, 4, 8, "34,35,"), {row(34, 0, 1, 0, 12, 0, "0"), row(35, 0, 1, 0, 13, 0, "0")}, 60,
           20);
}
BENCHMARK(BM_BouncingPair)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoppingFrog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Flight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomingSwarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkingFlames)->Unit(benchmark::kMicrosecond);

/// The per-round copy against a plain copy of the same bytes into a kept buffer.
void BM_UpdateMapCache(benchmark::State& state) {
    std::vector<unsigned char> live = hills();
    // `updateMapCache` takes no arguments, so the terrain reaches it through these globals, set
    // before the loop.
    mapWidth = kWidth;
    mapHeight = kHeight;
    ppData = live.data();
    for (auto _ : state) {
        updateMapCache();
        benchmark::DoNotOptimize(mapCache);
    }
    freeMapCache();
    // `live` dies with this function, so the global must not keep pointing into it.
    ppData = nullptr;
}
void BM_PlainCopy(benchmark::State& state) {
    const std::vector<unsigned char> live = hills();
    // Allocated once, before the loop, so only the memcpy is timed.
    std::vector<unsigned char> copy(live.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), live.data(), live.size());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_UpdateMapCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

/// One explosion's crater into the live terrain.
void BM_StampCrater(benchmark::State& state) {
    std::vector<unsigned char> live = hills();
    // Drawn before the loop, so building the picture is not part of the stamping time.
    const RgbaPicture picture = crater(90);
    for (auto _ : state) {
        changeDemageMap(&picture, 700, 300, kWidth, kHeight, live.data());
        benchmark::DoNotOptimize(live.data());
    }
}
BENCHMARK(BM_StampCrater)->Unit(benchmark::kMicrosecond);

}  // namespace
