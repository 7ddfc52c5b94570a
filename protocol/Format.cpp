/*
 * Walks the pattern once from left to right, shortening the view from the front. At a percent sign
 * `readPlace` decides whether a valid place starts there; if so, `render` writes the next argument
 * in order, otherwise the character is copied. Arguments left over at the end are ignored.
 */
#include "protocol/Format.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Caps width and precision alike. It keeps `takeNumber` from overflowing on long digit runs, and
// bounds a fixed-point double to 410 characters (sign, 309 digits, point, 99 decimals), which fits
// the buffer in `render`.
constexpr int kMaxWidth = 99;

struct Place {
    bool zeroPadded = false;
    int width = 0;
    int precision = 6;
    size_t length = 0;
};

int takeNumber(std::string_view& text) {
    int number = 0;
    for (; !text.empty() && text[0] >= '0' && text[0] <= '9'; text.remove_prefix(1)) {
        number = std::min(number * 10 + (text[0] - '0'), kMaxWidth);
    }
    return number;
}

/// Reads the place whose percent sign starts `text`.
std::optional<Place> readPlace(std::string_view text) {
    std::string_view rest = text.substr(1);
    // The zero is only peeked at; `takeNumber` then reads it as a leading digit, so "%05d" gives
    // width 5.
    Place place{.zeroPadded = rest.starts_with('0')};
    place.width = takeNumber(rest);
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        place.precision = takeNumber(rest);
    }
    if (rest.empty() || std::string_view("dsf").find(rest[0]) == std::string_view::npos) return std::nullopt;
    place.length = text.size() - rest.size() + 1;
    return place;
}

std::string render(const FormatArgument& argument, const Place& place) {
    std::string text;
    if (const auto* integer = std::get_if<long long>(&argument.value)) {
        text = std::to_string(*integer);
    } else if (const auto* real = std::get_if<double>(&argument.value)) {
        char digits[512];
        text.assign(digits,
                    std::to_chars(digits, std::end(digits), *real, std::chars_format::fixed, place.precision).ptr);
    } else {
        text = std::get<std::string_view>(argument.value);
    }
    const int padding = place.width - static_cast<int>(text.size());
    // Zeros go in after a minus sign, at index 1: -7 in "%04d" becomes "-007". Width counts bytes,
    // not characters.
    if (padding > 0) text.insert(place.zeroPadded && text.starts_with('-'), padding, place.zeroPadded ? '0' : ' ');
    return text;
}

}  // namespace

std::string formatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    const FormatArgument* next = arguments.begin();
    while (!pattern.empty()) {
        if (const auto place = pattern[0] == '%' ? readPlace(pattern) : std::nullopt) {
            if (next != arguments.end()) result += render(*next++, *place);
            pattern.remove_prefix(place->length);
        } else {
            result += pattern[0];
            pattern.remove_prefix(pattern.starts_with("%%") ? 2 : 1);
        }
    }
    return result;
}
