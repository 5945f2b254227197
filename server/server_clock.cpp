#include "server/server_clock.h"

#include <cstdio>

namespace backend {

int64_t UnixSeconds(std::chrono::system_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

std::string FormatServerTime(int64_t unixSeconds) {
  using namespace std::chrono;
  const sys_seconds at{seconds(unixSeconds)};
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{at - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

int64_t DayNumber(int64_t unixSeconds) {
  using namespace std::chrono;
  return floor<days>(sys_seconds{seconds(unixSeconds)}).time_since_epoch().count();
}

}  // namespace backend
