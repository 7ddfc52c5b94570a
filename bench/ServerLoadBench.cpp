// The local server under load: many players logged in on its battle and chat sockets, in many battles at once, each
// turn played as fast as the server answers. Counts what every player should have heard against what it heard.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/Frame.h"
#include "protocol/Json.h"
#include "protocol/MessageCodes.h"
#include "tests/support/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPlayers = 200;
/// Arrivals are gathered four at a time into one encounter against computers.
constexpr int kPlayersPerBattle = 4;
/// Turns played in each battle before everybody stops acting; the round start after them is the last message.
constexpr int kRoundsPlayed = 24;
constexpr auto kPatience = std::chrono::seconds(120);
constexpr int kHumanAid = 1;
/// Far off the map: a shot that lands there hurts nobody, so every battle lasts its rounds.
constexpr float kNowhere = 9000;
constexpr int kLobbyChannel = 1;

std::string text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%6f", value);
    return buffer;
}

/// One player's two connections and what it heard.
struct Bot {
    int uid = 0;
    std::string key;
    std::unique_ptr<loopback::Socket> battleSocket;
    std::unique_ptr<loopback::Socket> chatSocket;
    FrameReader reader{Frame::Direction::ToClient};
    FrameReader chatReader{Frame::Direction::ToClient};
    int linesHeard = 0;
    bool host = false;
    int pid = 0;
    int lastRound = 0;
    int roundStarts = 0;
    int orderFaults = 0;
    int firesHeard = 0;
    int firesSent = 0;
    /// The actor whose shot this player sent and has not yet heard back, and when it went.
    int shooting = 0;
    Clock::time_point firedAt;
    std::vector<double> echoMilliseconds;
    bool closed = false;

    void send(message::Code code, const Json::Value& body) const { sendOn(*battleSocket, code, body); }
    void say(const std::string& line) const {
        sendOn(*chatSocket, message::kHallChat, json::object({{"s", line}, {"t", kLobbyChannel}}));
    }
    static void sendOn(const loopback::Socket& socket, message::Code code, const Json::Value& body) {
        const std::string frame = encodeFrame(Frame::Direction::ToServer, code, json::write(body) + "\n");
        for (std::size_t sent = 0; sent < frame.size();) {
            const ssize_t wrote = ::send(socket.descriptor(), frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) throw std::runtime_error("the server stopped reading");
            sent += static_cast<std::size_t>(wrote);
        }
    }

    /// Plays the turn of this actor: one shot that lands nowhere, its hurt report and the turn's end.
    void play(int actor) {
        const int aid = actor == uid ? kHumanAid : actor;
        send(message::kFire, json::object({{"aid", aid},
                                           {"x", text(100)},
                                           {"y", text(100)},
                                           {"a", text(45)},
                                           {"v", text(20)},
                                           {"p", pid},
                                           {"t", 0},
                                           {"d", 0}}));
        ++firesSent;
        firedAt = Clock::now();
        shooting = actor;
        send(message::kHit,
             json::object({{"a", aid}, {"p", pid}, {"x", text(kNowhere)}, {"y", text(kNowhere)}, {"w", 0}, {"f", 0}}));
        send(message::kRoundOver, json::object({{"aid", aid}, {"pid", pid}}));
    }

    void heard(const Frame& frame) {
        const Json::Value body = json::parse(frame.body).value_or(Json::Value());
        switch (frame.code) {
            case message::kStartGame:
                for (const Json::Value& row : json::getArray(body, "rows")) {
                    if (json::getInt(row, "uid") != uid) continue;
                    host = json::getInt(row, "ho") != 0;
                    pid = json::getInt(row, "sk1");
                }
                send(message::kLoaded, json::object({{"uid", uid}}));
                break;
            case message::kRoundStart: {
                const Json::Value& data = json::getObject(body, "data");
                const int round = json::getInt(data, "r");
                if (round != lastRound + 1) ++orderFaults;
                lastRound = round;
                ++roundStarts;
                const int actor = json::getInt(data, "fo");
                if (round <= kRoundsPlayed && (actor == uid || (actor < 0 && host))) play(actor);
                break;
            }
            case message::kFire:
                ++firesHeard;
                if (shooting != 0 && json::getInt(json::getObject(body, "data"), "u") == shooting) {
                    echoMilliseconds.push_back(Milliseconds(Clock::now() - firedAt).count());
                    shooting = 0;
                }
                break;
            default: break;
        }
    }

    bool done() const { return lastRound > kRoundsPlayed; }
};

