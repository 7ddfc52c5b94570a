/*
 * Wraps a reply's JSON and reduces its status to one number, so that server replies and failures
 * noticed by the game are read in the same way.
 */
#include "socket/HttpPostJsonObject.h"

#include "engine/Log.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "socket/Platform.h"
#include "socket/StatusMember.h"

HttpPostJsonObject HttpPostJsonObject::failure(int code) {
    HttpPostJsonObject reply;
    // The msg of 0 makes get_msg go on to errorMsg, where the code stands.
    reply.root_ = json::object({{"msg", "0"}, {"errorMsg", std::to_string(code)}});
    return reply;
}

bool HttpPostJsonObject::parse(std::string_view text) {
    std::optional<Json::Value> parsed = json::parse(text);
    root_ = parsed ? std::move(*parsed) : Json::Value();
    return parsed.has_value();
}

int HttpPostJsonObject::get_msg() const {
    const int msg = readStatusMember(root_, "msg");
    // A msg other than 0 wins; errorMsg is read only when msg gives 0.
    return msg != 0 ? msg : readStatusMember(root_, "errorMsg");
}

bool HttpPostJsonObject::ok() const {
    return get_msg() == status::kOk;
}

const Json::Value& HttpPostJsonObject::get_data() const {
    return json::member(root_, "data");
}

const Json::Value& HttpPostJsonObject::get_rows() const {
    return json::member(root_, "rows");
}

bool HttpPostJsonObject::getEnv() {
    if (hasPlatform()) return true;
    engine::log(formatText("[%s],[%d],Failed to get the environment using GetEnv()", __FILE__, __LINE__));
    return false;
}
