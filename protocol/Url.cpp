/*
 * Converts text byte by byte in the manner of web forms, so each byte of a multibyte UTF-8
 * character gets its own escape.
 */
#include "protocol/Url.h"

namespace {

// Spelled-out ranges keep the result independent of the locale.
bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

char ToHex(unsigned value) {
    return "0123456789ABCDEF"[value % 16];
}

int FromHex(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        // Unsigned, so that 0xE9 splits into 14 and 9 and becomes "%E9"; a negative char would
        // not.
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(c)) {
            encoded += c;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += {'%', ToHex(byte / 16), ToHex(byte % 16)};
        }
    }
    return encoded;
}

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text, so a final "%4" stays. Decoded bytes are not
        // looked at again: "%2B" gives "+", not a blank.
        if (text[i] == '%' && i + 2 < text.size() && FromHex(text[i + 1]) >= 0 && FromHex(text[i + 2]) >= 0) {
            decoded += static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}
