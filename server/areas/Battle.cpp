/*
 * Runs turn-based battles between players and computer foes. A start message joins a battle
 * already arranged, opens a campaign stage or waits in a short gathering; createBattle then builds
 * the fighters, and startIfLoaded begins the first round once the humans have loaded. Clients
 * report moves, shots, impacts and turn ends, while the server keeps life, delay and energy. The
 * shared Arena maps players to battles, and timers step in for clients that fall silent. Rounds
 * repeat through startRound until checkOver calls finish, which books the results and forgets the
 * battle.
 */
#include "server/areas/Battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "protocol/ItemIds.h"
#include "server/areas/BattleRules.h"
#include "server/areas/Contest.h"
#include "server/core/Switches.h"
#include "server/core/Text.h"
#include "server/core/World.h"
#include "server/player/Inventory.h"
#include "server/player/Progress.h"
#include "server/player/Record.h"
#include "server/player/Statistics.h"

namespace server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kHumanAid = 1;
constexpr int kFirstTeam = 1;
constexpr int kSecondTeam = 2;
// Lone players who start within this time of each other share one encounter.
constexpr milliseconds kGatherTime = seconds(3);
constexpr std::size_t kLargestGathering = 4;
constexpr milliseconds kLoadingTime = seconds(switches::kBattleLoadingSeconds);
// A turn lasts 17 s; the flight and a storm add a few more before anybody is said to hang.
constexpr milliseconds kTurnWatchdog = seconds(25);
constexpr milliseconds kFlightAllowance = seconds(15);
constexpr milliseconds kReviveTime = seconds(20);
constexpr int kHeartsPerTeam = 2;
constexpr int kTurnEnergy = 100;
// Once round 80 has begun, the next checkOver ends the battle even with both sides standing, and
// the larger total of life wins.
constexpr int kRoundCap = 80;
constexpr int kLongestChat = 120;
constexpr int kLastEmote = 12;
constexpr int kLastSkill = 4;
constexpr float kHighestPower = 40;
// The height of a boss's box. Half of it is also added to the spawn y, so a place at y 700 puts a
// boss at 785.
constexpr int kBossBox = 170;
constexpr int kBossWidth = 150;
constexpr int kSecondSpawnOffsetX = 110;
constexpr int kSecondSpawnOffsetY = 120;
// Weather: a column now and then, for three rounds.
constexpr int kWeatherChance = 25;
constexpr int kWeatherLastsRounds = 3;
constexpr int kWeatherLeft = 200;
constexpr int kWeatherRight = 1000;
constexpr int kScoreWon = 10;
constexpr int kScoreLost = 5;
constexpr int kDiamondChance = 30;
constexpr int kMostDiamonds = 3;
constexpr int kVipExperiencePercent = 5;

constexpr std::array kBossStages{5, 10, 15, 20, 25};

/// The pid of the fly item's shell; it moves the shooter and takes no turn of its own.
constexpr int kFlightPid = ShellPid::kFlight;

struct Battle {
    int id = 0;
    int kind = BattleKind::kEncounter;
    int mapId = 1;
    bool destructible = true;
    int stage = 0;
    int difficulty = 0;
    int host = 0;
    // Filled while the battle is created. Leavers stay in here with 0 life, so the result rows
    // still list them; loaded tells who is present.
    std::vector<Fighter> fighters;
    /// The humans, and whether their client has loaded; a leaver is taken off.
    std::map<int, bool> loaded;
    /// The humans whose 2001 arrived, so that they get the start message.
    std::set<int> announced;
    // Revives left, shared by the whole team. One is spent when a revive is carried out, not when
    // it is offered.
    std::map<int, int> hearts{{kFirstTeam, kHeartsPerTeam}, {kSecondTeam, kHeartsPerTeam}};
    std::set<int> reviveOffers;
    bool started = false;
    bool over = false;
    int round = 0;
    int actor = 0;
    /// The 2004 for this round arrived; a second one (a fall after the volley) only counts a death.
    bool turnEnded = false;
    /// This round's shot went out: the clients are replaying it.
    bool fired = false;
    int weatherRoundsLeft = 0;
    int foeExperience = 0;
    Timer loading;
    Timer watchdog;
    std::map<int, Timer> reviveTimers;

    // The pointer goes into the vector and holds until a fighter is added, which happens while the
    // battle is being created.
    Fighter* fighter(int uid) {
        const auto found = std::ranges::find(fighters, uid, &Fighter::uid);
        return found == fighters.end() ? nullptr : &*found;
    }
    // A copy in ascending uid order, so a caller may take players off loaded while walking the
    // result.
    std::vector<int> humans() const {
        std::vector<int> uids;
        for (const auto& [uid, ready] : loaded) uids.push_back(uid);
        return uids;
    }
};

/// Every battle of this server, and the players gathering for an encounter.
struct Arena {
    std::map<int, std::shared_ptr<Battle>> battles;
    std::map<int, int> battleOf;
    std::vector<int> gathering;
    Timer gatherTimer;
    int lastId = 0;
    std::optional<Json::Value> foes;

    // Handlers hold the returned pointer for their whole run, because a call further down may end
    // the battle and erase it from the maps. Null means the player is in no battle: start then
    // looks for a new one, and the in-battle handlers drop the message.
    std::shared_ptr<Battle> find(int uid) {
        const auto id = battleOf.find(uid);
        if (id == battleOf.end()) return nullptr;
        const auto battle = battles.find(id->second);
        return battle == battles.end() ? nullptr : battle->second;
    }
};

Arena& arena(World& world) {
    return world.state<Arena>();
}

// Read at first use and kept in the Arena. When parsing gives nothing, an empty object is kept
// instead and the file is not tried again; addFoes then adds nobody and foeLevel gives 0.
const Json::Value& foeTable(World& world) {
    Arena& state = arena(world);
    if (!state.foes) {
        std::ifstream file(world.tables.resources / "monsters.json");
        std::stringstream text;
        text << file.rdbuf();
        state.foes = json::parse(text.str()).value_or(json::object());
    }
    return *state.foes;
}

void sendToBattle(World& world, const Battle& battle, message::Code code, const Reply& reply) {
    for (const int uid : battle.humans()) world.battle.send(uid, code, reply);
}

