/*
 * Wraps the JSON library so that callers get fallbacks instead of exceptions. Lookups go through
 * `member`, which yields the shared null value for anything missing, and numeric and boolean
 * getters pass its result to `toNumber`, which returns the caller's `absent` value when no
 * conversion fits.
 */
#include "protocol/Json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <limits>
#include <memory>

namespace json {
namespace {

constexpr int kMaxDepth = 64;

template <class Number>
Number toNumber(const Json::Value& value, Number absent) {
    if (value.isBool()) return value.asBool();
    if (!value.isNumeric()) return absent;
    // Integers avoid `asDouble`, which would round those beyond 2^53; this keeps their digits
    // where long double is wider than double.
    const long double number = value.isInt64() ? static_cast<long double>(value.asInt64()) : value.asDouble();
    // The range is checked before the cast because casting an out-of-range value is undefined.
    // `lowest` is used since `min` of a float is its smallest positive value. Fractions are cut
    // towards zero: 2.9 read as int gives 2, while 3000000000 gives `absent`.
    const bool fits = number >= std::numeric_limits<Number>::lowest() && number <= std::numeric_limits<Number>::max();
    return fits ? static_cast<Number>(number) : absent;
}

}  // namespace

std::optional<Json::Value> parse(std::string_view text) {
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kMaxDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &root, nullptr)) return root;
    } catch (const Json::Exception&) {
        // Too deeply nested: as unusable as any other malformed text.
    }
    return std::nullopt;
}

std::string write(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

Json::Value object(std::initializer_list<std::pair<std::string_view, Json::Value>> members) {
    Json::Value result(Json::objectValue);
    // When a key is repeated, the last value wins.
    for (const auto& [key, value] : members) result[std::string(key)] = value;
    return result;
}

const Json::Value& member(const Json::Value& owner, std::string_view key) {
    // `find` may only be called on an object or null, hence the type test. Unlike the non-const
    // index operator, it adds no member. The returned reference is valid only while `owner` lives
    // and keeps that member.
    const Json::Value* found = owner.isObject() ? owner.find(key.data(), key.data() + key.size()) : nullptr;
    return found ? *found : Json::Value::nullSingleton();
}

bool has(const Json::Value& owner, std::string_view key) {
    // A member that is present but holds JSON null counts as missing.
    return !member(owner, key).isNull();
}

const Json::Value& getArray(const Json::Value& owner, std::string_view key) {
    const Json::Value& value = member(owner, key);
    return value.isArray() ? value : Json::Value::nullSingleton();
}

const Json::Value& getObject(const Json::Value& owner, std::string_view key) {
    const Json::Value& value = member(owner, key);
    return value.isObject() ? value : Json::Value::nullSingleton();
}

int toInt(const Json::Value& value, int absent) {
    return toNumber(value, absent);
}

int getInt(const Json::Value& owner, std::string_view key, int absent) {
    return toNumber(member(owner, key), absent);
}

std::int64_t getInt64(const Json::Value& owner, std::string_view key, std::int64_t absent) {
    return toNumber(member(owner, key), absent);
}

float getFloat(const Json::Value& owner, std::string_view key, float absent) {
    return toNumber(member(owner, key), absent);
}

bool getBool(const Json::Value& owner, std::string_view key, bool absent) {
    // Read as double because the range of bool ends at 1: a 2 would otherwise count as out of
    // range and give `absent` instead of true.
    return toNumber<double>(member(owner, key), absent) != 0;
}

std::string getString(const Json::Value& owner, std::string_view key, std::string_view absent) {
    const Json::Value& value = member(owner, key);
    return value.isString() ? value.asString() : std::string(absent);
}

}  // namespace json
