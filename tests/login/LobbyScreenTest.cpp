#include "chat/SystemAnnouncement.h"
#include "common/Achievements.h"
#include "common/EqUtils.h"
#include "common/GameHelp.h"
#include "common/UiConstants.h"
#include "data/SQLite3DB.h"
#include "data/User.h"
#include "data/WorldData.h"
#include "engine/Settings.h"
#include "friend/RoleInfo.h"
#include "gift/FirstRechargeGift.h"
#include "hall/Hall.h"
#include "hall/HallMenu.h"
#include "hall/bag/PackageLayer.h"
#include "hall/shop/IapLayer.h"
#include "hall/shop/VipSence.h"
#include "notice/NoticeLayer.h"
#include "socket/NetworkActivity.h"
#include "socket/ServerAddress.h"
#include "task/TaskPanel.h"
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
    EXPECT_EQ(user->amLevel, 0);
    shoot("lobby_level_up_en");
    run(3.1);
    EXPECT_EQ(hall->childByTag<engine::Node>(Hall::kLevelUpTag), nullptr);
}

TEST_F(LobbyScreen, ReachedAchievementsAreAnnouncedOneATickOldestFirst) {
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
    user->missionMap[kRollCall] = {kRollCall, kClaimed, 1};
    user->missionMap[kReportingIn] = {kReportingIn, UserMission::kComplete, 0};
    user->missionMap[kLuckyDay] = {kLuckyDay, UserMission::kNew, 1};
    menu()->showContent(HallMenu::kTaskTag);
    auto* const tasks = menu()->childByTag<TaskPanel>(HallMenu::kTaskWindowTag);
    ASSERT_NE(tasks, nullptr);
    const auto listed = [&] { return labelTexts(*tasks->missionList()); };
    const std::string rollCall = WorldData::getWorld_mission(kRollCall)->mission_name;
    EXPECT_THAT(listed(), testing::Not(testing::Contains(rollCall)));
    hall->resetDaliyMission();
    EXPECT_EQ(user->missionMap.at(kRollCall).state, UserMission::kNew);
    EXPECT_EQ(user->missionMap.at(kReportingIn).state, UserMission::kComplete);
    EXPECT_EQ(user->missionMap.at(kLuckyDay).state, UserMission::kNew);
    EXPECT_THAT(listed(), testing::Contains(rollCall)) << "the open task window lists it again";
}

TEST_F(LobbyScreen, TheFriendButtonBlinksWhileANewFanWaits) {
    auto* const friends = menu()->buttons()->childByTag<TaskFilmButton>(HallMenu::kFriendTag);
    ASSERT_NE(friends, nullptr);
    beNewFriend = true;
    run(5.1);
    EXPECT_EQ(friends->buttonStatus(), 1);
    shoot("lobby_new_fan_en");
    beNewFriend = false;
    run(5);
    EXPECT_EQ(friends->buttonStatus(), 0);
}

TEST_F(LobbyScreen, TheMenuSumsTheWornItemsWithTheLevelsHitPoints) {
    // Nothing worn: the level alone.
    EXPECT_EQ(user->userProperty.hp, levelHp(4));
    EXPECT_EQ(user->userProperty.ap, 0);
    // A worn weapon and coat add what formula A gives them.
    constexpr int kWeapon = 6, kCoat = 164;
    user->setWeapon(kWeapon);
    user->setCoat(kCoat);
    for (const int tid : {kWeapon, kCoat}) user->upgradeMap[tid] = {.tid = tid, .level = 3, .timeLimit = -1};
    HallMenu::getUserProperty();
    ASSERT_GT(getEqAp(user->upgradeMap, kWeapon), 0);
    EXPECT_EQ(user->userProperty.ap, getEqAp(user->upgradeMap, kWeapon) + getEqAp(user->upgradeMap, kCoat));
    EXPECT_EQ(user->userProperty.hp,
              levelHp(4) + getEqHp(user->upgradeMap, kWeapon) + getEqHp(user->upgradeMap, kCoat));
    EXPECT_EQ(user->userProperty.dp, getEqDp(user->upgradeMap, kWeapon) + getEqDp(user->upgradeMap, kCoat));
}

TEST_F(LobbyScreen, TheTagsThatNoButtonCarriesOpenTheirWindows) {
    const auto holds = [&](auto* kind) {
        for (const auto& child : menu()->children()) {
            if (dynamic_cast<decltype(kind)>(child.get())) return true;
        }
        return false;
    };
    menu()->showContent(HallMenu::kVipTag);
    EXPECT_TRUE(holds(static_cast<VipSence*>(nullptr)));
    menu()->showContent(HallMenu::kIapTag);
    EXPECT_TRUE(holds(static_cast<IapLayer*>(nullptr)));
    menu()->showContent(HallMenu::kHelpTag);
    EXPECT_TRUE(holds(static_cast<GameHelp*>(nullptr)));
    menu()->showContent(HallMenu::kFirstRechargeTag);
    EXPECT_TRUE(holds(static_cast<FirstRechargeGift*>(nullptr)));
    menu()->showContent(HallMenu::kNoticeTag);
    EXPECT_NE(menu()->childByTag<NoticeLayer>(HallMenu::kNoticeWindowTag), nullptr);
}

