/*
 * Queues volleys of shells, launches them one volley at a time and decides when the turn is over.
 * createBulltes() computes a volley and queues it, runFire() starts a poll that hands the front
 * volley to fire(), and fire() releases one shell per tick. Landing shells call back with
 * secondCreateBulltes() and bullteSendDestroyInfo(), and the ledger weighs queued volleys against
 * landings. The aim preview is separate: initTrajectory() must have made its sprites before
 * getPlot() or hidePlot() has any effect.
 */
#include "battle/BullteTransmitter.h"

#include <algorithm>

#include "battle/BattleStage.h"
#include "battle/Bullte.h"
#include "battle/DestroyMap.h"
#include "engine/Sprite.h"

namespace {

constexpr float kQueueSeconds = 0.01F;
constexpr float kMillisecondsPerSecond = 1000;
constexpr int kPreviewDots = 30;
constexpr int kDotLooks = 3;
// Out of every map.
constexpr engine::Vec2 kAway{5000, 5000};
constexpr int kPreviewZ = 3;

}  // namespace

BullteTransmitter* BullteTransmitter::initBullteTransmitter(DestroyMap* map) {
    return engine::make<BullteTransmitter>(map);
}

BullteTransmitter::~BullteTransmitter() {
    freeMapCache();
}

void BullteTransmitter::createBulltes(int pid, int uid, float power, float angle, MapPoint start, MapPoint end,
                                      int round, bool dig) {
    if (!map_) return;
    BattleStage* const stage = map_->stage();
    volleyRound_ = round;
    const std::optional<DBItemPao> row = stage ? stage->itemPao(pid) : std::nullopt;
    // No row or a negative interval gives 0.
    lastInterval_ = row ? std::max(0, row->interval) : 0;
    if (row && stage && (row->effect == 4 || row->effect == 8)) stage->addNirvanaEffect(uid, row->effect, uid);
    // The copy is taken only when none exists, so volleys created while it lasts are computed
    // against the same terrain, whatever has been blown away since.
    if (!mapCache) updateMapCache();
    BullteLaunchInfo launch{.uid = uid,
                            .power = power,
                            .angle = angle,
                            .start = start,
                            .end = end,
                            .width = map_->getMapWidth(),
                            .height = map_->getMapHeight(),
                            .cachePixels = mapCache,
                            .combatants = stage ? stage->combatantStates() : std::vector<CombatantState>{},
                            .round = round,
                            .dig = dig,
                            .craters = &map_->craters()};
    std::vector<engine::Ref<Bullte>> volley;
    for (BullteFlight& flight : createVolley(row, pid, launch)) {
        volley.emplace_back(Bullte::create(std::move(flight), pid, dig));
    }
    ledger_.volleyQueued(volley.size());
    queue_.push_back(std::move(volley));
}

void BullteTransmitter::runFire() {
    // Sons call this while the poll may still run; the guard keeps its timer from being scheduled
    // twice.
    if (!isScheduled(&BullteTransmitter::checkLaunchingAndSetNewList)) {
        schedule(&BullteTransmitter::checkLaunchingAndSetNewList, kQueueSeconds);
    }
}

void BullteTransmitter::checkLaunchingAndSetNewList() {
    // The poll idles until fire() has emptied the current volley, and stops itself once nothing is
    // queued.
    if (launching_) return;
    if (queue_.empty()) return unschedule(&BullteTransmitter::checkLaunchingAndSetNewList);
    launching_ = true;
    volley_ = std::move(queue_.front());
    queue_.pop_front();
    // The divisor is a float, so an interval of 250 ms becomes 0.25 s instead of being cut to 0.
    schedule(&BullteTransmitter::fire, lastInterval_ / kMillisecondsPerSecond);
}

void BullteTransmitter::fire() {
    if (!volley_.empty()) {
        engine::Ref<Bullte> bullet = volley_.front();
        volley_.erase(volley_.begin());
        inFlight_.push_back(bullet);
        bullet->fire(*map_, *this);
    }
    // Tested again after the release: with three shells the third tick also closes the volley, and
    // an empty volley is closed on its first tick.
    if (!volley_.empty()) return;
    unschedule(&BullteTransmitter::fire);
    launching_ = false;
    ledger_.volleyLaunched();
    if (!following_) {
        following_ = true;
        schedule(&BullteTransmitter::follow, 0);
    }
}

