/*
 * Exercises the settings panel of the lobby: its music and sound switches, the naming of a guest's
 * account under the guide, and logging out. Touches go in at fixed offsets from the visible
 * centre, and results are read from labels, globals, the database and the requests received. Two
 * listeners take the lobby and passport requests, which the test answers by hand, and a third
 * stays silent for the login scene. The channel number decides whether the panel offers accounts,
 * so a test that needs them sets it before creating the panel.
 */
#include "chat/ChatInfo.h"
#include "common/FreshHelp.h"
#include "common/GameMusic.h"
#include "common/LangText.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Files.h"
#include "engine/Owner.h"
#include "engine/Settings.h"
#include "engine/TextField.h"
#include "hall/SysRegisteLayer.h"
#include "hall/SysSetLayer.h"
#include "login/LoginJumpDirector.h"
#include "login/LoginScene.h"
#include "socket/Channel.h"
#include "socket/ServerAddress.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

using engine::Vec2;

// The number also appears inside expected texts, as uid=5 and FreshStep_5, so those must change
// with it.
constexpr int kPlayer = 5;
constexpr int kServerId = 7001;
// Where the panel and its pages put their controls, from the visible centre.
constexpr Vec2 kAccountButton{0, 130};
// The options page and the panel beneath it have their close buttons at the same place. One tap
// closes the page, and a second tap there closes the panel.
constexpr Vec2 kClose{376, 244};
constexpr Vec2 kMusicBox{150, 122};
constexpr Vec2 kSoundBox{150, -50};
constexpr Vec2 kOk{0, -238};

/// The settings panel of the lobby over a lobby server that the test answers by hand.
class Settings : public KitTest {
protected:
    Settings() {
        SQLite3DB::getSQLite3DB()->openDB();
        LoginJumpDirector::installScreens();
        user = std::make_unique<User>(kPlayer);
        user->sk = "key5";
        AreaMap = {{1, Area{.serverId = kServerId, .serverName = "Home"}}};
        // This is the key in the area map, not the server id: area 1 is the server 7001.
        areaRegin = 1;
        IP_HALL = IP_PASSPORT = SERVER_IP = "127.0.0.1";
        HALL_PORT = lobby.portText();
        PASSPORT_PORT = passport.portText();
        // Nothing answers the login scene's own requests.
        SERVER_POTR = silent.portText();
    }
    // Puts the shared globals back for the tests that follow and empties the stage while the
    // listeners still exist.
    ~Settings() override {
        AreaMap.clear();
        areaRegin = 0;
        channel_id = 103;
        stage_.clear();
    }
    // Runs after each test body and before the destructor, so a picture or file that a screen
    // asked for and did not find fails the test that showed it.
    void TearDown() override { EXPECT_THAT(engine::missingResources(), testing::IsEmpty()); }

    static Vec2 at(Vec2 offset) { return VisibleRect::center() + offset; }
    // The assertion leaves this helper and not the calling test, so after a failed touch the test
    // goes on with the field unfilled.
    void type(Vec2 field, const std::string& text) {
        tap(at(field));
        ASSERT_NE(engine::TextField::attached(), nullptr) << "a touch on the field opens its keyboard";
        engine::TextField::attached()->insertText(text);
    }
    // Compares whole label texts in the current language, so a label that merely contains the
    // wording does not count.
    bool shows(const std::string& key) {
        const std::vector<std::string> texts = labelTexts(*root);
        return std::ranges::find(texts, langText(key)) != texts.end();
    }
    // Looks at direct children alone and returns the first of the wanted type, or null. The form
    // is therefore searched for in the panel and the panel in the root.
    template <class T>
    static T* childOf(engine::Node& node) {
        for (const auto& child : node.children()) {
            if (auto* const found = dynamic_cast<T*>(child.get())) return found;
        }
        return nullptr;
    }
    bool onLoginScene() {
        engine::Scene* const scene = stage_.scene();
        return scene && dynamic_cast<LoginScene*>(scene->mainLayer()) != nullptr;
    }

    loopback::Listener lobby;
    loopback::Listener passport;
    loopback::Listener silent;
};

TEST_F(Settings, TheOptionsSwitchMusicAndSoundAndTheirPagesClose) {
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    // Both switches are stored as on before the music is set up, which gives the taps below a
    // known start to turn off.
    database.saveBackgroundMusic(1);
    database.saveSound(1);
    initMusic();
    int guideAsked = 0;
    // Takes the place of the lobby menu as observer. It is declared after the counter its callback
    // refers to, so it is destroyed first and the callback never outlives the counter.
    engine::Owner lobbyMenu;
    lobbyMenu.observe("HallMenu::checkFreshShow", [&] { ++guideAsked; });

    root->addChild(SysSetLayer::create());
    frame();
    EXPECT_FALSE(shows("SET_REGISTER") || shows("SET_MY_ACCOUNT")) << "this edition has no accounts";
    tap(at({0, 0}));
    ASSERT_TRUE(shows("SET_MUSIC"));

    tap(at(kMusicBox));
    EXPECT_FALSE(musicIsOpen);
    EXPECT_TRUE(soundIsOpen) << "music and sound are apart";
    EXPECT_EQ(database.getBackgroundMusic(), 0);
    tap(at(kSoundBox));
    EXPECT_FALSE(soundIsOpen);
    EXPECT_EQ(database.getSound(), 0);
    // Switching the music on again while the sound stays off shows that each box writes its own
    // flag and its own database value.
    tap(at(kMusicBox));
    EXPECT_TRUE(musicIsOpen);
    EXPECT_EQ(database.getBackgroundMusic(), 1);
    EXPECT_EQ(database.getSound(), 0);

    tap(at(kClose));
    EXPECT_FALSE(shows("SET_MUSIC")) << "the options page closes";
    EXPECT_NE(childOf<SysSetLayer>(*root), nullptr);
    tap(at(kClose));
    EXPECT_EQ(childOf<SysSetLayer>(*root), nullptr);
    // Two taps closed two things, yet the count is one: the menu is told once, not for every page
    // that closes.
    EXPECT_EQ(guideAsked, 1) << "the lobby menu is told to show its next hint";
}

