#pragma once

#include <cstdint>
#include <string_view>

// The decimal number that a text starts with, after any blanks and a sign; 0 when there is none or it does not fit.
int leadingInt(std::string_view text);
std::int64_t leadingInt64(std::string_view text);