void login(const loopback::Socket& socket, int uid, const std::string& key) {
    const std::string frame = encodeFrame(Frame::Direction::ToServer, message::kLogin,
                                          json::write(json::object({{"sessionKey", key}, {"uid", uid}})) + "\n");
    if (::send(socket.descriptor(), frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size()))
        throw std::runtime_error("the login did not go out");
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

/// 200 players, logged in on both sockets, gathered into 50 battles that play their rounds at once.
void serverUnderLoad(benchmark::State& state) {
    const server_test::TemporaryFolder folder;
    const server_test::ServerProcess server(folder.path());
    for (auto _ : state) {
        std::vector<Bot> bots(kPlayers);
        for (int index = 0; index < kPlayers; ++index) {
            const Json::Value reply =
                server.post(server.ports().account, "/passport/reg.do",
                            {{"nickName", "Load" + std::to_string(index)}, {"sex", "1"}, {"cid", "2"}});
            Bot& bot = bots[index];
            bot.uid = json::getInt(json::getObject(reply, "data"), "uid");
            bot.key = json::getString(json::getObject(reply, "data"), "sk");
            if (bot.uid <= 0) throw std::runtime_error("registration failed: " + json::write(reply));
            bot.battleSocket = std::make_unique<loopback::Socket>(server_test::connectTo(server.ports().battleSocket));
            bot.chatSocket = std::make_unique<loopback::Socket>(server_test::connectTo(server.ports().chatSocket));
            login(*bot.battleSocket, bot.uid, bot.key);
            login(*bot.chatSocket, bot.uid, bot.key);
        }

        std::vector<pollfd> watched;
        for (const Bot& bot : bots) watched.push_back({bot.battleSocket->descriptor(), POLLIN, 0});
        for (const Bot& bot : bots) watched.push_back({bot.chatSocket->descriptor(), POLLIN, 0});
        // Reads whatever came, until `done` holds for every player or the patience runs out.
        const auto exchange = [&](const std::function<bool(const Bot&)>& done) {
            const Clock::time_point deadline = Clock::now() + kPatience;
            while (Clock::now() < deadline &&
                   !std::ranges::all_of(bots, [&](const Bot& bot) { return done(bot) || bot.closed; })) {
                if (::poll(watched.data(), watched.size(), 100) <= 0) continue;
                for (std::size_t index = 0; index < watched.size(); ++index) {
                    if (!(watched[index].revents & (POLLIN | POLLHUP))) continue;
                    Bot& bot = bots[index % kPlayers];
                    const bool chat = index >= kPlayers;
                    char bytes[65536];
                    const ssize_t got = ::recv(watched[index].fd, bytes, sizeof bytes, MSG_DONTWAIT);
                    if (got <= 0) {
                        bot.closed = true;
                        watched[index].fd = -1;
                        continue;
                    }
                    FrameReader& reader = chat ? bot.chatReader : bot.reader;
                    reader.append({bytes, static_cast<std::size_t>(got)});
                    while (const std::optional<Frame> frame = reader.next()) {
                        if (!chat)
                            bot.heard(*frame);
                        else if (frame->code == message::kHallChat)
                            ++bot.linesHeard;
                    }
                }
            }
        };

        const Clock::time_point began = Clock::now();
        for (const Bot& bot : bots)
            bot.send(message::kStartGame, json::object({{"uid", bot.uid}, {"fid", 0}, {"fLevel", 1}}));
        exchange([](const Bot& bot) { return bot.done(); });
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
            done += bot.done() ? 1 : 0;
            echoes.insert(echoes.end(), bot.echoMilliseconds.begin(), bot.echoMilliseconds.end());
        }
        state.counters["players"] = kPlayers;
        state.counters["battles"] = static_cast<double>(firesSent) / kRoundsPlayed;
        state.counters["finished_players"] = done;
        state.counters["lost_messages"] = lost;
        state.counters["out_of_order"] = faults;
        state.counters["closed"] = closed;
        state.counters["battles_s"] = std::chrono::duration<double>(battled - began).count();
        state.counters["shots_per_s"] = firesSent / std::chrono::duration<double>(battled - began).count();
        state.counters["echo_p50_ms"] = percentile(echoes, 0.5);
        state.counters["echo_p99_ms"] = percentile(echoes, 0.99);
        if (lost || faults || closed || done != kPlayers) state.SkipWithError("the server lost, reordered or closed");
    }
}
BENCHMARK(serverUnderLoad)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
