#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/rules/BullteFactory.h"
#include "battle/rules/Trajectory.h"
#include "protocol/TableRows.h"

/// What a bullet is launched with: the launcher's shot, its terrain copy and the combatants at launch.
struct BullteLaunchInfo {
    int uid = 0;
    float power = 0;
    float angle = 0;
    MapPoint start;
    MapPoint end;
    int width = 0;
    int height = 0;
    /// The round's terrain copy; the path reads it and pre-stamps its crater into it.
    unsigned char* cachePixels = nullptr;
    std::vector<CombatantState> combatants;
    int round = 0;
    bool dig = false;
    const CraterCache* craters = nullptr;
};

/// How a bullet's path ended, for the sprite to act on.
struct BullteEnding {
    enum class Outcome {
        /// A second stage replaced the path: play on.
        FlyOn,
        /// Make an explosion of `explosion` kind at (x, y); reports "1".
        Explode,
        /// Vanish; reports "0".
        Vanish,
        /// The shooter's own flight came down: put it at `landing` and run its fall check; reports "0".
        FlyLand,
    };
    Outcome outcome = Outcome::Vanish;
    int explosion = 0;
    int x = 0;
    int y = 0;
    MapPoint landing;
    /// Son volleys to launch, in order; the launcher expects one more volley for each.
    std::vector<FormulaParam> sons;

    bool ends() const { return outcome != Outcome::FlyOn; }
    /// The landing report the launcher counts: "1" after an explosion, "0" otherwise.
    std::string report() const { return outcome == Outcome::Explode ? "1" : "0"; }
};

/// One bullet without its sprite: its own copy of the weapon row, its path, the playback cursor and the rules for the
/// end of a path. Paths are computed when the bullet is made, so a volley's bullets see the craters the earlier ones
/// pre-stamped.
class BullteFlight {
public:
    BullteFlight(const DBItemPao& row, const BullteLaunchInfo& launch);
    /// A bullet for a shot that cannot fly (no weapon row, no layout, no bullets, no formula): it ends at once and
    /// reports "0", so the turn still ends.
    static BullteFlight dud(int pid, const BullteLaunchInfo& launch);

    const DBItemPao& row() const { return row_; }
    const std::vector<int>& getSonlist() const { return sons_; }
    const BullteBack& path() const { return path_; }
    bool bounced() const { return bounced_; }
    int weatherId() const { return weatherId_; }
    /// Takes the first weather column met; true when this point gave the bullet its weather.
    bool passWeather(const std::vector<std::pair<float, int>>& columns, float x);

    /// The next point to show, or null when the path is used up.
    const TrajectoryPoint* next();
    /// What happens once the path is used up; the combatants are those at this moment, for a second stage.
    BullteEnding endOfPath(const std::vector<CombatantState>& combatants);

private:
    BullteFlight() = default;

    DBItemPao row_;
    BullteLaunchInfo launch_;
    std::vector<int> sons_;
    BullteBack path_;
    std::size_t cursor_ = 0;
    int weatherId_ = 0;
    bool bounced_ = false;
    bool dud_ = false;
};

/// A volley for a shot: its bullets, made one after the other on the terrain copy; a single dud when the row is
/// missing, its layout unknown or its volley empty.
std::vector<BullteFlight> createVolley(const std::optional<DBItemPao>& row, int pid, const BullteLaunchInfo& launch);

/// The first weather column whose x lies strictly within 10 px of x, or 0.
int pickWeather(const std::vector<std::pair<float, int>>& columns, float x);

/// A point on x 0 or W - 1: the shell turned at a side.
inline bool isSideTurn(const TrajectoryPoint& point, int width) {
    return point.getX() == 0 || point.getX() == static_cast<float>(width - 1);
}

/// Whether this client reports a shot's landings and its end of turn: the owner does, and the host for a computer.
inline bool reportsShot(int masterUid, int ownUid, bool ownIsHost) {
    return masterUid == ownUid || (ownIsHost && masterUid < 0);
}

/// The launcher's counts of one turn: volleys expected and launched, bullets expected and landed.
class VolleyLedger {
public:
    /// The number of shots this turn.
    void setLaunchTime(int shots) { expectedVolleys_ = shots; }
    /// A bullet's son volleys that will be launched.
    void addSonVolleys(int count) { expectedVolleys_ += count; }
    void volleyQueued(std::size_t bullets) { expectedBullets_ += static_cast<int>(bullets); }
    void volleyLaunched() { ++launchedVolleys_; }
    bool allLaunched() const { return launchedVolleys_ >= expectedVolleys_; }
    /// Counts a landing; true when it was the turn's last, and then the counts start afresh.
    bool bulletLanded();

    int expectedVolleys() const { return expectedVolleys_; }
    int launchedVolleys() const { return launchedVolleys_; }
    int expectedBullets() const { return expectedBullets_; }
    int landedBullets() const { return landedBullets_; }

private:
    int expectedVolleys_ = 1;
    int launchedVolleys_ = 0;
    int expectedBullets_ = 0;
    int landedBullets_ = 0;
};

/// The aim preview: the points of the weapon's `plot` formula (1 or 2), none for plot 0.
std::vector<TrajectoryPoint> getPlot(int plot, float x, float y, float angle, float power);
