#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/User.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Log.h"

/// A fresh writable folder, a resource folder of the test's own ahead of the baked resources, a logged-out player,
/// and the log kept for reading. Clocks run in UTC.
class GameDataTest : public testing::Test {
protected:
    GameDataTest() {
        setenv("TZ", "UTC", 1);
        tzset();
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder = pattern;
        std::filesystem::create_directories(folder / "own");
        std::filesystem::create_directories(folder / "home");
        savedPaths_ = engine::files::searchPaths();
        savedWritable_ = engine::files::writablePath();
        engine::files::setWritablePath((folder / "home").string() + '/');
        engine::files::setSearchPaths({(folder / "own").string() + '/', engine::files::packagedFolder()});
        engine::setLogSink([this](std::string_view line) { log.append(line) += '\n'; });
        user = std::make_unique<User>();
    }
    ~GameDataTest() override {
        engine::setLogSink(nullptr);
        engine::setWallClock(nullptr);
        engine::files::setSearchPaths(savedPaths_);
        engine::files::setWritablePath(savedWritable_);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// Puts a resource of the test's own in front of the baked ones.
    void addResource(const std::string& name, std::string_view bytes) {
        std::ofstream(folder / "own" / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
    std::string log;

private:
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};
