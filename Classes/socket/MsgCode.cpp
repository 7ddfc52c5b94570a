/*
 * Writes a message's object as its wire text and, for a received one, spreads the object over the
 * separate members.
 */
#include "socket/MsgCode.h"

#include "protocol/Json.h"
#include "socket/StatusMember.h"

std::string MsgCode::body() const {
    return json::write(object_) + '\n';
}

void MsgCode::decode() {
    // A null object leaves the defaults, so errorMsg_ stays -1, whereas an object without
    // "errorMsg" gives 0.
    if (object_.isNull()) return;
    msg_ = readStatusMember(object_, "msg");
    errorMsg_ = readStatusMember(object_, "errorMsg");
    data_ = json::member(object_, "data");
    if (const Json::Value& rows = json::member(object_, "rows"); rows.isArray()) rows_ = rows;
}
