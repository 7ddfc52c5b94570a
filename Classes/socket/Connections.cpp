#include "socket/Connections.h"

#include "engine/Log.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "protocol/Numbers.h"
#include "socket/LoginPair.h"
#include "socket/ServerAddress.h"

// Each connection is defined after its flags, so that its thread has ended before they are destroyed.
NetExceptionProcessor battleNetterExceptionProcessor;
NetRoutineThread battleNetter;
NetExceptionProcessor chatNetterExceptionProcessor;
NetRoutineThread chatNetter;

namespace {

/// The login pair that each open connection was logged in with.
LoginPair battleLogin;
LoginPair chatLogin;

bool operator==(const LoginPair& left, const LoginPair& right) {
    return left.uid == right.uid && left.sessionKey == right.sessionKey;
}

/// A connection that another login opened speaks for the wrong player: it is closed, and a new one made.
bool isOpenForThisLogin(NetRoutineThread& netter, const LoginPair& loggedIn) {
    if (!netter.isOpen()) return false;
    if (loggedIn == currentLoginPair()) return true;
    netter.stop();
    return false;
}

ConnectResult connectAndLogIn(NetRoutineThread& netter, NetExceptionProcessor& flags, LoginPair& loggedIn,
                              const std::string& host, const std::string& port) {
    flags.set_reconnect(false);
    if (!netter.start(host, static_cast<std::uint16_t>(leadingInt(port)), flags)) return ConnectResult::Failed;
    const MsgCode login = loginMessage();
    loggedIn = currentLoginPair();
    netter.send(login);
    return ConnectResult::Connected;
}

}  // namespace

MsgCode loginMessage() {
    const LoginPair login = currentLoginPair();
    return {message::kLogin, json::object({{"uid", login.uid}, {"sessionKey", login.sessionKey}})};
}

MsgCode keepAliveMessage() {
    return {message::kKeepAlive, json::object({{"t", 0}})};
}

ConnectResult BattleConnnects::connectBattleBattle() {
    if (isOpenForThisLogin(battleNetter, battleLogin)) return ConnectResult::AlreadyConnected;
    engine::log(formatText("连接战斗：IP-->[%s:%d]", IP_BATTLE_LOGIN, leadingInt(BATTLE_LOGIN_PORT_TCP)));
    return connectAndLogIn(battleNetter, battleNetterExceptionProcessor, battleLogin, IP_BATTLE_LOGIN,
                           BATTLE_LOGIN_PORT_TCP);
}

ConnectResult ChatConnects::connectChat() {
    engine::log("[ChatConnects::connectChat]连接聊天服务器...");
    if (isOpenForThisLogin(chatNetter, chatLogin)) return ConnectResult::AlreadyConnected;
    const ConnectResult result =
        connectAndLogIn(chatNetter, chatNetterExceptionProcessor, chatLogin, IP_CHAT, CHAT_PORT_TCP);
    if (result == ConnectResult::Connected) engine::log("[ChatSocket::sendUserInfo]发送用户信息");
    return result;
}
