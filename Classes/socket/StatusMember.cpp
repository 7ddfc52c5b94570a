/*
 * Settles the member's type before converting: text goes through leadingInt, a number through
 * json::toInt.
 */
#include "socket/StatusMember.h"

#include "protocol/Json.h"
#include "protocol/Numbers.h"

int readStatusMember(const Json::Value& reply, std::string_view key) {
    const Json::Value& value = json::member(reply, key);
    if (value.isString()) return leadingInt(value.asString());
    return value.isNumeric() ? json::toInt(value) : 0;
}
