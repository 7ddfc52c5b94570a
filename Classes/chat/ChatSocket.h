#pragma once

#include "socket/MsgCode.h"

struct ChatInfoEntity;

/// The messages that the game sends on the chat connection. None waits for an answer.
class ChatSocket {
public:
    ChatSocket() = delete;

    /// Nothing goes out while the connection is not open.
    static void send(const MsgCode& message);

    static void sendUserInfo();
    static void sendKeepAlive();
    static void sendOnlineFriend();
    static void sendOnlinePlayer();
    static void sendFenSi();
    static void sendIsOnline(int fid);
    static void sendBattleInvite(int fid, int roomId, int roomType);
    /// A world or lobby line, a whisper or a loudspeaker line, by the line's type.
    static void sendHallChat(const ChatInfoEntity& line);
    /// A room line travels on the battle connection.
    static void sendRoomChat(const ChatInfoEntity& line);
};
