/*
 * Exercises the player's data: time limits, the parsing of server replies, saved logins, text and
 * picture helpers, computed stats and the bag. The code under test works on the global user, which
 * the base fixture creates anew for each test, and on the process-wide database, search paths and
 * wall clock. Clocks replaces the wall clock with a number that a test sets, and Stats builds on
 * it with a login and an open database. Parsers opens the same database without a login, then
 * feeds JSON to the two save functions and reads the result back from user.
 */
#include <gmock/gmock.h>

#include "common/FilePathUtils.h"
#include "data/Area.h"
#include "data/SQLite3DB.h"
#include "data/ServerClock.h"
#include "data/StringUtils.h"
#include "data/UserParser.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Texture.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "socket/Channel.h"
#include "tests/data/GameDataTest.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Pair;

/// The device's clock, which the test moves by hand.
class Clocks : public GameDataTest {
protected:
    Clocks() {
        // The lambda reads device_ at the time of the call, so a later setDevice moves the clock
        // without installing it again.
        engine::setWallClock([this] { return device_; });
    }

    /// Logs in with the server at `server` while the device shows `device`; both yyyyMMddHHmmss.
    void logIn(std::string server, std::string_view device) {
        // The device must show its time before setLoginTime, which records the device clock as the
        // point that later elapsed time is measured from. The server's stamp is kept beside it in
        // today, and server time is today plus what the device has advanced since.
        setDevice(device);
        user->setLoginTime();
        user->today = std::move(server);
    }
    void setDevice(std::string_view stamp) {
        // value() makes a malformed stamp fail loudly instead of yielding some other time. The
        // stamp names no zone and is counted from the epoch as it stands, which agrees with local
        // time because the fixture sets TZ to UTC.
        const auto time = calendar::fromStamp(stamp).value();
        device_ = std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(time.time_since_epoch()));
    }

private:
    std::time_t device_ = 0;
};

TEST_F(Clocks, ServerTimeRunsOnFromTheLoginInEveryForm) {
    logIn("20131231220000", "20131231100000");
    const std::string deviceAtLogin = std::to_string(calendar::secondStamp(deviceNow()));
    EXPECT_EQ(formatText("%04d%02d%02d%02d%02d%02d", user->localYear, user->localMonth, user->localDay, user->localHour,
                         user->localMinute, user->localSecond),
              deviceAtLogin)
        << "the device's wall clock at login, field by field";
    setDevice("20131231103015");
    // The device has advanced from 10:00:00 to 10:30:15, so the server's 22:00:00 becomes
    // 22:30:15. The shorter forms cut this stamp off rather than round it: the hour form ends in
    // 22 although half of that hour has passed.
    EXPECT_EQ(timeSystemNow(TimeForm::kSecond), "20131231223015");
    EXPECT_EQ(timeSystemNow(TimeForm::kDay), "20131231");
    EXPECT_EQ(timeSystemNow(TimeForm::kHour), "2013123122");
    EXPECT_EQ(timeSystemNow(TimeForm::kMinute), "201312312230");
    EXPECT_EQ(timeSystemNow(TimeForm::kIso), "20131231T223015");
    // Two hours and fifteen minutes after the login the sum passes midnight, and day, month and
    // year must all carry: 22:00 on 31 December becomes 00:15 on 1 January 2014.
    setDevice("20131231121500");
    EXPECT_EQ(timeSystemNow(TimeForm::kMinute), "201401010015");
}

