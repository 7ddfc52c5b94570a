/*
 * Calls the rule functions of the login, account and lobby screens directly and compares their
 * results, without building a scene. The cases are small tables or single calls that sit on both
 * sides of a limit, so a changed bound or changed order of checks shows up here first. The switch
 * test is the exception to pure input and output: it writes the global switch map and channel
 * number, and it puts the channel back at its end. Server replies for it are made from plain text
 * by a local helper.
 */
#include <gtest/gtest.h>

#include "data/Switches.h"
#include "hall/Hall.h"
#include "hall/HallMenu.h"
#include "hall/SysModifyEmail.h"
#include "hall/SysRegisteLayer.h"
#include "login/AreaList.h"
#include "login/LoginScene.h"
#include "login/NewPlayer.h"
#include "login/UserAccLogin.h"
#include "protocol/ErrorCodes.h"
#include "socket/Channel.h"
#include "socket/HttpPostJsonObject.h"

// Too short and too long give the same code, so the code alone does not say which end failed. The
// row a_b1 has an acceptable length and an underscore, and its different code shows that the
// character check runs after the length check has passed.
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

// Six to twelve bytes are accepted, and 0 is the result for acceptable text. Five and thirteen
// bytes both give the six-character code, the upper limit having no code of its own.
TEST(LoginRules, AccountNamesAndPasswordsCountBytes) {
    EXPECT_EQ(UserAccLogin::checkLength("abcde"), status::kNeedSixCharacters);
    EXPECT_EQ(UserAccLogin::checkLength("abcdef"), 0);
    EXPECT_EQ(UserAccLogin::checkLength("abcdefghijkl"), 0);
    EXPECT_EQ(UserAccLogin::checkLength("abcdefghijklm"), status::kNeedSixCharacters);
}

TEST(LoginRules, AreasFillTwoColumnsInKeyOrder) {
    // An odd count rounds up: five areas need three rows, the last of them half filled.
    EXPECT_EQ(AreaList::rowCount(5), 3);
    EXPECT_EQ(AreaList::rowCount(4), 2);
    std::map<int, Area> areas;
    // The remainder becomes the key, so 1005, 2001 and 3002 are stored under 5, 1 and 2. The map
    // then yields 1, 2, 5: row 0 holds 1 and 2, row 1 holds 5 on the left. Insertion order and the
    // full server id play no part.
    for (const int id : {1005, 2001, 3002}) areas[id % 1000] = Area{.serverId = id};
    EXPECT_EQ(AreaList::areaAt(areas, 0, true), 1);
    EXPECT_EQ(AreaList::areaAt(areas, 0, false), 2);
    EXPECT_EQ(AreaList::areaAt(areas, 1, true), 5);
    EXPECT_EQ(AreaList::areaAt(areas, 1, false), std::nullopt) << "the right half of the last odd row is empty";
}

TEST(LoginRules, StatusColoursAreThreeDigitsEach) {
    EXPECT_EQ(AreaList::colorOf("000255000"), (engine::Color{0, 255, 0}));
    // The last group, 098, must be read as decimal 98; its leading zero may not turn it into an
    // octal number. Text too short to hold three groups falls back to white, as the next check
    // shows.
    EXPECT_EQ(AreaList::colorOf("140238098"), (engine::Color{140, 238, 98}));
    EXPECT_EQ(AreaList::colorOf("12"), engine::kWhite);
}

// The angle has the opposite sign of the mathematical one: a path up and to the right, 100 by 100,
// gives -45. A path straight to the left gives 180 and not -180, which the comparison would tell
// apart. The daily period is 24 * 60 * 60 seconds.
TEST(LobbyRules, TheDailyReloadFollowsTheDayAndLasersPointAlongTheirPath) {
    EXPECT_EQ(Hall::kDailyPeriod, 86400);
    EXPECT_NEAR(Hall::laserRotation({198, 0}), 0, 1e-4);
    EXPECT_NEAR(Hall::laserRotation({-222, 0}), 180, 1e-4);
    EXPECT_NEAR(Hall::laserRotation({100, 100}), -45, 1e-4);
}

