#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

#include "protocol/Json.h"
#include "protocol/MessageCodes.h"
#include "server/core/World.h"

// What the tests of the server's areas need to run a world without sockets: a clock they move, and clients that
// keep what the world sends them.
namespace worldtest {

inline std::filesystem::path resources() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
}

/// A new empty folder for a world's store.
inline std::filesystem::path temporaryHome(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

class SteppedClock : public server::Clock {
public:
    std::chrono::milliseconds uptime() const override { return now; }
    std::chrono::milliseconds now{1000};
};

class RecordingPeer : public server::Peer {
public:
    void write(message::Code code, std::string_view body) override {
        received.emplace_back(code, json::parse(body).value_or(Json::Value()));
    }
    void close() override {}

    std::vector<std::pair<message::Code, Json::Value>> received;
};

struct Client {
    int uid = 0;
    std::string key;
    std::shared_ptr<RecordingPeer> peer = std::make_shared<RecordingPeer>();

    /// Takes every message of that code received so far, in order.
    std::vector<Json::Value> take(message::Code code) {
        std::vector<Json::Value> found;
        std::erase_if(peer->received, [&](const auto& entry) {
            if (entry.first != code) return false;
            found.push_back(entry.second);
            return true;
        });
        return found;
    }
    /// Takes them all and gives the latest, or null.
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

}  // namespace worldtest
