#pragma once

#include "battle/rules/BullteFlight.h"
#include "engine/Sprite.h"

class BullteTransmitter;
class DestroyMap;

/// One shell in flight: its path is computed when it is made, and played back one point every 0.01 s.
class Bullte : public engine::Sprite {
public:
    /// Null when the shell's picture is missing.
    static Bullte* create(BullteFlight flight, int pid, bool dig);
    Bullte(BullteFlight flight, int pid, bool dig) : flight_(std::move(flight)), pid_(pid), dig_(dig) {}

    /// Starts the playback on the terrain layer, reporting to the launcher.
    void fire(DestroyMap& map, BullteTransmitter& launcher);
    const DBItemPao& getItemPao() const { return flight_.row(); }
    int pid() const { return pid_; }
    int weatherId() const { return flight_.weatherId(); }
    bool bounced() const { return flight_.bounced(); }

private:
    void Run();
    /// The path is used up: explode, vanish or land, launch the sons, report.
    void endOfPath();

    BullteFlight flight_;
    int pid_;
    bool dig_;
    engine::Weak<DestroyMap> map_;
    engine::Weak<BullteTransmitter> launcher_;
};