TEST_F(Settings, AGuestNamesTheAccountUnderTheGuidesHint) {
    // Channel 1 has accounts, and the panel's account button depends on it, so this comes before
    // the panel is created.
    channel_id = 1;
    user->userAccount.uName = "Guest8123";
    // The test's own folder comes first, so its guide file is found ahead of a packaged one, while
    // other pictures still come from the package.
    engine::files::setSearchPaths({home_ + "/", engine::files::packagedFolder()});
    ASSERT_TRUE(engine::files::write(home_ + "/freshHelp.xml", R"(<steps>
  <step id="1" key="register-accounting" name="hand" relative="center" touchWidth="1136" touchHeight="640"/>
  <step id="2" key="setting-close" name="hand" relative="center" touchWidth="1136" touchHeight="640"/>
</steps>)"));
    // These two steps come only in editions with accounts, which bring their pictures.
    for (const char* picture : {"register-accounting.png", "setting-close.png"}) {
        // Any readable picture will do, so the hand is copied under both names. Without the
        // copies, the check for missing resources at the end would fail.
        ASSERT_TRUE(engine::files::write(home_ + "/" + picture, engine::files::read("fresh_hand.png").value()));
    }
    // Has to follow the writing of the steps and pictures it relies on.
    ASSERT_TRUE(FreshHelp::init(kPlayer));

    SysSetLayer* const panel = root->addChild(SysSetLayer::create());
    frame();
    tap(at(kAccountButton));
    SysRegisteLayer* const form = childOf<SysRegisteLayer>(*panel);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->childByTag(FreshHelp::kHintTag), nullptr) << "the guide points at the form";

    // The three fields are the name, the password and its repetition. The name has eight
    // characters and the password seven, both within six to twelve.
    type({0, 140}, "gunner01");
    type({0, 20}, "secret1");
    type({0, -100}, "secret1");
    tap(at(kOk));
    const std::string request =
        lobby.answer(loopback::httpOk(R"({"msg":"1","errorMsg":"0","data":{"uName":"gunner01"}})"));
    EXPECT_THAT(request, testing::HasSubstr("/hall/updateAccount.do?"));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return shows("SET_MY_ACCOUNT");
    }));
    EXPECT_EQ(user->userAccount.uName, "gunner01");
    EXPECT_FALSE(shows("SET_REGISTER"));
    // Naming the account finishes step 1, register-accounting, and moves the guide to step 2,
    // setting-close. The saved copy is kept under a key that ends in the player's number.
    EXPECT_EQ(freshHelpStep, 2);
    EXPECT_EQ(engine::settings::getInt("FreshStep_5"), 2) << "the step is saved";
    EXPECT_NE(panel->childByTag(FreshHelp::kHintTag), nullptr) << "the next hint points at the panel's close";
}

TEST_F(Settings, LoggingOutForgetsTheSavedLoginAndTheChatAndLeavesForTheLoginScene) {
    channel_id = 1;
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    // Both accounts belong to the same server and channel, and they differ in player. The second
    // is there to show that logging out removes one row and not the whole list.
    database.saveUcc({{.uid = kPlayer, .sk = "key5", .sort = 1, .nick_name = "Ada", .area_id = kServerId, .cid = 1},
                      {.uid = 6, .sk = "key6", .sort = 2, .nick_name = "Ben", .area_id = kServerId, .cid = 1}},
                     kServerId, 1);
    // One blank entry in each list is enough: the lists must be non-empty now for their emptiness
    // after the logout to mean anything.
    chatWorldList.push_back({});
    chatWhisperList.push_back({});

    SysSetLayer* const panel = root->addChild(SysSetLayer::create());
    frame();
    panel->loginout();
    const std::string request = passport.answer(loopback::httpOk(R"({"msg":"1"})"));
    // The space after the 5 ends the address in the HTTP request line. It rules out a longer
    // number such as 55 as well as further parameters.
    EXPECT_THAT(request, testing::HasSubstr("/passport/loginOut.do?uid=5 "));
    run(1);
    EXPECT_TRUE(onLoginScene());
    EXPECT_TRUE(chatWorldList.empty());
    EXPECT_TRUE(chatWhisperList.empty());
    const std::vector<DBUcc> left = database.getUccList(kServerId, 1);
    // Has to stop the test on failure, as the next line reads the first element.
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].uid, 6) << "only the account that was in use is forgotten";
}

}  // namespace
