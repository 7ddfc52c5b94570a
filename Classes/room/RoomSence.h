#pragma once

#include "chat/SystemAnnouncement.h"
#include "engine/Menu.h"
#include "socket/ErrorLogin.h"
#include "socket/JsonObject.h"

class ScmlPlayer;

/// The scene in which a player waits before a battle. It holds the layer of the room's kind, the room bar and, in the
/// team and free rooms, the room chat, and it alone reads the battle connection while a room is open: every 0.1 s it
/// hands each message to the layer that owns it, and every 5 s it keeps the connection alive. Its base carries the
/// chat connection and the announcements.
class RoomSence : public SystemAnnouncement, public ErrorLogin {
public:
    static engine::Scene* scene();
    static RoomSence* create() { return engine::make<RoomSence>(); }

    void onTimer();
    void battleCycle();
    /// A match was found: into the battle.
    void get1V1Msg(const Json::Value& data);
    void changeWeapon(const Json::Value& data);
    void createSingleRoom();
    void createBaomingRoom();
    void createDoubleRoom();
    void createMutiRoom();

    /// The room chat: a chat window in room mode, hidden, and the button that shows it.
    void initChat();

    /// Leaves the room for the lobby and closes the connection; runs once.
    void deleteRoom();
    /// Goes to the lobby and leaves the connection alone.
    void backHall();

protected:
    bool init() override;
    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;

private:
    void dispatch(const JsonObjectPair& message);
    void dispatchError(const JsonObjectPair& message, int code);
    void refreshSeats(const JsonObject& message, int leave);

    bool leaving_ = false;
};
