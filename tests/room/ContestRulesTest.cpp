#include <gtest/gtest.h>

#include <chrono>

#include "data/ServerClock.h"
#include "room/RoomBaom.h"
#include "room/RoomBaomRank.h"
#include "room/militaryrankLayer.h"
#include "tests/data/GameDataTest.h"

namespace {

/// The sign-up's clock texts at a server time, through the real countdowns.
class ContestClock : public GameDataTest {
protected:
    ContestClock() {
        engine::setWallClock([] { return std::time_t{1'600'000'000}; });
        user->setLoginTime();
    }

    ContestClockText at(const char* serverTime) {
        user->today = serverTime;
        const bool open = contestTimeComparison(12, 14) || contestTimeComparison(20, 22);
        return contestClockText(timeCellComparison(12), timeCellComparison(14), timeCellComparison(20),
                                timeCellComparison(22), open);
    }
};

TEST_F(ContestClock, EachHourOfTheDayShowsItsHalfAndCountdown) {
    const struct {
        const char* time;
        const char* key;
        const char* shown;
    } cases[] = {
        {"20261215093000", "T_ROOM_FIRST_HALF_COUNTDOWN", "02:29"},
        {"20261215133000", "T_ROOM_FIRST_HALF_LEFT", "00:29"},
        // The countdown to 14 is over at 14:00, so the afternoon counts down to the second half.
        {"20261215143000", "T_ROOM_SECOND_HALF_COUNTDOWN", "05:29"},
        {"20261215153000", "T_ROOM_SECOND_HALF_COUNTDOWN", "04:29"},
        {"20261215210000", "T_ROOM_SECOND_HALF_LEFT", "00:59"},
        {"20261215230000", "T_CLOSED", "00:00"},
    };
    for (const auto& [time, key, shown] : cases) {
        const ContestClockText text = at(time);
        EXPECT_EQ(text.stateKey, key) << time;
        EXPECT_EQ(text.time, shown) << time;
    }
}

TEST(MilitaryRankPay, OpensOncePerGameDayCountedInCalendarDays) {
    const struct {
        int now;
        int last;
        bool open;
    } cases[] = {
        {2026121505, 0, true},            // never claimed
        {2026121502, 2026121501, false},  // both before 03:00 today
        {2026121504, 2026121501, true},   // a claim before 03:00 belongs to yesterday's game day
        {2026121523, 2026121504, false},  // claimed today after 03:00
        {2026121602, 2026121504, false},  // the next game day starts at 03:00
        {2026121603, 2026121504, true},
        {2026121502, 2026121422, false},  // yesterday at 22:00, now 02:00
        {2026121503, 2026121422, true},
        {2027010101, 2026123122, false},  // across the month's end: one calendar day,
                                          // still before 03:00
        {2026120101, 2026113022, false},
        {2026120103, 2026113022, true},
        {2026121710, 2026121422, true},
        {2026121410, 2026121522, false},  // a stored claim in the future
    };
    for (const auto& [now, last, open] : cases) {
        EXPECT_EQ(militaryRewardAvailable(now, last), open) << now << " after " << last;
    }
}

TEST(StreakRecords, NameTheirPacksAndNothingElse) {
    EXPECT_STREQ(streakRecordText(147), "5 streak wins");
    EXPECT_STREQ(streakRecordText(151), "50 streak wins");
    EXPECT_STREQ(streakRecordText(146), "");
}

}  // namespace
