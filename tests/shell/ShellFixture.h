/*
 * Keeps one test's traces away from the next. SetUp points the engine's global log sink at
 * logged_, and setEnvironment notes a variable's old state before changing it. TearDown undoes all
 * this, so a derived fixture that overrides it has to call this one as well.
 */
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

/// A fresh temporary folder, the log lines written meanwhile, and the environment put back afterwards.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-shell-XXXXXX").string();
        // mkdtemp writes the folder's final name over the six X characters, so it needs the
        // string's own writable buffer.
        folder_ = mkdtemp(pattern.data());
        engine::setLogSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captured this, so it has to be replaced before the fixture and logged_ are
        // destroyed.
        engine::setLogSink({});
        for (const auto& [name, value] : savedEnvironment_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::filesystem::remove_all(folder_);
    }

    /// Null unsets.
    void setEnvironment(const std::string& name, const char* value) {
        const char* const old = std::getenv(name.c_str());
        // The value is copied before the change because setenv may invalidate the pointer from
        // getenv. An absent variable is kept as nullopt, distinct from one set to an empty string.
        savedEnvironment_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    bool wasLogged(const std::string& part) const {
        for (const std::string& line : logged_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    static unsigned permissionsOf(const std::filesystem::path& file) {
        struct stat status {};
        stat(file.c_str(), &status);
        // Masks off the file type: a regular file's 0100600 becomes 0600.
        return status.st_mode & 0777;
    }

    std::filesystem::path folder_;
    std::vector<std::string> logged_;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};
