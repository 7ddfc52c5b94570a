#pragma once

#include "common/ModalLayer.h"
#include "engine/Menu.h"

/// A full-screen help picture in the player's language, with a close button; nothing under it can be touched.
class GameHelp : public ModalLayer {
public:
    static GameHelp* create() { return engine::make<GameHelp>(); }
    GameHelp();

    void initHallHelp();
    void initBattleHelp();
    void close();

private:
    /// At the right edge, so many of its own heights below the middle.
    void addCloseButton(float heightsBelowMiddle);
};
