#pragma once

// A player without a window, on real sockets: it logs in, joins a gathered battle and plays its turns with shots that
// land off the map, counting what it hears. The benchmarks use it to fill battles and servers.

#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/Frame.h"
#include "protocol/Json.h"
#include "protocol/MessageCodes.h"
#include "tests/support/ServerProcess.h"

namespace bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kHumanAid = 1;
/// Far off the map: a shot that lands there hurts nobody, so every battle lasts its rounds.
constexpr float kNowhere = 9000;
constexpr int kLobbyChannel = 1;

inline std::string text(float value) {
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
    /// Turns it plays; the rounds after them it leaves alone.
    int roundsToPlay = 1 << 30;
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
                if (round <= roundsToPlay && (actor == uid || (actor < 0 && host))) play(actor);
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

    bool playedOut() const { return lastRound > roundsToPlay; }
};

inline void login(const loopback::Socket& socket, int uid, const std::string& key) {
    const std::string frame = encodeFrame(Frame::Direction::ToServer, message::kLogin,
                                          json::write(json::object({{"sessionKey", key}, {"uid", uid}})) + "\n");
    if (::send(socket.descriptor(), frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size()))
        throw std::runtime_error("the login did not go out");
}

/// A new guest, logged in on the battle and the chat socket.
inline Bot registeredBot(const server_test::ServerProcess& server, const std::string& nickname) {
    const Json::Value reply =
        server.post(server.ports().account, "/passport/reg.do", {{"nickName", nickname}, {"sex", "1"}, {"cid", "2"}});
    Bot bot;
    bot.uid = json::getInt(json::getObject(reply, "data"), "uid");
    bot.key = json::getString(json::getObject(reply, "data"), "sk");
    if (bot.uid <= 0) throw std::runtime_error("registration failed: " + json::write(reply));
    bot.battleSocket = std::make_unique<loopback::Socket>(server_test::connectTo(server.ports().battleSocket));
    bot.chatSocket = std::make_unique<loopback::Socket>(server_test::connectTo(server.ports().chatSocket));
    login(*bot.battleSocket, bot.uid, bot.key);
    login(*bot.chatSocket, bot.uid, bot.key);
    return bot;
}

/// Reads what has come for these bots, waiting at most `patience` for the first byte.
inline void pump(std::vector<Bot>& bots, std::chrono::milliseconds patience) {
    std::vector<pollfd> watched;
    for (const Bot& bot : bots) watched.push_back({bot.closed ? -1 : bot.battleSocket->descriptor(), POLLIN, 0});
    for (const Bot& bot : bots) watched.push_back({bot.closed ? -1 : bot.chatSocket->descriptor(), POLLIN, 0});
    if (::poll(watched.data(), watched.size(), static_cast<int>(patience.count())) <= 0) return;
    for (std::size_t index = 0; index < watched.size(); ++index) {
        if (!(watched[index].revents & (POLLIN | POLLHUP))) continue;
        Bot& bot = bots[index % bots.size()];
        const bool chat = index >= bots.size();
        char bytes[65536];
        const ssize_t got = ::recv(watched[index].fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got <= 0) {
            bot.closed = true;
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

}  // namespace bench
