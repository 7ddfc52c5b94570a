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

struct BattleConnnects {
    /// Opens `battleNetter` and logs in on it, unless it is open. Blocks until the connection is made or refused.
    static ConnectResult connectBattleBattle();
};

struct ChatConnects {
    /// The same for `chatNetter`. An open connection keeps its account, so every login must stop it first.
    static ConnectResult connectChat();
};
