#include <gtest/gtest.h>

#include "hall/Hall.h"
#include "login/AreaList.h"
#include "login/NewPlayer.h"
#include "login/UserAccLogin.h"
#include "protocol/ErrorCodes.h"

TEST(LoginRules, NicknamesAreWeighedBeforeTheirCharactersAreLookedAt) {
    struct Case {
        const char* name;
        int code;
    };
    for (const Case& c :
         {Case{"ab", status::kNeedThreeCharacters}, Case{"炮手炮手炮手炮", status::kNeedThreeCharacters},
          Case{"abcdefghijklm", status::kNeedThreeCharacters}, Case{"a_b1", status::kCheckNickname}}) {
        EXPECT_EQ(NewPlayer::checkNickname(c.name), c.code) << c.name;
    }
}

TEST(LoginRules, AccountNamesAndPasswordsCountBytes) {
    EXPECT_EQ(UserAccLogin::checkLength("abcde"), status::kNeedSixCharacters);
    EXPECT_EQ(UserAccLogin::checkLength("abcdef"), 0);
    EXPECT_EQ(UserAccLogin::checkLength("abcdefghijkl"), 0);
    EXPECT_EQ(UserAccLogin::checkLength("abcdefghijklm"), status::kNeedSixCharacters);
}

TEST(LoginRules, AreasFillTwoColumnsInKeyOrder) {
    EXPECT_EQ(AreaList::rowCount(5), 3);
    EXPECT_EQ(AreaList::rowCount(4), 2);
    std::map<int, Area> areas;
    for (const int id : {1005, 2001, 3002}) areas[id % 1000] = Area{.serverId = id};
    EXPECT_EQ(AreaList::areaAt(areas, 0, true), 1);
    EXPECT_EQ(AreaList::areaAt(areas, 0, false), 2);
    EXPECT_EQ(AreaList::areaAt(areas, 1, true), 5);
    EXPECT_EQ(AreaList::areaAt(areas, 1, false), std::nullopt) << "the right half of the last odd row is empty";
}

TEST(LoginRules, StatusColoursAreThreeDigitsEach) {
    EXPECT_EQ(AreaList::colorOf("000255000"), (engine::Color{0, 255, 0}));
    EXPECT_EQ(AreaList::colorOf("140238098"), (engine::Color{140, 238, 98}));
    EXPECT_EQ(AreaList::colorOf("12"), engine::kWhite);
}

TEST(LobbyRules, TheDailyReloadFollowsTheDayAndLasersPointAlongTheirPath) {
    EXPECT_EQ(Hall::kDailyPeriod, 86400);
    EXPECT_NEAR(Hall::laserRotation({198, 0}), 0, 1e-4);
    EXPECT_NEAR(Hall::laserRotation({-222, 0}), 180, 1e-4);
    EXPECT_NEAR(Hall::laserRotation({100, 100}), -45, 1e-4);
}
