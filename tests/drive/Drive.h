#pragma once

#include <json/value.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Screen.h"
#include "engine/Stage.h"

namespace drive {

/// Plays the game by commands, on a clock that steps one frame at a time and runs as fast as it can, except while a
/// server's reply is awaited: then it keeps to real time, so that no time-out of the game fires early.
class Drive {
public:
    /// How long `until` waits, in game time.
    static constexpr double kPatience = 60;

    explicit Drive(engine::Stage& stage) : stage_(stage) {}

    /// Runs one command line. The answer is one JSON object whose "ok" tells whether it worked; a failure says why
    /// in "error".
    Json::Value run(std::string_view line);
    /// Runs one frame, in real time while a reply is awaited.
    void frame();
    /// The class of the running scene's main layer, or of the scene without one; empty while scenes change.
    std::string sceneName() const;

private:
    void frames(double seconds);
    bool awaitingReply();

    /// Runs frames until `found` gives an answer, or fails after `kPatience`.
    Json::Value until(const std::string& what, const std::function<std::optional<Json::Value>()>& found);
    void tap(engine::Vec2 point);
    void drag(engine::Vec2 from, engine::Vec2 to);
    void type(std::string_view text);

    /// The topmost shown node that passes the test.
    std::optional<ShownNode> topmost(const std::function<bool(const ShownNode&)>& test);
    Json::Value tree();
    Json::Value state();

    engine::Stage& stage_;
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    std::uint64_t framesSent_ = 0;
    std::uint64_t framesReceivedAtSend_ = 0;
    std::chrono::steady_clock::time_point lastSend_;
};

}  // namespace drive
