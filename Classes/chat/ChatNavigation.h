#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

class ChatSomeInfoEntity;

/// What chat needs of the screens above it, which fill these in. Left empty, the step does nothing.
struct ChatNavigation {
    /// The invitation dialog: battle type, inviter, room number. It closes itself and joins the room on OK.
    static inline std::function<engine::Node*(int roomType, const std::string& nickName, int roomId)> battleInvite;
    /// The friend picker of a whisper; it hands the chosen player (uid below 0 for none) to `chosen`.
    static inline std::function<engine::Node*(std::function<void(ChatSomeInfoEntity*)> chosen)> whisperPartner;
    /// The actions on a player, for the sender of a chat line.
    static inline std::function<engine::Node*(int uid, const std::string& name)> playerActions;
};
