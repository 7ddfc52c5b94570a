#include "server/areas/Chat.h"

#include "server/core/Text.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"

namespace server {
namespace {

constexpr std::size_t kLongestLine = 400;

// The values of "t".
constexpr int kWorldLine = 0;
constexpr int kLobbyLine = 1;
constexpr int kWhisperLine = 3;
constexpr int kLoudspeakerLine = 4;

int onlineAddressee(const World& world, const Message& message) {
    const int fid = json::getInt(message.body, "fid");
    require(world.chat.isOnline(fid), status::kFriendOffline);
    return fid;
}

void sayToAll(World& world, const Message& message) {
    const int type = json::getInt(message.body, "t");
    require(type == kWorldLine || type == kLobbyLine, status::kMissingParameter);
    world.chat.sendToAll(message.code, chatLine(world, message, type));
}

void whisper(World& world, const Message& message) {
    const int fid = onlineAddressee(world, message);
    Json::Value line = chatLine(world, message, kWhisperLine);
    line["fid"] = fid;
    world.chat.send(fid, message.code, line);
}

void useLoudspeaker(World& world, const Message& message) {
    Player& player = world.player(message.uid);
    const int bagId = json::getInt(message.body, "bagId");
    require(bagSlot(player, bagId).tid == ItemId::kLoudspeaker, status::kNoSuchItem);
    takeFromSlot(player, bagId, 1);
    world.chat.sendToAll(message.code, chatLine(world, message, kLoudspeakerLine));
}

/// The sender gets no acknowledgement: under this code it would pop up as an invitation.
void invite(World& world, const Message& message) {
    world.chat.send(onlineAddressee(world, message), message.code,
                    json::object({{"roomId", json::getInt(message.body, "roomId")},
                                  {"roomType", json::getInt(message.body, "roomType")},
                                  {"nickName", world.player(message.uid).nickname}}));
}

}  // namespace

Json::Value chatLine(World& world, const Message& message, int type) {
    const std::string text = json::getString(message.body, "s");
    require(!text.empty() && text.size() <= kLongestLine && isPrintable(text), status::kMissingParameter);
    const Player& sender = world.player(message.uid);
    return json::object(
        {{"uid", sender.uid}, {"n", sender.nickname}, {"s", text}, {"t", type}, {"v", activeVipLevel(world, sender)}});
}

void installChat(World& world) {
    world.chat.on(message::kHallChat, sayToAll);
    world.chat.on(message::kWhisper, whisper);
    world.chat.on(message::kLoudspeaker, useLoudspeaker);
    world.chat.on(message::kBattleInvite, invite);
}

}  // namespace server