TEST_F(Clocks, WindowsAndCountdownsReadTheServerClock) {
    struct Case {
        const char* server;
        bool contest;  // 12 to 14
        // Minutes left until 23:58 today, or -1 once that minute has come. From 11:50 it is 12
        // hours and 8 minutes, so 728.
        int untilTwoMinutesToMidnight;
        // Seconds to the next 03:00:00, which may be tomorrow's. It is 0 at the exact second and
        // 86399 one second later, a full day less one.
        int secondsUntilThree;
        // Time left as hours and minutes, or -1 from noon on. The minutes have no leading zero and
        // count up to 59: 09:50 gives 12 - 9 - 1 = 2 hours and 59 - 50 = 9 minutes, so 02:9.
        const char* untilNoon;
    };
    for (const Case& at :
         {Case{"20140101115000", false, 728, 54600, "00:9"}, Case{"20140101120000", true, 718, 54000, "-1"},
          Case{"20140101140000", false, 598, 46800, "-1"}, Case{"20140101095000", false, 848, 61800, "02:9"},
          Case{"20140101010000", false, 1378, 7200, "10:59"}, Case{"20140101025900", false, 1259, 60, "09:0"},
          Case{"20140101030000", false, 1258, 0, "08:59"}, Case{"20140101030001", false, 1258, 86399, "08:59"},
          Case{"20140101235800", false, -1, 10920, "-1"}}) {
        // The device sits on an unrelated day in 2020, so a function that read the device's date
        // or hour instead of the server's would miss the expected values.
        logIn(at.server, "20200601080000");
        // The window is half open: 12:00 is inside, 14:00 is already outside.
        EXPECT_EQ(contestTimeComparison(12, 14), at.contest) << at.server;
        EXPECT_EQ(timeCellComparisonSec(23, 58), at.untilTwoMinutesToMidnight) << at.server;
        EXPECT_EQ(timeOclockComparison(3, 0, 0), at.secondsUntilThree) << at.server;
        EXPECT_EQ(timeCellComparison(12), at.untilNoon) << at.server;
    }
}

TEST_F(Clocks, LimitsCountRealCalendarDaysAndTheDeviceTimeSinceLogin) {
    logIn("20140301100000", "20140301100000");
    // The end is a yyyyMMddHHmm number, which is too large for 32 bits and needs a 64-bit type on
    // its whole way through.
    user->setBuffTime(116, 201403011130);
    setDevice("20140301103000");
    // Minutes are counted from the running server time, not from the login: 10:30 to 11:30 leaves
    // 60, where the login at 10:00 would leave 90.
    EXPECT_EQ(buffComparison(116), 60);
    user->setBuffTime(116, 201403011000);
    EXPECT_EQ(buffComparison(116), 0) << "a buff that ends at the login has ended";
    EXPECT_EQ(buffComparison(999), 0);

    user->setVipDate(2014030310);
    // VIP and item limits are yyyyMMddHH and are answered in hours. The half hour since the login
    // takes nothing off: 10:30 on the 1st to 10:00 on the 3rd is 47.5 hours, yet 48 is expected.
    EXPECT_EQ(VipComparison(1), 48);
    EXPECT_EQ(VipComparison(2), 0);

    user->upgradeMap[20] = {.tid = 20, .timeLimit = -1};
    user->upgradeMap[21] = {.tid = 21, .timeLimit = 2014030109};
    EXPECT_EQ(EqComparison(20), -1);
    // An item the player does not own answers -1, just like one without a limit, so a caller
    // cannot tell the two apart by this value. Expired is 0.
    EXPECT_EQ(EqComparison(99), -1);
    EXPECT_EQ(EqComparison(21), 0);

    // Over a leap day: 29 February counts, and an item good until 1 March 05 is not expired at 10:00 the day before.
    logIn("20120228000000", "20120228000000");
    user->upgradeMap[22] = {.tid = 22, .timeLimit = 2012030100};
    EXPECT_EQ(EqComparison(22), 48);
    logIn("20120229100000", "20120229100000");
    user->upgradeMap[23] = {.tid = 23, .timeLimit = 2012030105};
    // From 10:00 on 29 February there are 14 hours to midnight and 5 more to the limit. Comparing
    // the day numbers 29 and 1 alone would call the item expired.
    EXPECT_EQ(EqComparison(23), 19);
}

