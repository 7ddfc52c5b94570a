/*
 * Drives the login scene through its area list, its server menu and the blinking words of its
 * start button, and reads the results from the global address variables and the node tree. The
 * fixture fills the area map before a scene is created, so the scene finds its servers at once,
 * and it points the scene's own requests at a listener that stays silent. Tests change a global
 * behind the scene's back and then act, so that a value which returns must have been written by
 * that action. The globals outlive a test and are therefore reset when the fixture goes.
 */
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "login/LoginScene.h"
#include "protocol/BuildSettings.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

using engine::Vec2;

/// The login scene of a later visit, whose server list has arrived already; nothing answers its requests.
class AreaChoice : public KitTest {
protected:
    // The listener is a member and so exists before this body runs, which makes its port available
    // here. The database is opened first because a test stores the last area in it before creating
    // the scene.
    AreaChoice() {
        SQLite3DB::getSQLite3DB()->openDB();
        SERVER_IP = IP_PASSPORT = "127.0.0.1";
        SERVER_POTR = PASSPORT_PORT = silent.portText();
        channel_id = 2;
        AreaMap = {{1, Area{.serverId = 1001,
                            .serverName = "One",
                            .addB = "10.0.0.1:8001:9001",
                            .addH = "10.0.0.1:7001",
                            .addP = "10.0.0.1:6001",
                            .addC = "10.0.0.1:5001:4001"}},
                   {2, Area{.serverId = 1002,
                            .serverName = "Two",
                            .addB = "10.0.0.2:8002:9002",
                            .addH = "10.0.0.2:7002",
                            .addP = "10.0.0.2:6002",
                            .addC = "10.0.0.2:5002:4002"}}};
    }
    // Later tests in the same program would otherwise start with these areas and this channel. The
    // stage is emptied while the listener is still alive, since members are destroyed after this
    // body.
    ~AreaChoice() override {
        AreaMap.clear();
        areaRegin = 0;
        channel_id = 103;
        stage_.clear();
    }

    static Vec2 at(Vec2 offset) { return VisibleRect::center() + offset; }

    loopback::Listener silent;
};

TEST_F(AreaChoice, TheLastUsedEntryConfirmsTheAreaWithoutTouchingTheChatAddresses) {
    // Must be stored before the scene is created, because the choice has been made by the end of
    // the first frame.
    SQLite3DB::getSQLite3DB()->saveLastAreaId(2);
    auto* const login = root->addChild(LoginScene::create());
    frame();
    EXPECT_EQ(areaRegin, 2) << "the stored last area is chosen";
    EXPECT_EQ(IP_HALL, "10.0.0.2");
    EXPECT_EQ(CHAT_PORT_TCP, "4002");

    // The addresses change behind the scene's back; confirming the last area sets all but the chat's again.
    IP_HALL = IP_PASSPORT = IP_BATTLE_LOGIN = IP_CHAT = "0";
    tap(at({0, -285}));
    ASSERT_TRUE(login->isAreaLayerOpen()) << "the area strip opens the list";
    // This point is 70 right of and 100 above the centre, on the last-used entry. It confirms area
    // 2 again and closes the list.
    tap(at({-80 + 150, 60 + 40}));
    EXPECT_FALSE(login->isAreaLayerOpen());
    EXPECT_EQ(areaRegin, 2);
    EXPECT_EQ(IP_HALL, "10.0.0.2");
    EXPECT_EQ(HALL_PORT, "7002");
    EXPECT_EQ(IP_PASSPORT, "10.0.0.2");
    EXPECT_EQ(IP_BATTLE_LOGIN, "10.0.0.2");
    EXPECT_EQ(BATTLE_LOGIN_PORT_TCP, "9002");
    EXPECT_EQ(IP_CHAT, "0") << "the chat addresses are left as they are";
}

TEST_F(AreaChoice, TheServerChoicesPointTheLobbyAtTheirHostAndShowWhichIsChosen) {
    auto* const login = root->addChild(LoginScene::create());
    frame();
    // The menu has no parent and so cannot be touched on screen; the test reaches it through the
    // scene and activates its items directly.
    engine::Menu* const servers = login->serverMenu();
    ASSERT_NE(servers, nullptr) << "built with the login layer";
    EXPECT_EQ(servers->parent(), nullptr) << "but never shown";
    auto* const first = servers->childByTag<engine::MenuItem>(111);
    auto* const second = servers->childByTag<engine::MenuItem>(112);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->position(), at({-35, -147}));
    EXPECT_EQ(second->position(), at({35, -147}));
    EXPECT_THAT(labelTexts(*first), testing::Contains("Asia"));
    EXPECT_THAT(labelTexts(*second), testing::Contains("America"));

    // The host is overwritten before each activation, since otherwise the second check could pass
    // on what the first had left behind. The selection has to move as well: choosing one item
    // clears the other.
    IP_HALL = "0";
    second->activate();
    EXPECT_EQ(IP_HALL, build_settings::kSecondLobbyAddress);
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(first->isSelected());
    IP_HALL = "0";
    first->activate();
    EXPECT_EQ(IP_HALL, build_settings::kFirstLobbyAddress);
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());
    EXPECT_EQ(HALL_PORT, "7002") << "only the host changes";
}

// The words are two pictures at the same spot, so their visibility alone decides which look is
// seen. The method has two jobs: it builds the pair when the button has none, and on later calls
// it swaps which of the two is visible.
TEST_F(AreaChoice, TheSecondWordBlinkPutsUpTheButtonLooksAndThenSwapsThem) {
    auto* const login = root->addChild(LoginScene::create());
    frame();
    engine::MenuItem* const button = login->startButton();
    ASSERT_NE(button, nullptr);
    // Without the first blink's words, as the edition that has no blink would be.
    button->removeChildByTag(20);
    button->removeChildByTag(30);

    login->VI_showLoginWords();
    auto* const first = button->childByTag<engine::Node>(30);
    auto* const second = button->childByTag<engine::Node>(20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->shownPicture(), "loginStart_1.png");
    EXPECT_EQ(second->shownPicture(), "loginStart_2.png");
    EXPECT_EQ(first->position(), Vec2(100, 100));
    EXPECT_EQ(second->position(), Vec2(100, 100));
    // The state is recorded before each call. The first pair is thus what building left behind,
    // the next two are the results of the first and second swap, and the result of the last call
    // is not recorded.
    std::vector<std::pair<bool, bool>> blinks;
    for (int call = 0; call < 3; ++call) {
        blinks.emplace_back(first->isVisible(), second->isVisible());
        login->VI_showLoginWords();
    }
    EXPECT_THAT(blinks, testing::ElementsAre(std::pair{true, false}, std::pair{false, true}, std::pair{true, false}));
    EXPECT_EQ(button->childByTag<engine::Node>(30), first) << "built once";
}

}  // namespace
