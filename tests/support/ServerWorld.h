#pragma once

#include <gmock/gmock.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "protocol/Json.h"
#include "protocol/MessageCodes.h"
#include "server/Areas.h"
#include "server/core/World.h"

namespace server_test {

/// The server's clock, moved by hand.
class SteppedClock : public server::Clock {
public:
    std::chrono::milliseconds uptime() const override { return now; }
    std::chrono::milliseconds now{1000};
};

/// One client's socket: what the server wrote to it.
class RecordingPeer : public server::Peer {
public:
    void write(message::Code code, std::string_view body) override {
        received.emplace_back(code, json::parse(body).value_or(Json::Value()));
    }
    void close() override { closed = true; }

    std::vector<std::pair<message::Code, Json::Value>> received;
    bool closed = false;
};

struct Client {
    int uid = 0;
    std::string key;
    std::shared_ptr<RecordingPeer> peer = std::make_shared<RecordingPeer>();

    /// Everything of that code since the last look, and forgets it.
    std::vector<Json::Value> take(message::Code code) {
        std::vector<Json::Value> found;
        std::erase_if(peer->received, [&](const auto& entry) {
            if (entry.first != code) return false;
            found.push_back(entry.second);
            return true;
        });
        return found;
    }
    Json::Value last(message::Code code) {
        const std::vector<Json::Value> all = take(code);
        return all.empty() ? Json::Value() : all.back();
    }
    /// The codes received so far, in order.
    std::vector<int> codes() const {
        std::vector<int> all;
        for (const auto& entry : peer->received) all.push_back(entry.first);
        return all;
    }
};

/// What a new player of `ServerWorld::connect` starts with.
struct Account {
    int vitality = 100;
    int sex = 0;
};

/// The server's areas in this process, over a temporary home, the built tables and a stepped clock: its battle
/// socket is driven by calls, its HTTP paths through the router.
class ServerWorld : public testing::Test {
protected:
    ServerWorld() : tables(server::Tables::load(resources())), world(home(), tables, clock, kSeed) {
        server::installAreas(world);
    }
    ~ServerWorld() override {
        world.battle.forgetPeers();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// A new player, logged in on the battle socket.
    Client connect(const std::string& nickname, Account account = {}) {
        Client client;
        world.transact([&] {
            server::Player& player = world.store.add(100000);
            player.nickname = nickname;
            player.accountName = nickname;
            player.sex = account.sex;
            player.vitality = account.vitality;
            client.uid = player.uid;
            client.key = world.store.issueKey(player.uid);
        });
        send(client, message::kLogin, json::object({{"uid", client.uid}, {"sessionKey", client.key}}));
        return client;
    }

    void send(Client& client, message::Code code, const Json::Value& body = json::object()) {
        world.battle.received(client.peer, code, json::write(body));
    }
    void hangUp(Client& client) { world.battle.closed(*client.peer); }

    Json::Value http(server::Role role, const std::string& target) {
        return json::parse(world.router.handle({role, target, "127.0.0.1", ""}).body).value_or(Json::Value());
    }

    void pass(std::chrono::milliseconds time) {
        clock.now += time;
        world.runDueTimers();
    }

    std::filesystem::path folder;
    SteppedClock clock;
    server::Tables tables;
    server::World world;

private:
    static constexpr int kSeed = 7;

    static std::filesystem::path resources() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
    }
    std::filesystem::path home() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-world-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        return folder = pattern;
    }
};

}  // namespace server_test
