#pragma once

#include "engine/Node.h"

/// The hand-over between rooms, campaign and battle: it shows the loading picture and 0.2 s after its entry replaces
/// itself by the battle, the room scene or the lobby, as `Room::WHERE` says.
class TempSence : public engine::Layer {
public:
    static engine::Scene* scene();
    static TempSence* create() { return engine::make<TempSence>(); }

    void jumpToBattle();
    void jumpToRoom();
    void jumpToHall();

    /// Where the battle's ends lead: through this scene, or to the lobby.
    static void installExits();

protected:
    bool init() override;
    void onEntryFinished() override;
};
