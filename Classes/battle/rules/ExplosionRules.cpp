/*
 * Decides what an explosion does to each combatant and returns it as data; nothing passed in is
 * changed. resolveExplosion goes through the combatants twice, first by kind to fill the actions,
 * then by the row's effect to fill the status targets. Both passes read the same unchanged state,
 * so someone the first pass hurts or pushes is still judged by the old life and position in the
 * second.
 */
#include "battle/rules/ExplosionRules.h"

#include "battle/rules/MapPixels.h"

namespace {

bool overlaps(const MapRect& a, const MapRect& b) {
    return isIntersectingRect(a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height);
}

/// Effects that only the first combatant in the box receives.
bool goesToOneOnly(int effect) {
    return effect == 9 || effect == 10;
}

}  // namespace

MapRect blastBox(int x, int y, const DBItemPao& row) {
    // The halves are whole numbers: a keng_w of 45 at x 100 spans 78 to 123.
    return {static_cast<float>(x - row.keng_w / 2), static_cast<float>(y - row.keng_h / 2),
            static_cast<float>(row.keng_w), static_cast<float>(row.keng_h)};
}

MapRect combatantBox(const CombatantState& combatant) {
    return {combatant.position.x - static_cast<float>(combatant.width / 2),
            combatant.position.y - static_cast<float>(combatant.height / 2), static_cast<float>(combatant.width),
            static_cast<float>(combatant.height)};
}

int tutorialHurt(int shooterUid, const CombatantState& victim) {
    const int base = shooterUid >= 1 ? 250 : 900;
    // A uid of 0 or less takes the full base, neither scaled by life nor capped.
    if (victim.uid <= 0) return base;
    int hurt = victim.lifeLimit > 0 ? base * victim.life / victim.lifeLimit : base;
    // Leaves one life when the scaled hurt exceeds what is left: 900 * 100 / 200 is 450, cut to
    // 99.
    if (hurt > victim.life) hurt = victim.life - 1;
    return hurt;
}

BlastOutcome resolveExplosion(int kind, int x, int y, int shooterUid, const DBItemPao& row,
                              const std::vector<CombatantState>& combatants) {
    BlastOutcome outcome;
    const MapRect blast = blastBox(x, y, row);
    for (const CombatantState& combatant : combatants) {
        const bool inside = overlaps(combatantBox(combatant), blast);
        if (kind >= 1 && kind <= 3) {
            // The dead still get a fall check here, while kind 4 passes over them.
            if (combatant.life < 1 || !inside) {
                outcome.actions.push_back({BlastAction::Kind::FallCheck, combatant.uid});
                continue;
            }
            BlastAction hurt{BlastAction::Kind::Hurt, combatant.uid};
            if (combatant.fresh && row.pid != kHarmlessTutorialPid) {
                hurt.localHurt = tutorialHurt(shooterUid, combatant);
                hurt.lifeAfter = combatant.life - *hurt.localHurt;
            }
            outcome.actions.push_back(hurt);
        } else if (kind == 4) {
            if (combatant.life <= 0) continue;
            if (!inside) {
                outcome.actions.push_back({BlastAction::Kind::FallCheck, combatant.uid});
                continue;
            }
            // Twice the position is compared, so away from the map's left end everyone goes right.
            const bool toLeft = 2 * combatant.position.x - 40 < static_cast<float>(x);
            // The target is a side of the blast box, not a shift from the old position: x 400 with
            // keng_w 80 gives 360 or 440.
            const int pushX = toLeft ? x - row.keng_w / 2 : x + row.keng_w / 2;
            BlastAction push{BlastAction::Kind::Push, combatant.uid};
            push.pushTo = {static_cast<float>(pushX), static_cast<float>(y)};
            outcome.actions.push_back(push);
        }
    }
    outcome.effect = row.effect;
    if (row.effect > 0) {
        for (const CombatantState& combatant : combatants) {
            if (combatant.life <= 0) continue;
            // The status box is always 60 high.
            MapRect box = combatantBox(combatant);
            // The bottom edge stays where the real height put it; only the top moves.
            box.height = 60;
            if (!overlaps(box, blast)) continue;
            outcome.statusTargets.push_back(combatant.uid);
            if (goesToOneOnly(row.effect)) break;
        }
    }
    return outcome;
}