/// A number that a client sent as "%6f" text or as a number; nothing when it is neither or not finite.
std::optional<float> textNumber(const Json::Value& body, std::string_view key) {
    const Json::Value& value = json::member(body, key);
    double number = 0;
    if (value.isNumeric()) {
        number = value.asDouble();
    } else if (value.isString()) {
        // strtod skips leading blanks, which a width such as %6f pads with, and stops at the first
        // character that does not fit: "  12.5x" gives 12.5. If end has not moved, the text did
        // not begin with a number.
        const std::string text = value.asString();
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // strtod also accepts "nan" and "inf", and a double can exceed the range of a float, for which
    // the cast below would be undefined. Both are refused, so callers get finite values.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
}

// Turns "400_700,900_650" into (400, 700) and (900, 650). A cell without an underscore is skipped,
// and a part that is no number becomes 0. The result may be empty; createBattle then adds a place
// of its own.
std::vector<std::pair<int, int>> spawnPoints(const std::string& xy) {
    std::vector<std::pair<int, int>> points;
    std::stringstream list(xy);
    for (std::string point; std::getline(list, point, ',');) {
        const std::size_t cut = point.find('_');
        if (cut == std::string::npos) continue;
        points.emplace_back(std::atoi(point.substr(0, cut).c_str()), std::atoi(point.substr(cut + 1).c_str()));
    }
    return points;
}

// Foe ids are negative, so positive ids, 0 and cells that are no number are dropped: "-3,0,x,-5"
// gives -3 and -5. Repeated ids are kept here, and addFoes gives them separate uids.
std::vector<int> foeIds(const DBFuBen& stage, int difficulty) {
    const std::string& list = difficulty >= 3 ? stage.ais3 : difficulty == 2 ? stage.ais2 : stage.ais;
    std::vector<int> ids;
    std::stringstream cells(list);
    for (std::string cell; std::getline(cells, cell, ',');) {
        if (const int id = std::atoi(cell.c_str()); id < 0) ids.push_back(id);
    }
    return ids;
}

/// The mean level of a stage's foes at its first difficulty; 0 when it has none the foe table knows.
double foeLevel(World& world, const DBFuBen& stage) {
    const Json::Value& table = foeTable(world);
    int sum = 0;
    int count = 0;
    for (const int id : foeIds(stage, 1)) {
        const Json::Value& foe = json::member(table, std::to_string(id));
        if (!foe.isObject()) continue;
        sum += json::getInt(foe, "level", 1);
        ++count;
    }
    return count == 0 ? 0 : static_cast<double>(sum) / count;
}

/// Outside the campaign computers stand in for other players: from a stage without a boss whose foes are nearest the
/// players' own level (on the map asked for, if any).
const DBFuBen& standInStage(World& world, const std::vector<std::vector<int>>& teams, int mapId) {
    double level = 0;
    int humans = 0;
    for (const std::vector<int>& team : teams) {
        for (const int uid : team) {
            level += world.player(uid).level;
            ++humans;
        }
    }
    level /= std::max(1, humans);
    std::vector<const DBFuBen*> nearest;
    double best = 0;
    for (const auto& [fid, row] : world.tables.stages) {
        if (row.is_boss || (mapId != 0 && row.map_id != mapId) || foeIds(row, 1).empty()) continue;
        const double gap = std::abs(foeLevel(world, row) - level);
        // Keeps the stages that share the smallest gap. For players of mean level 6 and stages
        // whose foes average 4, 5 and 7, the gaps are 2, 1 and 1: the second stage throws out the
        // first, and the third joins the second.
        if (nearest.empty() || gap < best) {
            nearest.clear();
            best = gap;
        }
        if (gap == best) nearest.push_back(&row);
    }
    // When nothing fits, every stage is a candidate, boss stages and other maps included. Even a
    // battle between two teams of players needs a stage for its spawn places, so an empty stage
    // table fails the request.
    if (nearest.empty()) {
        for (const auto& [fid, row] : world.tables.stages) nearest.push_back(&row);
    }
    require(!nearest.empty(), status::kOther);
    return *world.random.pick(nearest);
}

std::string languageOf(const Player& player) {
    constexpr int kChineseChannel = 103;
    constexpr int kVietnameseChannel = 3;
    if (player.channel == kChineseChannel) return "zh";
    if (player.channel == kVietnameseChannel) return "vi";
    return "en";
}

Fighter humanFighter(World& world, Player& player, int team) {
    const Statistics stats = statisticsOf(world, player);
    Fighter fighter{.uid = player.uid, .team = team, .human = true, .nickname = player.nickname};
    fighter.level = player.level;
    fighter.vip = activeVipLevel(world, player);
    fighter.ap = stats.ap;
    fighter.dp = stats.dp;
    fighter.cp = stats.cp;
    // At least 1 life, so that nobody enters the battle already fallen.
    fighter.hp = fighter.lifeLimit = std::max(1, stats.hp);
    return fighter;
}

/// The shells of a weapon, by bid.
std::array<int, 3> weaponShells(const World& world, int weapon) {
    // The slots hold shells 1, 2 and 3 unless the weapon has a shell with that bid; bid 1 goes to
    // index 0.
    std::array<int, 3> pids{1, 2, 3};
    for (const auto& [pid, shell] : world.tables.shells) {
        if (shell.tid == weapon && shell.bid >= 1 && shell.bid <= 3) pids[shell.bid - 1] = pid;
    }
    return pids;
}

/// A 2001 row. The host's client runs the computers.
Json::Value startRow(World& world, const Battle& battle, const Fighter& fighter, const Json::Value& looks) {
    Json::Value row = looks;
    row["uid"] = fighter.uid;
    row["hp"] = fighter.hp;
    row["x"] = static_cast<int>(fighter.x);
    row["y"] = static_cast<int>(fighter.y);
    row["ap"] = fighter.ap;
    row["dp"] = fighter.dp;
    row["cp"] = fighter.cp;
    row["xp"] = Statistics{fighter.ap, fighter.dp, fighter.cp, fighter.lifeLimit}.power();
    row["vip"] = fighter.vip;
    row["flag"] = fighter.team;
    row["ho"] = fighter.uid == battle.host ? 1 : 0;
    row["l"] = fighter.level;
    row["nn"] = fighter.nickname;
    // The right half faces left.
    row["z"] = fighter.team == kSecondTeam;
    if (fighter.human) {
        Player& player = world.player(fighter.uid);
        const int weapon = shownItem(world, player, ItemType::kWeapon);
        const std::array<int, 3> shells = weaponShells(world, weapon);
        row["sex"] = player.sex;
        row["wi"] = weapon;
        row["ci"] = shownItem(world, player, ItemType::kCoat);
        row["si"] = shownItem(world, player, ItemType::kShoe);
        row["hi"] = shownItem(world, player, ItemType::kHair);
        row["fi"] = shownItem(world, player, ItemType::kFace);
        row["o"] = shownItem(world, player, ItemType::kOther1);
        row["o2"] = shownItem(world, player, ItemType::kOther2);
        row["o3"] = shownItem(world, player, ItemType::kOther3);
        row["sk1"] = shells[0];
        row["sk2"] = shells[1];
        row["sk3"] = shells[2];
    }
    return row;
}

/// The computer foes and their looks, from the foe table.
void addFoes(World& world, Battle& battle, const std::vector<int>& ids, const std::string& language,
             const std::vector<std::pair<int, int>>& points, std::size_t firstPoint,
             std::map<int, Json::Value>& looks) {
    const Json::Value& table = foeTable(world);
    const bool boss = std::ranges::find(kBossStages, battle.stage) != kBossStages.end();
    std::size_t place = firstPoint;
    for (int id : ids) {
        // The data is found by the listed id before a clash moves the uid down. Two foes listed as
        // -7 become -7 and -8 but share the data of -7; a -8 listed after them takes uid -9 and
        // keeps its own data. Uids stay negative, as actorOf expects of computers.
        const Json::Value& foe = json::member(table, std::to_string(id));
        if (!foe.isObject()) continue;
        while (battle.fighter(id)) --id;
        Fighter fighter{.uid = id, .team = kSecondTeam, .human = false};
        const Json::Value& names = json::getObject(foe, "name");
        fighter.nickname = json::getString(names, language, json::getString(names, "en"));
        fighter.level = json::getInt(foe, "level", 1);
        fighter.ap = json::getInt(foe, "ap");
        fighter.dp = json::getInt(foe, "dp");
        fighter.cp = json::getInt(foe, "cp");
        fighter.hp = fighter.lifeLimit = std::max(1, json::getInt(foe, "hp"));
        if (boss) {
            fighter.width = kBossWidth;
            fighter.height = kBossBox;
        }
        // Foes stand from firstPoint onwards and share the last place once the list runs out.
        // points must not be empty; createBattle sees to that.
        const auto [x, y] = place < points.size() ? points[place] : points.back();
        fighter.x = static_cast<float>(x);
        fighter.y = static_cast<float>(y + fighter.height / 2);
        ++place;
        battle.foeExperience += json::getInt(foe, "exp");
        looks[id] = json::object({{"sex", 1},
                                  {"wi", json::getInt(foe, "weapon", 1)},
                                  {"sk1", json::getInt(foe, "sk1", 1)},
                                  {"sk2", json::getInt(foe, "sk2", 1)},
                                  {"sk3", json::getInt(foe, "sk3", 1)}});
        battle.fighters.push_back(fighter);
    }
}

void sendStart(World& world, Battle& battle, int uid);
void startRound(World& world, Battle& battle, bool startAtOnce);
void finish(World& world, Battle& battle, int winningTeam);
void leave(World& world, Battle& battle, int uid, bool toldByClient);

/// The start rows, kept until every human has asked for them.
std::map<int, std::map<int, Json::Value>>& startLooks(World& world) {
    struct Looks {
        std::map<int, std::map<int, Json::Value>> byBattle;
    };
    return world.state<Looks>().byBattle;
}

// Builds and registers the battle but sends nothing: the start rows go out through sendStart. One
// team means a fight against the stage's foes, two mean players against players. A stageId without
// a row, such as the 0 used outside the campaign, makes standInStage choose the stage.
std::shared_ptr<Battle> createBattle(World& world, int kind, const std::vector<std::vector<int>>& teams, int mapId,
                                     int stageId, int difficulty) {
    Arena& state = arena(world);
    auto battle = std::make_shared<Battle>();
    battle->id = ++state.lastId;
    battle->kind = kind;
    battle->stage = stageId;
    battle->difficulty = difficulty;

    // A stage gives the map, the places and the foes.
    const DBFuBen* stage = lookup(world.tables.stages, stageId);
    if (!stage) stage = &standInStage(world, teams, mapId);
    battle->mapId = mapId > 0 ? mapId : stage->map_id;
    battle->destructible = kind != BattleKind::kCampaign || stage->is_destroy == 0;
    std::vector<std::pair<int, int>> points = spawnPoints(stage->xy);
    if (points.empty()) points.emplace_back(400, 700);

    std::map<int, Json::Value> looks;
    std::string language = "en";
    std::size_t teamIndex = 0;
    int order = 0;
    for (const std::vector<int>& team : teams) {
        // The first list is team 1; any list after it counts as team 2.
        const int flag = teamIndex == 0 ? kFirstTeam : kSecondTeam;
        for (std::size_t seat = 0; seat < team.size(); ++seat) {
            Player& player = world.player(team[seat]);
            if (battle->host == 0) {
                battle->host = player.uid;
                language = languageOf(player);
            }
            Fighter fighter = humanFighter(world, player, flag);
            // The first team stands on the first place, the second on the last; seats step along.
            const auto [x, y] = flag == kFirstTeam ? points.front() : points.back();
            // Seats of the first team step up in x, those of the second down. With the places
            // 400_700 and 900_700, the second seat stands at x 510 for team 1 and at 790 for team
            // 2. Seats after the first also stand 120 further in y.
            const int step = static_cast<int>(seat) * (flag == kFirstTeam ? kSecondSpawnOffsetX : -kSecondSpawnOffsetX);
            fighter.x = static_cast<float>(x + step);
            fighter.y = static_cast<float>(y + fighter.height / 2 + (seat > 0 ? kSecondSpawnOffsetY : 0));
            // Starting delays run 0, 1, 2 in seating order, and the computers below carry on from
            // there, so no two fighters begin with the same delay.
            fighter.delay = order++;
            battle->fighters.push_back(fighter);
            battle->loaded[player.uid] = false;
            looks[player.uid] = {};
        }
        ++teamIndex;
    }
    // A lone side meets the stage's foes.
    if (teams.size() < 2) {
        // A stage may list no foes for a higher difficulty; the line below then falls back to the
        // first.
        std::vector<int> ids = foeIds(*stage, std::max(1, difficulty));
        if (ids.empty()) ids = foeIds(*stage, 1);
        // Stand-ins come one for each player, so that one against one is what it says.
        if (stageId == 0 && ids.size() > battle->humans().size()) ids.resize(battle->humans().size());
        addFoes(world, *battle, ids, language, points, 1, looks);
        for (Fighter& fighter : battle->fighters) {
            if (!fighter.human) fighter.delay = order++;
        }
    }
    for (const int uid : battle->humans()) state.battleOf[uid] = battle->id;
    state.battles[battle->id] = battle;
    startLooks(world)[battle->id] = std::move(looks);
    return battle;
}

void closeGathering(World& world) {
    Arena& state = arena(world);
    std::vector<int> uids = std::exchange(state.gathering, {});
    std::erase_if(uids, [&](int uid) { return !world.battle.isOnline(uid); });
    if (uids.empty()) return;
    const std::shared_ptr<Battle> battle = createBattle(world, BattleKind::kEncounter, {uids}, 0, 0, 1);
    for (const int uid : uids) sendStart(world, *battle, uid);
}

// May run again for the same player, since a repeated start message before the battle begins gets
// the rows once more. The first call arms the loading timer, and calls made while it is pending do
// not extend it.
void sendStart(World& world, Battle& battle, int uid) {
    battle.announced.insert(uid);
    const std::map<int, Json::Value>& looks = startLooks(world)[battle.id];
    Json::Value rows(Json::arrayValue);
    for (const Fighter& fighter : battle.fighters) {
        const auto found = looks.find(fighter.uid);
        rows.append(startRow(world, battle, fighter, found == looks.end() ? Json::Value() : found->second));
    }
    world.battle.send(uid, message::kStartGame,
                      Reply::rows(rows, json::object({{"mapId", battle.mapId}, {"dd", battle.destructible}})));
    if (!battle.loading.pending() && !battle.started) {
        battle.loading = world.timers.after(kLoadingTime, [&world, id = battle.id] {
            // The timer holds the id and looks the battle up again, since it may be gone by now.
            // The pointer keeps the battle alive if leave forgets it below.
            const std::shared_ptr<Battle> late = arena(world).battles.contains(id) ? arena(world).battles[id] : nullptr;
            if (!late || late->started) return;
            // Whoever has not loaded by now is taken for gone.
            for (const auto& [who, ready] : std::map(late->loaded)) {
                // leave takes players off loaded, so the loop walks a copy. When the last missing
                // player is removed, leave itself starts the battle for the others.
                if (!ready) leave(world, *late, who, false);
            }
        });
    }
}

// Called when a player has loaded and when one leaves before the start: if the leaver was the last
// one awaited, the battle begins without them.
void startIfLoaded(World& world, Battle& battle) {
    // all_of is true for an empty map, so the empty check keeps a battle without players from
    // starting.
    if (battle.started || battle.over || battle.loaded.empty()) return;
    if (!std::ranges::all_of(battle.loaded, [](const auto& entry) { return entry.second; })) return;
    battle.started = true;
    battle.loading.cancel();
    sendToBattle(world, battle, message::kLoaded, json::object({{"uid", 0}}));
    startRound(world, battle, false);
}

// Delays go out relative to the smallest among the living: 340 and 500 are sent as 0 and 160,
// while the stored values stay as they are. Equal delays keep the order of fighters, because the
// sort is stable.
Json::Value roundRows(const Battle& battle) {
    std::vector<const Fighter*> living;
    int least = std::numeric_limits<int>::max();
    for (const Fighter& fighter : battle.fighters) {
        if (!fighter.alive()) continue;
        living.push_back(&fighter);
        least = std::min(least, fighter.delay);
    }
    std::ranges::stable_sort(living, {}, &Fighter::delay);
    Json::Value rows(Json::arrayValue);
    for (const Fighter* fighter : living) {
        rows.append(json::object({{"u", fighter->uid}, {"cd", fighter->delay - least}, {"pow", fighter->energy}}));
    }
    return rows;
}

// Ends a turn that no client has ended. It is armed at the start of a round and again when a shot
// goes out. The callback remembers the round it was armed for, so a late one cannot cut a later
// turn short.
void armWatchdog(World& world, Battle& battle, milliseconds patience) {
    battle.watchdog = world.timers.after(patience, [&world, id = battle.id, round = battle.round] {
        Arena& state = arena(world);
        const auto found = state.battles.find(id);
        if (found == state.battles.end()) return;
        // startRound may finish and forget the battle; this pointer keeps it alive until the
        // callback returns.
        const std::shared_ptr<Battle> keep = found->second;
        Battle& late = *keep;
        if (late.over || late.round != round || late.turnEnded) return;
        // The silent actor is charged the delay of pid -1, as if their client had sent it. No
        // replay is awaited, so the next round starts at once.
        if (Fighter* actor = late.fighter(late.actor)) actor->delay += turnDelay(nullptr, -1);
        late.turnEnded = true;
        startRound(world, late, true);
    });
}

void maybeSendWeather(World& world, Battle& battle) {
    // A column sent in round 5 sets the count to 3; rounds 6, 7 and 8 bring it down to 0 without a
    // new one, so round 9 is the first that may roll again. Round 1 never rolls.
    if (battle.weatherRoundsLeft > 0) {
        --battle.weatherRoundsLeft;
        return;
    }
    if (battle.round < 2 || !world.random.chance(kWeatherChance)) return;
    battle.weatherRoundsLeft = kWeatherLastsRounds;
    Json::Value weather = json::object({{"w1", world.random.between(1, 2)},
                                        {"x1", world.random.between(kWeatherLeft, kWeatherRight)},
                                        {"w2", 0},
                                        {"x2", 0}});
    sendToBattle(world, battle, message::kWeather, weather);
}

/// Ends the battle when one side alone is left standing, or when it has lasted too long.
bool checkOver(World& world, Battle& battle) {
    if (battle.over) return true;
    // 0 is taken as undecided, any other value as the team left standing.
    const int team = survivingTeam(battle.fighters);
    if (team == 0 && battle.round < kRoundCap) return false;
    // A revive may yet bring a side back.
    if (team != 0 && !battle.reviveOffers.empty()) return false;
    int winner = team;
    if (team == 0) {
        std::map<int, std::int64_t> life;
        // At the round cap the side with more life in total wins, computers included, and equal
        // totals go to the first team.
        for (const Fighter& fighter : battle.fighters) life[fighter.team] += fighter.hp;
        winner = life[kFirstTeam] >= life[kSecondTeam] ? kFirstTeam : kSecondTeam;
    }
    finish(world, battle, winner);
    return true;
}

void startRound(World& world, Battle& battle, bool startAtOnce) {
    // checkOver may finish and forget the battle here, so callers must hold a shared pointer to it
    // and not assume that a new round has begun.
    if (battle.over || checkOver(world, battle)) return;
    const std::optional<int> actor = nextActor(battle.fighters);
    // -1 is no team's number, so finish books a loss for everyone.
    if (!actor) return finish(world, battle, -1);
    // The number goes up before the weather and the watchdog, which both read it.
    ++battle.round;
    battle.actor = *actor;
    battle.turnEnded = false;
    battle.fired = false;
    Fighter& acting = *battle.fighter(*actor);
    // Energy grows for the fighter whose turn it is, by 100 up to kFullEnergy; a special shot in
    // fire empties it.
    acting.energy = std::min(kFullEnergy, acting.energy + kTurnEnergy);
    maybeSendWeather(world, battle);
    sendToBattle(
        world, battle, message::kRoundStart,
        Reply::rows(roundRows(battle), json::object({{"fo", battle.actor}, {"r", battle.round}, {"to", startAtOnce}})));
    armWatchdog(world, battle, kTurnWatchdog);
}

/// Whether the sender speaks for the combatant with this aid, and which uid that is.
std::optional<int> actorOf(Battle& battle, int sender, int aid) {
    if (aid == kHumanAid) return battle.fighter(sender) ? std::optional(sender) : std::nullopt;
    if (aid < 0 && sender == battle.host) {
        const Fighter* computer = battle.fighter(aid);
        if (computer && !computer->human) return aid;
    }
    return std::nullopt;
}

void broadcastHurt(World& world, Battle& battle, const std::vector<HurtRow>& rows) {
    Json::Value list(Json::arrayValue);
    for (const HurtRow& row : rows) {
        list.append(json::object({{"uid", row.uid},
                                  {"hp", row.hp},
                                  {"hurt", row.hurt},
                                  {"cp", row.critical ? 1 : 0},
                                  {"p", row.pid},
                                  {"r", row.round}}));
    }
    if (!list.empty()) sendToBattle(world, battle, message::kHit, Reply::rows(list));
}

// Offers go to fallen humans who are still present, in battle kinds above kContest, while their
// team has a heart. An offer takes no heart: with one left, two fallen teammates may both hold an
// offer, and revive checks the hearts again. While an offer stands, checkOver does not let the
// last side standing win.
void offerRevive(World& world, Battle& battle, Fighter& dead) {
    if (battle.kind <= BattleKind::kContest || !dead.human || battle.hearts[dead.team] <= 0) return;
    if (!battle.loaded.contains(dead.uid) || battle.reviveOffers.contains(dead.uid)) return;
    battle.reviveOffers.insert(dead.uid);
    world.battle.send(dead.uid, message::kReviveOffer, json::object({{"uid", dead.uid}}));
    battle.reviveTimers[dead.uid] = world.timers.after(kReviveTime, [&world, id = battle.id, uid = dead.uid] {
        Arena& state = arena(world);
        if (!state.battles.contains(id)) return;
        const std::shared_ptr<Battle> keep = state.battles[id];
        Battle& late = *keep;
        // An unanswered offer lapses after 20 s, and the check below can then end the battle it
        // was holding open.
        late.reviveOffers.erase(uid);
        checkOver(world, late);
    });
}

/// After life was taken: offers revives and ends the battle when a side is gone.
void afterHurt(World& world, Battle& battle) {
    for (Fighter& fighter : battle.fighters) {
        if (!fighter.alive()) offerRevive(world, battle, fighter);
    }
    checkOver(world, battle);
}

// Clients report where a shell landed, and the server works out the life lost. Boss attacks are
// resolved without a point of impact; other shells need a known row and readable coordinates, or
// the report is dropped.
void hit(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || !battle->started || battle->over) return;
    const std::optional<int> shooter = actorOf(*battle, message.uid, json::getInt(message.body, "a"));
    if (!shooter) return;
    const int pid = json::getInt(message.body, "p");
    std::vector<HurtRow> rows;
    if (pid >= ShellPid::kFirstBoss) {
        rows = resolveBossAttack(battle->fighters, *shooter, pid, battle->round, world.random);
    } else {
        const DBItemPao* shell = lookup(world.tables.shells, pid);
        const std::optional<float> x = textNumber(message.body, "x");
        const std::optional<float> y = textNumber(message.body, "y");
        if (!shell || !x || !y) return;
        const Impact impact{*x, *y, json::getInt(message.body, "w"), json::getInt(message.body, "f") != 0};
        rows = resolveImpact(battle->fighters, *shooter, *shell, impact, battle->round, world.random);
    }
    // The damage is sent before afterHurt, which may finish the battle, so players see the last
    // blow ahead of the result.
    broadcastHurt(world, *battle, rows);
    afterHurt(world, *battle);
}

