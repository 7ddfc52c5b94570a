#pragma once

#include <string>
#include <string_view>

namespace server {

/// Whether `text` is well-formed UTF-8 without control characters.
bool isPrintable(std::string_view text);
/// Mail, activities and the area list carry their blanks as "_".
std::string withUnderscores(std::string text);

}  // namespace server
