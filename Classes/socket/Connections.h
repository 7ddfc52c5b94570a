#pragma once

#include "socket/NetRoutineThread.h"

extern NetExceptionProcessor battleNetterExceptionProcessor;
extern NetRoutineThread battleNetter;
extern NetExceptionProcessor chatNetterExceptionProcessor;
extern NetRoutineThread chatNetter;

enum class ConnectResult { Failed, Connected, AlreadyConnected };

/// The message that tells a server who has connected, and the one that keeps an idle connection alive.
MsgCode loginMessage();
MsgCode keepAliveMessage();

// A connection belongs to the login pair it was opened with. After a new login the next connect closes it and opens
// one for the new player, so no message of the previous account reaches the new one.

struct BattleConnnects {
    /// Opens `battleNetter` and logs in on it, unless it is open. Blocks until the connection is made or refused.
    static ConnectResult connectBattleBattle();
};

struct ChatConnects {
    /// The same for `chatNetter`.
    static ConnectResult connectChat();
};
