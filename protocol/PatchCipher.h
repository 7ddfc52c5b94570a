#pragma once

#include <optional>
#include <string>
#include <string_view>

// Table patches travel in AES-256-CBC, under a key made from the path of their pack entry and the build settings.

/// Nothing when the cipher library fails.
std::optional<std::string> encipherPatch(std::string_view entryPath, std::string_view document);
/// Nothing when the bytes do not end in valid padding, as with a wrong key or a damaged end.
std::optional<std::string> decipherPatch(std::string_view entryPath, std::string_view bytes);
