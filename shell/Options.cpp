/*
 * Turns the command line into checked `Options`, or into a `UsageError` with one line of text.
 * Boost only splits the arguments and converts the channel; server and size arrive as text and go
 * through the strict parsers here. The checks run after parsing, and the home folder comes last
 * because its default depends on the channel. No folder is created here.
 */
#include "shell/Options.h"

#include <boost/program_options.hpp>
#include <charconv>
#include <cstdlib>
#include <ostream>

#include "socket/Channel.h"

namespace shell {
namespace {

namespace po = boost::program_options;

constexpr int kHighestPort = 65535;
constexpr int kNarrowestWindow = 480;
constexpr int kLowestWindow = 270;
constexpr int kLargestWindow = 8192;

/// The whole text as a number from `low` to `high`.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    // Parsing stops at the first character that does not fit, so the end is checked too: "80x"
    // yields 80 but is refused. Empty and overflowing text set the error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

void readServer(const std::string& given, Options& options) {
    const std::size_t colon = given.rfind(':');
    const bool hasHost = colon != std::string::npos && colon > 0;
    if (!hasHost || given.find_first_of(" \t/") != std::string::npos ||
        !wholeNumber(std::string_view(given).substr(colon + 1), 1, kHighestPort)) {
        throw UsageError("--server must be HOST:PORT, such as 127.0.0.1:29002, not '" + given + "'");
    }
    options.serverHost = given.substr(0, colon);
    // The port was parsed only to check its range and stays text.
    options.serverPort = given.substr(colon + 1);
}

void readSize(const std::string& given, Options& options) {
    const std::size_t cross = given.find('x');
    const std::string_view text = given;
    // Without an "x" the width takes the whole text and the missing height refuses it. "800x600x2"
    // fails too, because "600x2" is no whole number.
    const auto width = wholeNumber(text.substr(0, cross), kNarrowestWindow, kLargestWindow);
    const auto height =
        cross == std::string::npos ? std::nullopt : wholeNumber(text.substr(cross + 1), kLowestWindow, kLargestWindow);
    if (!width || !height) {
        throw UsageError("--size must be WIDTHxHEIGHT, from " + std::to_string(kNarrowestWindow) + "x" +
                         std::to_string(kLowestWindow) + " to " + std::to_string(kLargestWindow) + "x" +
                         std::to_string(kLargestWindow) + ", not '" + given + "'");
    }
    options.width = *width;
    options.height = *height;
}

}  // namespace

std::filesystem::path defaultHome(int channel) {
    // A relative data folder is to be ignored, as if it were not set.
    const char* const data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path folder;
    if (data && *data == '/') {
        folder = data;
    } else if (const char* const home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local/share";
    } else {
        throw UsageError("neither XDG_DATA_HOME nor HOME is set: name a folder with --home");
    }
    // With only HOME=/root set, channel 3 gets /root/.local/share/quorvant/3.
    return folder / "quorvant" / std::to_string(channel);
}

std::optional<Options> readOptions(int argc, const char* const* argv, std::string_view program,
                                   std::string_view summary, std::ostream& help) {
    Options options;
    options.channel = channel_id;
    std::string home;
    std::string server;
    // The default is put in the player's form, so that `readSize` handles both alike.
    std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);

    po::options_description known("Usage: " + std::string(program) + " [OPTION]...\n" + std::string(summary));
    auto add = known.add_options();
    add("home", po::value(&home)->value_name("DIR"),
        "where the game keeps its files (default: $XDG_DATA_HOME/quorvant/CHANNEL)");
    add("server", po::value(&server)->value_name("HOST:PORT"),
        "the configuration server to ask for the others (default: the built-in one)");
    add("channel", po::value(&options.channel)->value_name("N")->default_value(options.channel),
        "distribution channel, which picks the language: 2 English, 3 Vietnamese, 103 Chinese");
    add("size", po::value(&size)->value_name("WxH")->default_value(size), "window size in pixels");
    add("help", "show this help");

    const po::positional_options_description noPositionals;
    po::variables_map given;
    try {
        po::store(po::command_line_parser(argc, argv).options(known).positional(noPositionals).run(), given);
        // `store` only fills the map; the variables bound above get their values here.
        po::notify(given);
    } catch (const po::too_many_positional_options_error&) {
        // This exception derives from po::error, so its handler has to stand before the general
        // one.
        throw UsageError("takes no arguments besides its options; see --help");
    } catch (const po::error& error) {
        throw UsageError(error.what());
    }
    // Asked before the values are checked, so "--help --size 1x1" still prints the help.
    if (given.count("help")) {
        help << known;
        return std::nullopt;
    }
    if (options.channel < 0) throw UsageError("--channel must not be negative");
    if (given.count("server")) readServer(server, options);
    readSize(size, options);
    // A relative folder is fixed against the current one now, so a later change of directory
    // cannot move it.
    options.home = home.empty() ? defaultHome(options.channel) : std::filesystem::absolute(home).lexically_normal();
    return options;
}

}  // namespace shell
