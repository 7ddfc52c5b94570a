#pragma once

#include <cstdint>
#include <string>

#include "protocol/Calendar.h"

// Every date that matters is server time: the server's time at login plus what the device's clock has run since.

/// The modes of `timeSystemNow`.
namespace TimeForm {

inline constexpr int kIso = 0;     ///< yyyyMMddThhmmss
inline constexpr int kDay = 1;     ///< yyyyMMdd
inline constexpr int kHour = 2;    ///< yyyyMMddHH
inline constexpr int kMinute = 3;  ///< yyyyMMddHHmm
inline constexpr int kSecond = 4;  ///< yyyyMMddHHmmss

}  // namespace TimeForm

/// The device's clock in seconds since 1970.
std::int64_t getCurrentTime();
/// The device's wall clock.
calendar::Time deviceNow();
/// The server's wall clock; the device's own before the first login.
calendar::Time serverNow();
std::string timeSystemNow(int mode);

/// Whether the server's hour is at least `from` and below `to`.
bool contestTimeComparison(int from, int to);
/// Minutes (not seconds) until that time of the same day; -1 when it is now or past.
int timeCellComparisonSec(int hour, int minute);
/// Seconds until the clock next shows that time; 0 when it does now.
int timeOclockComparison(int hour, int minute, int second);
/// The countdown to that hour of the same day, such as "01:5"; "-1" once the hour has come.
std::string timeCellComparison(int endHour);

/// Minutes left of the buff that the item starts; 0 when it is not running.
int buffComparison(int itemId);
/// Hours left of VIP; 0 without it and in any mode but 1.
int VipComparison(int mode = 1);
/// Hours left of an item; 0 when it has expired, -1 when it is permanent or not owned.
int EqComparison(int tid);
