#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "protocol/Json.h"
#include "protocol/MessageCodes.h"
#include "socket/SuperSocket.h"

/// Every message that the game sends to the battle server during a battle, as static senders.
/// A message goes only while the battle connection is open; otherwise it is dropped without notice.
/// An instance is a battle client on the older blocking socket; the game itself makes none.
class BattleSocket : public MsgHandler {
public:
    BattleSocket() = default;
    ~BattleSocket() override;

    /// Connects to a numeric IPv4 address; a failure also clears the winning team flag.
    bool initBattleSocket(const std::string& host, std::uint16_t port);
    void closeSocket();
    bool isConnected() const { return connected_; }
    /// The winning team flag of a result.
    static void getGameOver(const Json::Value& data);

    void msgRecvHandler(const MsgCode& message) override;
    void socketError() override;
    void connectTimeout() override;

    /// The aid that stands for a combatant: 1 for any human player, the computer's own (negative) uid otherwise.
    static int aidOf(int uid) { return uid > 0 ? 1 : uid; }
    /// "%6f": 12.5 travels as "12.500000".
    static std::string floatToChar(float value);

    static void sendStartGame(int fid, int fLevel);
    static void sendBullteEffect(int uid, int pid, float x, float y, int w, int f);
    static void sendRoleMove(int aid, float x, float y, float angle, int m, bool e, int r);
    static void sendRoundOver(int uid, int pid, int resTime, int isTimeOver);
    static void sendFlipX(int aid, int c);
    static void sendRoleRevivePosition(engine::Vec2 point);
    static void sendBullte(int uid, int pid, float x, float y, float angle, float power, int t, int d);
    static void sendOutBattle();
    static void sendSkillOrFace(int uid, const std::string& b);
    static void sendLoadSuccess();
    static void sendBattleChat(const std::string& s);
    static void sendKeepAlive();
    static void sendFly(int uid, float x1, float y1, float x2, float y2, float vx, float vy);
    static void sendUserHidden();
    static void sendRoleSynchronizedPostion(int round, int aid, engine::Vec2 point, float rotation);

    /// The JSON of each message, for the senders above and for tests.
    static Json::Value bullteEffectBody(int uid, int pid, float x, float y, int w, int f);
    static Json::Value roleMoveBody(int aid, float x, float y, float angle, int m, bool e, int r);
    static Json::Value roundOverBody(int uid, int pid, int resTime, int isTimeOver);
    static Json::Value bullteBody(int uid, int pid, float x, float y, float angle, float power, int t, int d);

private:
    static void send(message::Code code, Json::Value body);

    std::atomic<bool> connected_ = false;
    SuperSocket socket_;
};