void BullteTransmitter::follow() {
    // The front is the shell launched earliest of those still flying; when it lands, the camera
    // passes to the next.
    if (!inFlight_.empty() && map_) map_->mapBullteMove(*inFlight_.front());
}

void BullteTransmitter::secondCreateBulltes(const std::vector<FormulaParam>& sons, bool dig) {
    ledger_.addSonVolleys(static_cast<int>(sons.size()));
    for (const FormulaParam& son : sons) {
        createBulltes(son.pid, son.uid, son.power, son.angle, son.startPoint, son.endPoint, son.round, dig);
    }
    runFire();
}

void BullteTransmitter::bullteSendDestroyInfo(Bullte& bullet, const std::string& report) {
    BattleStage* const stage = map_ ? map_->stage() : nullptr;
    if (report == "1" && stage && stage->reportsFor(masterUid_)) {
        stage->reportBullteEffect(masterUid_, bullet.pid(), bullet.position().x, bullet.position().y,
                                  bullet.weatherId(), bullet.bounced() ? 1 : 0);
    }
    if (map_) map_->refreshMap();
    std::erase_if(inFlight_, [&](const engine::Ref<Bullte>& flying) { return flying.get() == &bullet; });
    // The ledger starts afresh after the turn's last landing.
    if (!ledger_.bulletLanded()) return;
    following_ = false;
    unschedule(&BullteTransmitter::follow);
    // The ids are cleared for the next turn, so the calls below work from these copies.
    const int uid = std::exchange(masterUid_, 0);
    const int pid = std::exchange(masterPid_, 0);
    if (!stage) return;
    if (stage->reportsFor(uid)) stage->finishAction(uid, pid, 0);
    if (stage->isUsingBlink(uid)) {
        for (const CombatantState& combatant : stage->combatantStates()) {
            if (combatant.uid != uid) continue;
            map_->setDoCallFun(true);
            map_->setIsUseBlink(uid);
            map_->mapRoleMove(combatant.position);
            // The next round is left to the map, which starts it when its glide to the combatant
            // is over.
            return;
        }
    }
    stage->startNextRound();
}

void BullteTransmitter::initTrajectory() {
    if (!map_ || !dots_.empty()) return;
    for (int i = 0; i < kPreviewDots; ++i) {
        engine::Sprite* dot = engine::Sprite::create("locus_point" + std::to_string(i % kDotLooks) + ".png");
        // An empty sprite stands in for a missing picture, so that the dots stay 30 and the
        // indices match.
        if (!dot) dot = engine::Sprite::create();
        dot->setPosition(kAway);
        dots_.push_back(map_->addChild(dot, kPreviewZ));
    }
    for (engine::Sprite** marker : {&endMarker_, &previousEndMarker_}) {
        engine::Sprite* made = engine::Sprite::create("locus_lastpoint.png");
        *marker = map_->addChild(made ? made : engine::Sprite::create(), kPreviewZ);
        (*marker)->setPosition(kAway);
    }
}

void BullteTransmitter::getPlot(int plot, float x, float y, float angle, float power) {
    if (plot == 0 || dots_.empty()) return;
    const std::vector<TrajectoryPoint> points = ::getPlot(plot, x, y, angle, power);
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        // With 12 points, dots 12 to 29 go off the map; with 40, the last 10 get no dot, but the
        // end marker still sits on the final one.
        dots_[i]->setPosition(i < points.size() ? engine::Vec2{points[i].getX(), points[i].getY()} : kAway);
    }
    if (!points.empty()) endMarker_->setPosition({points.back().getX(), points.back().getY()});
}

void BullteTransmitter::hidePlot() {
    if (dots_.empty()) return;
    previousEndMarker_->setPosition(endMarker_->position());
    for (engine::Sprite* dot : dots_) dot->setPosition(kAway);
}
