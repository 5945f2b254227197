#pragma once

#include <chrono>
#include <string>

namespace VOQ {

// The time the web-ad limits count by: the server-corrected time once the server time is known,
// so changing the device clock neither resets a day's caps nor moves the hour windows; the
// device's local time before the first sync.
class WebAdClock {
 public:
  static std::chrono::sys_seconds Now();
  // Today's date at time of day zero, as text ("2026-12-30 00:00:00"); compared only for
  // equality.
  static std::string DayStamp();
  // The hour of the day, 0 to 23.
  static int Hour();
};

}  // namespace VOQ
