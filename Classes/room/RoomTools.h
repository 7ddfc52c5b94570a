#pragma once

#include <functional>
#include <memory>
#include <string>

#include <json/value.h>

#include "engine/Node.h"
#include "protocol/MessageCodes.h"

/// What every room screen does alike: showing a room error, talking on the battle connection, waiting for it to
/// open, and going into the battle.
namespace RoomTools {

/// Seconds that the room screens wait for a lobby or room-server reply, and for the battle connection.
inline constexpr float kRequestSeconds = 20;
inline constexpr float kConnectSeconds = 15;
inline constexpr float kToastSize = 46;
/// The 0.9 s tiled fade between lobby, rooms, hand-over and battle.
inline constexpr float kSceneFade = 0.9f;
/// Touch priorities of the room screens' pickers and windows.
inline constexpr int kPickerPriority = -131;
inline constexpr int kWindowPriority = -130;

/// A session error leads to the login scene; any other shows as a toast on `parent`. `done` runs when the toast
/// goes, or at once for the dialog.
void showError(engine::Node* parent, int code, std::function<void()> done = {});
/// A toast of a language text.
void showText(engine::Node* parent, const std::string& key, std::function<void()> done = {});

void send(message::Code code, Json::Value body);
bool isConnected();
/// Closes the battle connection; a failure only shows in the log.
void stopConnection(const char* who);

/// `BATTLE_FLAG` followed by `Room::ROOM_ID`: what players see and type.
std::string roomNumberText();

/// The hand-over scene: `Room::WHERE` and the other globals are set by the caller.
void replaceByHandOver();
void replaceByLobby();

}  // namespace RoomTools

/// The refill of vitality that a room offers when the player has too little for a battle: a question while the price
/// is below the player's coins and refills are left today, else the -1014 toast. `onBought` runs after a refill.
class VitalityPurchase {
public:
    VitalityPurchase();
    ~VitalityPurchase();

    void offer(engine::Node* scene, std::function<void()> onBought);

private:
    void buy(engine::Node* scene);

    struct State;
    std::unique_ptr<State> state_;
};

/// Opens the battle connection and reports once: connected (also when it was open already) or failed after the
/// connect refused or 15 s went by. Every wait starts from 0.
class BattleConnectWait {
public:
    using Done = std::function<void(bool connected)>;

    explicit BattleConnectWait(engine::Node& owner) : owner_(owner) {}
    ~BattleConnectWait();

    void start(Done done);
    void cancel();
    bool waiting() const { return static_cast<bool>(done_); }

private:
    void poll();

    engine::Node& owner_;
    Done done_;
    /// -1 pending, 0 failed, 1 connected.
    int state_ = -1;
    float elapsed_ = 0;
};
