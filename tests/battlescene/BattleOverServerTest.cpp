#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "battle/BattleAi.h"
#include "battle/BattleExits.h"
#include "battle/BattleScene.h"
#include "battle/BattleSkills.h"
#include "battle/BattleSocket.h"
#include "battle/BattleUILayer.h"
#include "battle/BullteTransmitter.h"
#include "battle/DestroyMap.h"
#include "battle/Round.h"
#include "common/DialogA.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Menu.h"
#include "hall/Hall.h"
#include "login/LoginJumpDirector.h"
#include "protocol/Frame.h"
#include "room/RoomExits.h"
#include "room/TempSence.h"
#include "socket/Connections.h"
#include "socket/LoginPair.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/ServerProcess.h"

namespace {

/// The battle scene against the real server: a campaign stage, with the server's computer player played by this
/// client as the host.
class BattleOverServer : public KitTest {
public:
    using KitTest::frame;
    using KitTest::shoot;
    using KitTest::tap;

protected:
    BattleOverServer() {
        SQLite3DB::getSQLite3DB()->openDB();
        const Json::Value reply =
            server.post(server.ports().account, "/passport/reg.do", {{"nickName", "Ada"}, {"sex", "1"}, {"cid", "2"}});
        user = std::make_unique<User>(reply["data"]["uid"].asInt());
        user->sk = reply["data"]["sk"].asString();
        setLoginPairSource([] { return LoginPair{user->uid, user->sk}; });
        IP_BATTLE_LOGIN = "127.0.0.1";
        BATTLE_LOGIN_PORT_TCP = std::to_string(server.ports().battleSocket);
        connected = BattleConnnects::connectBattleBattle() != ConnectResult::Failed;
        Room::BATTLE_TYPE = Room::kCampaign;
        Room::PVE_ID = 1;
        Room::PVE_LEVEL = 1;
        Room::MAP_ID = 9;
        Room::WHERE = Room::kIntoBattle;
    }
    ~BattleOverServer() override {
        stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
        frame();
        frame();
        battleNetter.stop();
        SQLite3DB::getSQLite3DB()->closeDB();
        user = std::make_unique<User>();
    }

    BattleScene* enterBattle() {
        stage_.replaceScene(BattleScene::scene());
        frame();
        return dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
    }

    bool runUntil(const std::function<bool()>& done) {
        return loopback::waitUntil([&] {
            frame();
            return done();
        });
    }

    server_test::TemporaryFolder folder;
    server_test::ServerProcess server{folder.path(), {"--seed=7"}};
    bool connected = false;
};

// Encounters warn of the storm before round 12 and storm before each round from 13 on: the battle outlasts at least
// two storms, and the storm ends it.
constexpr int kStormRounds = 14;
// The server ends a battle at round 80; this one must end well before.
constexpr int kLongestBattle = 60;
constexpr engine::Vec2 kPassButton{568, 520};
constexpr engine::Vec2 kSecondShellButton{479, 51};
// The skill slots at 1136 wide.
constexpr engine::Vec2 kSkillSlots[] = {{843, 66}, {922, 66}, {1001, 66}};
constexpr int kTimeOutFrames = Round::kTurnSeconds * 60;

/// What a client does on its own turns, one after the other; once the list is done it passes.
enum class Turn { kStealth, kBlink, kFreeze, kDoubleShot, kSons, kDig, kWalkOff, kTimeOut, kPass };

/// The first client doubles its shot, digs a crater beside itself, walks off the crater's edge, blinks and lets a
/// turn run out; the second, in its rocket truck, fires the pod that splits into seekers, goes into stealth and fires
/// the freeze shell. The computer's freeze shell takes some turns of either.
const std::vector<Turn> kFirstPlan{Turn::kDoubleShot, Turn::kDig, Turn::kWalkOff, Turn::kBlink, Turn::kTimeOut};
const std::vector<Turn> kSecondPlan{Turn::kSons, Turn::kStealth, Turn::kFreeze};
constexpr engine::Vec2 kLeftArrow{144, 41};
constexpr engine::Vec2 kRightArrow{253, 41};
constexpr int kLongestWalkFrames = 240;
// The crater's middle lies this far ahead of the shooter's.
constexpr float kWalkIn = 36;
// More than a settling step: a fall into a crater.
constexpr int kFallen = 10;

void chooseSkills(bool first) {
    if (first) {
        Room::SKILL_1 = 3;
        Room::SKILL_2 = 4;
        Room::SKILL_3 = 0;
    } else {
        Room::SKILL_1 = 0;
        Room::SKILL_2 = 4;
        Room::SKILL_3 = 1;
    }
}

/// What one client saw of the shared battle: at each round start the terrain and where everyone stood, and what
/// happened on the way.
struct BattleRecord {
    std::map<int, std::string> terrain;
    /// Where the living stood once nobody was falling any more, in each round.
    std::map<int, std::string> places;
    /// Everyone's height at each round start.
    std::map<int, std::map<int, int>> heights;
    /// Per combatant, the most volleys one of its turns launched: sons and a second shot are volleys of their own.
    std::map<int, int> volleys;
    /// Combatants seen falling after the first round, by the round.
    std::set<std::pair<int, int>> falls;
    bool stormed = false;
    /// The winning side of the result.
    int winner = 0;
    /// The own turns played, with their rounds.
    std::vector<std::pair<Turn, int>> played;
    int timeOutFrames = 0;

