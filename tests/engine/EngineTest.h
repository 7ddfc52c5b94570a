#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Stage.h"

/// A headless stage of `kWidth` by `kHeight`, resources in a fresh temporary folder, and the log kept for reading.
class EngineTest : public testing::Test {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 160;
    static constexpr double kFrame = 1.0 / 60;

    EngineTest() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "engine-test-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(resources());
        fs::create_directories(home());
        engine::files::setSearchPaths({resources()});
        engine::files::setWritablePath(home());
        engine::forgetMissingResources();
        engine::setLogSink([this](std::string_view line) { log.append(line) += '\n'; });
        stage_.emplace(engine::Stage::Options{.title = "test", .width = kWidth, .height = kHeight, .headless = true});
    }

    ~EngineTest() override {
        stage_.reset();
        engine::freeUnheldObjects();
        engine::setLogSink(nullptr);
        engine::files::setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::Stage& stage() { return *stage_; }
    std::string resources() const { return folder_ + "/resources/"; }
    std::string home() const { return folder_ + "/home/"; }

    /// Runs whole frames of game time, without drawing.
    void run(int frames, double seconds = kFrame) {
        for (int frame = 0; frame < frames; ++frame) stage().step(seconds);
    }

    /// Shows `scene` at once.
    template <class T>
    T* show(T* node) {
        engine::Scene* const scene = engine::Scene::create(node);
        stage().replaceScene(scene);
        stage().step(0);
        return node;
    }

    /// Writes a picture of one colour into the resources, or a pattern from `paint`.
    std::string picture(const std::string& name, int width, int height, std::array<std::uint8_t, 4> rgba) {
        engine::Image image(width, height);
        for (size_t index = 0; index < image.pixels.size(); ++index) image.pixels[index] = rgba[index % 4];
        EXPECT_TRUE(image.savePng(resources() + name));
        return name;
    }

    std::string file(const std::string& name, std::string_view bytes) {
        EXPECT_TRUE(engine::files::write(resources() + name, bytes));
        return name;
    }

    std::string log;

private:
    std::string folder_;
    std::optional<engine::Stage> stage_;
};

/// The colour of a design point in a frame read back from the window.
inline std::array<int, 3> colorAt(const engine::Image& frame, engine::Vec2 point) {
    const auto* pixel = frame.at(static_cast<int>(point.x), frame.height - 1 - static_cast<int>(point.y));
    return {pixel[0], pixel[1], pixel[2]};
}
