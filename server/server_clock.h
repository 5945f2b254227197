#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace backend {

// The service's wall clock; tests pass their own.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

// Seconds since 1970-01-01 00:00:00 UTC.
int64_t UnixSeconds(std::chrono::system_clock::time_point at);
// "yyyy-MM-dd HH:mm:ss" in UTC, the server-time format of the login answer.
std::string FormatServerTime(int64_t unixSeconds);
// Days since 1970-01-01 (UTC) of the moment.
int64_t DayNumber(int64_t unixSeconds);

}  // namespace backend
