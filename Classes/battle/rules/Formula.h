#pragma once

#include <map>
#include <optional>

#include "battle/rules/Trajectory.h"

/// The trajectory formulas. Each computes a whole path at launch from its input block and keeps no state, so every
/// client that runs it on the same terrain copy gets the same flight.
class Formula {
public:
    using Function = BullteBack (*)(const FormulaParam&);

    Formula() = delete;

    /// Formula id to formula; ids 0, 11 and above 21 have none.
    static const std::map<int, Function>& getMap();
    /// The path of formula `id`, or nothing for an id without a formula.
    static std::optional<BullteBack> compute(int id, const FormulaParam& param);

    /// The first solid pixel on the step from `from` to `to`, or `to` itself when there is none.
    static MapPoint isBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to);
    /// The first empty pixel on the step, or `to` itself when there is none.
    static MapPoint isUnBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to);
    /// Stamps the block's crater at its start point when it digs.
    static BullteBack changeDemageMap(const FormulaParam& param);

    // Aim previews: 21 points, no terrain.
    static BullteBack getBullteTrajectory(const FormulaParam& param);
    static BullteBack getBullteTrajectoryZX(const FormulaParam& param);

    static BullteBack getBullteLocus(const FormulaParam& param);
    static BullteBack getBullteLocusZX13(const FormulaParam& param);
    static BullteBack getBullteLocusZX93(const FormulaParam& param);
    static BullteBack getBullteEffect(const FormulaParam& param);
    static BullteBack bulltePullRole(const FormulaParam& param);
    static BullteBack getBullteEffect102(const FormulaParam& param);
    static BullteBack getBulltePanda(const FormulaParam& param);
    static BullteBack getBullteAutobots(const FormulaParam& param);
    static BullteBack getBullteBear3(const FormulaParam& param);
    static BullteBack getMotorbike(const FormulaParam& param);

    static BullteBack getBullteJumpLocus(const FormulaParam& param);
    static BullteBack getBulltePandaJump(const FormulaParam& param);
    static BullteBack getBullteAutobots2(const FormulaParam& param);
    static BullteBack getRoleFly(const FormulaParam& param);
    static BullteBack getMovePoint(const FormulaParam& param);
    static BullteBack getMovePointLeft(const FormulaParam& param);
    static BullteBack getMovePointRight(const FormulaParam& param);
};

// Free twins of the two step searches.
inline MapPoint isBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to) {
    return Formula::isBombBomb(pixels, width, height, from, to);
}
inline MapPoint isUnBombBomb(const unsigned char* pixels, int width, int height, MapPoint from, MapPoint to) {
    return Formula::isUnBombBomb(pixels, width, height, from, to);
}

/// The combatants a pull's box holds: living ones whose position lies in the box around the preview point.
std::vector<int> pulledCombatants(const FormulaParam& param);
