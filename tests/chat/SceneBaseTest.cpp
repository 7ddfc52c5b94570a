/*
 * Feeds messages straight into a scene whose chat connection was refused, and checks what the
 * scene makes of them: filed lines, player records, invitations, the loudspeaker bubble, the
 * scrolling banner and the timed announcements. Nothing comes over a network; dispatch() takes the
 * place of the connection, and run() lets the scene's timers work. New lines also raise global
 * flags, which a scene with a chat window clears one at a time. The schedule tests set a server
 * clock of their own and call checkTimer() directly.
 */
#include <fstream>

#include "chat/ChatLayer.h"
#include "chat/ChatMinLayer.h"
#include "chat/ChatNavigation.h"
#include "common/DialogA.h"
#include "common/LangText.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "protocol/Calendar.h"
#include "protocol/Json.h"
#include "socket/JsonObject.h"
#include "tests/chat/ChatTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

JsonObjectPair messageOf(message::Code code, const std::string& body) {
    // value() makes a malformed body fail here rather than pass on as an empty message.
    return {code, JsonObject(json::parse(body).value())};
}

template <class T>
int countChildren(const engine::Node& node) {
    int count = 0;
    // Counts direct children only, not dialogs nested deeper.
    for (const auto& child : node.children()) count += dynamic_cast<T*>(child.get()) != nullptr;
    return count;
}

class SceneBase : public ChatTest {
protected:
    // The base fixture is complete by now, so the player and the stage exist before the scene is
    // made.
    SceneBase() : scene(offlineScene()) {}

    void receive(const std::string& data, message::Code code = message::kHallChat) {
        // Wraps the data in the envelope of a successful result; anything else would be dropped
        // before it is filed.
        scene->dispatch(messageOf(code, R"({"msg":1,"errorMsg":0,"data":)" + data + "}"));
    }
    void clearFlags() { hasNewWorldChat = hasNewHallChat = hasNewRoomChat = hasNewWhisperChat = false; }

    ChatTestScene* scene;
};

TEST_F(SceneBase, AFailedConnectionMarksItBrokenAndTheSceneRunsOn) {
    EXPECT_EQ(scene->chatStatus(), 0);
    EXPECT_TRUE(chatNetterExceptionProcessor.disconnected());
    run(6);  // the keep-alive finds no connection and does nothing
    EXPECT_TRUE(scene->isOnStage());
}

TEST_F(SceneBase, ReceivedLinesAreFiledOnlyFromOthers) {
    // Three lines that must not be filed: one from the player's own uid, one from uid 0, and one
    // whose uid is not a number.
    receive(R"({"uid":7,"t":0,"n":"Mira","s":"mine","v":0})");
    receive(R"({"uid":0,"t":0,"n":"bot","s":"nobody","v":0})");
    receive(R"({"uid":"junk","t":[1],"n":5,"s":{"x":1},"v":"high"})");
    EXPECT_THAT(chatWorldList, IsEmpty());
    EXPECT_FALSE(hasNewWorldChat);

    receive(R"({"uid":21,"t":3,"n":"Rook","s":"psst","v":1})", message::kWhisper);
    ASSERT_THAT(chatWhisperList, SizeIs(1));
    // The message has no "fid", and the filed line then holds -1.
    EXPECT_EQ(chatWhisperList.back().fid, -1);
    EXPECT_EQ(chatWhisperList.back().text, "[Whisper]<VIP1>[Rook] whispers：psst");
    EXPECT_TRUE(hasNewWhisperChat);
    // A wrongly typed member reads as absent.
    receive(R"({"uid":21,"t":0,"n":"Rook","s":"odd","v":[2],"fid":"x"})");
    // "v" was a list, so the line carries no VIP mark, unlike the whisper above with its "v" of 1.
    EXPECT_EQ(chatWorldList.back().text, "[World][Rook] says：odd");
}

