/*
 * Builds each outgoing chat message as a code with a small JSON body and passes it to the chat
 * connection; room lines go to the battle connection instead. Replies are not handled here: they
 * are picked up later from the connection's queue.
 */
#include "chat/ChatSocket.h"

#include "chat/ChatInfo.h"
#include "engine/Log.h"
#include "protocol/Json.h"
#include "socket/Connections.h"

void ChatSocket::send(const MsgCode& message) {
    chatNetter.send(message);
}

void ChatSocket::sendUserInfo() {
    engine::log("[ChatSocket::sendUserInfo]发送用户信息");
    send(loginMessage());
}

void ChatSocket::sendKeepAlive() {
    send(keepAliveMessage());
}

void ChatSocket::sendOnlineFriend() {
    send({message::kOnlineFriends, json::object({{"pppp", 1}})});
}

void ChatSocket::sendOnlinePlayer() {
    send({message::kOnlinePlayers, json::object({{"uid", 0}})});
}

void ChatSocket::sendFenSi() {
    send({message::kFans, json::object({{"uid", 0}})});
}

void ChatSocket::sendIsOnline(int fid) {
    send({message::kIsOnline, json::object({{"fid", fid}})});
}

void ChatSocket::sendBattleInvite(int fid, int roomId, int roomType) {
    send({message::kBattleInvite, json::object({{"fid", fid}, {"roomId", roomId}, {"roomType", roomType}})});
}

// Starts as a lobby message with text, type and VIP level, then changes its code by type: a
// whisper adds the fid, a loudspeaker line the bagId. Other types keep the lobby code, and the
// receiver can tell them apart by "t".
void ChatSocket::sendHallChat(const ChatInfoEntity& line) {
    Json::Value body = json::object({{"s", line.text}, {"t", static_cast<int>(line.type)}, {"v", line.vip}});
    message::Code code = message::kHallChat;
    if (line.type == kWhisperChat) {
        body["fid"] = line.fid;
        code = message::kWhisper;
    } else if (line.type == kSpeakerChat) {
        body["bagId"] = line.bagId;
        code = message::kLoudspeaker;
    }
    send({code, body});
}

void ChatSocket::sendRoomChat(const ChatInfoEntity& line) {
    battleNetter.send(
        {message::kRoomChat, json::object({{"s", line.text}, {"t", static_cast<int>(line.type)}, {"v", line.vip}})});
}
