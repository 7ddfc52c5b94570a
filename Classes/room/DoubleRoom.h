#pragma once

#include "engine/Label.h"
#include "room/GameRoom.h"
#include "room/RoomTools.h"

/// The ranked two-seat room: the host and a partner form a side, and the host starts matching instead of a battle.
/// Each battle costs vitality, which the room offers to refill.
class DoubleRoom : public GameRoom {
public:
    static constexpr int kWaitingTag = 99;
    static constexpr int kVitalityCost = 10;

    static DoubleRoom* create() { return engine::make<DoubleRoom>(); }
    DoubleRoom() : GameRoom(Room::kTeamRoom, 2) {}

    void startBattle() override;
    void readyRoom() override;
    void buyVim();
    void showQuest2();
    /// 1021: the host's matching ended, or the partner waits while the host matches.
    void showDoubleRoomTime(const Json::Value& data);

protected:
    bool init() override;

private:
    engine::Label* vitality_ = nullptr;
    VitalityPurchase purchase_;
};
