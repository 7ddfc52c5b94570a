/*
 * Plays one journey against a server process started for the test: fetch the address list, check
 * the version, register, reload the daily data, then chat over a socket. Each step feeds the next,
 * as the list supplies the addresses for setAreaAddresses and the registration reply supplies the
 * uid and key. Replies go through the game's own parsers into the global user, whose fields are
 * then checked.
 */
#include <gmock/gmock.h>

#include "data/ServerClock.h"
#include "data/UserParser.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Json.h"
#include "socket/Connections.h"
#include "socket/NetworkActivity.h"
#include "socket/PendingRequest.h"
#include "socket/ServerAddress.h"
#include "tests/data/GameDataTest.h"
#include "tests/support/ServerProcess.h"

namespace {

/// The game's own requests and parsers against the real local server.
class ServerContract : public GameDataTest {
protected:
    ServerContract() {
        // The members are constructed before this body runs, so the server's port can already be
        // read here.
        SERVER_POTR = std::to_string(server.ports().configuration);
        SERVER_IP = "127.0.0.1";
    }
    // A destructor's body runs before its members are destroyed, so network activity stops while
    // the server and its folder still exist.
    ~ServerContract() override { NetworkActivity::stopAll(); }

    /// Sends one request the way a screen does and waits for its outcome on this, the engine's, thread.
    HttpPostJsonObject ask(HttpServer to, std::string path, HttpParams params = {}) {
        // Declared before the request because the callback writes to it by reference; the request
        // is then destroyed first.
        std::optional<HttpPostJsonObject> outcome;
        PendingRequest request;
        request.send(to, std::move(path), std::move(params), [&](const HttpPostJsonObject& reply) { outcome = reply; });
        EXPECT_TRUE(loopback::waitUntil([&] { return outcome.has_value(); }));
        // After a wait that ran out, the failure is already recorded and the caller gets a default
        // reply instead of an empty optional being read.
        return outcome.value_or(HttpPostJsonObject());
    }

    server_test::TemporaryFolder home;
    // Must stay below home, whose path its initialiser reads.
    server_test::ServerProcess server{home.path() / "data"};
};

TEST_F(ServerContract, AGuestRegistersLogsInAndChatsWithTheGamesOwnCode) {
    const HttpPostJsonObject list = ask(HttpServer::Config, "/server.json");
    ASSERT_TRUE(list.ok());
    const Json::Value& area = list.get_data()["v"][0];
    const std::string hall = area["addH"].asString(), passport = area["addP"].asString();
    const std::string battle = area["addB"].asString(), chat = area["addC"].asString();
    setAreaAddresses({.hall = hall, .passport = passport, .battle = battle, .chat = chat});
    EXPECT_TRUE(ask(HttpServer::Config, "/version.json", {{"vv", 103}}).ok());

    const HttpPostJsonObject registered =
        ask(HttpServer::Passport, "/passport/reg.do", {{"nickName", "炮手Kim"}, {"sex", 0}, {"cid", 103}});
    ASSERT_TRUE(registered.ok()) << json::write(registered.get_root());
    // The parsers write into the global user, so it must exist before saveReduceUserInfo.
    user = std::make_unique<User>(json::getInt(registered.get_data(), "uid"));
    user->setLoginTime();
    saveReduceUserInfo(registered.get_data());
    EXPECT_FALSE(user->sk.empty());
    EXPECT_EQ(user->getNickName(), "炮手Kim");
    EXPECT_EQ(user->getSex(), 0);
    EXPECT_GT(user->getMoney1(), 0);
    // Fatal, because the weapon's id is the key of the look-ups below, and at() throws on a
    // missing key.
    ASSERT_NE(user->getWeapon(), 0);
    EXPECT_EQ(user->upgradeMap.at(user->getWeapon()).solt3, -1);
    EXPECT_EQ(EqComparison(user->getWeapon()), -1) << "the first weapon is for good";
    EXPECT_FALSE(user->bagMap.empty());
    EXPECT_EQ(user->today.size(), 14u);

    // Lobby requests carry the record's login pair by themselves.
    const int coins = user->getMoney1();
    const HttpPostJsonObject daily = ask(HttpServer::Hall, "/hall/reloadDaliy.do");
    ASSERT_TRUE(daily.ok()) << json::write(daily.get_root());
    saveUserInfo(daily.get_data());
    EXPECT_EQ(user->getMoney1(), coins);
    // Spoils the key for a single request; the registration reply then gives the right one back
    // for the chat below.
    user->sk = "a-key-of-nobody";
    EXPECT_EQ(ask(HttpServer::Hall, "/hall/reloadDaliy.do").get_msg(), status::kSessionExpired);
    user->sk = json::getString(registered.get_data(), "sk");

    ASSERT_EQ(ChatConnects::connectChat(), ConnectResult::Connected);
    chatNetter.send({message::kHallChat, json::object({{"s", "你好 all"}, {"t", 0}})});
    // Collects over repeated polls, since a poll made before the echo arrives finds nothing.
    std::vector<JsonObjectPair> heard;
    ASSERT_TRUE(loopback::waitUntil([&] {
        std::ranges::move(chatNetter.queue().get_protocal_content(), std::back_inserter(heard));
        return !heard.empty();
    }));
    EXPECT_EQ(heard.front().code, message::kHallChat);
    EXPECT_EQ(heard.front().json.get_msg(), status::kOk);
    EXPECT_EQ(json::getString(heard.front().json.get_data(), "s"), "你好 all");
    // The message sent held only "s" and "t", so the name was added by the server.
    EXPECT_EQ(json::getString(heard.front().json.get_data(), "n"), "炮手Kim");
    EXPECT_FALSE(chatNetterExceptionProcessor.disconnected());
}

}  // namespace