TEST_F(Clocks, BeforeAnyLoginLimitsAreEmptyAndTimeIsTheDevicesOwn) {
    setDevice("20200102030405");
    EXPECT_EQ(timeSystemNow(TimeForm::kSecond), "20200102030405");
    user->setBuffTime(116, 209912312359);
    // Even an end far in the future counts as 0 while today is empty, because there is no server
    // time to measure from.
    EXPECT_EQ(buffComparison(116), 0);
    EXPECT_EQ(VipComparison(1), 0);
}

/// With the game's tables, for the definitions of tasks and achievements.
class Parsers : public GameDataTest {
protected:
    Parsers() { SQLite3DB::getSQLite3DB()->openDB(); }
    ~Parsers() override {
        SQLite3DB::getSQLite3DB()->closeDB();
        // AreaMap and areaRegin are globals that the saved-login test fills; the base fixture does
        // not reset them.
        AreaMap.clear();
        areaRegin = 0;
    }

    static Json::Value parsed(std::string_view text) { return *json::parse(text); }
};

TEST_F(Parsers, FollowTheRulesOfEachBlock) {
    saveReduceUserInfo(parsed("{}"));
    EXPECT_THAT(user->fubenMap, ElementsAre(Pair(1, Field(&UserFuBen::s, 0)))) << "stage 1 is always open";
    // A fresh player is needed because the empty reply has just opened stage 1, which would
    // otherwise still be in the map. The id 7 is what the mails' owner is checked against below.
    user = std::make_unique<User>(7);
    saveReduceUserInfo(parsed(R"({"userFuben": [{"f": 3, "s": 2}], "am": {"nm": [9]},
                                  "userEmail": [{"id": 4, "title": "a_b_c"}, {"id": 5, "content": "x_y", "tid1": 143,
                                                 "num1": 2}],
                                  "userBuff": {"apTime": "201401011300", "dpTime": "0", "cpTime": "-1"}})"));
    // Stage 1 is added for a missing or empty list, not on top of a list that has entries.
    EXPECT_THAT(user->fubenMap, ElementsAre(Pair(3, Field(&UserFuBen::s, 2))));
    EXPECT_EQ(user->missionMap.at(9).state, UserMission::kNew);
    // Underscores in titles and contents stand for spaces, and the mails are numbered from 0 in
    // the order they arrive, whatever their own ids are.
    EXPECT_EQ(user->emailMap.at(0).title, "a b c");
    EXPECT_EQ(user->emailMap.at(1).content, "x y");
    EXPECT_EQ(user->emailMap.at(1).owner, 7);
    EXPECT_EQ(user->emailMap.at(1).attachments[0].tid, 143);
    EXPECT_EQ(user->getBuffTime(116), 201401011300);
    // The texts "0" and "-1" both mean that no buff runs, so callers meet 0 and no negative end
    // time.
    EXPECT_EQ(user->getBuffTime(117), 0);
    EXPECT_EQ(user->getBuffTime(118), 0);

    // Tasks: a rewarded one is not kept, a daily one is marked, the login's "nm" wins over its "m".
    saveUserInfo(parsed(R"({"userMission": [{"m": 5, "s": 1}, {"m": 75, "s": 0}, {"m": 2, "s": 2}]})"));
    EXPECT_FALSE(user->missionMap.contains(5));
    EXPECT_EQ(user->missionMap.at(75).daily, 1);
    EXPECT_EQ(user->missionMap.at(2).daily, 0);
    saveUserInfo(parsed(R"({"am": {"m": [9, 404]}})"));
    EXPECT_EQ(user->missionMap.at(9).state, UserMission::kComplete);
    // Reporting 404 as complete must not create an entry, which a plain operator[] on the map
    // would do.
    EXPECT_FALSE(user->missionMap.contains(404));
    saveReduceUserInfo(parsed(R"({"am": {"m": [9], "nm": [9]}})"));
    EXPECT_EQ(user->missionMap.at(9).state, UserMission::kNew);
    saveUserInfo(parsed(R"({"am": {"nm": [9], "m": [9]}})"));
    // With task 9 in both lists the outcome depends on the function: saveReduceUserInfo leaves it
    // new, saveUserInfo leaves it complete. The two must not be merged without keeping this
    // difference.
    EXPECT_EQ(user->missionMap.at(9).state, UserMission::kComplete);

    // Achievements count once; a level-up moves level and experience together.
    const int exp = user->getExp();
    // The same reply is sent twice, yet experience rises by 100 once and the counters stop at 1.
    // The id 9999 adds nothing in either round.
    for (int time = 0; time < 2; ++time) saveUserInfo(parsed(R"({"am": {"a": [1, 9999]}})"));
    EXPECT_EQ(user->getExp(), exp + 100);
    EXPECT_EQ(user->userProperty.achievePoint, 1);
    EXPECT_EQ(user->userProperty.achieveNum, 1);
    EXPECT_THAT(user->newAchievementList, testing::Contains(1).Times(1));
    // A level of 0 means no level-up, so the 50 beside it is ignored. With level 12 the experience
    // is replaced, not added to: it ends at exactly 30.
    saveUserInfo(parsed(R"({"am": {"l": 0, "e": 50}})"));
    EXPECT_EQ(user->amLevel, 0);
    EXPECT_EQ(user->getExp(), exp + 100);
    saveUserInfo(parsed(R"({"am": {"l": 12, "e": 30}})"));
    EXPECT_EQ(user->amLevel, 12);
    EXPECT_EQ(user->getLevel(), 12);
    EXPECT_EQ(user->getExp(), 30);
}

