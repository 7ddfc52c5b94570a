#pragma once

#include <optional>
#include <vector>

#include "battle/rules/Trajectory.h"
#include "protocol/TableRows.h"

/// A rectangle from its bottom-left corner.
struct MapRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// The weapon's blast box around the explosion point.
MapRect blastBox(int x, int y, const DBItemPao& row);
/// A combatant's box around its position.
MapRect combatantBox(const CombatantState& combatant);

/// What an explosion does to one combatant, in the order the combatants are gone through.
struct BlastAction {
    enum class Kind {
        /// Run the combatant's fall check.
        FallCheck,
        /// Play the hurt animation; in the tutorial also take `localHurt` life, leaving `lifeAfter`.
        Hurt,
        /// Play the hurt animation, then move the combatant to `pushTo`.
        Push,
    };
    Kind kind = Kind::FallCheck;
    int uid = 0;
    std::optional<int> localHurt;
    int lifeAfter = 0;
    MapPoint pushTo;
};

/// Everything an explosion does besides its particles, crater and sound.
struct BlastOutcome {
    std::vector<BlastAction> actions;
    /// Those who receive the row's status effect, ascending by uid.
    std::vector<int> statusTargets;
    int effect = 0;
};

/// The pid that does no harm in the tutorial.
constexpr int kHarmlessTutorialPid = 36;

/// The explosion of `kind` at (x, y) on combatants ascending by uid. Kinds 2 and 3 act as 1 (a second stage that
/// explodes at once); 5 and unknown kinds move and hurt nobody.
BlastOutcome resolveExplosion(int kind, int x, int y, int shooterUid, const DBItemPao& row,
                              const std::vector<CombatantState>& combatants);

/// The life a tutorial explosion takes from a victim.
int tutorialHurt(int shooterUid, const CombatantState& victim);