void move(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || battle->over) return;
    const std::optional<int> who = actorOf(*battle, message.uid, json::getInt(message.body, "aid"));
    if (!who) return;
    Fighter& fighter = *battle->fighter(*who);
    const int x = json::getInt(message.body, "x");
    const int y = json::getInt(message.body, "y");
    fighter.x = static_cast<float>(x);
    fighter.y = static_cast<float>(y);
    sendToBattle(world, *battle, message::kMove,
                 json::object({{"uid", *who},
                               {"m", json::getInt(message.body, "m")},
                               {"x", x},
                               {"y", y},
                               {"a", json::getInt(message.body, "a")}}));
    // Out of the map is a death.
    if ((x < 1 || y < 1) && fighter.alive()) {
        // The alive check above keeps later moves of a fallen fighter from running afterHurt
        // again.
        fighter.hp = 0;
        afterHurt(world, *battle);
    }
}

void flip(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || battle->over) return;
    const std::optional<int> who = actorOf(*battle, message.uid, json::getInt(message.body, "aid"));
    if (!who) return;
    sendToBattle(world, *battle, message::kFlip,
                 json::object({{"uid", *who}, {"c", json::getInt(message.body, "c") != 0 ? 1 : 0}}));
}

// Relays the shot so that the clients can play it; damage comes with separate hit messages. Shots
// from anyone but the current actor, or with an unreadable number, are dropped before anything has
// changed.
void fire(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || !battle->started || battle->over) return;
    const std::optional<int> who = actorOf(*battle, message.uid, json::getInt(message.body, "aid"));
    if (!who || *who != battle->actor) return;
    const std::optional<float> x = textNumber(message.body, "x");
    const std::optional<float> y = textNumber(message.body, "y");
    const std::optional<float> angle = textNumber(message.body, "a");
    // Passed on within 0 to 40: 55 becomes 40 and -3 becomes 0.
    const std::optional<float> power = textNumber(message.body, "v");
    if (!x || !y || !angle || !power) return;
    Fighter& shooter = *battle->fighter(*who);
    const bool special = json::getInt(message.body, "d") != 0;
    if (special) shooter.energy = 0;
    // leave reads this to tell whether a replay is under way.
    battle->fired = true;
    sendToBattle(world, *battle, message::kFire,
                 json::object({{"u", *who},
                               {"p", json::getInt(message.body, "p")},
                               {"x", *x},
                               {"y", *y},
                               {"t", json::getInt(message.body, "t")},
                               {"d", special ? 1 : 0},
                               {"a", *angle},
                               {"v", std::clamp(*power, 0.0F, kHighestPower)}}));
    // The flight may take a while.
    armWatchdog(world, *battle, kTurnWatchdog + kFlightAllowance);
}

