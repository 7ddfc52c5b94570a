#pragma once

#include <json/value.h>

#include <utility>

#include "protocol/MessageCodes.h"

/// The body of a received socket message.
class JsonObject {
public:
    explicit JsonObject(Json::Value root = {}) : root_(std::move(root)) {}

    /// "msg", or "errorMsg" when that is 0: `status::kOk` or an error code.
    int get_msg() const;
    const Json::Value& get_data() const;
    const Json::Value& get_rows() const;
    const Json::Value& get_root() const { return root_; }

private:
    Json::Value root_;
};

/// A received socket message as it waits for the screens.
struct JsonObjectPair {
    message::Code code = 0;
    JsonObject json;
};
