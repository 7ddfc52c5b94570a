/*
 * Splits a query string into decoded parameters once, at construction, and judges a value only
 * when a handler asks for it. The checked getters throw a Refusal, which ends the transaction
 * around the handler, while raw leaves the verdict to its caller.
 */
#include "server/core/Request.h"

#include <charconv>

#include "protocol/Url.h"
#include "server/core/Refusal.h"
#include "server/core/Text.h"

namespace server {

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first foreign character, so "12a" is caught by the end check alone.
    // Empty text, "+5" and numbers beyond int fail as well.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

Request::Request(std::string_view query, std::string host) : host_(std::move(host)) {
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(pair.size() + 1, query.size()));
        if (const auto equals = pair.find('='); equals != std::string_view::npos) {
            // Decoding comes after the split, so an encoded "&" or "=" stays inside its value.
            // When a name is repeated, emplace keeps the first.
            parameters_.emplace(UrlDecode(pair.substr(0, equals)), UrlDecode(pair.substr(equals + 1)));
        }
    }
}

int Request::integer(std::string_view name, int least, int most) const {
    const std::optional<int> value = parseInt(raw(name));
    require(value && *value >= least && *value <= most, status::kMissingParameter);
    return *value;
}

const std::string& Request::text(std::string_view name, std::size_t mostBytes) const {
    const auto found = parameters_.find(name);
    require(found != parameters_.end(), status::kMissingParameter);
    const std::string& value = found->second;
    require(!value.empty() && value.size() <= mostBytes && isPrintable(value), status::kMissingParameter);
    return value;
}

std::string_view Request::raw(std::string_view name) const {
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? std::string_view() : found->second;
}

}  // namespace server