    std::optional<int> roundOf(Turn turn) const {
        const auto found = std::ranges::find(played, turn, &std::pair<Turn, int>::first);
        return found == played.end() ? std::nullopt : std::optional(found->second);
    }

    void write(std::ostream& out) const {
        for (const auto& [round, hash] : terrain) out << "terrain " << round << ' ' << hash << '\n';
        for (const auto& [round, where] : places) out << "places " << round << ' ' << where << '\n';
        for (const auto& [uid, count] : volleys) out << "volleys " << uid << ' ' << count << '\n';
        for (const auto& [uid, round] : falls) out << "fall " << uid << ' ' << round << '\n';
        for (const auto& [round, row] : heights) {
            for (const auto& [uid, y] : row) out << "height " << round << ' ' << uid << ' ' << y << '\n';
        }
        for (const auto& [turn, round] : played) out << "turn " << static_cast<int>(turn) << ' ' << round << '\n';
        out << "stormed " << stormed << '\n' << "winner " << winner << '\n';
    }
    static BattleRecord read(std::istream& in) {
        BattleRecord record;
        for (std::string kind; in >> kind;) {
            int key = 0;
            if (kind == "stormed") {
                in >> record.stormed;
            } else if (kind == "winner") {
                in >> record.winner;
            } else if (in >> key; kind == "terrain") {
                in >> record.terrain[key];
            } else if (kind == "places") {
                std::getline(in >> std::ws, record.places[key]);
            } else if (kind == "volleys") {
                in >> record.volleys[key];
            } else if (int round = 0; kind == "fall" && in >> round) {
                record.falls.emplace(key, round);
            } else if (int uid = 0, y = 0; kind == "height" && in >> uid >> y) {
                record.heights[key][uid] = y;
            } else if (kind == "turn" && in >> round) {
                record.played.emplace_back(static_cast<Turn>(key), round);
            }
        }
        return record;
    }
};

/// Where every living combatant stands, in whole pixels, or nothing while one of them is still falling.
std::optional<std::string> settledPlaces() {
    std::ostringstream where;
    for (const auto& [uid, sprite] : battleUserMap) {
        if (sprite->isDead()) continue;
        if (sprite->isFalling() || sprite->getDropingListSize() > 0) return std::nullopt;
        where << uid << ':' << std::lround(sprite->position().x) << ',' << std::lround(sprite->position().y) << ' ';
    }
    return where.str();
}

/// Plays this client's turns of an encounter by touch as the plan says (the host's client also plays the computer)
/// and records the battle, until its result.
template <class Test>
BattleRecord playThePlan(Test& test, BattleScene& battle, const std::vector<Turn>& plan,
                         const char* stormShot = nullptr) {
    BattleRecord record;
    // Whichever client hosts, the computer never walks (a walk into a pit would end the battle early) and tries its
    // skills: the first index drawn adds the fourth entry, the second is the freeze shell.
    BattleAi::setRandomDraw([] { return 77U; });
    int handled = 0;
    int timingOut = 0;
    // Which side of the player the crater lies on.
    bool dugLeft = false;
    const auto aimAndLoose = [&](BattleUserSprite& me, float reach) {
        const MapPoint gun = me.getFirePosition();
        const engine::Vec2 at = battle.terrain()->toWorld({gun.x, gun.y});
        const float back = me.isFaceLeft() ? 1.0F : -1.0F;
        engine::stage().touchBegan(1, {at.x + back * 20, at.y - 15});
        test.frame();
        engine::stage().touchMoved(1, {at.x + back * reach, at.y - 50});
        test.frame();
        engine::stage().touchEnded(1, {at.x + back * reach, at.y - 50});
        test.frame();
    };
    const bool played = loopback::waitUntil([&] {
        test.frame();
        const int round = battle.getCurrentRound();
        if (round > 0 && !record.terrain.contains(round)) {
            record.terrain[round] = BattleScene::terrainHash();
            for (const auto& [uid, sprite] : battleUserMap) {
                record.heights[round][uid] = static_cast<int>(std::lround(sprite->position().y));
            }
        }
        if (!record.stormed && battle.terrain() && battle.terrain()->isStorming()) {
            record.stormed = true;
            if (stormShot) test.shoot(stormShot);
        }
        for (const auto& [uid, sprite] : battleUserMap) {
            int& most = record.volleys[uid];
            most = std::max(most, sprite->launcher().ledger().launchedVolleys());
            if (round > 1 && sprite->isFalling()) record.falls.emplace(uid, round);
        }
        if (round > 0 && !record.places.contains(round)) {
            if (const std::optional<std::string> where = settledPlaces()) record.places[round] = *where;
        }
        if (timingOut == round && actBattleUserId == user->uid) ++record.timeOutFrames;
        // A player looks before acting: everyone has landed.
        if (Round::ROUND_FLAG != Round::kUnlocked || actBattleUserId != user->uid || handled == round ||
            !record.places.contains(round)) {
            return round >= kLongestBattle || isShowGameOver;
        }
        handled = round;
        BattleUserSprite& me = *battleUserMap.at(user->uid);
        const Turn turn = record.played.size() < plan.size() ? plan[record.played.size()] : Turn::kPass;
        record.played.emplace_back(turn, round);
        switch (turn) {
            case Turn::kStealth:
            case Turn::kBlink:
            case Turn::kFreeze:
            case Turn::kDoubleShot:
                // The skills sit in the slots in the order chosen.
                test.tap(kSkillSlots[turn == Turn::kStealth || turn == Turn::kDoubleShot ? 0
                                     : turn == Turn::kBlink                              ? 1
                                                                                         : 2]);
                aimAndLoose(me, 60);
                // A silenced player may only pass.
                if (Round::ROUND_FLAG == Round::kUnlocked) test.tap(kPassButton);
                break;
            case Turn::kSons:
                test.tap(kSecondShellButton);
                aimAndLoose(me, 90);
                break;
            case Turn::kDig: {
                // A touch on the muzzle itself fires at power 0: the shell digs just ahead of the shooter.
                const MapPoint gun = me.getFirePosition();
                const engine::Vec2 at = battle.terrain()->toWorld({gun.x, gun.y});
                dugLeft = me.isFaceLeft();
                engine::stage().touchBegan(1, at);
                test.frame();
                engine::stage().touchEnded(1, at);
                test.frame();
                break;
            }
            case Turn::kWalkOff: {
                // Towards the crater's middle, down its side, then on to the end of the fall.
                const float from = me.position().x;
                engine::stage().touchBegan(1, dugLeft ? kLeftArrow : kRightArrow);
                for (int frames = 0; frames < kLongestWalkFrames && std::fabs(me.position().x - from) < kWalkIn;
                     ++frames) {
                    test.frame();
                    if (me.isFalling()) record.falls.emplace(user->uid, round);
                }
                engine::stage().touchEnded(1, dugLeft ? kLeftArrow : kRightArrow);
                for (int frames = 0; frames < kLongestWalkFrames && me.isFalling(); ++frames) test.frame();
                test.tap(kPassButton);
                break;
            }
            case Turn::kTimeOut: timingOut = round; break;
            case Turn::kPass: test.tap(kPassButton); break;
        }
        return round >= kLongestBattle || isShowGameOver;
    });
    EXPECT_TRUE(played && isShowGameOver) << "the battle never ended";
    record.winner = failflag;
    BattleAi::setRandomDraw(nullptr);
    return record;
}

/// The other client of the two-client battle, run as a process of its own by that test.
class SecondClient : public KitTest {
public:
    using KitTest::frame;
    using KitTest::shoot;
    using KitTest::tap;
};

TEST_F(BattleOverServer, ACampaignBattleRunsItsRoundsWithTheComputerAndALeaverIsLetGo) {
    ASSERT_TRUE(connected);
    BattleScene* const battle = enterBattle();
    ASSERT_TRUE(runUntil([&] { return battle->display() && battle->getCurrentRound() >= 1; }));
    ASSERT_GE(battleUserMap.size(), 2U);
    EXPECT_TRUE(battleUserMap.at(user->uid)->isHost()) << "the lone player's client runs the computers";

    // Whoever acts, the turns go round: the player passes, the computer shoots from this client.
    for (int turns = 0; turns < 4 && battle->getCurrentRound() < 3; ++turns) {
        const int round = battle->getCurrentRound();
        ASSERT_TRUE(
            runUntil([&] { return battle->getCurrentRound() > round || Round::ROUND_FLAG == Round::kUnlocked; }));
        if (Round::ROUND_FLAG == Round::kUnlocked) {
            shoot("battle_server_your_turn");
            tap({568, 520});
        }
        ASSERT_TRUE(runUntil([&] { return battle->getCurrentRound() > round; })) << "round " << round << " never ended";
    }
    EXPECT_GE(battle->getCurrentRound(), 3);
    shoot("battle_server_rounds");

    // Leaving: the server lets the leaver go at once.
    battleNetter.send(MsgCode(message::kLeaveBattle, json::object({{"pp", 0}})));
    ASSERT_TRUE(runUntil([&] { return failflag == 0 && !isShowGameOver; }));
}

TEST_F(BattleOverServer, ASwapOnTheComputersTurnStillEndsThatTurnItself) {
    ASSERT_TRUE(connected);
    Room::SKILL_1 = 0;
    BattleScene* const battle = enterBattle();
    ASSERT_TRUE(runUntil([&] { return battle->display() && battle->getCurrentRound() >= 1; }));
    const auto foe = std::ranges::find_if(battleUserMap, [](const auto& entry) { return entry.first < 0; });
    ASSERT_NE(foe, battleUserMap.end());
    const int computerUid = foe->first;
    BattleUserSprite* const computer = foe->second.get();
    bool stealthy = false;
    bool swappedOnItsTurn = false;
    for (int turns = 0; turns < 12 && !swappedOnItsTurn && !isShowGameOver; ++turns) {
        const int round = battle->getCurrentRound();
        ASSERT_TRUE(runUntil([&] {
            return battle->getCurrentRound() > round ||
                   (Round::ROUND_FLAG == Round::kUnlocked && actBattleUserId == user->uid);
        }));
        if (battle->getCurrentRound() > round) continue;
        if (!stealthy) {
            tap(kSkillSlots[0]);
            stealthy = BattleSkills::of(*battleUserMap.at(user->uid)).isUserStealth();
        }
        // As the player's swapping shell would on landing; the pass starts the next round at once.
        battle->addNirvanaEffect(computerUid, Status::kSpaceSwap, user->uid);
        const float mine = battleUserMap.at(user->uid)->position().x;
        tap(kPassButton);
        ASSERT_TRUE(runUntil([&] { return battle->getCurrentRound() > round || isShowGameOver; }));
        if (actBattleUserId != computerUid) continue;
        EXPECT_EQ(computer->position().x, mine) << "swapped at its round start";
        EXPECT_TRUE(computer->hasTurnMarker() || BattleSkills::of(*computer).isUserStealth());
        shoot("battle_server_swap");
        const int its = battle->getCurrentRound();
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(runUntil([&] { return battle->getCurrentRound() > its || isShowGameOver; }));
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(15))
            << "its own end of turn, not the server's watchdog, moved the battle on";
        swappedOnItsTurn = true;
    }
    EXPECT_TRUE(stealthy) << "the stealth skill by its button";
    EXPECT_TRUE(swappedOnItsTurn);
}