// Does two jobs: a pid of -3 kills a fighter who fell out of the map, and the first report for the
// acting fighter ends the turn. The death is handled before the turn checks, so a fall still
// counts for a fighter who is not acting or after the turn has ended.
void roundOver(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || !battle->started || battle->over) return;
    const std::optional<int> who = actorOf(*battle, message.uid, json::getInt(message.body, "aid"));
    if (!who) return;
    const int pid = json::getInt(message.body, "pid");
    Fighter& fighter = *battle->fighter(*who);
    constexpr int kFellOut = -3;
    if (pid == kFellOut && fighter.alive()) {
        fighter.hp = 0;
        afterHurt(world, *battle);
        if (battle->over) return;
    }
    if (*who != battle->actor || battle->turnEnded) return;
    battle->turnEnded = true;
    battle->watchdog.cancel();
    fighter.delay += turnDelay(lookup(world.tables.shells, pid), pid);
    // For a flight, half of what turnDelay gives for pid 0 is taken back.
    if (pid == kFlightPid) fighter.delay -= turnDelay(nullptr, 0) / 2;
    // After a volley, a boss's shot or a fall the clients start the next round themselves once the replay ends.
    const bool startAtOnce = pid == -1 || pid == -2;
    startRound(world, *battle, startAtOnce);
}

