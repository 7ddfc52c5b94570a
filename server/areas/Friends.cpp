/*
 * Adds friends by nickname and removes them by id. Only the set of the player who asks is changed,
 * so the other side merely gets a chat notice when added and hears nothing of a removal.
 */
#include "server/areas/Friends.h"

#include "protocol/MessageCodes.h"
#include "server/core/World.h"

namespace server {
namespace {

/// The game refuses more on its own; this keeps a modified one to the same limit.
constexpr std::size_t kMostFriends = 30;
constexpr std::size_t kLongestNickname = 24;

Reply addFriendByName(World& world, Player& player, const Request& request) {
    const int fid = world.store.uidOfNickname(request.text("nickName", kLongestNickname));
    // A uid of 0 means that nobody has the nickname, so this must precede the lookup of the
    // player.
    require(fid != 0 && fid != player.uid, status::kNoSuchUser);
    const Player& other = world.player(fid);
    require(!player.friends.contains(fid), status::kAlreadyFriend);
    // A player with 29 friends may add one more; with 30 the set stays as it was.
    require(player.friends.size() < kMostFriends, status::kOther);
    player.friends.insert(fid);
    world.announce(player, {Event::Kind::kFriendAdded, fid});
    world.chat.send(fid, message::kNewFan, json::object({{"uid", player.uid}, {"n", player.nickname}}));
    return json::object({{"u", fid}, {"n", other.nickname}});
}

Reply deleteFriend(World&, Player& player, const Request& request) {
    // erase returns how many entries went, 0 or 1, so it removes and tests in one step.
    require(player.friends.erase(request.integer("friendId")) == 1, status::kNoSuchFriend);
    return {};
}

}  // namespace

void installFriends(World& world) {
    world.router.add(Role::kChat, "/chat/addFriendByName.do", addFriendByName);
    world.router.add(Role::kChat, "/chat/delFriend.do", deleteFriend);
}

}  // namespace server
