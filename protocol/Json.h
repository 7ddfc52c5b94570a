#pragma once

#include <json/value.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// JSON reading that never throws: a missing or wrongly typed member reads as absent.
namespace json {

/// Nothing when the text is not one whole JSON value.
std::optional<Json::Value> parse(std::string_view text);
/// Compact UTF-8 text without a trailing line feed.
std::string write(const Json::Value& value);
/// Builds an object in one expression: `json::object({{"uid", 7}, {"n", name}})`.
Json::Value object(std::initializer_list<std::pair<std::string_view, Json::Value>> members = {});

/// The null value when `owner` is not an object or lacks the member. Null iterates as an empty array.
const Json::Value& member(const Json::Value& owner, std::string_view key);
bool has(const Json::Value& owner, std::string_view key);
const Json::Value& getArray(const Json::Value& owner, std::string_view key);
const Json::Value& getObject(const Json::Value& owner, std::string_view key);

// Numbers and booleans convert into each other; texts convert into nothing. A number out of range is absent.
int toInt(const Json::Value& value, int absent = 0);
int getInt(const Json::Value& owner, std::string_view key, int absent = 0);
std::int64_t getInt64(const Json::Value& owner, std::string_view key, std::int64_t absent = 0);
float getFloat(const Json::Value& owner, std::string_view key, float absent = 0);
bool getBool(const Json::Value& owner, std::string_view key, bool absent = false);
std::string getString(const Json::Value& owner, std::string_view key, std::string_view absent = {});

}  // namespace json
