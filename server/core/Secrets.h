#pragma once

#include <string>
#include <string_view>

/// Session keys and passwords, of which the store sees only hashes.
namespace server::secrets {

std::string newSessionKey();
/// A fast hash is enough: a key is too long to guess.
std::string hashSessionKey(std::string_view key);

/// Salted and slow.
std::string hashPassword(std::string_view password);
bool matchesPassword(std::string_view password, std::string_view hash);

}  // namespace server::secrets
