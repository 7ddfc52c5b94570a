#pragma once

#include <map>

#include <json/value.h>

#include "data/Room.h"
#include "engine/Menu.h"
#include "engine/Node.h"

class ChatSomeInfoEntity;
class RoomSit;
class RoomUser;

/// The free four-seat room: seats 0 and 1 are one side, 2 and 3 the other. Players take seats and get ready; the
/// host opens and closes seats, chooses the map through the room bar and starts the battle.
class GameRoom : public engine::Layer {
public:
    static constexpr int kSeats = 4;

    static GameRoom* create() { return engine::make<GameRoom>(); }
    GameRoom() : GameRoom(Room::kFreeRoom, kSeats) {}

    virtual void startBattle();
    virtual void readyRoom();
    void openSit(int seat);
    void closeSit(int seat);
    /// Opens the friend picker; each friend picked is invited once.
    void Invite();
    void sendInvite(ChatSomeInfoEntity* pick);
    /// The room number that an invitation carries: the battle server's flag, then the room id.
    static int inviteNumber(int battleFlag, int roomId);

    // The room scene's messages.
    void addRoom(const Json::Value& rows, const Json::Value& data);
    void renewAllSit(const Json::Value& rows, const Json::Value& data, int leave);
    void leaveRoom(const Json::Value& rows, const Json::Value& data);
    /// 1006: a player moved.
    void changeSit(const Json::Value& rows, const Json::Value& data) { renewAllSit(rows, data, -1); }
    void conetBattleServer(const Json::Value& data);
    void updateRoomUserRole(const Json::Value& data);
    void changeWeapon(const Json::Value& data);

    /// What the start button does with these many players and these seats ready.
    enum class StartCheck { kStart, kNotAllReady, kNobodyReady };
    static StartCheck checkStart(int players, const bool (&ready)[kSeats]);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    GameRoom(int kind, int seats);
    bool init() override;
    RoomSit* sit(int seat) const;
    int players() const { return static_cast<int>(figures_.size()); }
    /// Shows the player as ready or not: the buttons, the room bar and the invitation follow.
    void showReady(bool ready);
    bool isReady() const { return notReady_ && notReady_->isVisible(); }

    engine::Menu* menu_ = nullptr;

private:
    int kind_;
    int seats_;
    std::map<int, RoomUser*> figures_;
    engine::MenuItem* start_ = nullptr;
    engine::MenuItem* ready_ = nullptr;
    engine::MenuItem* notReady_ = nullptr;
    engine::MenuItem* invite_ = nullptr;
};
