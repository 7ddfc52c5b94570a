#pragma once

#include <json/forwards.h>

#include <string_view>

/// Reads "msg" or "errorMsg", which come as numbers or as texts of numbers. Anything else is 0.
int readStatusMember(const Json::Value& reply, std::string_view key);