TEST_F(Parsers, TheNewestLoginComesFirstAmongTheSavedOnes) {
    // The saved logins belong to a server, which is found through the area chosen by areaRegin;
    // both must be set before the first save, or the list for 5001 would not receive the logins.
    AreaMap[1] = {.serverId = 5001};
    areaRegin = 1;
    const auto order = [] {
        std::vector<std::pair<int, int>> uidsAndPlaces;
        for (const DBUcc& login : SQLite3DB::getSQLite3DB()->getUccList(5001, channel_id)) {
            uidsAndPlaces.emplace_back(login.uid, login.sort);
        }
        return uidsAndPlaces;
    };
    for (const int uid : {3, 2, 1}) saveNewAccountInfo({.uid = uid, .sk = "key"});
    EXPECT_THAT(order(), ElementsAre(Pair(1, 1), Pair(2, 2), Pair(3, 3)));
    // Saving a known uid moves it to place 1 and shifts just those that stood ahead of it: 1 goes
    // from 1 to 2, while 3 keeps its place.
    saveNewAccountInfo({.uid = 2, .sk = "newer"});
    EXPECT_THAT(order(), ElementsAre(Pair(2, 1), Pair(1, 2), Pair(3, 3)));
    saveNewAccountInfo({.uid = 4, .sk = "key"});
    EXPECT_THAT(order(), ElementsAre(Pair(4, 1), Pair(2, 2), Pair(1, 3), Pair(3, 4)));
    // The second save of uid 2 has replaced its key in the existing entry instead of adding
    // another one.
    EXPECT_EQ(SQLite3DB::getSQLite3DB()->getUccList(5001, channel_id)[1].sk, "newer");
}

