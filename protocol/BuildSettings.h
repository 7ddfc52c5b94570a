#pragma once

#include <string_view>

/// Values fixed when the project is configured. The keys among them must never be logged.
namespace build_settings {

/// The one server that the game knows before it has a server list.
extern const std::string_view kConfigurationServer;
/// The lobby hosts of the two built-in server choices.
extern const std::string_view kFirstLobbyAddress;
extern const std::string_view kSecondLobbyAddress;
extern const std::string_view kDatabasePassphrase;
/// Follows the pack entry's path in the passphrase of a patch.
extern const std::string_view kPatchSuffix;
/// Exactly eight bytes.
extern const std::string_view kPatchSalt;
/// The text of schema.sql.
extern const std::string_view kDatabaseSchema;

}  // namespace build_settings
