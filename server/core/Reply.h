#pragma once

#include "protocol/Json.h"

namespace server {

/// The payload of a successful answer, over HTTP or a socket.
class Reply {
public:
    /// An empty "data".
    Reply() : Reply(json::object()) {}
    Reply(Json::Value data) { payload_["data"] = std::move(data); }

    /// A list in "rows", beside an optional "data".
    static Reply rows(Json::Value rows, Json::Value data = json::object());
    /// Members that stand at the root, beside "msg".
    static Reply root(Json::Value members);

    const Json::Value& payload() const { return payload_; }

private:
    Json::Value payload_;
};

inline Reply Reply::rows(Json::Value rows, Json::Value data) {
    Reply reply(std::move(data));
    reply.payload_["rows"] = rows.isNull() ? Json::Value(Json::arrayValue) : std::move(rows);
    return reply;
}

inline Reply Reply::root(Json::Value members) {
    Reply reply;
    reply.payload_ = std::move(members);
    return reply;
}

}  // namespace server