TEST_F(BattleOverServer, AKilledServerGivesTheLostConnectionDialog) {
    ASSERT_TRUE(connected);
    BattleScene* const battle = enterBattle();
    ASSERT_TRUE(runUntil([&] { return battle->display() != nullptr; }));
    server.stop(SIGKILL);
    ASSERT_TRUE(runUntil([&] { return battle->childByTag<DialogA>(1300) != nullptr; }));
    shoot("battle_connection_lost");
    DialogA* const dialog = battle->childByTag<DialogA>(1300);
    EXPECT_THAT(labelTexts(*dialog), testing::Contains(errorText(-11003)));
    // Its OK leads to the lobby, as the room floor sets the battle's exits; the other tests run without them.
    TempSence::installExits();
    LoginJumpDirector::installRoomExits();
    struct Uninstall {
        ~Uninstall() {
            RoomExits::lobbyScene = nullptr;
            RoomExits::addRankingTable = nullptr;
            RoomExits::friendPicker = nullptr;
            BattleExits::toHandOver = nullptr;
            BattleExits::toLobby = nullptr;
            BattleExits::campaignResult = nullptr;
        }
    } uninstall;
    const std::function<const engine::MenuItem*(const engine::Node&)> button =
        [&](const engine::Node& node) -> const engine::MenuItem* {
        if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) return item;
        for (const auto& child : node.children()) {
            if (const engine::MenuItem* found = button(*child)) return found;
        }
        return nullptr;
    };
    const engine::MenuItem* const ok = button(*dialog);
    ASSERT_NE(ok, nullptr);
    tap(ok->toWorld({ok->width() / 2, ok->height() / 2}));
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<Hall*>(stage_.scene()->mainLayer()) != nullptr; }));
}

