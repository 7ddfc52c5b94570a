#pragma once

#include <string>
#include <string_view>

/// Letters, digits and "-._~" stay, a blank becomes "+", any other byte "%" and two upper-case hexadecimal digits.
std::string UrlEncode(std::string_view text);
/// The reverse of `UrlEncode`. A "%" that two hexadecimal digits do not follow stands as written.
std::string UrlDecode(std::string_view text);

/// The upper-case digit for 0 to 15.
char ToHex(unsigned value);
/// The value of a hexadecimal digit of either case, or -1.
int FromHex(char digit);
