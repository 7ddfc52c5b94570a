// The local server under load: many players logged in on its battle and chat sockets, in many battles at once, each
// turn played as fast as the server answers. Counts what every player should have heard against what it heard.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "BattleBot.h"

namespace {

using bench::Bot;
using bench::Clock;

constexpr int kPlayers = 200;
/// Turns played in each battle before everybody stops acting; the round start after them is the last message.
constexpr int kRoundsPlayed = 24;
constexpr auto kPatience = std::chrono::seconds(120);
constexpr auto kPollPatience = std::chrono::milliseconds(100);

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

/// 200 players, logged in on both sockets, gathered four at a time into 50 battles that play their rounds at once.
void serverUnderLoad(benchmark::State& state) {
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path());
    for (auto _ : state) {
        std::vector<Bot> bots;
        for (int index = 0; index < kPlayers; ++index) {
            bots.push_back(bench::registeredBot(server, "Load" + std::to_string(index)));
            bots.back().roundsToPlay = kRoundsPlayed;
        }
        // Reads whatever comes, until `done` holds for every player or the patience runs out.
        const auto exchange = [&](const std::function<bool(const Bot&)>& done) {
            const Clock::time_point deadline = Clock::now() + kPatience;
            while (Clock::now() < deadline &&
                   !std::ranges::all_of(bots, [&](const Bot& bot) { return done(bot) || bot.closed; })) {
                bench::pump(bots, kPollPatience);
            }
        };

        const Clock::time_point began = Clock::now();
        for (const Bot& bot : bots)
            bot.send(message::kStartGame, json::object({{"uid", bot.uid}, {"fid", 0}, {"fLevel", 1}}));
        exchange([](const Bot& bot) { return bot.playedOut(); });
        const Clock::time_point battled = Clock::now();
        // Then everybody says one line in the lobby, and everybody hears every line.
        for (const Bot& bot : bots) bot.say("hello from " + std::to_string(bot.uid));
        exchange([](const Bot& bot) { return bot.linesHeard >= kPlayers; });
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        state.SetIterationTime(seconds);

        // In each battle one shot was fired a round, and every member hears every shot and every round start.
        int lost = 0, faults = 0, closed = 0, firesSent = 0, done = 0;
        std::vector<double> echoes;
        for (const Bot& bot : bots) {
            firesSent += bot.firesSent;
            lost += std::max(0, kRoundsPlayed - bot.firesHeard) + std::max(0, kRoundsPlayed + 1 - bot.roundStarts) +
                    std::max(0, kPlayers - bot.linesHeard);
            faults += bot.orderFaults;
            closed += bot.closed ? 1 : 0;
            done += bot.playedOut() ? 1 : 0;
            echoes.insert(echoes.end(), bot.echoMilliseconds.begin(), bot.echoMilliseconds.end());
        }
        const double battleSeconds = std::chrono::duration<double>(battled - began).count();
        state.counters["players"] = kPlayers;
        state.counters["battles"] = static_cast<double>(firesSent) / kRoundsPlayed;
        state.counters["finished_players"] = done;
        state.counters["lost_messages"] = lost;
        state.counters["out_of_order"] = faults;
        state.counters["closed"] = closed;
        state.counters["battles_s"] = battleSeconds;
        state.counters["shots_per_s"] = firesSent / battleSeconds;
        state.counters["echo_p50_ms"] = percentile(echoes, 0.5);
        state.counters["echo_p99_ms"] = percentile(echoes, 0.99);
        if (lost || faults || closed || done != kPlayers) state.SkipWithError("the server lost, reordered or closed");
    }
}
BENCHMARK(serverUnderLoad)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