TEST_F(SceneBase, ALoudspeakerLineIsFiledAndShownInTheBubbleForTenSeconds) {
    receive(R"({"uid":21,"t":4,"n":"Rook","s":"大家好","v":0})", message::kLoudspeaker);
    // A loudspeaker line goes into the world list as well as into the bubble.
    EXPECT_THAT(chatWorldList, SizeIs(1));
    EXPECT_TRUE(hasNewWorldChat);
    engine::Sprite* bubble = scene->speakerBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->childByTag(5)->shownText(), "[Shout][Rook] says：大家好");
    run(9);
    receive(R"({"uid":22,"t":4,"n":"Lan","s":"xin chào","v":0})", message::kLoudspeaker);
    EXPECT_EQ(bubble->childByTag(5)->shownText(), "[Shout][Lan] says：xin chào");
    // Now 18 seconds after the first line but 9 after the second. The 1.2 seconds that follow make
    // 10.2 and end it.
    run(9);
    EXPECT_TRUE(bubble->isVisible());  // the second line restarted the ten seconds
    run(1.2);
    EXPECT_FALSE(bubble->isVisible());
}

TEST_F(SceneBase, ResultsOtherThanSuccessAreDroppedButSessionErrorsOpenOneDialog) {
    // Taken as a baseline, so that just the dialogs added by this test are counted.
    const int before = countChildren<DialogA>(*scene);
    scene->dispatch(messageOf(message::kHallChat, R"({"msg":0,"errorMsg":-5001,"data":{"uid":21,"s":"x"}})"));
    // The result is a success, but no handler takes this code, so its data is not filed either.
    scene->dispatch(messageOf(4010, R"({"msg":1,"data":{"uid":21,"t":0,"s":"x"}})"));
    EXPECT_THAT(chatWorldList, IsEmpty());
    EXPECT_EQ(countChildren<DialogA>(*scene), before);
    // Both numbers arrive as strings and are still understood; this error is one that opens the
    // dialog.
    scene->dispatch(messageOf(message::kHallChat, R"({"msg":"0","errorMsg":"-1018"})"));
    EXPECT_EQ(countChildren<DialogA>(*scene), before + 1);
    // "msg" as a string, as HTTP sends it, is accepted too.
    scene->dispatch(messageOf(message::kHallChat, R"({"msg":"1","data":{"uid":21,"t":0,"n":"Rook","s":"hi"}})"));
    EXPECT_THAT(chatWorldList, SizeIs(1));
}

TEST_F(SceneBase, EachHandledMessageLogsItsPayloadByItsCode) {
    std::vector<std::string> logged;
    engine::setLogSink([&logged](std::string_view line) {
        // Keeps the lines with a colon after a four-digit code and cuts them at the next colon:
        // "4001:get_data:" with its payload becomes "4001:get_data".
        if (line.size() > 5 && line[4] == ':') logged.emplace_back(line.substr(0, line.find(':', 5)));
    });
    for (const message::Code code :
         {message::kOnlineFriends, message::kOnlinePlayers, message::kBattleInvite, message::kHallChat,
          message::kIsOnline, message::kFans, message::kAnnouncement, message::kNewFan, message::Code{4010}}) {
        // The body offers both "data" and "rows", so the log shows which of them a handler reads.
        // Code 4010 has no handler and leaves no entry.
        scene->dispatch(messageOf(code, R"({"msg":1,"data":{},"rows":[]})"));
    }
    // The sink refers to the local vector and must be removed before that goes away.
    engine::setLogSink(nullptr);
    EXPECT_THAT(logged, ElementsAre("4001:get_data", "4001:get_rows", "4002:get_rows", "4003:get_data", "4003:get_rows",
                                    "4004:get_data", "4007:get_data", "4007:get_rows", "4008:get_data", "4008:get_rows",
                                    "4009:get_data", "4011:get_data", "4011:get_rows"));
}

