#pragma once

#include <functional>

namespace engine {
class Node;
}

class ChatSomeInfoEntity;

/// What the room floor needs of the lobby's floor above it, which fills these in. Left empty, the step does nothing.
struct RoomNavigation {
    /// Replaces the running scene by the lobby, fading over `fadeSeconds`.
    static inline std::function<void(float fadeSeconds)> toLobby;
    /// The friend picker of an invitation; it hands the chosen player to `chosen`.
    static inline std::function<engine::Node*(std::function<void(ChatSomeInfoEntity*)> chosen)> invitePartner;
    /// A table of ranking list `listId`, `width` by `height`, added to `parent` at `z` and filled from the cache or
    /// downloaded under a busy overlay on `parent`.
    static inline std::function<engine::Node*(engine::Node& parent, int z, int listId, float width, float height)>
        rankingTable;
};
