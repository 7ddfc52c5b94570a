/*
 * Plays a shell's blast and applies its effects to the battle in one call. initExplosion() hangs
 * the particle effects on the sprite, attaches it to the map, cuts the crater and then passes what
 * resolveExplosion() decides to the stage, action by action. A single timer later calls
 * romoveExplosion(), which takes the sprite and its particles off the map.
 */
#include "battle/Explosion.h"

#include "battle/BattleStage.h"
#include "battle/DestroyMap.h"
#include "battle/rules/ExplosionRules.h"
#include "common/GameMusic.h"
#include "engine/Particles.h"

namespace {

constexpr float kLifetime = 2.0F;
constexpr int kBlastSound = 12;
constexpr int kBlastLayers = 3;

}  // namespace

void Explosion::initExplosion(DestroyMap& map, int kind, int x, int y, int uid, int pid,
                              const std::vector<CombatantState>& combatants, int round, bool dig) {
    uid_ = uid;
    round_ = round;
    std::vector<std::string> effects{"st.plist"};
    for (int layer = 1; layer <= kBlastLayers; ++layer) {
        effects.push_back(std::to_string(pid) + "bz" + std::to_string(layer) + ".plist");
    }
    // Pid 7 asks for "st.plist" and "7bz1.plist" to "7bz3.plist"; an effect that cannot be created
    // is skipped.
    for (const std::string& effect : effects) {
        if (engine::Particles* particles = engine::Particles::create(effect)) addChild(particles);
    }
    setPosition({static_cast<float>(x), static_cast<float>(y)});
    map.addChild(this);

    BattleStage* const stage = map.stage();
    // Without a stage or a row for pid there is no crater and no effect on combatants, only
    // particles and sound.
    const std::optional<DBItemPao> row = stage ? stage->itemPao(pid) : std::nullopt;
    // The crater comes before the outcome, so with dig set the stage's fall checks below run after
    // the pixels have changed.
    if (row && dig) {
        map.markChanged(changeDemageMap(map.craters(), row->keng, static_cast<float>(x), static_cast<float>(y),
                                        map.getMapWidth(), map.getMapHeight(), map.getMapData()));
    }
    if (row && stage) {
        const BlastOutcome outcome = resolveExplosion(kind, x, y, uid, *row, combatants);
        for (const BlastAction& action : outcome.actions) {
            switch (action.kind) {
                case BlastAction::Kind::FallCheck: stage->checkRoleDroping(action.uid, false, round); break;
                case BlastAction::Kind::Hurt:
                    stage->playHurtRole(action.uid, round);
                    // An empty localHurt still plays the hurt reaction but hands the stage no
                    // damage.
                    if (action.localHurt)
                        stage->hurtLocally(action.uid, *action.localHurt, action.lifeAfter, pid, round);
                    break;
                case BlastAction::Kind::Push:
                    stage->playHurtRole(action.uid, round);
                    stage->placeCombatant(action.uid, action.pushTo);
                    break;
            }
        }
        for (const int target : outcome.statusTargets) stage->addNirvanaEffect(target, outcome.effect, uid);
    }
    startMusic(kBlastSound, false);
    scheduleOnce(&Explosion::romoveExplosion, kLifetime);
}

void Explosion::romoveExplosion() {
    removeFromParent();
}
