#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/time/clock.h"

namespace VOQ {

// The backend's clock: the login answer's server time, then that value plus the time the app
// has run since. Server wall-clock values are taken as they are, with no time-zone conversion.
// Day checks compare the whole date (year, month and day). Main thread.
class ServerTimeMgr {
 public:
  // The login answer's "curTime" format: "yyyy-MM-dd HH:mm:ss".
  static constexpr std::string_view kFormatDescription = "yyyy-MM-dd HH:mm:ss";
  // The preference holding the date of IsOtherDay's last answer (as yyyymmdd).
  static constexpr std::string_view kOtherDayKey = "VOQ_ServerTimeOtherDay";

  // Seconds since 1970-01-01 00:00:00 of a server time text, or nullopt when the text is not
  // exactly in the format or names no real date and time.
  static std::optional<int64_t> ParseServerTime(std::string_view text);

  // Syncs to the server time; a text that does not parse is logged and changes nothing.
  static bool SetServerTime(std::string_view serverTime);
  static std::chrono::sys_seconds GetRealDateTime();
  // Seconds since 1970 with their fraction; 0 before the first sync.
  static double GetRealTimeStamp();
  static double GetRealtimeSinceStartup();
  // True once per change of date since the last sync or the last true answer.
  static bool IsNextDay();
  // True when the date differs from the one IsOtherDay last stored in the preferences.
  static bool IsOtherDay();

  // The running-time clock (monotonic seconds); null restores the process's steady clock.
  static void SetClock(const engine::Clock* clock);
  // Unsynced, as at start.
  static void Reset();
};

}  // namespace VOQ