TEST_F(Parsers, ReadTheLoginsShortKeysAndTheOtherRepliesLongOnes) {
    const Json::Value login = *json::parse(R"({
        "sk": "key", "today": "20140101120000", "uid": 7,
        "userProperty": {"nickName": "Kim", "level": 3, "money1": 500, "money2": 50, "vDate": 0},
        "userEquipment": {"eWeapon": 1, "eCoat": 11},
        "userBuff": {"apTime": "201401011300"},
        "userUpgrade": [{"t": 1, "l": 1, "e": 0, "a": 0, "b": 0, "c": -1, "d": -1}],
        "userBag": [{"p": 1, "b": 101, "t": 1, "n": 1}, "rubbish", 5],
        "userFuben": []})");
    saveReduceUserInfo(login);
    EXPECT_EQ(user->sk, "key");
    EXPECT_EQ(user->today, "20140101120000");
    EXPECT_EQ(user->getNickName(), "Kim");
    EXPECT_EQ(user->userProperty.money1, 500);
    EXPECT_EQ(user->weapon, 1);
    EXPECT_EQ(user->upgradeMap.at(1).solt3, -1);
    // The text and the number among the bag entries are skipped, and the proper entry beside them
    // is still taken.
    EXPECT_EQ(user->bagMap.size(), 1u);
    EXPECT_EQ(user->bagMap.at(101).tid, 1);
    EXPECT_TRUE(user->fubenMap.contains(1)) << "the first stage is always open";

    saveUserInfo(*json::parse(R"({"userBag": [{"typeId": 1, "bagId": 102, "tid": 2, "num": 3}],
                                  "userProperty": {"nickName": "Kim", "money1": 400}})"));
    // Bag entries are merged by bagId, so slot 101 from the login survives a reply that names 102
    // alone. A userProperty block, in contrast, replaces the old values: the level 3 from the
    // login falls to 0 here.
    EXPECT_EQ(user->bagMap.at(102).num, 3);
    EXPECT_EQ(user->bagMap.size(), 2u) << "nothing is removed";
    EXPECT_EQ(user->userProperty.money1, 400);
    EXPECT_EQ(user->userProperty.level, 0) << "a block is whole: a missing inner key counts as 0";
}

TEST_F(Parsers, WronglyTypedOrMissingPartsReadAsAbsentAndNeverThrow) {
    saveReduceUserInfo(*json::parse(R"({"sk": "key", "today": "20140101120000",
                                        "userProperty": {"nickName": "Kim", "money1": 500}})"));
    // Each text is valid JSON of the wrong shape, so parsing succeeds and the save functions have
    // to cope. The same player goes through the whole list, and the checks after the loop would
    // show damage done by any round.
    for (const char* hostile :
         {"[]", "5", "\"text\"", "null", R"({"today": "20141301250000"})", R"({"today": 20140101120000})",
          R"({"userProperty": [1, 2]})", R"({"userProperty": {"money1": "lots", "nickName": 7}})",
          R"({"userBag": {"b": 1}, "userUpgrade": "x", "am": [1], "userMission": [{"m": "one"}]})",
          R"({"am": {"a": ["x", 1.5, {}], "m": "all", "nm": null, "l": "up"}})", R"({"userBuff": {"apTime": 5}})"}) {
        const Json::Value value = *json::parse(hostile);
        EXPECT_NO_THROW(saveUserInfo(value)) << hostile;
        EXPECT_NO_THROW(saveReduceUserInfo(value)) << hostile;
    }
    EXPECT_EQ(user->today, "20140101120000") << "an impossible day is not taken";
    EXPECT_EQ(user->sk, "key");
}

class Strings : public GameDataTest {};

TEST_F(Strings, ForbiddenWordsMatchAlsoFromAWindowsFileAndWithoutAFileNothingPasses) {
    EXPECT_FALSE(StringUtils::haveSensitiveWord("a friendly greeting")) << "the baked list does not refuse all";
    addResource("sensitive_words.txt", "");
    // An empty list refuses even an empty text: without words to compare, the check fails closed.
    EXPECT_TRUE(StringUtils::haveSensitiveWord(""));
    EXPECT_TRUE(StringUtils::haveSensitiveWord("hello"));
    // The file is replaced between calls, so a list kept from the first call would fail here. The
    // carriage returns must be stripped, or "badword" would not match, and the blank line must be
    // dropped, since an empty word is found in any text and would refuse "good words" too.
    addResource("sensitive_words.txt", "badword\r\nworse\r\n\r\n");
    EXPECT_TRUE(StringUtils::haveSensitiveWord("a badword here"));
    EXPECT_TRUE(StringUtils::haveSensitiveWord("worse"));
    EXPECT_FALSE(StringUtils::haveSensitiveWord("good words"));
}