TEST_F(SceneBase, PresenceAndFansUpdateThePlayerRecordAndTellTheFriendScreens) {
    user->friendMap[21] = {.fid = 21, .online = true};
    user->friendMap[22] = {.fid = 22, .online = true};
    std::vector<std::string> told;
    engine::Owner listener;
    for (const char* name : {"FriendLayer::myFriend", "FriendLayer::returnOnlineList", "FriendLayer::returnFenSi"}) {
        // The name is captured by value, since the loop variable changes with each round.
        listener.observe(name, [&told, name] { told.emplace_back(name); });
    }
    scene->dispatch(
        messageOf(message::kOnlineFriends, R"({"msg":1,"rows":[{"fid":22,"l":9,"w":3,"xp":900},{"fid":99}]})"));
    // The list is complete, not a change to the last one: friend 21 is missing from it and goes
    // offline. Uid 99 is no friend and is not added.
    EXPECT_FALSE(user->friendMap[21].online);
    EXPECT_TRUE(user->friendMap[22].online);
    EXPECT_EQ(user->friendMap[22].l, 9);
    EXPECT_FALSE(user->friendMap.contains(99));
    scene->dispatch(messageOf(message::kOnlineFriends, R"({"msg":1,"rows":[]})"));
    EXPECT_FALSE(user->friendMap[22].online);

    scene->dispatch(
        messageOf(message::kOnlinePlayers, R"({"msg":1,"rows":[{"fid":30,"n":"Lan","l":4,"w":2,"xp":50}]})"));
    // The online players are replaced by each message, so an empty list clears them.
    scene->dispatch(messageOf(message::kOnlinePlayers, R"({"msg":1,"rows":[]})"));
    EXPECT_THAT(user->onlineMap, IsEmpty());

    scene->dispatch(messageOf(message::kFans, R"({"msg":1,"rows":[{"fid":30,"n":"Lan"},{"fid":31,"n":"Bao"}]})"));
    // Fans are merged instead: 30 gets its new name and 31, not mentioned this time, stays.
    scene->dispatch(messageOf(message::kFans, R"({"msg":1,"rows":[{"fid":30,"n":"Lan2"}]})"));
    ASSERT_THAT(user->fansMap, SizeIs(2));
    EXPECT_EQ(user->fansMap[30].name, "Lan2");

    receive(R"({"uid":21,"q":1})", message::kIsOnline);
    EXPECT_TRUE(user->friendMap[21].online);
    receive(R"({"uid":21,"q":0})", message::kIsOnline);
    EXPECT_FALSE(user->friendMap[21].online);
    // Six entries for the six list messages, in their order. The two kIsOnline messages changed
    // the record without telling any of these screens.
    EXPECT_THAT(told,
                ElementsAre("FriendLayer::myFriend", "FriendLayer::myFriend", "FriendLayer::returnOnlineList",
                            "FriendLayer::returnOnlineList", "FriendLayer::returnFenSi", "FriendLayer::returnFenSi"));

    scene->dispatch(messageOf(message::kNewFan, R"({"msg":1})"));
    EXPECT_TRUE(beNewFriend);
}

TEST_F(SceneBase, InvitationsPopUpOneAtATimeSmallestRoomFirst) {
    std::vector<std::string> shown;
    ChatNavigation::battleInvite = [&shown](int roomType, const std::string& nickName, int roomId) {
        shown.push_back(nickName + "@" + std::to_string(roomId) + "/" + std::to_string(roomType));
        return engine::Node::create();
    };
    receive(R"({"roomId":1205,"roomType":4,"nickName":"Rook"})", message::kBattleInvite);
    receive(R"({"roomId":1203,"roomType":4,"nickName":"Lan"})", message::kBattleInvite);
    // A second invitation to room 1205 replaces the first, so two entries remain and the later
    // name and type are the ones shown.
    receive(R"({"roomId":1205,"roomType":5,"nickName":"Bao"})", message::kBattleInvite);
    ASSERT_THAT(battleInviteMap, SizeIs(2));
    isInvite = false;  // a room is open
    run(4.1);
    EXPECT_THAT(shown, IsEmpty());
    isInvite = true;
    // The check comes round about every two seconds. The map is ordered by room, so 1203 goes
    // before 1205 although it arrived later.
    run(2.05);
    EXPECT_THAT(shown, ElementsAre("Lan@1203/4"));
    run(4);
    EXPECT_THAT(shown, SizeIs(1));  // the open dialog holds the next one back
    // The open dialog is found by this tag; once it is gone, the next check may show another.
    scene->removeChildByTag(210);
    run(2.05);
    EXPECT_THAT(shown, ElementsAre("Lan@1203/4", "Bao@1205/5"));
    // The hook refers to the local vector, so it must not stay set after the test.
    ChatNavigation::battleInvite = nullptr;
}

