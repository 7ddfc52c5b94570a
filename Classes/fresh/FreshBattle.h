#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

/// One combatant of the tutorial, as its life panel shows it.
struct FreshFighter {
    int uid = 0;
    int sex = 0;
    int level = 0;
    int flag = 0;
    std::string nickname;
};

/// Where a combatant stands on the terrain, in terrain coordinates, and its tilt in clockwise degrees.
struct FreshStance {
    engine::Vec2 at;
    float rotation = 0;
};

/// What the tutorial's script does to its battle: the turns, the two combatants and the shot the player chose. The
/// tutorial scene answers with its terrain and combatants; the script never reaches them another way.
class FreshBattle {
public:
    virtual ~FreshBattle() = default;

    virtual std::vector<FreshFighter> fighters() const = 0;
    /// The combatant becomes the terrain's current one, the camera glides to it and it gets the turn marker.
    virtual void giveTurn(int uid) = 0;
    /// The computer combatant aims at a living enemy and fires, or walks first.
    virtual void startComputerTurn(int uid) = 0;
    virtual void setEnergy(int uid, int energy) = 0;
    virtual bool isEnergyFull(int uid) const = 0;
    virtual void setMoving(int uid, bool moving) = 0;
    /// Pixels per 0.1 s move tick; the combatant moves itself by it while moving.
    virtual void setStep(int uid, int step) = 0;
    /// Turns the combatant and plays its standby look.
    virtual void face(int uid, bool left) = 0;
    virtual void showAimPicture(int uid, int pid) = 0;
    /// The emote picture bubbles up over the combatant.
    virtual void showEmote(int uid, const std::string& picture) = 0;
    virtual std::optional<FreshStance> stance(int uid) const = 0;
    /// The shell of the player's next shot (-1 none, 999 the fly) and whether the special shot is armed.
    virtual void chooseShot(int pid, bool nirvana) = 0;
    virtual bool isNirvana() const = 0;
    /// Whether the player has dragged the map since the tutorial began.
    virtual bool getIsMoveMapEnd() const = 0;
    /// The tutorial is over, and recorded as such: on into the game.
    virtual void leave() = 0;
};