TEST_F(Strings, CharactersAreCutByTheirLeadByteAndInputIsCheckedByteByByte) {
    const std::string gun = "\xE7\x82\xAE";
    EXPECT_THAT(StringUtils::getStrCharVector("a" + gun), ElementsAre("a", gun));
    // The stray byte keeps a place of its own as an empty string, so the character after it is
    // still read from its lead byte.
    EXPECT_THAT(StringUtils::getStrCharVector("a\x80" + gun), ElementsAre("a", "", gun)) << "a stray byte";
    EXPECT_THAT(StringUtils::getStrCharVector("a\xE7\x82"), ElementsAre("a", "\xE7\x82")) << "cut off at the end";
    // The string has two characters and four bytes; the 3 fits one for the letter plus the passed
    // 2 for the three-byte character.
    EXPECT_EQ(StringUtils::getUtf8CharLength("a" + gun, 2), 3);
    EXPECT_EQ(StringUtils::getUtf8CharLength("a\x80" + gun, 2), 3) << "a stray byte counts nothing";
    EXPECT_THAT(StringUtils::split(",,a,,b,", ","), ElementsAre("a", "b"));
    const std::vector<std::string> pieces{"x", "y", "z"};
    EXPECT_EQ(StringUtils::getStringInVector(pieces, 0, 3), "xyz");
    // The second number is an end that is not included: 1 and 2 give "y" alone. An end beyond the
    // vector gives an empty string, not the pieces that exist.
    EXPECT_EQ(StringUtils::getStringInVector(pieces, 1, 2), "y");
    EXPECT_EQ(StringUtils::getStringInVector(pieces, 0, 4), "");
    EXPECT_EQ(StringUtils::getStringInVector(pieces, 2, 1), "");
    EXPECT_EQ(StringUtils::floatToString(1.5f), "1.5");

    struct Case {
        std::string text;
        bool chineseLettersOrDigits;
        bool account;
    };
    for (const Case& input : std::vector<Case>{{"Gunner7", true, true},
                                               {"two words", true, true},
                                               {"gun_ner", false, true},
                                               {"gun-ner", false, true},
                                               {"me@home", false, true},
                                               {"gun.ner", false, false},
                                               {"gun[1]", false, false},
                                               {"\xE7\x82\xAE\xE6\x89\x8B", true, false},
                                               {"", false, true}}) {
        EXPECT_EQ(StringUtils::checkTextChineseOrNumberOrLetter(input.text), input.chineseLettersOrDigits)
            << input.text;
        EXPECT_EQ(StringUtils::isValidAccount(input.text), input.account) << input.text;
    }
}

TEST_F(Strings, ADownloadedTreeGoesAheadOfTheSearchPathsEachFolderBeforeItsChildren) {
    const std::vector<std::string> before = engine::files::searchPaths();
    FilePathUtils::addSearchPath((folder / "absent").string());
    EXPECT_EQ(engine::files::searchPaths(), before);

    const std::filesystem::path tree = folder / "home" / "tree";
    std::filesystem::create_directories(tree / "maps" / "big");
    const std::string root = tree.string() + '/';
    FilePathUtils::addSearchPath(tree.string());
    // The root stands behind the folders inside it, so a file in maps/ is found before one of the
    // same name in the root. The older paths follow in their old order.
    std::vector<std::string> expected{root + "maps/", root + "maps/big/", root};
    expected.insert(expected.end(), before.begin(), before.end());
    EXPECT_EQ(engine::files::searchPaths(), expected);
}

