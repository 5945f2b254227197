#include "sdk/webads/web_ad_clock.h"

#include <cstdio>

#include "sdk/core/utils.h"
#include "sdk/net/server_time_mgr.h"

namespace VOQ {

std::chrono::sys_seconds WebAdClock::Now() {
  if (ServerTimeMgr::GetRealTimeStamp() > 0) return ServerTimeMgr::GetRealDateTime();
  return std::chrono::sys_seconds(
      std::chrono::floor<std::chrono::seconds>(Utils::LocalNow().time_since_epoch()));
}

std::string WebAdClock::DayStamp() {
  const std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(Now()));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u 00:00:00", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

int WebAdClock::Hour() {
  const std::chrono::sys_seconds now = Now();
  return static_cast<int>(
      std::chrono::floor<std::chrono::hours>(now - std::chrono::floor<std::chrono::days>(now))
          .count());
}

}  // namespace VOQ
