/*
 * Starts the server: reads the options, loads the tables, builds the world, installs the areas and
 * stays in the network loop until that returns. Settings that alter the world are applied before
 * the areas are installed. The objects in serve are declared so that each outlives those that
 * refer to it. Any standard exception ends in main as one line on stderr and a failing exit
 * status.
 */
#include <boost/program_options.hpp>
#include <cstdlib>
#include <iostream>
#include <random>

#include "server/Areas.h"
#include "server/core/World.h"
#include "server/net/Network.h"

namespace {

namespace fs = std::filesystem;
namespace po = boost::program_options;

constexpr int kHighestPort = 65535;
constexpr double kLongestMatchTimeOut = 3600;

struct Options {
    std::string home;
    std::string address = "127.0.0.1";
    int port = 29002;
    // Drawn anew at each start; --seed overwrites it.
    std::uint64_t seed = std::random_device()();
    std::optional<std::uint64_t> forgeSeed;
    std::optional<double> matchTimeOut;
};

fs::path defaultHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as not set.
    if (data && *data) return fs::path(data) / "quorvant/server";
    const char* home = std::getenv("HOME");
    if (!home) throw std::runtime_error("HOME is not set; name a folder with --home");
    return fs::path(home) / ".local/share/quorvant/server";
}

/// Resources/ lies beside the folder that holds the program.
fs::path resourcesFolder() {
    // The link names the running program, so the working directory does not matter:
    // /opt/game/bin/quorvant-server leads to /opt/game/Resources.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
}

/// Nothing when the help was asked for.
std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    po::options_description known("Usage: quorvant-server [OPTION]...\nRuns the servers that Quorvant talks to");
    auto add = known.add_options();
    add("home", po::value(&options.home)->value_name("DIR"),
        "where players and update packs are kept (default: $XDG_DATA_HOME/quorvant/server)");
    add("listen", po::value(&options.address)->value_name("ADDRESS")->default_value(options.address),
        "IPv4 address to listen on; 0.0.0.0 lets other machines in");
    add("port", po::value(&options.port)->value_name("N")->default_value(options.port),
        "port that the game connects to; 0 picks a free one");
    // Without default_value the help does not print the random number, and the seed drawn in
    // Options stays when the option is missing.
    add("seed", po::value(&options.seed)->value_name("N"), "makes every roll of the dice repeatable");
    add("forge-seed", po::value<std::uint64_t>()->value_name("N"),
        "makes the forge's combinations succeed and fail in a repeatable order");
    add("match-time-out", po::value<double>()->value_name("SECONDS"),
        "how long matching may take before it gives up (default 30); below 3 no computer players step in");
    add("help", "show this help");

    // Allowing no positional words turns a stray one into an error; otherwise it would be silently
    // skipped.
    const po::positional_options_description noPositionals;
    po::variables_map given;
    po::store(po::command_line_parser(argc, argv).options(known).positional(noPositionals).run(), given);
    // Only now do the values reach options; until here they exist in given alone.
    po::notify(given);
    if (given.count("help")) {
        std::cout << known;
        return std::nullopt;
    }
    if (given.count("forge-seed")) options.forgeSeed = given["forge-seed"].as<std::uint64_t>();
    if (given.count("match-time-out")) {
        options.matchTimeOut = given["match-time-out"].as<double>();
        // Phrased as a negated range so that NaN, for which both comparisons are false, is
        // rejected as well.
        if (!(*options.matchTimeOut > 0 && *options.matchTimeOut <= kLongestMatchTimeOut)) {
            throw std::runtime_error("--match-time-out must be above 0 and at most 3600");
        }
    }
    if (options.port < 0 || options.port > kHighestPort) throw std::runtime_error("--port must be 0 to 65535");
    // The environment is consulted only when needed, so --home works even where HOME is not set.
    if (options.home.empty()) options.home = defaultHome();
    return options;
}

void serve(const Options& options) {
    const server::Tables tables = server::Tables::load(resourcesFolder());
    const server::Clock clock;
    server::World world(options.home, tables, clock, options.seed);
    // Replaces the dice that the world derived from the main seed; the other rolls keep their
    // sequence.
    if (options.forgeSeed) world.forgeDice = server::Random(*options.forgeSeed);
    if (options.matchTimeOut) {
        world.matchTimeOut =
            std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(*options.matchTimeOut));
    }
    server::installAreas(world);
    server::Network network(world, options.address, options.port);
    // The port comes from the world rather than from the options, where 0 merely asks for a free
    // one. endl flushes, so a program reading this through a pipe sees the line before run takes
    // over.
    std::cout << "listening on " << options.address << ':' << world.ports.http(server::Role::kConfiguration)
              << std::endl;
    network.run();
}

}  // namespace

int main(int argc, char** argv) try {
    // After --help there are no options, and the program ends successfully without serving.
    if (const std::optional<Options> options = readOptions(argc, argv)) serve(*options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "quorvant-server: " << error.what() << '\n';
    return EXIT_FAILURE;
}
