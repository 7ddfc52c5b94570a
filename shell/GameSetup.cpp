/*
 * Applies the parsed options to the process-wide settings of the game: the engine's folders, the
 * channel, the server address and the platform. Both folder checks come before the first of these
 * changes, so a `UsageError` leaves them as they were. The destructor clears only the platform;
 * the other settings stay.
 */
#include "shell/GameSetup.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Files.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Quorvant";
constexpr const char* kIcon = "icon.png";

/// Creates the folder if need be, and proves that files can be made in it.
void prepareHome(const fs::path& home) {
    const auto refuse = [&](const std::string& why) {
        throw UsageError("cannot use " + home.string() + " as the home folder: " + why);
    };
    std::error_code error;
    fs::create_directories(home, error);
    if (error) refuse(error.message());
    if (!fs::is_directory(home, error)) refuse("it is not a folder");
    std::string probe = (home / ".write-test.XXXXXX").string();
    // mkstemp writes the name it chose into the buffer, so `probe` names the real file when it is
    // removed.
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0) refuse(std::strerror(errno));
    close(descriptor);
    std::remove(probe.c_str());
}

}  // namespace

GameSetup::GameSetup(const Options& options) : options_(options), platform_(options.home) {
    prepareHome(options.home);
    const std::string resources = engine::files::packagedFolder();
    if (!fs::is_directory(resources)) throw UsageError("there are no game resources in " + resources);

    engine::files::setWritablePath(options.home.string());
    engine::files::setSearchPaths({resources});
    channel_id = options.channel;
    if (!options.serverHost.empty()) {
        SERVER_IP = options.serverHost;
        SERVER_POTR = options.serverPort;
    }
    // What is registered is a pointer to a member, so it holds only until the destructor clears
    // it.
    setPlatform(&platform_);
}

GameSetup::~GameSetup() {
    setPlatform(nullptr);
}

engine::Stage::Options GameSetup::stageOptions(bool headless) const {
    return {.title = kTitle, .width = options_.width, .height = options_.height, .icon = kIcon, .headless = headless};
}

}  // namespace shell
