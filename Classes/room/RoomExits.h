#pragma once

#include <functional>

#include "engine/Geometry.h"

class ChatSomeInfoEntity;
namespace engine {
class Node;
class Scene;
}  // namespace engine

/// What the room screens take from the lobby's floor above them, which fills these in at start. Until then a room
/// has no way to the lobby, no ranking table and no friend picker.
namespace RoomExits {

/// A new lobby scene.
inline std::function<engine::Scene*()> lobbyScene;
/// Adds to `parent` the ranking table of one list, `size` large, and fills it.
inline std::function<engine::Node*(engine::Node& parent, int z, int list, engine::Size size)> addRankingTable;
/// The friend picker that invites: `picked` runs for each friend chosen.
inline std::function<engine::Node*(std::function<void(ChatSomeInfoEntity*)> picked)> friendPicker;

}  // namespace RoomExits
