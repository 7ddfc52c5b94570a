#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

/// Time stamps are readings of a wall clock without a zone, written as the digits yyyyMMddHHmmss or their beginning.
namespace calendar {

using Time = std::chrono::local_seconds;

// As a number: yyyyMMdd, yyyyMMddHH, yyyyMMddHHmm and yyyyMMddHHmmss.
int dayStamp(Time time);
int hourStamp(Time time);
std::int64_t minuteStamp(Time time);
std::int64_t secondStamp(Time time);

/// Reads a stamp of any of the four lengths; nothing when it names no real time.
std::optional<Time> fromStamp(std::int64_t stamp);
std::optional<Time> fromStamp(std::string_view stamp);

/// What this machine's wall clock shows at the given moment.
Time localTime(std::chrono::system_clock::time_point moment);

/// The time since midnight.
std::chrono::seconds timeOfDay(Time time);

}  // namespace calendar
