/*
 * Computes a bullet's path when it is made, plays it back point by point and decides what follows
 * at its end. The caller takes points from next() until it returns null and then asks endOfPath,
 * which may explode, vanish, land the shooter, hand out son volleys or swap in a second-stage path
 * to play the same way. createVolley makes the bullets of one shot, and VolleyLedger tells the
 * launcher when the last one of the turn is down.
 */
#include "battle/rules/BullteFlight.h"

#include <cmath>

#include "battle/rules/Formula.h"
#include "battle/rules/MapPixels.h"

namespace {

constexpr int kSonsOnly = 100;

FormulaParam firstStage(const DBItemPao& row, const BullteLaunchInfo& launch) {
    FormulaParam param;
    param.pid = row.pid;
    param.gong1 = row.gong1;
    param.gong2 = row.gong2;
    param.width = launch.width;
    param.height = launch.height;
    param.angle = launch.angle;
    param.uid = launch.uid;
    param.power = launch.power;
    param.startPoint = launch.start;
    param.endPoint = launch.end;
    param.pixels = launch.cachePixels;
    param.combatants = launch.combatants;
    param.keng = row.keng;
    param.round = launch.round;
    param.dig = launch.dig;
    param.craters = launch.craters;
    return param;
}

float speedOf(const TrajectoryPoint& point) {
    return std::sqrt(point.getVX() * point.getVX() + point.getVY() * point.getVY());
}

}  // namespace

BullteFlight::BullteFlight(const DBItemPao& row, const BullteLaunchInfo& launch)
    : row_(row), launch_(launch), sons_(parseSons(row.son)) {
    std::optional<BullteBack> path = Formula::compute(row.gong1, firstStage(row, launch));
    if (!path) {
        *this = dud(row.pid, launch);
        return;
    }
    path_ = std::move(*path);
    // Kept apart from path_, because a second stage replaces path_ while this still tells about
    // the first.
    bounced_ = path_.bounced;
}

BullteFlight BullteFlight::dud(int pid, const BullteLaunchInfo& launch) {
    BullteFlight flight;
    flight.row_.pid = pid;
    flight.launch_ = launch;
    flight.dud_ = true;
    // One point at the start gives the sprite something to show before the path is used up.
    flight.path_.points.emplace_back(-launch.angle, launch.start.x, launch.start.y);
    flight.path_.last = flight.path_.points.back();
    return flight;
}

bool BullteFlight::passWeather(const std::vector<std::pair<float, int>>& columns, float x) {
    if (weatherId_ != 0) return false;
    weatherId_ = pickWeather(columns, x);
    return weatherId_ != 0;
}

const TrajectoryPoint* BullteFlight::next() {
    if (cursor_ >= path_.points.size()) return nullptr;
    // The pointer goes into path_.points, so it must not be kept across an endOfPath that returns
    // FlyOn, which replaces that vector.
    return &path_.points[cursor_++];
}

