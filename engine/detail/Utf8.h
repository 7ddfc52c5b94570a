#pragma once

#include <string>
#include <string_view>

namespace engine::detail {

/// Takes the first character off a text that is not empty. A malformed byte reads as U+FFFD.
char32_t takeCharacter(std::string_view& text);
/// The text with each malformed byte replaced by U+FFFD, and without control characters other than line feeds.
std::string printable(std::string_view text);
/// Empty for an empty text.
std::string_view lastCharacter(std::string_view text);

}  // namespace engine::detail
