// The room floor opens these screens through its navigation hooks; they are filled in when the library loads.
#include "engine/Stage.h"
#include "friend/FriendInviteLayer.h"
#include "hall/Hall.h"
#include "room/RoomNavigation.h"
#include "top/TopListLayer.h"

namespace {

const bool kNavigationSet = [] {
    RoomNavigation::toLobby = [](float fadeSeconds) { engine::stage().replaceScene(Hall::scene(), fadeSeconds); };
    RoomNavigation::invitePartner = [](std::function<void(ChatSomeInfoEntity*)> chosen) -> engine::Node* {
        return FriendInviteLayer::create(FriendInviteLayer::kInvite, std::move(chosen));
    };
    RoomNavigation::rankingTable = [](engine::Node& parent, int z, int listId, float width,
                                      float height) -> engine::Node* {
        TopListLayer* const table = parent.addChild(TopListLayer::create(), z);
        table->reload(listId, width, height);
        return table;
    };
    return true;
}();

}  // namespace