// Accepts "f1" to "f12" as emotes and a single digit from "0" to "4" as skills. Turning the number
// back into text refuses other spellings: "f07" is read as 7, but "7" does not equal "07".
bool isValidSkillOrFace(const std::string& text) {
    if (text.size() >= 2 && text[0] == 'f') {
        const int emote = std::atoi(text.c_str() + 1);
        return std::to_string(emote) == text.substr(1) && emote >= 1 && emote <= kLastEmote;
    }
    return text.size() == 1 && text[0] >= '0' && text[0] <= '0' + kLastSkill;
}

void skillOrFace(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || battle->over) return;
    const std::optional<int> who = actorOf(*battle, message.uid, json::getInt(message.body, "a"));
    const std::string text = json::getString(message.body, "b");
    if (!who || !isValidSkillOrFace(text)) return;
    sendToBattle(world, *battle, message::kSkillOrFace, json::object({{"uid", *who}, {"b", text}}));
}

void chat(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle) return;
    const std::string text = json::getString(message.body, "s");
    // size counts bytes, so text in multi-byte characters reaches the limit of 120 with fewer
    // characters.
    if (text.empty() || text.size() > kLongestChat || !isPrintable(text)) return;
    sendToBattle(world, *battle, message::kBattleChat, json::object({{"uid", message.uid}, {"s", text}}));
}

