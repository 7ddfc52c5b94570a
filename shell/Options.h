#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shell {

/// A bad command line or an unusable folder, in one line for the player.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What the command line of the game says.
struct Options {
    /// Where the game keeps its own files.
    std::filesystem::path home;
    /// The configuration server; empty keeps the built-in one.
    std::string serverHost;
    std::string serverPort;
    /// The distribution channel, which also picks the language.
    int channel = 0;
    /// The window, in pixels.
    int width = 1136;
    int height = 640;
};

/// The channel's own folder under the user's data folder. Throws `UsageError` when there is no such folder.
std::filesystem::path defaultHome(int channel);

/// Reads `--home DIR --server HOST:PORT --channel N --size WxH`. Prints the help and returns nothing on `--help`.
/// `program` names the command in the help, and `summary` says what it does. Throws `UsageError`.
std::optional<Options> readOptions(int argc, const char* const* argv, std::string_view program,
                                   std::string_view summary, std::ostream& help);

}  // namespace shell