BullteEnding BullteFlight::endOfPath(const std::vector<CombatantState>& combatants) {
    BullteEnding ending;
    const TrajectoryPoint& last = path_.last;
    if (dud_) return ending;

    // Without a second stage the row's explosion kind decides. This is also where a bullet arrives
    // after its second stage, since gong2 is then 0.
    if (row_.gong2 <= 0) {
        switch (row_.explosion) {
            case 1:
            case 4:
            case 5:
                ending.outcome = BullteEnding::Outcome::Explode;
                ending.explosion = row_.explosion;
                ending.x = truncateToInt(last.getX());
                ending.y = truncateToInt(last.getY());
                break;
            case 3:
                // Without flyLanded the outcome stays Vanish, so the bullet still ends and is
                // counted.
                if (path_.flyLanded) {
                    ending.outcome = BullteEnding::Outcome::FlyLand;
                    ending.landing = {last.getX(), last.getY() + 30};
                }
                break;
            default:
                // Kind 2 vanishes by design; an unknown kind does the same, so the turn still ends.
                break;
        }
        return ending;
    }

    // Only sons that are launched are expected, or the turn would wait for volleys that never come.
    const TrajectoryPoint& from = path_.points.empty() ? last : path_.points.back();
    for (int pid : sons_) {
        if (pid <= 0) continue;
        FormulaParam son;
        son.pid = pid;
        son.uid = launch_.uid;
        son.angle = last.getAngle();
        son.endPoint = last.position();
        son.startPoint = from.position();
        son.power = speedOf(last);
        son.round = launch_.round;
        son.dig = launch_.dig;
        ending.sons.push_back(std::move(son));
    }
    // Sons are handed out once; asking again at a later end adds none.
    sons_.clear();
    // The outcome is still Vanish here: the bullet reports "0" and its sons carry the turn on.
    if (row_.gong2 == kSonsOnly) return ending;

    // The second stage carries no crater id, so it pre-stamps nothing.
    FormulaParam stage;
    stage.pid = row_.pid;
    stage.gong1 = row_.gong1;
    stage.gong2 = row_.gong2;
    stage.uid = launch_.uid;
    stage.width = launch_.width;
    stage.height = launch_.height;
    stage.startPoint = last.position();
    // The second stage continues with the velocity the first one ended with.
    stage.vx = last.getVX();
    stage.vy = last.getVY();
    stage.pixels = launch_.cachePixels;
    stage.combatants = combatants;
    stage.power = speedOf(last);
    stage.angle = last.getAngle();
    stage.round = launch_.round;
    stage.dig = launch_.dig;
    stage.craters = launch_.craters;
    std::optional<BullteBack> second = Formula::compute(row_.gong2, stage);
    // An unknown second formula makes the bullet vanish, but the sons gathered above still go out.
    if (!second) return ending;
    // A path of fewer than two points has nothing to play, so the bullet explodes where the first
    // stage ended.
    if (second->points.size() < 2) {
        ending.outcome = BullteEnding::Outcome::Explode;
        ending.explosion = row_.explosion;
        ending.x = truncateToInt(stage.startPoint.x);
        ending.y = truncateToInt(stage.startPoint.y);
        return ending;
    }
    path_ = std::move(*second);
    cursor_ = 0;
    // Marks the second stage as used; otherwise the next end of path would compute it again and
    // the bullet would never finish.
    row_.gong2 = 0;
    ending.outcome = BullteEnding::Outcome::FlyOn;
    return ending;
}

std::vector<BullteFlight> createVolley(const std::optional<DBItemPao>& row, int pid, const BullteLaunchInfo& launch) {
    std::vector<BullteFlight> volley;
    if (row) {
        const BullteFactory::Shot shot{launch.angle, launch.start, launch.end, launch.height};
        for (const BullteLaunch& bullet : BullteFactory::createBullte(*row, shot)) {
            // Each bullet gets its own start and angle, but the copied cachePixels pointer still
            // leads to the same terrain copy.
            BullteLaunchInfo own = launch;
            own.start = bullet.start;
            own.angle = bullet.angle;
            volley.emplace_back(*row, own);
        }
    }
    // A volley thus holds at least one bullet, so the launcher always has a landing to count.
    if (volley.empty()) volley.push_back(BullteFlight::dud(pid, launch));
    return volley;
}

int pickWeather(const std::vector<std::pair<float, int>>& columns, float x) {
    for (const auto& [columnX, id] : columns)
        if (std::fabs(columnX - x) < 10) return id;
    return 0;
}

bool VolleyLedger::bulletLanded() {
    ++landedBullets_;
    // Landed bullets alone don't end the turn. If a lone bullet lands with one son volley, two
    // volleys are expected but one launched, so this returns false. That works only if
    // addSonVolleys is called before the landing is counted.
    if (landedBullets_ < expectedBullets_ || !allLaunched()) return false;
    *this = VolleyLedger{};
    return true;
}

std::vector<TrajectoryPoint> getPlot(int plot, float x, float y, float angle, float power) {
    if (plot != 1 && plot != 2) return {};
    FormulaParam param;
    param.previewX = x;
    param.previewY = y;
    param.angle = angle;
    param.power = power;
    return (plot == 1 ? Formula::getBullteTrajectory(param) : Formula::getBullteTrajectoryZX(param)).points;
}