TEST_F(BattleOverServer, TwoClientProcessesAndTheComputerPlayAWholeBattleOnTheSameTerrain) {
    ASSERT_TRUE(connected);
    const Json::Value second =
        server.post(server.ports().account, "/passport/reg.do", {{"nickName", "Bobby"}, {"sex", "0"}, {"cid", "2"}});
    const int secondUid = second["data"]["uid"].asInt();
    const std::string secondKey = second["data"]["sk"].asString();
    ASSERT_GT(secondUid, 0) << json::write(second);
    // The second player drives the rocket truck for a day: its pod splits into seekers.
    const std::vector<std::pair<std::string, std::string>> login{{"uid", std::to_string(secondUid)}, {"sk", secondKey}};
    auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
        more.insert(more.end(), login.begin(), login.end());
        return more;
    };
    for (const auto& [path, parameters] :
         {std::pair{"/hall/buyItem.do", with({{"tid", "2"}, {"typeId", "5"}, {"num", "1"}})},
          std::pair{"/hall/changeEuipment.do", with({{"tid", "2"}})}}) {
        const Json::Value reply = server.post(server.ports().lobby, path, parameters);
        ASSERT_EQ(json::getString(reply, "msg"), "1") << path << ' ' << json::write(reply);
    }
    const std::string theirs = (folder.path() / "second.txt").string();
    const std::string ready = (folder.path() / "ready").string();
    std::vector<std::string> arguments{"/proc/self/exe", "--gtest_filter=SecondClient.*"};
    std::vector<std::string> environment{"QUORVANT_SECOND_CLIENT=" + std::to_string(secondUid) + " " + secondKey + " " +
                                             std::to_string(server.ports().battleSocket) + " " + theirs + " " + ready,
                                         "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=0"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
    envp.push_back(nullptr);
    pid_t process = 0;
    ASSERT_EQ(posix_spawn(&process, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()), 0);
    // Both start within the server's gathering time: the other client first.
    ASSERT_TRUE(loopback::waitUntil([&] { return std::filesystem::exists(ready); }));
    Room::BATTLE_TYPE = Room::kEncounter;
    Room::PVE_ID = 0;
    Room::PVE_LEVEL = 0;
    chooseSkills(true);
    BattleScene* const battle = enterBattle();
    const BattleRecord mine = playThePlan(*this, *battle, kFirstPlan, "battle_two_clients_storm");
    EXPECT_GE(battleUserMap.size(), 3U) << "two players and the stage's foe";
    int status = -1;
    waitpid(process, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    shoot("battle_two_clients");
    std::ifstream lines(theirs);
    const BattleRecord other = BattleRecord::read(lines);

    // After every round both terrains hold the same bytes, and once all have landed everyone stands on the same
    // pixel; both clients see the battle end alike.
    ASSERT_EQ(mine.terrain.size(), other.terrain.size());
    ASSERT_GE(mine.terrain.size(), static_cast<std::size_t>(kStormRounds));
    for (const auto& [round, hash] : mine.terrain) {
        ASSERT_TRUE(other.terrain.contains(round)) << "round " << round;
        EXPECT_EQ(hash, other.terrain.at(round)) << "round " << round;
        if (mine.places.contains(round) && other.places.contains(round)) {
            EXPECT_EQ(mine.places.at(round), other.places.at(round)) << "round " << round;
        }
    }
    EXPECT_NE(mine.winner, 0);
    EXPECT_EQ(mine.winner, other.winner);
    std::set<std::string> terrains;
    for (const auto& [round, hash] : mine.terrain) terrains.insert(hash);
    EXPECT_GE(terrains.size(), 4U) << "the shells and the storm dug the terrain on the way";

    // Each planned turn was played, and did what it was for on both clients.
    for (const Turn turn : kFirstPlan) EXPECT_TRUE(mine.roundOf(turn)) << static_cast<int>(turn);
    ASSERT_TRUE(mine.roundOf(Turn::kWalkOff));
    EXPECT_TRUE(mine.falls.contains({user->uid, *mine.roundOf(Turn::kWalkOff)}));
    for (const Turn turn : {Turn::kSons, Turn::kStealth}) EXPECT_TRUE(other.roundOf(turn)) << static_cast<int>(turn);
    for (const BattleRecord* seen : {&mine, &other}) {
        EXPECT_GE(seen->volleys.at(user->uid), 2) << "the double shot";
        EXPECT_GE(seen->volleys.at(secondUid), 2) << "the pod's seekers are a volley of their own";
        if (const std::optional<int> walked = mine.roundOf(Turn::kWalkOff);
            walked && seen->heights.contains(*walked + 1)) {
            EXPECT_LT(seen->heights.at(*walked + 1).at(user->uid), seen->heights.at(*walked).at(user->uid) - kFallen)
                << "the player walked off the crater's edge and fell";
        }
        EXPECT_TRUE(seen->stormed);
    }
    EXPECT_TRUE(is_use_double);
    EXPECT_GE(mine.timeOutFrames, kTimeOutFrames) << "the turn ran out by itself";
}

TEST_F(SecondClient, PlaysTheOtherSideOfTheTwoClientBattle) {
    const char* const given = std::getenv("QUORVANT_SECOND_CLIENT");
    if (!given) GTEST_SKIP() << "run by the two-client test";
    std::istringstream fields(given);
    int uid = 0;
    std::string key;
    std::string port;
    std::string recordFile;
    std::string ready;
    fields >> uid >> key >> port >> recordFile >> ready;
    SQLite3DB::getSQLite3DB()->openDB();
    user = std::make_unique<User>(uid);
    user->sk = key;
    setLoginPairSource([] { return LoginPair{user->uid, user->sk}; });
    IP_BATTLE_LOGIN = "127.0.0.1";
    BATTLE_LOGIN_PORT_TCP = port;
    ASSERT_NE(BattleConnnects::connectBattleBattle(), ConnectResult::Failed);
    Room::BATTLE_TYPE = Room::kEncounter;
    Room::PVE_ID = 0;
    Room::MAP_ID = 1;
    chooseSkills(false);
    stage_.replaceScene(BattleScene::scene());
    frame();
    std::ofstream(ready) << "ready\n";
    auto* const battle = dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
    ASSERT_NE(battle, nullptr);
    const BattleRecord record = playThePlan(*this, *battle, kSecondPlan);
    std::ofstream out(recordFile);
    record.write(out);
    out.close();
    stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
    frame();
    battleNetter.stop();
    SQLite3DB::getSQLite3DB()->closeDB();
}

}  // namespace