void revive(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || battle->over) return;
    Fighter* const dead = battle->fighter(message.uid);
    const std::optional<float> x = textNumber(message.body, "x");
    const std::optional<float> y = textNumber(message.body, "y");
    // Decided before the offer is erased below, since it reads that offer. The hearts are checked
    // again because a teammate may have spent the last one after the offer went out.
    const bool allowed = dead && !dead->alive() && battle->reviveOffers.contains(message.uid) && x && y &&
                         battle->hearts[dead->team] > 0;
    // Any answer uses up the offer, a refused one too.
    battle->reviveOffers.erase(message.uid);
    battle->reviveTimers.erase(message.uid);
    if (!allowed) {
        world.battle.send(message.uid, message::kRevivePosition,
                          json::object({{"uid", message.uid}, {"x", 0}, {"y", 0}, {"ok", 0}}));
        return;
    }
    --battle->hearts[dead->team];
    dead->hp = dead->lifeLimit;
    dead->x = *x;
    dead->y = *y;
    // Lingering effects are cleared and life is full, while delay and energy stay as they were.
    dead->frozen = dead->shielded = false;
    dead->brittle = 0;
    sendToBattle(world, *battle, message::kRevivePosition,
                 json::object({{"uid", dead->uid}, {"x", *x}, {"y", *y}, {"ok", 1}}));
}

// One message serves three cases. A player whose battle has not begun gets its rows, which is how
// players placed by arrangeBattle come in; a positive fid opens a campaign stage; otherwise the
// player joins the gathering.
void start(World& world, const Message& message) {
    Arena& state = arena(world);
    if (const std::shared_ptr<Battle> battle = state.find(message.uid)) {
        if (!battle->started && !battle->over) return sendStart(world, *battle, message.uid);
        // A battle that has begun without this player is left behind.
        leave(world, *battle, message.uid, false);
    }
    const int stageId = json::getInt(message.body, "fid");
    if (stageId > 0) {
        const DBFuBen& stage = required(lookup(world.tables.stages, stageId), status::kMissingParameter);
        Player& player = world.player(message.uid);
        // An entry in stars means the stage is open, even with 0 stars: sendResult adds the next
        // stage that way after a win. The check stands before the vitality is spent, so a closed
        // stage costs nothing.
        require(player.stars.contains(stageId), status::kMissingParameter);
        spendVitality(world, player, stage.vim);
        const int difficulty = std::clamp(json::getInt(message.body, "fLevel"), 1, 3);
        const std::shared_ptr<Battle> battle =
            createBattle(world, BattleKind::kCampaign, {{message.uid}}, stage.map_id, stageId, difficulty);
        return sendStart(world, *battle, message.uid);
    }
    if (std::ranges::find(state.gathering, message.uid) == state.gathering.end()) {
        state.gathering.push_back(message.uid);
    }
    // The fourth player closes the gathering at once. Until then the timer set by the first player
    // runs on and is not restarted by those who join, so the wait does not grow with each arrival.
    if (state.gathering.size() >= kLargestGathering) {
        state.gatherTimer.cancel();
        return closeGathering(world);
    }
    if (!state.gatherTimer.pending())
        state.gatherTimer = world.timers.after(kGatherTime, [&world] { closeGathering(world); });
}

