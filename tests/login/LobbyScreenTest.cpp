/*
 * Checks what the lobby shows and sends by itself: timed announcements, the mail count, the daily
 * task reset and the uploads of first-play results. The fixture sets up the user before it creates
 * the hall, and the tests then change the global user and let stage time pass, or call the refresh
 * directly. The upload tests work on a second hall, because uploads are decided while a hall is
 * being created, from flags in the settings.
 */
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "engine/Settings.h"
#include "hall/Hall.h"
#include "hall/HallMenu.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "task/Achievements.h"
#include "tests/common/KitTest.h"
#include "tests/support/Loopback.h"

namespace {

/// A lobby on a headless stage, without a server: what it shows by itself.
class LobbyScreen : public KitTest {
protected:
    LobbyScreen() {
        SQLite3DB::getSQLite3DB()->openDB();
        user = std::make_unique<User>(41);
        user->setLevel(4);
        user->setMoney1(100);
        user->setMoney2(7);
        // Two mails have state 1 and one has state 0, which is why the menu is expected to count
        // 2.
        user->emailMap[1].state = 1;
        user->emailMap[2].state = 1;
        user->emailMap[3].state = 0;
        hall = Hall::create();
        stage_.replaceScene(engine::Scene::create(hall));
        frame();
        frame();
    }
    // The lobby starts the chat connection; its thread ends here, as it does before the game exits, and not while
    // the leak checker stops the process's threads at exit.
    ~LobbyScreen() override { NetworkActivity::stopAll(); }
    HallMenu* menu() { return hall->childByTag<HallMenu>(Hall::kMenuTag); }

    Hall* hall = nullptr;
};

TEST_F(LobbyScreen, ALevelUpIsAnnouncedOnceAndTheBannerGoes) {
    user->amLevel = 5;
    run(5.1);
    ASSERT_NE(hall->childByTag<engine::Node>(Hall::kLevelUpTag), nullptr) << "the five-second look shows the banner";
    // The look clears amLevel as it shows the banner, so a later look finds nothing to announce.
    EXPECT_EQ(user->amLevel, 0);
    shoot("lobby_level_up_en");
    run(3.1);
    EXPECT_EQ(hall->childByTag<engine::Node>(Hall::kLevelUpTag), nullptr);
}

TEST_F(LobbyScreen, ReachedAchievementsAreAnnouncedOneATickOldestFirst) {
    // The front of the list is taken first: the look at 5 seconds announces 9 and leaves {1}, and
    // the one at 10 seconds takes the 1.
    user->newAchievementList = {9, 1};
    run(5.1);
    ASSERT_NE(hall->childByTag<engine::Node>(AchieFinishTips::kTag), nullptr);
    EXPECT_EQ(user->newAchievementList, std::list<int>{1});
    run(5);
    EXPECT_TRUE(user->newAchievementList.empty());
}

TEST_F(LobbyScreen, TheDailyResetReturnsTodaysClaimedDailyTasks) {
    // As the tasks window leaves them: "Roll Call" (daily) claimed, "Reporting In" done, "Lucky Day" (daily) open.
    constexpr int kClaimed = 3, kRollCall = 75, kReportingIn = 1, kLuckyDay = 83;
    // The last number marks a daily task. Only a task that is both daily and claimed goes back to
    // new: 75 is reset, while 1 is complete but not daily and 83 is daily but already new.
    user->missionMap[kRollCall] = {kRollCall, kClaimed, 1};
    user->missionMap[kReportingIn] = {kReportingIn, UserMission::kComplete, 0};
    user->missionMap[kLuckyDay] = {kLuckyDay, UserMission::kNew, 1};
    Hall::resetDaliyMission();
    EXPECT_EQ(user->missionMap.at(kRollCall).state, UserMission::kNew);
    EXPECT_EQ(user->missionMap.at(kReportingIn).state, UserMission::kComplete);
    EXPECT_EQ(user->missionMap.at(kLuckyDay).state, UserMission::kNew);
}

TEST_F(LobbyScreen, TheNewMailCountShowsOnlyNewMail) {
    auto* const count = menu()->childByTag<engine::Label>(HallMenu::kMailCountTag);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "2");
    user->emailMap.clear();
    menu()->setEmailNum();
    // No new mail gives an empty text, not "0". The label is looked up again, so the check holds
    // whether the menu rewrites the old label or replaces it.
    EXPECT_EQ(menu()->childByTag<engine::Label>(HallMenu::kMailCountTag)->text(), "");
}

TEST_F(LobbyScreen, BothFirstPlayResultsAreUploadedOnceAnswered) {
    loopback::Listener lobby;
    IP_HALL = "127.0.0.1";
    HALL_PORT = lobby.portText();
    // The keys end in the user's id, 41, and must be set before Hall::create(), since the count of
    // uploads is read straight after it.
    for (const char* key : {"complete_fresh_1_41", "complete_fresh_2_41"}) engine::settings::setBool(key, true);
    Hall* const next = Hall::create();
    stage_.replaceScene(engine::Scene::create(next));
    EXPECT_EQ(next->outstandingUploads(), 2);

    std::vector<std::string> paths;
    for (int upload = 0; upload < 2; ++upload) {
        const std::string request = lobby.answer(loopback::httpOk(R"({"msg":"1","data":{}})"));
        paths.push_back(request.substr(0, request.find('?')));
        // The reply comes in over a socket, so frames are run until the hall has handled it. The
        // count falls from 2 to 1 after the first answer and to 0 after the second.
        ASSERT_TRUE(loopback::waitUntil([&] {
            frame();
            return next->outstandingUploads() == 1 - upload;
        }));
    }
    // The two uploads may arrive in either order, so the paths are compared without regard to it.
    // Each path keeps its "POST " because only the part from the question mark on is cut off.
    EXPECT_THAT(paths, testing::UnorderedElementsAre("POST /hall/saveFresh1.do", "POST /hall/saveFresh2.do"));
    EXPECT_TRUE(engine::settings::getBool("send_fresh_1_41"));
    EXPECT_TRUE(engine::settings::getBool("send_fresh_2_41"));
}

TEST_F(LobbyScreen, FinishedUploadsAreNotSentAgain) {
    // Nothing is due on a fresh home; with both sent, a new lobby starts no upload either.
    EXPECT_EQ(hall->outstandingUploads(), 0);
    // With both the completed and the sent flag set, a result counts as delivered; the completed
    // flag alone would make it due.
    for (const char* key : {"send_fresh_1_41", "complete_fresh_1_41", "send_fresh_2_41", "complete_fresh_2_41"}) {
        engine::settings::setBool(key, true);
    }
    Hall* const again = Hall::create();
    EXPECT_EQ(again->outstandingUploads(), 0);
}

}  // namespace