TEST_F(Strings, ChangePicReportsWhetherTheCopyWasWritten) {
    addResource("icon.png", "picture bytes");
    EXPECT_TRUE(StringUtils::changePic("icon.png", "copied.png", true));
    std::ifstream copy(engine::files::writablePath() + "copied.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "picture bytes");
    EXPECT_FALSE(StringUtils::changePic("no-such-picture.png", "other.png", false));
    // A folder now occupies the target's name, so the file cannot be written; the folder inside
    // keeps it from being removed as an empty one.
    std::filesystem::create_directories(engine::files::writablePath() + "taken.png/inside");
    EXPECT_FALSE(StringUtils::changePic("icon.png", "taken.png", false)) << "a failed write is no success";
}

TEST_F(Strings, ChangePicLoadsThePictureAfreshOnlyWhenItChanged) {
    for (const auto& [name, shade] : {std::pair{"plain.png", 40}, std::pair{"gold.png", 200}}) {
        // Unlike the text bytes used for copying, these must be real pictures, because
        // Texture::load decodes them. The two shades make their contents differ.
        engine::Image picture(2, 2);
        picture.pixels.assign(picture.pixels.size(), static_cast<std::uint8_t>(shade));
        ASSERT_TRUE(picture.savePng((folder / "own" / name).string()));
    }
    const std::string copy = engine::files::writablePath() + "dressed.png";
    ASSERT_TRUE(StringUtils::changePic("plain.png", "dressed.png", true));
    const std::shared_ptr<engine::Texture> plain = engine::Texture::load(copy);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(StringUtils::changePic("plain.png", "dressed.png", true));
    EXPECT_EQ(engine::Texture::load(copy), plain) << "dressed alike, the picture is shared";
    ASSERT_TRUE(StringUtils::changePic("gold.png", "dressed.png", true));
    // The test still holds the old texture, so a new one cannot be placed at the same address and
    // pass for it.
    EXPECT_NE(engine::Texture::load(copy), plain) << "a new look is loaded afresh";
    engine::Texture::dropAll();
}

TEST_F(Strings, ShortNamesEndInAnEllipsisOnlyWhenTheyMustAndFitTheirWidth) {
    user->userProperty.nickName = "Gunnery Sergeant";
    const float width = engine::textWidth("Gunnery", 20);
    // The three dots count towards the width, so a name cut to the width of "Gunnery" has to give
    // up letters of that word as well.
    const std::string shortName = user->getShortNickName(20, width);
    EXPECT_THAT(shortName, testing::EndsWith("..."));
    EXPECT_LE(engine::textWidth(shortName, 20), width);
    EXPECT_EQ(user->getShortNickName(20, 1000), "Gunnery Sergeant");
    EXPECT_EQ(user->getShortNickName(30, 20), "");
    // With the same 30 and 20 that leave no nickname at all, this helper returns the text whole.
    EXPECT_EQ(StringUtils::getShortestString("Gunnery", 30, 20), "Gunnery");
}

}  // namespace

