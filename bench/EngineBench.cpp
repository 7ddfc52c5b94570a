// The engine's drawing and text on a headless stage. The frames' CPU time is the whole process's: the software
// rasteriser draws on threads of its own.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/Texture.h"

using namespace engine;

namespace {

/// A headless stage with one layer on it, torn down with the benchmark.
class Bench {
public:
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;

    Bench() : stage_(Stage::Options{.title = "bench", .width = kWidth, .height = kHeight, .headless = true}) {
        layer = Layer::create();
        Scene* const scene = Scene::create(layer);
        stage_.replaceScene(scene);
        stage_.step(0);
    }
    ~Bench() {
        stage_.clear();
        freeUnheldObjects();
    }

    /// Steps, draws and presents, as a frame of the game does.
    void frame() {
        stage_.step(1.0 / 60);
        stage_.draw();
        stage_.canvas().present();
    }
    Stage& stage() { return stage_; }

    Layer* layer = nullptr;

private:
    Stage stage_;
};

std::shared_ptr<Texture> solid(int width, int height) {
    Image image(width, height);
    for (size_t index = 0; index < image.pixels.size(); ++index) image.pixels[index] = index % 4 == 3 ? 255 : 180;
    return std::make_shared<Texture>(std::move(image));
}

void spritesSharingATexture(benchmark::State& state) {
    Bench bench;
    const auto texture = solid(48, 48);
    for (int index = 0; index < state.range(0); ++index) {
        Sprite* const sprite = bench.layer->addChild(Sprite::create(texture));
        sprite->setPosition({(index * 37) % Bench::kWidth, (index * 53) % Bench::kHeight});
        sprite->setRotation(index * 13.0f);
        sprite->setOpacity(200);
    }
    for (auto _ : state) bench.frame();
    state.counters["batches"] = bench.stage().canvas().batchCount();
}
BENCHMARK(spritesSharingATexture)
    ->Arg(300)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void changingLabels(benchmark::State& state) {
    Bench bench;
    std::vector<Label*> labels;
    for (int index = 0; index < state.range(0); ++index) {
        labels.push_back(bench.layer->addChild(Label::create("0", 24)));
        labels.back()->setPosition({60 + index % 10 * 100, 40 + index / 10 * 40});
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t index = 0; index < labels.size(); ++index) {
            labels[index]->setText("得分 " + std::to_string(frame * 7 + index));
        }
        bench.frame();
    }
    state.counters["labels/s"] = benchmark::Counter(double(frame) * labels.size(), benchmark::Counter::kIsRate);
}
BENCHMARK(changingLabels)->Arg(1)->Arg(20)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

/// A battlefield-sized texture after a crater: the rectangle around it, or the whole picture again.
void textureRefresh(benchmark::State& state) {
    constexpr int kMapWidth = 2048;
    constexpr int kMapHeight = 1024;
    Bench bench;
    Image map(kMapWidth, kMapHeight);
    const auto texture = std::make_shared<Texture>(map);
    bench.layer->addChild(Sprite::create(texture))->setPosition({Bench::kWidth / 2, Bench::kHeight / 2});
    bench.frame();
    const int side = static_cast<int>(state.range(0));
    const PixelRect area = side > 0 ? PixelRect{900, 400, side, side} : PixelRect{0, 0, kMapWidth, kMapHeight};
    int value = 0;
    for (auto _ : state) {
        map.at(area.x, area.y)[3] = static_cast<std::uint8_t>(++value);
        texture->refresh(map, area);
        bench.frame();
    }
    state.SetLabel(side > 0 ? std::to_string(side) + " px square" : "whole picture");
}
BENCHMARK(textureRefresh)->Arg(96)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

/// Laying out labels, as a screen does while it is built: of one size, or of sizes that alternate.
void measuringLabels(benchmark::State& state) {
    Bench bench;
    const int sizes = static_cast<int>(state.range(0));
    int index = 0;
    for (auto _ : state) {
        Label* const label = Label::create("Thắng 12 trận 胜利", 20 + 4 * (++index % sizes));
        benchmark::DoNotOptimize(label->width());
        if (index % 256 == 0) freeUnheldObjects();
    }
}
BENCHMARK(measuringLabels)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

/// A long text shrunk until it fits its box.
void fittingLabels(benchmark::State& state) {
    Bench bench;
    const std::string text = "Đánh bại 3 đối thủ trong một lượt để nhận thưởng 在一回合内击败三名对手即可获得奖励";
    int index = 0;
    for (auto _ : state) {
        Label* const label = Label::create(text, 40, {300, 60});
        benchmark::DoNotOptimize(label->fontSize());
        if (++index % 256 == 0) freeUnheldObjects();
    }
}
BENCHMARK(fittingLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