namespace {

/// A second player that speaks the battle protocol by hand, so that it can leave at exactly the moment wanted.
class HandPlayedPeer {
public:
    HandPlayedPeer(int port, int uid, const std::string& key) : socket_(server_test::connectTo(port)), uid_(uid) {
        send(message::kLogin, json::object({{"sessionKey", key}, {"uid", uid}}));
        reader_ = std::thread([this] {
            FrameReader frames(Frame::Direction::ToClient);
            for (std::string piece; !(piece = socket_.read(1)).empty();) {
                frames.append(piece);
                while (std::optional<Frame> frame = frames.next()) {
                    const std::lock_guard lock(mutex_);
                    arrived_.push_back(json::parse(frame->body).value_or(Json::Value()));
                    arrived_.back()["code"] = frame->code;
                }
            }
        });
    }
    ~HandPlayedPeer() { lose(); }

    int uid() const { return uid_; }
    void send(message::Code code, const Json::Value& body) {
        socket_.write(encodeFrame(Frame::Direction::ToServer, code, json::write(body) + "\n"));
    }
    /// What came since the last call, in order, each with its "code".
    std::vector<Json::Value> take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(arrived_, {});
    }
    /// The connection goes, without a word.
    void lose() {
        ::shutdown(socket_.descriptor(), SHUT_RDWR);
        if (reader_.joinable()) reader_.join();
        socket_.close();
    }

private:
    loopback::Socket socket_;
    int uid_;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<Json::Value> arrived_;
};

