/*
 * Plays a shell's precomputed path back on the terrain layer and turns its end into an explosion,
 * a landing or further shells. fire() stores the map and the launcher and starts the timer, so it
 * has to come before Run() can do anything. Run() takes one point per step from flight_, and when
 * none is left endOfPath() asks the flight how things ended. The result goes back to the launcher,
 * which keeps the turn's count.
 */
#include "battle/Bullte.h"

#include "battle/BattleStage.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/Explosion.h"
#include "engine/Particles.h"

namespace {

constexpr float kStepSeconds = 0.01F;
constexpr int kTrailTag = 100;
constexpr int kWeatherTrailTag = 101;

}  // namespace

Bullte* Bullte::create(BullteFlight flight, int pid, bool dig) {
    Bullte* const bullet = engine::make<Bullte>(std::move(flight), pid, dig);
    // A shell without a picture still flies, so that its turn ends.
    bullet->setPicture("p" + std::to_string(pid) + ".png");
    return bullet;
}

void Bullte::fire(DestroyMap& map, BullteTransmitter& launcher) {
    map_ = &map;
    launcher_ = &launcher;
    if (const TrajectoryPoint* first = flight_.path().points.empty() ? nullptr : &flight_.path().points.front()) {
        setPosition({first->getX(), first->getY()});
        setRotation(first->getAngle());
    }
    if (engine::Particles* trail = engine::Particles::create("g" + std::to_string(pid_) + ".plist")) {
        trail->setPosition({0, height() / 2});
        trail->leaveTrailIn(&map);
        addChild(trail, -1, kTrailTag);
    }
    map.addChild(this, 2);
    schedule(&Bullte::Run, kStepSeconds);
}

void Bullte::Run() {
    DestroyMap* const map = map_;
    if (!map) return removeFromParent();
    if (const TrajectoryPoint* point = flight_.next()) {
        setPosition({point->getX(), point->getY()});
        setRotation(point->getAngle());
        const std::vector<std::pair<float, int>> columns =
            map->stage() ? map->stage()->weatherColumns() : std::vector<std::pair<float, int>>{};
        if (flight_.passWeather(columns, point->getX())) {
            if (engine::Particles* glow =
                    engine::Particles::create("b_weather_cg" + std::to_string(flight_.weatherId()) + ".plist")) {
                glow->setPosition({width(), height() / 2});
                addChild(glow, 0, kWeatherTrailTag);
            }
        }
        // The flash hangs on the map, not on the shell, so it stays where the turn happened while
        // the shell flies on.
        if (isSideTurn(*point, map->getMapWidth())) {
            if (engine::Particles* flash = engine::Particles::create("b_ft1.plist")) {
                flash->setPosition({point->getX(), point->getY()});
                map->addChild(flash, 2);
            }
        }
        return;
    }
    endOfPath();
}

void Bullte::endOfPath() {
    // Run() has just checked the map, which is why it is dereferenced without a test here; the
    // stage may still be null.
    DestroyMap& map = *map_.get();
    BattleStage* const stage = map.stage();
    const std::vector<CombatantState> combatants = stage ? stage->combatantStates() : std::vector<CombatantState>{};
    const BullteEnding ending = flight_.endOfPath(combatants);
    BullteTransmitter* const launcher = launcher_;
    // Sons are announced before this shell reports its own landing, or the launcher could count
    // the turn as over too early.
    if (launcher && !ending.sons.empty()) launcher->secondCreateBulltes(ending.sons, dig_);
    // An ending that is not final leaves Run() scheduled, so the next step asks the flight for a
    // point again.
    if (!ending.ends()) return;

    removeChildByTag(kTrailTag);
    const int round = stage ? stage->getCurrentRound() : 0;
    const int shooter = launcher ? launcher->getMasterUid() : 0;
    if (ending.outcome == BullteEnding::Outcome::Explode) {
        Explosion::create()->initExplosion(map, ending.explosion, ending.x, ending.y, shooter, pid_, combatants, round,
                                           dig_);
    } else if (ending.outcome == BullteEnding::Outcome::FlyLand && stage) {
        // The shooter is moved first, so that the fall check works from the new place.
        stage->placeCombatant(shooter, ending.landing);
        stage->checkRoleDroping(shooter, false, round);
    }
    unschedule(&Bullte::Run);
    // Removal comes last: the launcher may hold the last reference.
    const engine::Ref<Bullte> keep(this);
    if (launcher) launcher->bullteSendDestroyInfo(*this, ending.report());
    removeFromParent();
}
