/*
 * Builds the JSON bodies of the messages a battle client sends and passes them through send to the
 * shared battle connection. The larger bodies have builders of their own, so they can be made
 * without sending. The connection methods at the end work on the object's own socket_, not on
 * battleNetter, and share the global failflag with the battle scene.
 */
#include "battle/BattleSocket.h"

#include "battle/BattleScene.h"
#include "battle/rules/MapPixels.h"
#include "data/User.h"
#include "socket/Connections.h"
#include "socket/MsgCode.h"

namespace {

// 0 stands for no user, so the messages built with it still have a uid.
int ownUid() {
    return user ? user->uid : 0;
}

}  // namespace

std::string BattleSocket::floatToChar(float value) {
    // The leading :: picks the free function. Without it the name would find this member again and
    // call itself without end.
    return ::floatToChar(value);
}

void BattleSocket::send(message::Code code, Json::Value body) {
    // With the connection closed, the message is dropped: nothing is queued and the caller isn't
    // told.
    if (!battleNetter.isOpen()) return;
    battleNetter.send(MsgCode(code, std::move(body)));
}

void BattleSocket::sendStartGame(int fid, int fLevel) {
    send(message::kStartGame, json::object({{"uid", ownUid()}, {"fid", fid}, {"fLevel", fLevel}}));
}

// The combatant goes out as its aid, converted from the uid; x and y go as text.
Json::Value BattleSocket::bullteEffectBody(int uid, int pid, float x, float y, int w, int f) {
    return json::object(
        {{"a", aidOf(uid)}, {"p", pid}, {"x", floatToChar(x)}, {"y", floatToChar(y)}, {"w", w}, {"f", f}});
}

void BattleSocket::sendBullteEffect(int uid, int pid, float x, float y, int w, int f) {
    send(message::kHit, bullteEffectBody(uid, pid, x, y, w, f));
}

// Unlike shots and hits, a move sends whole numbers. The cast cuts toward zero, so 12.9 becomes 12
// and -12.9 becomes -12, for the angle too.
Json::Value BattleSocket::roleMoveBody(int aid, float x, float y, float angle, int m, bool e, int r) {
    return json::object({{"aid", aid},
                         {"x", static_cast<int>(x)},
                         {"y", static_cast<int>(y)},
                         {"a", static_cast<int>(angle)},
                         {"m", m},
                         {"e", e ? 1 : 0},
                         {"r", r}});
}

void BattleSocket::sendRoleMove(int aid, float x, float y, float angle, int m, bool e, int r) {
    send(message::kMove, roleMoveBody(aid, x, y, angle, m, e, r));
}

// Carries the combatant twice, as aid and as uid.
Json::Value BattleSocket::roundOverBody(int uid, int pid, int resTime, int isTimeOver) {
    return json::object(
        {{"aid", aidOf(uid)}, {"uid", uid}, {"pid", pid}, {"resTime", resTime}, {"isTimeOver", isTimeOver}});
}

void BattleSocket::sendRoundOver(int uid, int pid, int resTime, int isTimeOver) {
    send(message::kRoundOver, roundOverBody(uid, pid, resTime, isTimeOver));
}

void BattleSocket::sendFlipX(int aid, int c) {
    send(message::kFlip, json::object({{"aid", aid}, {"c", c}}));
}

void BattleSocket::sendRoleRevivePosition(engine::Vec2 point) {
    send(message::kRevivePosition, json::object({{"x", floatToChar(point.x)}, {"y", floatToChar(point.y)}}));
}

// Here "a" is the angle and "v" the power, while in a hit or a skill message "a" is the aid.
Json::Value BattleSocket::bullteBody(int uid, int pid, float x, float y, float angle, float power, int t, int d) {
    return json::object({{"aid", aidOf(uid)},
                         {"p", pid},
                         {"x", floatToChar(x)},
                         {"y", floatToChar(y)},
                         {"t", t},
                         {"d", d},
                         {"a", floatToChar(angle)},
                         {"v", floatToChar(power)}});
}

void BattleSocket::sendBullte(int uid, int pid, float x, float y, float angle, float power, int t, int d) {
    send(message::kFire, bullteBody(uid, pid, x, y, angle, power, t, d));
}

void BattleSocket::sendOutBattle() {
    send(message::kLeaveBattle, json::object({{"pp", 0}}));
}

void BattleSocket::sendSkillOrFace(int uid, const std::string& b) {
    send(message::kSkillOrFace, json::object({{"a", aidOf(uid)}, {"b", b}}));
}

void BattleSocket::sendLoadSuccess() {
    send(message::kLoaded, json::object({{"uid", ownUid()}}));
}

void BattleSocket::sendBattleChat(const std::string& s) {
    send(message::kBattleChat, json::object({{"s", s}}));
}

void BattleSocket::sendKeepAlive() {
    send(message::kKeepAlive, json::object({{"t", 0}}));
}

// Sends the uid as given, without turning it into an aid as shots and hits do.
void BattleSocket::sendFly(int uid, float x1, float y1, float x2, float y2, float vx, float vy) {
    send(message::kFly, json::object({{"uid", uid},
                                      {"x2", floatToChar(x2)},
                                      {"y2", floatToChar(y2)},
                                      {"x1", floatToChar(x1)},
                                      {"y1", floatToChar(y1)},
                                      {"vx", floatToChar(vx)},
                                      {"vy", floatToChar(vy)}}));
}

void BattleSocket::sendUserHidden() {
    send(message::kHidden, json::object({{"uid", ownUid()}}));
}

// Cut to whole numbers like a move. The round is the coming one: the scene passes its current
// round plus one.
void BattleSocket::sendRoleSynchronizedPostion(int round, int aid, engine::Vec2 point, float rotation) {
    send(message::kSynchronizePosition, json::object({{"aid", aid},
                                                      {"x", static_cast<int>(point.x)},
                                                      {"y", static_cast<int>(point.y)},
                                                      {"a", static_cast<int>(rotation)},
                                                      {"r", round}}));
}

BattleSocket::~BattleSocket() {
    // Can follow a close from socketError, so socketDesconnect may run twice on the same socket.
    closeSocket();
}

bool BattleSocket::initBattleSocket(const std::string& host, std::uint16_t port) {
    // Set before connecting, so that events during the attempt already have a handler.
    socket_.setHandler(this);
    // Stops at the first failure: without a created socket no connection is tried.
    connected_ = socket_.socketCreate() && socket_.socketConnect(host, port);
    // Replaces the result that an earlier battle may have left in the global.
    if (!connected_) failflag = 0;
    return connected_;
}

void BattleSocket::closeSocket() {
    connected_ = false;
    socket_.socketDesconnect();
}

// Writes the same global that a failed connection sets to 0.
void BattleSocket::getGameOver(const Json::Value& data) {
    failflag = json::getInt(data, "failFlag");
}

void BattleSocket::msgRecvHandler(const MsgCode& /*message*/) {}

// Closes without another attempt and leaves failflag as it was.
void BattleSocket::socketError() {
    closeSocket();
}

void BattleSocket::connectTimeout() {}
