// The chat floor opens these screens through its navigation hooks; they are filled in when the library loads.
#include "chat/ChatNavigation.h"
#include "friend/BattleInviteLayer.h"
#include "friend/FriendBtLayer.h"
#include "friend/FriendInviteLayer.h"

namespace {

const bool kNavigationSet = [] {
    ChatNavigation::playerActions = [](int uid, const std::string& name) -> engine::Node* {
        return FriendBtLayer::create(FriendBtLayer::kChatLine, {}, uid, name, nullptr, nullptr);
    };
    ChatNavigation::whisperPartner = [](std::function<void(ChatSomeInfoEntity*)> chosen) -> engine::Node* {
        return FriendInviteLayer::create(FriendInviteLayer::kWhisper, std::move(chosen));
    };
    ChatNavigation::battleInvite = [](int roomType, const std::string& nickName, int roomId) -> engine::Node* {
        return BattleInviteLayer::create(roomType, nickName, roomId);
    };
    return true;
}();

}  // namespace
