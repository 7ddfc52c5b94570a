#pragma once

#include <json/value.h>

#include <string>
#include <utility>

#include "protocol/MessageCodes.h"

/// One socket message as the game sends it: a code and a JSON object.
class MsgCode {
public:
    MsgCode() = default;
    MsgCode(message::Code target, Json::Value object) : target_(target), object_(std::move(object)) {}

    message::Code getTarget() const { return target_; }
    void setTarget(message::Code target) { target_ = target; }
    const Json::Value& getJson_object() const { return object_; }
    void setJson_object(Json::Value object) { object_ = std::move(object); }

    /// The body on the wire: compact JSON and a line feed.
    std::string body() const;

    /// Takes the four members below from the object. Only `SuperSocket` receives messages in this form.
    void decode();
    int getMsg() const { return msg_; }
    int getError_msg() const { return errorMsg_; }
    const Json::Value& getMsgRows() const { return rows_; }
    const Json::Value& getTempData() const { return data_; }

private:
    message::Code target_ = 0;
    Json::Value object_;
    int msg_ = 0;
    int errorMsg_ = -1;
    Json::Value rows_;
    Json::Value data_;
};
