#include <signal.h>

#include "battle/BattleScene.h"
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

TEST_F(BattleOverServer, AKilledServerGivesTheLostConnectionDialog) {
    ASSERT_TRUE(connected);
    BattleScene* const battle = enterBattle();
    ASSERT_TRUE(runUntil([&] { return battle->display() != nullptr; }));
    server.stop(SIGKILL);
    ASSERT_TRUE(runUntil([&] { return battle->childByTag<DialogA>(1300) != nullptr; }));
    shoot("battle_connection_lost");
}

}  // namespace
