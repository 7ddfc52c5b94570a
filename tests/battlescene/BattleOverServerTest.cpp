#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "battle/BattleAi.h"
#include "battle/BattleScene.h"
#include "battle/BattleSkills.h"
#include "battle/BattleUILayer.h"
#include "battle/DestroyMap.h"
#include "battle/Round.h"
#include "common/DialogA.h"
#include "data/Room.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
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
    server_test::ServerProcess server{folder.path()};
    bool connected = false;
};

constexpr int kSharedRounds = 8;
constexpr engine::Vec2 kPassButton{568, 520};
// The skill slots at 1136 wide: stealth, blink and the freeze shell are chosen for the two-client battle.
constexpr engine::Vec2 kSkillSlots[] = {{843, 66}, {922, 66}, {1001, 66}};

void chooseSkills() {
    Room::SKILL_1 = 0;
    Room::SKILL_2 = 4;
    Room::SKILL_3 = 1;
}

/// Plays this client's turns of an encounter with short shots (the host's client also plays the computer) and notes the
/// terrain at the start of every round, until the rounds are played.
template <class Test>
std::map<int, std::string> playByPassing(Test& test, BattleScene& battle) {
    std::map<int, std::string> hashes;
    int ownTurns = 0;
    // Whichever client hosts, the computer never walks (a walk into a pit would end the battle early) and tries its
    // skills: the first index drawn adds the fourth entry, the second is the freeze shell.
    BattleAi::setRandomDraw([] { return 77U; });
    const bool played = loopback::waitUntil([&] {
        test.frame();
        const int round = battle.getCurrentRound();
        if (round > 0 && !hashes.contains(round)) hashes[round] = BattleScene::terrainHash();
        if (Round::ROUND_FLAG == Round::kUnlocked && actBattleUserId == user->uid) {
            // A short lob that lands near: every own turn digs a crater for the other client to replay. The first
            // three turns use a skill first: stealth, the blink, the freeze shell.
            BattleUserSprite* const me = battleUserMap.at(user->uid);
            if (ownTurns < 3) test.tap(kSkillSlots[ownTurns]);
            ++ownTurns;
            const MapPoint gun = me->getFirePosition();
            const engine::Vec2 at = battle.terrain()->toWorld({gun.x, gun.y});
            const float back = me->isFaceLeft() ? 1.0F : -1.0F;
            engine::stage().touchBegan(1, {at.x + back * 20, at.y - 15});
            test.frame();
            engine::stage().touchMoved(1, {at.x + back * 60, at.y - 50});
            test.frame();
            engine::stage().touchEnded(1, {at.x + back * 60, at.y - 50});
            test.frame();
            if (Round::ROUND_FLAG == Round::kUnlocked) test.tap(kPassButton);
        }
        return round >= kSharedRounds || isShowGameOver;
    });
    EXPECT_TRUE(played) << "the rounds never came";
    EXPECT_GE(ownTurns, 1) << "a skill was tried";
    BattleAi::setRandomDraw(nullptr);
    return hashes;
}

/// The other client of the two-client battle, run as a process of its own by that test.
class SecondClient : public KitTest {
public:
    using KitTest::frame;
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
}

TEST_F(BattleOverServer, TwoClientProcessesAndTheComputerShareTheTerrainOfEveryRound) {
    ASSERT_TRUE(connected);
    const Json::Value second =
        server.post(server.ports().account, "/passport/reg.do", {{"nickName", "Bobby"}, {"sex", "0"}, {"cid", "2"}});
    ASSERT_GT(second["data"]["uid"].asInt(), 0) << json::write(second);
    const std::string hashes = (folder.path() / "second.txt").string();
    const std::string ready = (folder.path() / "ready").string();
    std::vector<std::string> arguments{"/proc/self/exe", "--gtest_filter=SecondClient.*"};
    std::vector<std::string> environment{"QUORVANT_SECOND_CLIENT=" + std::to_string(second["data"]["uid"].asInt()) +
                                             " " + second["data"]["sk"].asString() + " " +
                                             std::to_string(server.ports().battleSocket) + " " + hashes + " " + ready,
                                         "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=0"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
    envp.push_back(nullptr);
    pid_t other = 0;
    ASSERT_EQ(posix_spawn(&other, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()), 0);
    // Both start within the server's gathering time: the other client first.
    ASSERT_TRUE(loopback::waitUntil([&] { return std::filesystem::exists(ready); }));
    Room::BATTLE_TYPE = Room::kEncounter;
    Room::PVE_ID = 0;
    Room::PVE_LEVEL = 0;
    chooseSkills();
    BattleScene* const battle = enterBattle();
    const std::map<int, std::string> mine = playByPassing(*this, *battle);
    int status = -1;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    shoot("battle_two_clients");

    std::map<int, std::string> theirs;
    std::ifstream lines(hashes);
    int round = 0;
    std::string hash;
    while (lines >> round >> hash) theirs[round] = hash;
    ASSERT_GE(mine.size(), static_cast<std::size_t>(kSharedRounds - 1));
    int compared = 0;
    for (const auto& [shared, mineHash] : mine) {
        if (!theirs.contains(shared)) continue;
        EXPECT_EQ(mineHash, theirs[shared]) << "round " << shared;
        ++compared;
    }
    EXPECT_GE(compared, kSharedRounds - 1);
    std::set<std::string> terrains;
    for (const auto& [shared, mineHash] : mine) terrains.insert(mineHash);
    EXPECT_GE(terrains.size(), 2U) << "the shells dug the terrain on the way";
    EXPECT_GE(battleUserMap.size(), 3U) << "two players and the stage's foe";
}

TEST_F(SecondClient, PlaysTheOtherSideOfTheTwoClientBattle) {
    const char* const given = std::getenv("QUORVANT_SECOND_CLIENT");
    if (!given) GTEST_SKIP() << "run by the two-client test";
    std::istringstream fields(given);
    int uid = 0;
    std::string key;
    std::string port;
    std::string hashes;
    std::string ready;
    fields >> uid >> key >> port >> hashes >> ready;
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
    chooseSkills();
    stage_.replaceScene(BattleScene::scene());
    frame();
    std::ofstream(ready) << "ready\n";
    auto* const battle = dynamic_cast<BattleScene*>(stage_.scene()->mainLayer());
    ASSERT_NE(battle, nullptr);
    std::ofstream out(hashes);
    for (const auto& [round, hash] : playByPassing(*this, *battle)) out << round << ' ' << hash << '\n';
    stage_.replaceScene(engine::Scene::create(engine::Layer::create()));
    frame();
    battleNetter.stop();
    SQLite3DB::getSQLite3DB()->closeDB();
}

}  // namespace
