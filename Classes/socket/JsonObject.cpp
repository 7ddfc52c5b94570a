/*
 * Reads each member out of the stored body at every call; nothing is cached or checked for type
 * here.
 */
#include "socket/JsonObject.h"

#include "protocol/Json.h"

int JsonObject::get_msg() const {
    const int msg = json::getInt(root_, "msg");
    return msg != 0 ? msg : json::getInt(root_, "errorMsg");
}

const Json::Value& JsonObject::get_data() const {
    return json::member(root_, "data");
}

const Json::Value& JsonObject::get_rows() const {
    return json::member(root_, "rows");
}