TEST_F(SceneBase, OneFlagIsHandledPerRefreshWhispersFirst) {
    int whisperActions = 0;
    engine::Owner listener;
    listener.observe("showWhisperChatActions", [&whisperActions] { ++whisperActions; });
    // Both flags go up together, and one refresh clears the whisper flag alone. The lobby flag
    // waits for the refresh after it.
    hasNewHallChat = hasNewWhisperChat = true;
    run(0.1);
    EXPECT_EQ(whisperActions, 1);
    EXPECT_FALSE(hasNewWhisperChat);
    EXPECT_TRUE(hasNewHallChat);
    run(0.1);
    EXPECT_FALSE(hasNewHallChat);
}

TEST_F(SceneBase, ARoomIgnoresLobbyLinesAndARoomWithoutWindowKeepsTheFlags) {
    ChatTestScene* room = offlineScene(kChatInRoom);
    // The same message would be filed in the lobby; here the scene's mode is what turns it away.
    room->dispatch(messageOf(message::kHallChat, R"({"msg":1,"data":{"uid":21,"t":1,"n":"Rook","s":"lobby"}})"));
    EXPECT_THAT(chatHallList, IsEmpty());
    EXPECT_FALSE(hasNewHallChat);

    // Both scenes have a chat window and would clear the flag, so they have to leave before the
    // bare one is tested.
    scene->removeFromParent();
    room->removeFromParent();
    frame();
    /// A room of battle types 1 to 3 has no chat window.
    struct Bare : SystemAnnouncement {};
    root->addChild(engine::make<Bare>());
    hasNewRoomChat = true;
    run(0.5);
    // The flag stays up because no window has shown the line yet.
    EXPECT_TRUE(hasNewRoomChat);
}

TEST_F(SceneBase, ASceneThatSkipsTheSetUpIgnoresBannersAndLoudspeakers) {
    struct BattleLike : SystemAnnouncement {
        // Calls the layer's init directly and so passes over the one in SystemAnnouncement, which
        // would set up the banner and the bubble.
        bool init() override { return engine::Layer::init(); }
    };
    auto* battle = engine::make<BattleLike>();
    root->addChild(battle);
    frame();
    // The notification reaches each listening scene, and the lobby is still on the stage beside
    // this one.
    engine::notify("showSystemAnnouncement", SysShowAnnoEnity::create("forge news"));
    ChatSomeInfoEntity* item = ChatSomeInfoEntity::create();
    item->text = "shout";
    engine::notify("showChatSpeaker", item);
    EXPECT_FALSE(battle->isBannerRunning());
    EXPECT_EQ(battle->speakerBubble(), nullptr);
    EXPECT_TRUE(scene->isBannerRunning());  // the lobby underneath shows the forge's news
}

/// The banner of the scene: a 640-unit window at 80 units a second.
class Banner : public SceneBase {
protected:
    void show(const std::string& text, int passes = 2, bool server = false) {
        scene->showSystemAnnouncement(SysShowAnnoEnity::create(text, passes, server));
    }
    // Gives an empty string when no banner text exists, so that a test can compare without a null
    // check.
    std::string shown() const { return scene->bannerText() ? scene->bannerText()->label()->text() : ""; }
};

