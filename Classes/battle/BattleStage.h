#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "battle/rules/Trajectory.h"
#include "protocol/TableRows.h"

/// What the terrain, its shells and its explosions need of the scene that holds them: the online battle or the
/// tutorial. Both implement it, so that nothing below the scene casts its parent.
class BattleStage {
public:
    virtual ~BattleStage() = default;

    /// Ends the acting combatant's turn and reports it.
    virtual void finishAction(int uid, int pid, int isTimeOver) = 0;
    /// The replay of a turn has ended on this client: wait for the next round.
    virtual void startNextRound() = 0;
    /// The same, without the storm check: the storm has just run.
    virtual void startNextRound2() = 0;
    virtual int getCurrentRound() const = 0;

    /// Whether this client reports a shot of that combatant: its owner does, and the host for a computer.
    virtual bool reportsFor(int uid) const = 0;
    /// The combatants at this moment, ascending by uid.
    virtual std::vector<CombatantState> combatantStates() const = 0;
    /// The weather columns as (x, weather id), oldest first.
    virtual std::vector<std::pair<float, int>> weatherColumns() const { return {}; }
    virtual std::optional<DBItemPao> itemPao(int pid) const = 0;

    virtual void playHurtRole(int uid, int round) = 0;
    /// Only the tutorial's blasts take life on the client: `hurt` of it, leaving `life`. Elsewhere the server does.
    virtual void hurtLocally(int /*uid*/, int /*hurt*/, int /*life*/, int /*pid*/, int /*round*/) {}
    /// Lets the combatant fall if there is no ground under it.
    virtual void checkRoleDroping(int uid, bool isMove, int round) = 0;
    virtual void placeCombatant(int uid, MapPoint at) = 0;
    virtual void addNirvanaEffect(int uid, int effect, int shooterUid) = 0;
    /// A shell of the shot exploded here: message 2002.
    virtual void reportBullteEffect(int uid, int pid, float x, float y, int weather, int bounced) = 0;
    /// Whether a team flag is the player's own side.
    virtual bool isAlly(int /*flag*/) const { return false; }
    /// A combatant's life has changed: the display follows.
    virtual void lifeChanged(int /*uid*/) {}
    /// A combatant died: its side loses one heart on the display.
    virtual void loseHeart(bool /*ally*/) {}
    /// The player's own combatant walked: the vitality bar follows.
    virtual void vitalityChanged(int /*uid*/, int /*vitality*/) {}
    /// Cancelled: a second finger, or the turn ended under the finger.
    enum class AimPhase { kBegan, kMoved, kEnded, kCancelled };
    /// A finger on the terrain; true when the player's aim took it, so that the map does not pan.
    virtual bool aimTouch(AimPhase /*phase*/, MapPoint /*at*/) { return false; }
    /// Whether the combatant armed its teleport this turn, so that the camera follows it after the volley.
    virtual bool isUsingBlink(int /*uid*/) const { return false; }
    /// The combatant goes back to where it armed its teleport; where that is, or nothing when it armed none.
    virtual std::optional<MapPoint> useBlink(int /*uid*/) { return std::nullopt; }
};