/// When the hand-played player goes, and how.
enum class Moment { kLoading, kAiming, kInFlight, kDead, kComputerAiming };
struct LeaveCase {
    const char* name;
    Moment moment;
    bool byMessage;
    bool peerHosts;
};

// Names the case in the test's listing, rather than its bytes.
void PrintTo(const LeaveCase& given, std::ostream* out) {
    *out << given.name;
}

class LeaverNeverHangs : public BattleOverServer, public testing::WithParamInterface<LeaveCase> {};

// Well below the server's 25 s watchdog: a hang that only the watchdog ends shows.
constexpr auto kNextTurnPatience = std::chrono::seconds(12);

TEST_P(LeaverNeverHangs, TheOtherPlayersBattleGoesOnOrEnds) {
    const LeaveCase& given = GetParam();
    ASSERT_TRUE(connected);
    const Json::Value reply =
        server.post(server.ports().account, "/passport/reg.do", {{"nickName", "Leaver"}, {"sex", "1"}, {"cid", "2"}});
    HandPlayedPeer peer(server.ports().battleSocket, reply["data"]["uid"].asInt(), reply["data"]["sk"].asString());
    Room::BATTLE_TYPE = Room::kEncounter;
    Room::PVE_ID = 0;
    Room::PVE_LEVEL = 0;
    BattleAi::setRandomDraw([] { return 77U; });
    // The first to ask hosts the encounter. A room line outside a room is refused at once: that answer says that
    // the server has read the start before it.
    const auto askToStart = [&] {
        peer.send(message::kStartGame, json::object({{"uid", peer.uid()}, {"fid", 0}, {"fLevel", 0}}));
        peer.send(message::kRoomChat, json::object({{"s", "hi"}, {"t", 2}, {"v", 0}}));
        std::vector<Json::Value> seen;
        ASSERT_TRUE(loopback::waitUntil([&] {
            for (Json::Value& message : peer.take()) seen.push_back(std::move(message));
            return std::ranges::any_of(seen, [](const Json::Value& m) { return m["code"] == message::kRoomChat; });
        }));
    };
    if (given.peerHosts) {
        askToStart();
    } else {
        // The same for this client, before its battle scene reads the answers; the scene's own start changes nothing.
        battleNetter.send(MsgCode(message::kStartGame, json::object({{"uid", user->uid}, {"fid", 0}, {"fLevel", 0}})));
        battleNetter.send(MsgCode(message::kRoomChat, json::object({{"s", "hi"}, {"t", 2}, {"v", 0}})));
        ASSERT_TRUE(loopback::waitUntil([] {
            return std::ranges::any_of(battleNetter.queue().get_protocal_content(),
                                       [](const JsonObjectPair& m) { return m.code == message::kRoomChat; });
        }));
    }
    BattleScene* const battle = enterBattle();
    if (!given.peerHosts) askToStart();

    bool gone = false;
    bool dead = false;
    // The server's round when the peer went: the next turn is one of a later round.
    int serverRound = 0;
    int goneInRound = 0;
    std::chrono::steady_clock::time_point goneAt;
    const auto go = [&] {
        if (given.byMessage) peer.send(message::kLeaveBattle, json::object({{"pp", 0}}));
        peer.lose();
        gone = true;
        goneInRound = serverRound;
        goneAt = std::chrono::steady_clock::now();
    };
    const auto pass = [&](int aid) {
        peer.send(message::kRoundOver,
                  json::object({{"aid", aid}, {"pid", -2}, {"resTime", 16}, {"isTimeOver", 1}, {"uid", peer.uid()}}));
    };
    Json::Value start;
    const bool settled = loopback::waitUntil([&] {
        frame();
        if (Round::ROUND_FLAG == Round::kUnlocked && actBattleUserId == user->uid) tap(kPassButton);
        for (const Json::Value& message : gone ? std::vector<Json::Value>{} : peer.take()) {
            const int code = message["code"].asInt();
            const Json::Value& data = message["data"];
            if (code == message::kStartGame) {
                start = message;
                if (given.moment == Moment::kLoading) return go(), false;
                peer.send(message::kLoaded, json::object({{"uid", peer.uid()}}));
            }
            if (code != message::kRoundStart) continue;
            const int actor = json::getInt(data, "fo");
            const int round = json::getInt(data, "r");
            serverRound = round;
            if (dead) return go(), false;
            if (actor == peer.uid()) {
                if (given.moment == Moment::kAiming) return go(), false;
                if (given.moment == Moment::kInFlight) {
                    const Json::Value& rows = start["rows"];
                    const auto own = std::ranges::find_if(
                        rows, [&](const Json::Value& row) { return json::getInt(row, "uid") == peer.uid(); });
                    peer.send(message::kFire, json::object({{"aid", 1},
                                                            {"p", 1},
                                                            {"t", 1},
                                                            {"d", 0},
                                                            {"x", BattleSocket::floatToChar(json::getFloat(*own, "x"))},
                                                            {"y", BattleSocket::floatToChar(json::getFloat(*own, "y"))},
                                                            {"a", BattleSocket::floatToChar(60)},
                                                            {"v", BattleSocket::floatToChar(12)}}));
                    return go(), false;
                }
                if (given.moment == Moment::kDead) {
                    // Out through the bottom of the map: dead, the turn ends, and it goes a turn later.
                    peer.send(
                        message::kMove,
                        json::object({{"aid", 1}, {"x", 400}, {"y", 0}, {"m", 0}, {"a", 0}, {"e", 0}, {"r", round}}));
                    peer.send(message::kRoundOver,
                              json::object(
                                  {{"aid", 1}, {"pid", -3}, {"resTime", 16}, {"isTimeOver", 1}, {"uid", peer.uid()}}));
                    dead = true;
                    continue;
                }
                pass(1);
            } else if (actor < 0 && given.peerHosts) {
                if (given.moment == Moment::kComputerAiming) return go(), false;
                pass(actor);
            }
        }
        if (!gone) return false;
        const bool nextTurn = battle->getCurrentRound() > goneInRound && actBattleUserId != peer.uid();
        if (nextTurn && battleUserMap.contains(peer.uid())) {
            // Its last shell has landed first: a turn that starts under it would dig a terrain of its own.
            EXPECT_FALSE(battleUserMap.at(peer.uid())->launcher().isBusy()) << given.name;
        }
        return nextTurn || isShowGameOver;
    });
    ASSERT_TRUE(settled) << given.name << ": the peer never got to go, or the battle stopped";
    const auto waited = std::chrono::steady_clock::now() - goneAt;
    EXPECT_LT(waited, kNextTurnPatience) << given.name;
    ASSERT_TRUE(start.isObject());
    const auto peerRow = std::ranges::find_if(
        start["rows"], [&](const Json::Value& row) { return json::getInt(row, "uid") == peer.uid(); });
    EXPECT_EQ(json::getInt(*peerRow, "ho") == 1, given.peerHosts) << given.name;
    if (given.peerHosts && !isShowGameOver) {
        EXPECT_TRUE(battleUserMap.at(user->uid)->isHost()) << given.name;
    }
    BattleAi::setRandomDraw(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, LeaverNeverHangs,
    testing::Values(LeaveCase{"leaves while loading", Moment::kLoading, true, false},
                    LeaveCase{"is cut off while loading", Moment::kLoading, false, false},
                    LeaveCase{"leaves while aiming", Moment::kAiming, true, false},
                    LeaveCase{"is cut off while aiming", Moment::kAiming, false, false},
                    LeaveCase{"is cut off with the shell in flight", Moment::kInFlight, false, false},
                    LeaveCase{"leaves when dead", Moment::kDead, true, false},
                    LeaveCase{"the host is cut off while aiming", Moment::kAiming, false, true},
                    LeaveCase{"the host leaves while its computer aims", Moment::kComputerAiming, true, true},
                    LeaveCase{"the host leaves with the shell in flight", Moment::kInFlight, true, true}),
    [](const testing::TestParamInfo<LeaveCase>& info) {
        std::string name = info.param.name;
        std::ranges::replace(name, ' ', '_');
        return name;
    });

}  // namespace