TEST_F(Banner, TextEntersRightScrollsLeftAndLeavesByClipping) {
    show("Welcome to the lobby");
    BannerText* text = scene->bannerText();
    ASSERT_NE(text, nullptr);
    const float window = scene->bannerBackground()->width();
    const float width = text->labelSize().width;
    EXPECT_TRUE(scene->bannerBackground()->isVisible());
    // The text starts just outside the right edge.
    EXPECT_FLOAT_EQ(text->position().x, window);
    run(1);
    // One second moves it 80 units, and exactly that much of its start is visible.
    EXPECT_NEAR(text->position().x, window - 80, 2);
    EXPECT_NEAR(text->part().width, 80, 2);
    EXPECT_EQ(text->part().x, 0);
    // With a window of 640 this is 7.5 seconds, 8.5 in all or 680 units: the text reached the left
    // edge 40 units ago, so its position stays at 0 and the clipping moves on.
    run((window - 80) / 80 + 0.5);
    EXPECT_EQ(text->position().x, 0);
    EXPECT_GT(text->part().x, 0);  // clipped at its start now
    EXPECT_LT(text->part().width, width);
    // A pass lasts until the end of the text has left: the window's width plus its own, at 80
    // units a second.
    const double pass = (window + width) / 80;
    // Takes off the time already run and stops 0.3 seconds before the end of the second pass; the
    // 0.6 below then go 0.3 past it.
    run(pass * 2 - 1 - ((window - 80) / 80 + 0.5) - 0.3);
    EXPECT_TRUE(scene->isBannerRunning());
    EXPECT_EQ(scene->bannerPassesDone(), 1);
    run(0.6);
    EXPECT_FALSE(scene->isBannerRunning());
    EXPECT_FALSE(scene->bannerBackground()->isVisible());
}

TEST_F(Banner, ServerAnnouncementsOutrankLocalOnesAndKeepTheirPasses) {
    show("first local");
    show("second local");
    // Between local texts the newer one replaces the older at once.
    EXPECT_EQ(shown(), "second local");

    scene->addServerSysAnnountcement(json::parse(R"({"s":"server one","n":3})").value());
    EXPECT_EQ(shown(), "server one");
    EXPECT_EQ(scene->bannerPassesWanted(), 3);  // not reset by stopping the local one
    // A local text does not displace one from the server, while a second server text does.
    show("forge news");
    EXPECT_EQ(shown(), "server one");
    show("");
    EXPECT_EQ(scene->bannerPassesWanted(), 3);  // an empty request changes nothing
    scene->addServerSysAnnountcement(json::parse(R"({"s":"server two","n":0})").value());
    EXPECT_EQ(shown(), "server two");
    const double pass = (scene->bannerBackground()->width() + scene->bannerText()->labelSize().width) / 80;
    run(pass + 0.3);
    EXPECT_FALSE(scene->isBannerRunning());  // "n" 0 scrolls once
}

/// The schedule, read from a file of the test's own, on a server clock that the test sets.
class Schedule : public ChatTest {
protected:
    Schedule() {
        const std::string folder = home_ + "/schedule/";
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it. An hour of -1 means any hour.
        std::ofstream(folder + "sys_anno_res.xml") << R"(<root><a id="1" key="T_ANY" hour="-1" min="0"/>
            <a id="2" key="T_NOON" hour="12" min="0"/><a id="3" key="T_EIGHT" hour="20" min="0"/>
            <a id="4" key="T_NONE" hour="-1" min="0"/></root>)";
        auto paths = engine::files::searchPaths();
        // First in the list, so this schedule is found before any other of the same name.
        paths.insert(paths.begin(), folder);
        engine::files::setSearchPaths(paths);
        // T_NONE gets no text on purpose: entry 4 tests a key that cannot be shown.
        langValueMap["T_ANY"] = "any hour";
        langValueMap["T_NOON"] = "noon";
        langValueMap["T_EIGHT"] = "eight";
        // Makes the next set-up read the schedule again; the destructor does the same for the test
        // that follows.
        isInitSysAnno = false;
    }
    ~Schedule() override { isInitSysAnno = false; }

    /// Logs in at that server time.
    void serverTimeIs(int hour, int minute, int second = 0) {
        // The server's clock is this time plus what has passed since the login. Setting the login
        // to the present moment makes that zero, so the clock reads exactly the time given.
        user->today = formatText("20261229%02d%02d%02d", hour, minute, second);
        user->setLocalLoginTime(calendar::localTime(std::chrono::system_clock::from_time_t(now_)));
    }
    std::vector<std::string> check(ChatTestScene* scene) {
        std::vector<std::string> shown;
        engine::Owner listener;
        scene->checkTimer();
        if (scene->bannerText()) shown.push_back(scene->bannerText()->label()->text());
        return shown;
    }
    bool active(int id) { return SystemAnnouncementMap.at(id).active != 0; }
};

