/*
 * Checks the conversion between points in time and digit stamps of 8, 10, 12 or 14 digits, in both
 * directions and across month, leap day and year ends. Text that does not name a real time must
 * give no value.
 */
#include "protocol/Calendar.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Calendar, StampsOfEveryLengthCountRealDays) {
    const calendar::Time time = calendar::fromStamp("20240228235958").value();
    // Since 2024 is a leap year, two seconds reach midnight and the third lands on 29 February.
    // The shorter stamps cut off what they do not show, so 23:59:58 becomes 2359.
    EXPECT_EQ(calendar::secondStamp(time + 3s), 20240229000001);
    EXPECT_EQ(calendar::minuteStamp(time), 202402282359);
    EXPECT_EQ(calendar::hourStamp(time + 25h), 2024030100);
    // 28 February is day 59 of 366, and 59 + 308 = 367, the first day of 2025.
    EXPECT_EQ(calendar::dayStamp(time + 24h * 308), 20250101);
    EXPECT_EQ(calendar::fromStamp(202402282359), time - 58s);
    EXPECT_EQ(calendar::fromStamp(2024030100).value() - calendar::fromStamp(20240228).value(), 48h);
}

// Besides plain non-numbers, the list has impossible dates and hours, lengths of 4, 9 and 15
// digits, and a number too large for 64 bits.
TEST(Calendar, RefusesWhatIsNoTime) {
    for (const char* stamp : {"", "soon", "0", "-1", "2024", "20230229", "20241301", "2024010124", "202401010060",
                              "202401011", "202401010000001", "99999999999999999999999"}) {
        EXPECT_FALSE(calendar::fromStamp(stamp)) << stamp;
    }
}
