#pragma once

#include <string>
#include <string_view>

namespace server {

struct Player;

/// A player as the store keeps it: one JSON document.
std::string encodePlayer(const Player& player);
/// Members that the document lacks keep their defaults, so older stores stay readable. Throws on a damaged one.
Player decodePlayer(std::string_view document);

}  // namespace server
