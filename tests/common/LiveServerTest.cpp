/*
 * Plays one purchase against a running server process, from the list of areas to a second login.
 * Each reply feeds the next step: the areas give the addresses, the switches give the price, and
 * registering gives the account that the global user then holds. The refill is bought by tapping
 * the real panel, and the second login shows whether the server counted the same coins.
 */
#include "common/DialogA.h"
#include "common/UiConstants.h"
#include "common/UserHallHeadSprite.h"
#include "data/Switches.h"
#include "data/User.h"
#include "data/UserParser.h"
#include "protocol/Json.h"
#include "socket/LoginPair.h"
#include "socket/NetworkActivity.h"
#include "socket/PendingRequest.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"
#include "tests/support/ServerProcess.h"

namespace {

using engine::Vec2;

class LiveServer : public KitTest {
protected:
    LiveServer() : server(home_ + "/server") {
        // The source reads the global user whenever it is called, so it follows each replacement
        // of that user without being set again.
        setLoginPairSource([] { return LoginPair{user->uid, user->sk}; });
    }
    ~LiveServer() override {
        // Transfers are stopped before the user is replaced, and this body runs before the members
        // are destroyed, so both happen while the request and the server still exist.
        NetworkActivity::stopAll();
        user = std::make_unique<User>();
    }

    /// Sends a request and runs frames until its reply has been handled.
    HttpPostJsonObject ask(HttpServer to, const std::string& path, HttpParams params = {}) {
        // The reply handler fills this local while waitUntil keeps running frames. If nothing
        // comes, the expectation fails and the caller gets a time-out reply instead of an empty
        // optional.
        std::optional<HttpPostJsonObject> answer;
        request.send(to, path, std::move(params), [&answer](const HttpPostJsonObject& reply) { answer = reply; });
        EXPECT_TRUE(loopback::waitUntil([&] {
            frame();
            return answer.has_value();
        }));
        return answer.value_or(HttpPostJsonObject::failure(status::kTimeout));
    }

    server_test::ServerProcess server;
    PendingRequest request;
};

TEST_F(LiveServer, ARefillIsChargedOnceAndTheServerAgrees) {
    // The configuration server's address has to be set before the first request, since the other
    // addresses come from its answer.
    SERVER_IP = "127.0.0.1";
    SERVER_POTR = std::to_string(server.ports().configuration);

    const HttpPostJsonObject areas = ask(HttpServer::Config, "/server.json");
    const Json::Value& area = json::getArray(areas.get_data(), "v")[0];
    const std::string hall = json::getString(area, "addH"), passport = json::getString(area, "addP");
    const std::string battle = json::getString(area, "addB"), chat = json::getString(area, "addC");
    setAreaAddresses({.hall = hall, .passport = passport, .battle = battle, .chat = chat});
    saveSwitches(ask(HttpServer::Config, "/parms.json").get_root());
    const int price = switchValue(SwitchKey::kVitalityRefillPrice);
    // With a price of 0 the later check of the coins would pass even if nothing had been charged.
    ASSERT_GT(price, 0);

    const HttpPostJsonObject login =
        ask(HttpServer::Passport, "/passport/reg.do", {{"nickName", "Refiller"}, {"sex", "1"}, {"cid", "2"}});
    ASSERT_TRUE(login.ok()) << login.get_msg();
    // As the login screen does it.
    const Json::Value& data = login.get_data();
    user = std::make_unique<User>(json::getInt(data, "uid"));
    user->sk = json::getString(data, "sk");
    user->today = json::getString(data, "today");
    user->setLoginTime();
    saveReduceUserInfo(data);
    ASSERT_GT(user->uid, 0);
    const int coins = user->getMoney1();
    ASSERT_GE(coins, price);
    // Vitality has to start below its limit, so that the refill has something to fill.
    user->setVim(1);

    UserHallHeadSprite* const panel = root->addChild(UserHallHeadSprite::initUserHallHeadSprite());
    panel->setPosition({300, 500});
    frame();
    // The buy button, through the panel's own touch handling, then the question's OK.
    tap(panel->toWorld({322, 61}));
    ASSERT_NE(root->childByTag<DialogA>(SharedTag::kVitalityDialog), nullptr);
    // From the centre at y = 320 this is 320 - 265 + 84 + 20 = 159, where the dialog's OK button
    // stands.
    tap(VisibleRect::center() + Vec2(0, -265 + 84 + 20));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return user->vimBuy == 1;
    }));
    EXPECT_EQ(user->getMoney1(), coins - price);
    EXPECT_EQ(user->getVim(), user->getUserVimLimit());

    const int uid = user->uid;
    const HttpPostJsonObject again =
        ask(HttpServer::Passport, "/passport/logink.do", {{"uid", std::to_string(uid)}, {"sk", user->sk}});
    ASSERT_TRUE(again.ok()) << again.get_msg();
    // A new user drops the totals the client worked out itself, so the coins and the refill count
    // compared below come from the server's reply. The uid was copied first because this line
    // destroys the old user.
    user = std::make_unique<User>(uid);
    saveReduceUserInfo(again.get_data());
    EXPECT_EQ(user->getMoney1(), coins - price);
    EXPECT_EQ(user->vimBuy, 1);
}

}  // namespace