TEST_F(Schedule, EntriesComeDueAtTheirTimeAndAgainAfterTheRearmingAt2358) {
    serverTimeIs(21, 0);
    // At 21:00 the entries for 12:00 and 20:00 start as done for the day, and the any-hour one is
    // ready.
    ASSERT_EQ(initSystemAnnouncementMap(), 1);
    EXPECT_TRUE(active(1));
    EXPECT_FALSE(active(2));  // 12:00 and 20:00 have passed
    EXPECT_FALSE(active(3));
    ChatTestScene* scene = offlineScene();  // its first check shows the any-hour entry
    EXPECT_FALSE(active(1));
    EXPECT_TRUE(active(4));  // a key without text waits
    EXPECT_EQ(scene->bannerText()->label()->text(), "any hour");

    // From 23:58 on, the entries are armed again for the coming day.
    serverTimeIs(23, 58, 30);
    scene->checkTimer();
    EXPECT_TRUE(active(1) && active(2) && active(3));
    serverTimeIs(23, 59, 30);
    scene->checkTimer();
    EXPECT_EQ(scene->bannerText()->label()->text(), "eight");  // all three shown again, the last one stays
    EXPECT_TRUE(active(1) && active(2) && active(3));          // and re-armed at once, from 23:58 on
    // The date in the string does not change, only the time of day, which is what the entries are
    // compared with.
    serverTimeIs(0, 0, 30);
    // Without the stop, the old text could still be on show and blur what the next check brings.
    scene->stopSysAnnountcement();
    scene->checkTimer();
    EXPECT_EQ(scene->bannerText()->label()->text(), "any hour");
    EXPECT_TRUE(active(2));  // noon waits for 12:00
    serverTimeIs(12, 0, 30);
    scene->checkTimer();
    // Once shown, an entry is done until it is armed again.
    EXPECT_FALSE(active(2));
    EXPECT_EQ(scene->bannerText()->label()->text(), "noon");
}

TEST_F(Schedule, VipAndPowerAreAnnouncedOncePerPlayer) {
    serverTimeIs(10, 0);
    ChatTestScene* scene = offlineScene();
    // Set after the scene's first check, so that check has not announced it already.
    user->setVipLevel(4);
    scene->stopSysAnnountcement();
    scene->checkTimer();
    EXPECT_EQ(scene->bannerText()->label()->text(), "Welcome, Mira: a VIP 4 player is online!");
    scene->stopSysAnnountcement();
    scene->checkTimer();
    // The level is remembered, so a second check with the same one shows nothing; a rise to 5 is
    // announced anew and in other words.
    EXPECT_FALSE(scene->isBannerRunning());
    user->setVipLevel(5);
    scene->checkTimer();
    EXPECT_EQ(scene->bannerText()->label()->text(), "Make way for Mira, a VIP 5 player!");
    // The key ends in the player's uid, 7, which keeps the remembered level apart for each player.
    EXPECT_EQ(engine::settings::getInt("user_vip_level_7"), 5);
}

TEST_F(ChatTest, ANewLoginForgetsTheLinesAndInvitationsOfTheLastOne) {
    addChat(ChatInfoEntity(kWhisperChat, -1, 21, 0, "Rook", 7, "Mira", "for Mira only"), true);
    battleInviteMap[1203] = {1203, 4, "Rook"};
    hasNewWhisperChat = true;
    // Called directly here, without a scene; the fixture relies on the same call to start and end
    // each test with empty lists.
    resetChatForNewLogin();
    EXPECT_THAT(chatWhisperList, IsEmpty());
    EXPECT_THAT(chatWorldList, IsEmpty());
    EXPECT_THAT(battleInviteMap, IsEmpty());
    EXPECT_FALSE(hasNewWhisperChat);
    EXPECT_FALSE(chatNetter.isOpen());
}

}  // namespace
