/*
 * Parses the number at the front of a text through one template, so both widths treat blanks,
 * signs and failures alike.
 */
#include "protocol/Numbers.h"

#include <algorithm>
#include <charconv>

namespace {

template <class Number>
Number leadingNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    // `std::from_chars` accepts a minus but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    Number number = 0;
    // On no digits or overflow, `number` keeps its 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

int leadingInt(std::string_view text) {
    return leadingNumber<int>(text);
}

std::int64_t leadingInt64(std::string_view text) {
    return leadingNumber<std::int64_t>(text);
}