namespace {

// The outcome of the parse is not looked at here, so text that is no JSON still comes back as an
// object and reaches the code under test in that state.
HttpPostJsonObject reply(std::string_view text) {
    HttpPostJsonObject parsed;
    parsed.parse(text);
    return parsed;
}

}  // namespace

TEST(LoginRules, AFailedSwitchRequestKeepsTheSwitchesHeld) {
    // The channel is a global that other tests read, so its value is kept here and written back in
    // the last line.
    const int channel = channel_id;
    specialSetMap = {{"6", "50"}, {"11", "30"}, {"12", "0"}};
    // Three kinds of failure take the same path: a request that never got through, a body that
    // cannot be parsed, and a well-formed reply in which the server refuses with msg 0.
    for (const HttpPostJsonObject& failed : {HttpPostJsonObject::failure(status::kNoNetwork), reply("not json"),
                                             reply(R"({"msg":"0","errorMsg":"-11500"})")}) {
        LoginScene::applySwitches(failed);
        EXPECT_EQ(switchText("6"), "50") << "prices stay as they were";
        EXPECT_EQ(switchText("11"), "30");
    }

    channel_id = 3;
    LoginScene::applySwitches(reply(R"({"6":"20","12":"1"})"));
    EXPECT_EQ(switchText("6"), "20");
    EXPECT_EQ(switchText("11"), "30") << "an absent wait keeps its default";
    EXPECT_EQ(channel_id, 13) << "switch 12 turns channel 3 into 13";
    channel_id = 2;
    LoginScene::applySwitches(reply(R"({"12":"1"})"));
    EXPECT_EQ(channel_id, 2) << "and no other channel";
    channel_id = channel;
}

// A plus sign before the at sign is accepted. A host without a dot and an address with nothing
// before the at sign are refused.
TEST(AccountRules, EmailAddressesAreSearchedForAnywhereInTheText) {
    EXPECT_TRUE(isEmail("amin@example.com"));
    EXPECT_TRUE(isEmail("write to amin@example.com please")) << "the expression is not anchored";
    EXPECT_TRUE(isEmail("a+b@mail.co"));
    EXPECT_FALSE(isEmail("amin@example"));
    EXPECT_FALSE(isEmail("@example.com"));
}

// Lengths of 5 and 13 fall outside the limits and give -1. The three Chinese characters take nine
// bytes in UTF-8, as many as gunner_01 has, yet are refused. A dot also gives -1, whereas the
// underscore gets the nickname code, so callers must expect two kinds of refusal.
TEST(AccountRules, GuestAccountNamesAreWeighedThenCheckedByteByByte) {
    constexpr int kInvalid = -1;
    struct Case {
        const char* name;
        int code;
    };
    // Names that pass every check are played in the journeys, which have the list of forbidden words.
    for (const Case& c : {Case{"gunne", kInvalid}, Case{"gunner0123456", kInvalid}, Case{"炮手阿", kInvalid},
                          Case{"gunner.01", kInvalid}, Case{"gunner_01", status::kCheckNickname}}) {
        EXPECT_EQ(SysRegisteLayer::checkAccountName(c.name), c.code) << c.name;
    }
}

// The expected hint is not always the step itself. Steps 7, 14, 17, 23 and 32 keep their own
// number in second place, while 8 already answers with 9 and 15 with 16. Steps 33, 35 and 36 share
// the pair 34, 34, and the last value alone sets 35 and 36 apart from 33.
TEST(LobbyRules, TheLobbyShowsTheGuideHintOfItsOwnSteps) {
    using Hint = HallMenu::GuideHint;
    struct Case {
        int step;
        Hint hint;
    };
    for (const Case& c :
         {Case{0, {1, 0, false}}, Case{7, {1, 7, false}}, Case{8, {9, 9, false}}, Case{9, {9, 9, false}},
          Case{12, {9, 9, false}}, Case{14, {13, 14, false}}, Case{15, {16, 16, false}}, Case{17, {16, 17, false}},
          Case{18, {19, 19, false}}, Case{23, {22, 23, false}}, Case{32, {22, 32, false}}, Case{33, {34, 34, false}},
          Case{35, {34, 34, true}}, Case{36, {34, 34, true}}, Case{38, {38, 38, false}}}) {
        EXPECT_EQ(HallMenu::guideHint(c.step), c.hint) << c.step;
    }
}
