/*
 * Estimates the server's time as its stamp from the login plus the time that has since passed on
 * the device, and measures countdowns and daily hours against it. Both clocks come from the global
 * `user`. Before a login, `serverNow` falls back on the device clock, while countdowns to a stamp
 * give 0.
 */
#include "data/ServerClock.h"

#include <algorithm>
#include <limits>

#include "data/User.h"
#include "engine/Environment.h"
#include "protocol/Format.h"

namespace {

using namespace std::chrono;

constexpr std::size_t kDateDigits = 8;

/// Nothing until a login has given both clocks.
std::optional<calendar::Time> serverLoginTime() {
    return user->localYear == 0 ? std::nullopt : calendar::fromStamp(user->today);
}

hh_mm_ss<seconds> serverClockFace() {
    return hh_mm_ss(calendar::timeOfDay(serverNow()));
}

/// Whole units until a stamp. Each clock is cut to the unit before it is compared.
template <class Unit>
int timeLeft(std::int64_t endStamp) {
    const auto login = serverLoginTime();
    const auto end = calendar::fromStamp(endStamp);
    if (!login || !end) return 0;
    // Counts unit borders, not full units: in hours, 10:50 to 12:10 is 2.
    const Unit leftAtLogin = floor<Unit>(*end) - floor<Unit>(*login);
    // Needed besides the clamp: a device clock set back makes `elapsed` negative and would revive
    // something that had already ended at login.
    if (leftAtLogin <= Unit::zero()) return 0;
    const Unit elapsed = floor<Unit>(deviceNow()) - floor<Unit>(user->localLoginTime());
    return static_cast<int>(
        std::clamp<std::int64_t>((leftAtLogin - elapsed).count(), 0, std::numeric_limits<int>::max()));
}

}  // namespace

std::int64_t getCurrentTime() {
    return engine::wallClock();
}

calendar::Time deviceNow() {
    return calendar::localTime(system_clock::from_time_t(engine::wallClock()));
}

calendar::Time serverNow() {
    const auto login = serverLoginTime();
    return login ? *login + (deviceNow() - user->localLoginTime()) : deviceNow();
}

std::string timeSystemNow(int mode) {
    const calendar::Time now = serverNow();
    switch (mode) {
        case TimeForm::kDay: return std::to_string(calendar::dayStamp(now));
        case TimeForm::kHour: return std::to_string(calendar::hourStamp(now));
        case TimeForm::kMinute: return std::to_string(calendar::minuteStamp(now));
        case TimeForm::kSecond: return std::to_string(calendar::secondStamp(now));
        default: return std::to_string(calendar::secondStamp(now)).insert(kDateDigits, "T");
    }
}

bool contestTimeComparison(int from, int to) {
    const hours hour = serverClockFace().hours();
    // The end hour is excluded: 20 to 22 covers 20:00 to 21:59.
    return hours(from) <= hour && hour < hours(to);
}

int timeCellComparisonSec(int hour, int minute) {
    const minutes left = hours(hour) + minutes(minute) - floor<minutes>(calendar::timeOfDay(serverNow()));
    // At 12:29:59 a target of 12:30 is 1 minute away; from 12:30:00 on the result is -1.
    return left > 0min ? static_cast<int>(left.count()) : -1;
}

int timeOclockComparison(int hour, int minute, int second) {
    const seconds left = hours(hour) + minutes(minute) + seconds(second) - calendar::timeOfDay(serverNow());
    // A time already past means tomorrow's: at 23:00:00, 01:00:00 is 7200 seconds away.
    return static_cast<int>((left < 0s ? left + days(1) : left).count());
}

std::string timeCellComparison(int endHour) {
    const auto now = serverClockFace();
    if (now.hours() >= hours(endHour)) return "-1";
    // The minute in progress is not counted: at 19:15 an end hour of 22 gives "02:44".
    return formatText("%02d:%d", endHour - 1 - now.hours().count(), (59min - now.minutes()).count());
}

int buffComparison(int itemId) {
    return timeLeft<minutes>(user->getBuffTime(itemId));
}

int VipComparison(int mode) {
    return mode == 1 ? timeLeft<hours>(user->getVipDate()) : 0;
}

int EqComparison(int tid) {
    const UserUpgrade* upgrade = lookUp(user->upgradeMap, tid);
    // An item without an upgrade entry also gives `kPermanent`.
    return !upgrade || upgrade->timeLimit == kPermanent ? kPermanent : timeLeft<hours>(upgrade->timeLimit);
}
