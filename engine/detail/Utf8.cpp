/*
 * Walks UTF-8 by whole characters; takeCharacter shortens the view it is given by at least one
 * byte per call, which is what ends the loop in printable.
 */
#include "engine/detail/Utf8.h"

#include <bit>

namespace engine::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = std::countl_one(lead);
    text.remove_prefix(1);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || text.size() < length - 1) return kReplacement;
    // Strips the length bits: lead 0xE4 has length 3, and 0x7F >> 3 is 0x0F, leaving 4.
    char32_t character = lead & (0x7F >> length);
    for (const char byte : text.substr(0, length - 1)) {
        // Only the lead byte is gone by now, so the next call resumes right after it.
        if (!isContinuation(byte)) return kReplacement;
        character = character << 6 | (byte & 0x3F);
    }
    text.remove_prefix(length - 1);
    return character;
}

std::string printable(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const char* const start = text.data();
        const char32_t character = takeCharacter(text);
        if (character == kReplacement) {
            result += "\uFFFD";
        } else if (character >= ' ' || character == '\n') {
            result.append(start, text.data());
        }
    }
    return result;
}

std::string_view lastCharacter(std::string_view text) {
    size_t start = text.size();
    // Stops on the last byte that is no continuation, or at 0 when there is none.
    while (start > 0 && isContinuation(text[--start])) {
    }
    return text.substr(start);
}

}  // namespace engine::detail