/// The bag button while the worn weapon has expired puts the default weapon on first.
class ExpiredWeapon : public LobbyScreen {
protected:
    static constexpr int kOldWeapon = 6, kDefault = 1, kDefaultSlot = 101;
    ExpiredWeapon() {
        IP_HALL = "127.0.0.1";
        HALL_PORT = lobby.portText();
        user->setWeapon(kOldWeapon);
        user->upgradeMap[kOldWeapon] = {.tid = kOldWeapon, .level = 1, .timeLimit = 2020010100};
        user->upgradeMap[kDefault] = {.tid = kDefault, .level = 1, .timeLimit = -1};
        user->bagMap[kDefaultSlot] = {1, kDefaultSlot, kDefault, 1};
    }
    PackageLayer* bag() { return menu()->childByTag<PackageLayer>(PackageLayer::kTag); }
    loopback::Listener lobby;
};

TEST_F(ExpiredWeapon, TheDefaultWeaponGoesOnAndTheBagOpens) {
    menu()->showContent(HallMenu::kBagTag);
    EXPECT_EQ(bag(), nullptr) << "not before the server agreed";
    const std::string request = lobby.answer(loopback::httpOk(R"({"msg":"1","data":{}})"));
    EXPECT_THAT(request, testing::StartsWith("POST /hall/changeEuipment.do?"));
    EXPECT_THAT(request, testing::HasSubstr("tid=1&"));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return bag() != nullptr;
    }));
    EXPECT_EQ(user->getWeapon(), kDefault);
    EXPECT_EQ(user->bagMap.at(kDefaultSlot).tid, kOldWeapon) << "the expired weapon takes the default's slot";
    EXPECT_EQ(menu()->childByTag<engine::Node>(SharedTag::kBusyOverlay), nullptr);
}

TEST_F(ExpiredWeapon, ARefusalLeavesTheBagClosed) {
    menu()->showContent(HallMenu::kBagTag);
    ASSERT_NE(menu()->childByTag<engine::Node>(SharedTag::kBusyOverlay), nullptr);
    lobby.answer(loopback::httpOk(R"({"msg":"0","errorMsg":"-3006"})"));
    ASSERT_TRUE(loopback::waitUntil([&] {
        frame();
        return menu()->childByTag<engine::Node>(SharedTag::kBusyOverlay) == nullptr;
    }));
    run(0.2);
    EXPECT_EQ(bag(), nullptr);
    EXPECT_EQ(user->getWeapon(), kOldWeapon);
    EXPECT_EQ(user->bagMap.at(kDefaultSlot).tid, kDefault);
}

TEST_F(LobbyScreen, TheNewMailCountShowsOnlyNewMail) {
    auto* const count = menu()->childByTag<engine::Label>(HallMenu::kMailCountTag);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "2");
    user->emailMap.clear();
    menu()->setEmailNum();
    EXPECT_EQ(menu()->childByTag<engine::Label>(HallMenu::kMailCountTag)->text(), "");
}

TEST_F(LobbyScreen, BothFirstPlayResultsAreUploadedOnceAnswered) {
    loopback::Listener lobby;
    IP_HALL = "127.0.0.1";
    HALL_PORT = lobby.portText();
    for (const char* key : {"complete_fresh_1_41", "complete_fresh_2_41"}) engine::settings::setBool(key, true);
    Hall* const next = Hall::create();
    stage_.replaceScene(engine::Scene::create(next));
    EXPECT_EQ(next->outstandingUploads(), 2);

    std::vector<std::string> paths;
    for (int upload = 0; upload < 2; ++upload) {
        const std::string request = lobby.answer(loopback::httpOk(R"({"msg":"1","data":{}})"));
        paths.push_back(request.substr(0, request.find('?')));
        ASSERT_TRUE(loopback::waitUntil([&] {
            frame();
            return next->outstandingUploads() == 1 - upload;
        }));
    }
    EXPECT_THAT(paths, testing::UnorderedElementsAre("POST /hall/saveFresh1.do", "POST /hall/saveFresh2.do"));
    EXPECT_TRUE(engine::settings::getBool("send_fresh_1_41"));
    EXPECT_TRUE(engine::settings::getBool("send_fresh_2_41"));
}

TEST_F(LobbyScreen, TheDailyReloadGoesAtThreeAndAnUnansweredOneShowsNothing) {
    loopback::Listener lobby;
    IP_HALL = "127.0.0.1";
    HALL_PORT = lobby.portText();
    user->today = "20261229025958";
    user->setLoginTime();
    Hall* const next = Hall::create();
    stage_.replaceScene(engine::Scene::create(next));
    run(3);
    loopback::Socket slow = lobby.accept();
    EXPECT_THAT(slow.readUntil(), testing::StartsWith("POST /hall/reloadDaliy.do?"));
    run(31);
    EXPECT_THAT(labelTexts(*next), testing::Not(testing::Contains(errorText(status::kTimeout))));
}

TEST_F(LobbyScreen, FinishedUploadsAreNotSentAgain) {
    // Nothing is due on a fresh home; with both sent, a new lobby starts no upload either.
    EXPECT_EQ(hall->outstandingUploads(), 0);
    for (const char* key : {"send_fresh_1_41", "complete_fresh_1_41", "send_fresh_2_41", "complete_fresh_2_41"}) {
        engine::settings::setBool(key, true);
    }
    Hall* const again = Hall::create();
    EXPECT_EQ(again->outstandingUploads(), 0);
}

}  // namespace
