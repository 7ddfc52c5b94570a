/*
 * Turns wall clock times into decimal stamps and back. The day and the time of day are joined into
 * the fourteen digits of secondStamp, and the minute and hour stamps are cut from its end. Reading
 * goes the other way: a short stamp is filled up with zeros, then taken apart from the right and
 * checked.
 */
#include "protocol/Calendar.h"

#include <ctime>

#include "protocol/Numbers.h"

namespace calendar {
namespace {

using namespace std::chrono;

/// Every field after the year has two digits.
constexpr int kField = 100;
constexpr std::int64_t kFirstDayStamp = 1000'01'01;
constexpr std::int64_t kFirstSecondStamp = 1000'01'01'00'00'00;
constexpr std::int64_t kLastSecondStamp = 9999'12'31'23'59'59;

// Cuts the last two digits off the stamp and returns them: 20261229083000 gives 0 and leaves
// 202612290830.
int takeField(std::int64_t& stamp) {
    const int field = static_cast<int>(stamp % kField);
    stamp /= kField;
    return field;
}

}  // namespace

int dayStamp(Time time) {
    const year_month_day date(floor<days>(time));
    return (static_cast<int>(date.year()) * kField + static_cast<int>(unsigned{date.month()})) * kField +
           static_cast<int>(unsigned{date.day()});
}

// Ten digits fit an int through the year 2147.
int hourStamp(Time time) {
    return static_cast<int>(minuteStamp(time) / kField);
}

std::int64_t minuteStamp(Time time) {
    return secondStamp(time) / kField;
}

std::int64_t secondStamp(Time time) {
    const hh_mm_ss clock(timeOfDay(time));
    const std::int64_t hour = std::int64_t{dayStamp(time)} * kField + clock.hours().count();
    return (hour * kField + clock.minutes().count()) * kField + clock.seconds().count();
}

std::optional<Time> fromStamp(std::int64_t stamp) {
    // Also keeps zero and negatives from the loop below, which they would never leave. There
    // 20261229 grows to 20261229000000, while a stamp with an odd number of digits jumps past the
    // upper limit and is refused.
    if (stamp < kFirstDayStamp) return std::nullopt;
    while (stamp < kFirstSecondStamp) stamp *= kField;
    if (stamp > kLastSecondStamp) return std::nullopt;

    // The order matters, since each call takes what is then the last field; after five of them
    // only the year remains.
    const seconds second(takeField(stamp));
    const minutes minute(takeField(stamp));
    const hours hour(takeField(stamp));
    const day dayOfMonth(takeField(stamp));
    const month monthOfYear(takeField(stamp));
    const year_month_day date(year(static_cast<int>(stamp)), monthOfYear, dayOfMonth);
    // The calendar check refuses days such as 30 February; the others refuse 24:00:00 and a leap
    // second's 60.
    if (!date.ok() || hour >= days(1) || minute >= hours(1) || second >= minutes(1)) return std::nullopt;
    return local_days(date) + hour + minute + second;
}

std::optional<Time> fromStamp(std::string_view stamp) {
    return fromStamp(leadingInt64(stamp));
}

Time localTime(system_clock::time_point moment) {
    const std::time_t universal = system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&universal, &local);
    // The offset is the one in force at that moment, daylight saving included.
    return Time(seconds(universal + local.tm_gmtoff));
}

seconds timeOfDay(Time time) {
    return time - floor<days>(time);
}

}  // namespace calendar
