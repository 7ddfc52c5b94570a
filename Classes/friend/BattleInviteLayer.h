#pragma once

#include <string>

#include "common/ModalLayer.h"
#include "room/RoomTools.h"
#include "socket/ErrorLogin.h"
#include "socket/PendingRequest.h"

class HttpPostJsonObject;
struct JsonObjectPair;

/// A friend's invitation into a room, popped up in the lobby. OK asks which battle server holds the room, connects to
/// it and joins; the room scene follows. The dialog goes by itself after 10 s, whatever the join has reached.
class BattleInviteLayer : public ModalLayer, public ErrorLogin {
public:
    static constexpr float kLifeSeconds = 10;

    static BattleInviteLayer* create(int roomKind, const std::string& nickname, int roomNumber) {
        return engine::make<BattleInviteLayer>(roomKind, nickname, roomNumber);
    }
    BattleInviteLayer(int roomKind, std::string nickname, int roomNumber);

    void ok();
    void close();
    /// The battle connection's messages and its break, every 0.1 s.
    void onTimer();
    /// Leaves the dialog after the room turned out to be gone: the connection closes.
    void deleteRoom();
    /// The -11003 dialog's OK.
    void backHall();

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void ceBattleLogin(const HttpPostJsonObject& reply);
    void asynchronousConnectBattle(bool connected);
    void dispatch(const JsonObjectPair& message);
    void enterRoom(int kind, const JsonObjectPair& message);
    void fail(int code);
    void removeProgress();

    int roomKind_;
    std::string nickname_;
    int roomNumber_;
    std::string roomText_;
    engine::Weak<engine::Node> spinner_;
    PendingRequest request_;
    BattleConnectWait connect_{*this};
    bool entering_ = false;
};