void loadedMessage(World& world, const Message& message) {
    const std::shared_ptr<Battle> battle = arena(world).find(message.uid);
    if (!battle || !battle->loaded.contains(message.uid)) return;
    battle->loaded[message.uid] = true;
    startIfLoaded(world, *battle);
}

// Removes the battle from the shared state. Callers hold a shared pointer, so their reference
// stays valid after the map entry is erased at the end.
void forget(World& world, Battle& battle) {
    Arena& state = arena(world);
    for (const int uid : battle.humans()) {
        // Removed only if it still names this battle, so that an entry for a newer one stays.
        if (state.battleOf[uid] == battle.id) state.battleOf.erase(uid);
    }
    startLooks(world).erase(battle.id);
    battle.watchdog.cancel();
    battle.loading.cancel();
    battle.reviveTimers.clear();
    // The battle itself goes once no timer or handler holds it.
    state.battles.erase(battle.id);
}

// Takes a player out for good, by their own message, a lost connection or not loading in time. The
// player goes off the maps and loses any revive offer first, so that the later broadcasts skip
// them and checkOver does not wait for them.
void leave(World& world, Battle& battle, int uid, bool toldByClient) {
    if (!battle.loaded.contains(uid)) return;
    const std::shared_ptr<Battle> keep = arena(world).battles[battle.id];
    battle.loaded.erase(uid);
    arena(world).battleOf.erase(uid);
    battle.reviveOffers.erase(uid);
    if (Fighter* fighter = battle.fighter(uid)) fighter->hp = 0;
    if (toldByClient) {
        // The game books vitality and score from every game over; without them it would show none left.
        const Player& leaver = world.player(uid);
        world.battle.send(uid, message::kGameOver,
                          json::object({{"b", 0}, {"win", 0}, {"vim", leaver.vitality}, {"so", leaver.militaryScore}}));
    }
    if (battle.over) return;
    if (battle.kind == BattleKind::kContest) abandonContest(world.player(uid));
    // Must come before the host changes hands, because an empty map has no first entry to read.
    if (battle.loaded.empty()) return forget(world, battle);
    int newHost = 0;
    if (battle.host == uid) {
        // loaded is ordered by uid, so the lowest uid left takes over the computers. In the
        // message, ho stays 0 when the host has not changed.
        newHost = battle.host = battle.loaded.begin()->first;
    }
    sendToBattle(world, battle, message::kLeaveBattle, json::object({{"u", uid}, {"ho", newHost}}));
    if (!battle.started) return startIfLoaded(world, battle);
    if (checkOver(world, battle)) return;
    // Without this the others would wait for the departed actor until the watchdog fired.
    if (battle.actor == uid && !battle.turnEnded) {
        battle.turnEnded = true;
        // A shot that went out is still being replayed: the clients start the next round when it has landed.
        startRound(world, battle, !battle.fired);
    }
}

void leaveMessage(World& world, const Message& message) {
    if (const std::shared_ptr<Battle> battle = arena(world).find(message.uid)) {
        leave(world, *battle, message.uid, true);
    }
    std::erase(arena(world).gathering, message.uid);
}

// Passes false because there is no connection left to send the game over to.
void disconnected(World& world, int uid) {
    std::erase(arena(world).gathering, uid);
    if (const std::shared_ptr<Battle> battle = arena(world).find(uid)) leave(world, *battle, uid, false);
}

struct Prize {
    int tid = 0;
    int num = 0;
};

/// Prizes roll dice of their own, so that a seed repeats them however the battles before them went.
struct PrizeDice {
    explicit PrizeDice(World& world) : dice(world.seed) {}
    Random dice;
};

// Coins come first, win or lose: at level 10 a win pays 60 + 50 = 110 and a loss 20 + 50 = 70.
std::vector<Prize> prizesOf(World& world, const Battle& battle, const Player& player, bool won) {
    Random& dice = world.state<PrizeDice>().dice;
    std::vector<Prize> prizes;
    constexpr int kWinCoins = 60;
    constexpr int kLossCoins = 20;
    constexpr int kCoinsPerLevel = 5;
    prizes.push_back({ItemId::kCoins, (won ? kWinCoins : kLossCoins) + kCoinsPerLevel * player.level});
    if (won && battle.kind == BattleKind::kCampaign) {
        // The stage offers its prizes by difficulty and sex, as its pop-up lists them; sex 2 fits both.
        constexpr int kEitherSex = 2;
        for (const DBFuBenReward& reward : world.tables.stageRewards) {
            // The coins already fill one of the three slots, so at most two stage prizes follow,
            // taken in table order.
            if (reward.fid != battle.stage || reward.scores != battle.difficulty || prizes.size() >= 3) continue;
            if (reward.sex != kEitherSex && reward.sex != player.sex) continue;
            // The roll comes before the item lookup, so a prize missing from the item table still
            // uses up its roll.
            if (dice.chance(reward.per) && lookup(world.tables.items, reward.tid)) {
                prizes.push_back({reward.tid, std::max(1, reward.num)});
            }
        }
    } else if (won && dice.chance(kDiamondChance)) {
        prizes.push_back({ItemId::kDiamonds, dice.between(1, kMostDiamonds)});
    }
    return prizes;
}

