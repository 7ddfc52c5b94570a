#pragma once

#include <json/value.h>

#include <string_view>

/// The parsed reply to an HTTP request. Failures that the game notices itself take the same shape.
class HttpPostJsonObject {
public:
    /// A reply that carries nothing but the error code.
    static HttpPostJsonObject failure(int code);

    /// A text that does not parse leaves the root null.
    bool parse(std::string_view text);

    /// `status::kOk`, a negative error code, or 0 when the reply says neither.
    int get_msg() const;
    bool ok() const;
    const Json::Value& get_data() const;
    const Json::Value& get_rows() const;
    const Json::Value& get_root() const { return root_; }

    /// The game learns of a broken network from its requests alone.
    static bool checkNetwork() { return true; }
    /// Whether a shell stands behind the game to take platform calls.
    static bool getEnv();

private:
    Json::Value root_;
};