namespace {

/// A logged-in player with the game's tables.
class Stats : public Clocks {
protected:
    Stats() {
        SQLite3DB::getSQLite3DB()->openDB();
        // The base constructor has installed the clock by now. Server and device agree on 10:00,
        // so the limits in these tests can be read directly against that hour.
        logIn("20140301100000", "20140301100000");
    }
    ~Stats() override { SQLite3DB::getSQLite3DB()->closeDB(); }
};

TEST_F(Stats, WornItemsUpgradesGemsBuffsAndRankMakeTheShownStats) {
    user->setLevel(1);
    user->setWeapon(1);  // ap 160, dp 30, hp 50, cp 60
    user->upgradeMap[1] = {.tid = 1, .level = 2, .solt1 = 92, .solt2 = 93, .solt3 = -1, .timeLimit = -1};
    user->setHair(40);  // ap 10, hp 70, cp 5: neither level nor gems count for hair
    user->upgradeMap[40] = {.tid = 40, .level = 5, .solt1 = 94, .timeLimit = -1};
    user->setCoat(11);
    user->upgradeMap[11] = {.tid = 11, .level = 1, .timeLimit = 2014030109};  // expired an hour ago
    user->setFace(41);                                                        // not owned: adds nothing

    // The weapon gives 160, its level and two gems add 8, 5 and 10, and the hair adds its bare 10,
    // which makes 193. The expired coat contributes nothing, though it is still worn.
    EXPECT_EQ(user->getUserEquAp(), 160 + 8 + 5 + 10 + 10);
    EXPECT_EQ(user->getUserEquDp(), 30);
    EXPECT_EQ(user->getUserEquCp(), 65);
    EXPECT_EQ(user->getUserHp(), 1000 + 120);
    EXPECT_EQ(user->getAp(), 193);
    user->setBuffTime(116, 201403011100);
    // Percentages use whole numbers and cut the rest: 193 * 110 / 100 is 212, not 212.3. Buff 116
    // raises ap and leaves cp at 65.
    EXPECT_EQ(user->getAp(), 193 * 110 / 100);
    EXPECT_EQ(user->getCp(), 65);
    user->setScores(1000);  // the fifth rank: cp 5 and vitality 10
    EXPECT_EQ(user->getCp(), 65 * 105 / 100);
    // The raised values go in, after their own cutting: ap 212, dp 30 and cp 68, which is 65 * 105
    // / 100. Their product 432480 is divided last, giving 86 and a total of 1206; dividing earlier
    // would lose more.
    EXPECT_EQ(user->getXp(), 1120 + 212 * 30 * 68 / 5000);

    EXPECT_EQ(user->getUserVimLimit(), 200 + 10);
    user->setVipLevel(3);
    user->setVipDate(2014030210);
    EXPECT_EQ(user->getUserVimLimit(), 260 + 10);
    // The end equals the current hour and already counts as over, so the 60 extra points go while
    // the rank's 10 stay.
    user->setVipDate(2014030110);
    EXPECT_EQ(user->getUserVimLimit(), 200 + 10) << "VIP that has ended";
}

TEST_F(Stats, BagSlotsAreFoundCountedAndUsedUp) {
    for (int slot = 1; slot <= 26; ++slot)
        user->bagMap[300 + slot] = {.typeId = 3, .bagId = 300 + slot, .tid = 200, .num = 1};
    user->bagMap[105] = {.typeId = 1, .bagId = 105, .tid = 7, .num = 2};
    user->bagMap[102] = {.typeId = 1, .bagId = 102, .tid = 7, .num = 1};
    // There are 28 entries now, but 26 of type 3; the two of type 1 do not count towards that
    // type's limit. The 27th of type 3 fills it.
    EXPECT_FALSE(user->bagIsFull(3));
    user->bagMap[399] = {.typeId = 3, .bagId = 399, .tid = 201, .num = 1};
    EXPECT_TRUE(user->bagIsFull(3));
    // Item 7 lies in two slots, and the two look-ups give different ones, so they are not
    // interchangeable.
    EXPECT_EQ(user->tidIsExist(7), 102);
    EXPECT_EQ(user->tidToBagId(7), 105);
    EXPECT_EQ(user->tidIsExist(8), -1);
    // Slot 102 is used first; its count reaches 0 and the slot is erased, not kept empty. The next
    // call then takes one from the 2 in slot 105.
    user->decreaseBag(7, 1);
    EXPECT_FALSE(user->bagMap.contains(102));
    user->decreaseBag(7, 1);
    EXPECT_EQ(user->bagMap.at(105).num, 1);
    user->decreaseBag(8, 1);
    // Using up an item that is not in the bag changes nothing: 26 + 2 + 1 entries less the erased
    // slot leave 28.
    EXPECT_EQ(user->bagMap.size(), 28u);
}

}  // namespace
