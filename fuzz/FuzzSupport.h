#pragma once

// What the fuzz targets share: a temporary home, a headless stage, the seed corpus and a way to cut an input up.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Stage.h"

namespace fuzz {

/// A folder of its own for this process, removed when it ends.
inline const std::filesystem::path& home() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(home(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// The baked resources beside bin/, the home as the writable folder, and a log that stays quiet.
inline void useGameFiles() {
    engine::files::setWritablePath(home().string() + "/game/");
    std::filesystem::create_directories(home() / "game");
    engine::files::setSearchPaths({engine::files::packagedFolder()});
    engine::setLogSink([](std::string_view) {});
}

/// One for the whole run: opening the drawing device is slow, and closing it unloads a driver that leaks.
inline engine::Stage& stage() {
    static engine::Stage* const shared = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto* made = new engine::Stage({.title = "fuzz", .headless = true});
        made->setDesignSize({1136, 640});
        return made;
    }();
    return *shared;
}

/// With QUORVANT_WRITE_SEEDS set to a folder, writes the seeds there and ends the program: the corpus is made by the
/// same code that reads it.
inline void offerSeeds(const std::vector<std::string>& seeds) {
    const char* folder = std::getenv("QUORVANT_WRITE_SEEDS");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::filesystem::path(folder) / ("seed-" + std::to_string(i)), std::ios::binary) << seeds[i];
    }
    std::exit(EXIT_SUCCESS);
}

/// Takes an input apart from the front, giving zeros once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return bytes_.empty(); }
    std::uint8_t byte() {
        if (bytes_.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return value;
    }
    std::uint16_t twoBytes() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }
    std::string_view take(std::size_t size) {
        const std::string_view taken = bytes_.substr(0, size);
        bytes_.remove_prefix(taken.size());
        return taken;
    }
    /// Up to the next `separator`, which is dropped.
    std::string_view field(char separator) {
        const std::size_t end = bytes_.find(separator);
        const std::string_view taken = bytes_.substr(0, end);
        bytes_.remove_prefix(end == std::string_view::npos ? bytes_.size() : end + 1);
        return taken;
    }
    std::string_view rest() { return take(bytes_.size()); }

private:
    std::string_view bytes_;
};

}  // namespace fuzz