/// Books the battle into one human's record and tells them; the client adds the shown experience and money.
void sendResult(World& world, Battle& battle, Fighter& fighter, int winningTeam, const Json::Value& rows) {
    Player& player = world.player(fighter.uid);
    const bool won = fighter.team == winningTeam;
    // Level and coins are noted before anything is granted: the level-up message below compares
    // the level and reports the money from before the prizes.
    const int levelBefore = player.level;
    const int coinsBefore = player.coins;
    // The bonus is 5 percent for each VIP level, rounded down: 80 experience at VIP 2 give 80 * 2
    // * 5 / 100 = 8 more, while 15 at VIP 1 give none. finish shows the same sum in its rows, so
    // the two must change together.
    grantExperience(world, player, fighter.experience + fighter.experience * fighter.vip * kVipExperiencePercent / 100);
    // Rolled after the experience is granted, so the coins follow the new level if the player has
    // just risen.
    const std::vector<Prize> prizes = prizesOf(world, battle, player, won);
    Json::Value data = json::object({{"win", winningTeam}, {"b", 1}});
    for (std::size_t i = 0; i < 3; ++i) {
        // Three slots are sent in any case; unused ones carry 0 and 0.
        const Prize prize = i < prizes.size() ? prizes[i] : Prize{};
        data["r" + std::to_string(i + 1)] = prize.tid;
        data["n" + std::to_string(i + 1)] = prize.num;
    }
    if (battle.kind == BattleKind::kCampaign && won) {
        // A stage's stars are the best difficulty won there, as the client books them; the next stage opens.
        player.stars[battle.stage] = std::max(player.stars[battle.stage], battle.difficulty);
        // try_emplace leaves an entry that exists alone, so stars already won on the next stage
        // are not reset to 0.
        if (world.tables.stages.contains(battle.stage + 1)) player.stars.try_emplace(battle.stage + 1, 0);
    }
    if (battle.kind == BattleKind::kContest) {
        player.seasonStreak = won ? player.seasonStreak + 1 : 0;
        player.bestStreak = std::max(player.bestStreak, player.seasonStreak);
    }
    const int weapon = player.wearing(ItemType::kWeapon);
    const Upgrade* upgrade = lookup(player.upgrades, weapon);
    data["w1"] = upgrade ? upgrade->level : 1;
    data["w2"] = upgrade ? upgrade->exp : 0;
    data["c1"] = 0;
    data["c2"] = 0;
    data["sh1"] = 0;
    data["sh2"] = 0;
    data["nu"] = battle.round;
    data["pj"] = 0;
    if (player.level > levelBefore) {
        world.battle.send(player.uid, message::kLevelUp,
                          json::object({{"level", player.level},
                                        {"exp", player.exp},
                                        {"hp", statisticsOf(world, player).hp},
                                        {"money1", coinsBefore}}));
        // Told in battle: a later reply must not bring the same level up again.
        player.news.levelUp = false;
    }
    for (const Prize& prize : prizes) grantOrMail(world, player, prize.tid, prize.num);
    // Item prizes reach the client's bag only by a record, before the result; it adds coins and diamonds itself.
    if (const Json::Value items = Record(world, player).items().data(); !items.empty()) {
        world.battle.send(player.uid, message::kUserRecord, items);
    }
    data["vim"] = player.vitality;
    data["so"] = player.militaryScore;
    world.announce(player, {won ? Event::Kind::kBattleWon : Event::Kind::kBattleLost, battle.kind});
    if (fighter.damageDealt > 0) world.announce(player, {Event::Kind::kDamageDealt, 0, fighter.damageDealt});
    world.battle.send(player.uid, message::kGameOver, Reply::rows(rows, data));
    // The game books the shown money and experience itself; what else the result brought (items, and the tasks and
    // achievements that the prize money or the stars reached) it learns from a record after the result.
    const Json::Value booked = Record(world, player).items().news().data();
    if (!booked.empty()) world.battle.send(player.uid, message::kUserRecord, booked);
}

void finish(World& world, Battle& battle, int winningTeam) {
    // Hits, falls, departures and timers can all lead here; the flag makes sure that the battle is
    // booked once.
    if (battle.over) return;
    battle.over = true;
    battle.watchdog.cancel();
    constexpr int kWinExperience = 40;
    constexpr int kLossExperience = 15;
    constexpr int kExperiencePerLevel = 4;
    std::map<int, std::pair<int, int>> scores;
    // Experience and scores are worked out for everybody before any result goes out, because each
    // player's message carries the rows of all fighters.
    for (Fighter& fighter : battle.fighters) {
        const bool won = fighter.team == winningTeam;
        if (battle.kind == BattleKind::kCampaign && fighter.human) {
            // A campaign win pays the summed exp of the foes, a loss a flat 15. Elsewhere the
            // level counts: at level 10 a win gives 40 + 40 = 80 and a loss 15 + 40 = 55.
            fighter.experience = won ? battle.foeExperience : kLossExperience;
        } else {
            fighter.experience = (won ? kWinExperience : kLossExperience) + kExperiencePerLevel * fighter.level;
        }
        // Computers and leavers have no score booked, and their rows show 0 for it.
        if (!fighter.human || !battle.loaded.contains(fighter.uid)) continue;
        Player& player = world.player(fighter.uid);
        const int before = player.militaryScore;
        if (battle.kind != BattleKind::kCampaign) {
            // The score stops at 0: a loss at 3 leaves 0, and the change sent is -3, not -5.
            player.militaryScore = won ? before + kScoreWon : std::max(0, before - kScoreLost);
        }
        scores[fighter.uid] = {before, player.militaryScore - before};
    }
    Json::Value rows(Json::arrayValue);
    for (const Fighter& fighter : battle.fighters) {
        const auto [before, change] = scores.contains(fighter.uid) ? scores[fighter.uid] : std::pair{0, 0};
        // Accuracy is capped at 100, so 3 hits from 2 shots do not show as 150, and it is 0
        // without a shot.
        rows.append(json::object({{"uid", fighter.uid},
                                  {"ap", fighter.damageDealt},
                                  {"cp", fighter.shots > 0 ? std::min(100, fighter.hits * 100 / fighter.shots) : 0},
                                  {"exp", fighter.experience},
                                  {"k", fighter.kills},
                                  {"s1", before},
                                  {"s2", change},
                                  {"vip", fighter.experience * fighter.vip * kVipExperiencePercent / 100}}));
    }
    for (Fighter& fighter : battle.fighters) {
        if (fighter.human && battle.loaded.contains(fighter.uid)) sendResult(world, battle, fighter, winningTeam, rows);
    }
    forget(world, battle);
}

}  // namespace

// Sets up a battle without a stage of its own, so standInStage picks one; a mapId of 0 accepts any
// map. The players get nothing until their start message finds the battle.
void arrangeBattle(World& world, int kind, const std::vector<std::vector<int>>& teams, int mapId) {
    world.transact([&] { createBattle(world, kind, teams, mapId, 0, 1); });
}

void installBattle(World& world) {
    Hub& hub = world.battle;
    hub.on(message::kStartGame, start);
    hub.on(message::kLoaded, loadedMessage);
    hub.on(message::kHit, hit);
    hub.on(message::kMove, move);
    hub.on(message::kFlip, flip);
    hub.on(message::kFire, fire);
    hub.on(message::kRoundOver, roundOver);
    hub.on(message::kSkillOrFace, skillOrFace);
    hub.on(message::kBattleChat, chat);
    hub.on(message::kRevivePosition, revive);
    hub.on(message::kLeaveBattle, leaveMessage);
    hub.onClose(disconnected);
}

}  // namespace server
