#pragma once

#include <string>

#include "engine/time/clock.h"
#include "sdk/net/server_time_mgr.h"
#include "sdk/webads/web_ad_environment.h"
#include "tests/sdk/core/temp_prefs.h"

namespace VOQ::testing {

// Fresh preferences, a user in `country` with an advertising id, and the server time synced to
// a known moment on a clock the test advances.
class WebAdFixture {
 public:
  explicit WebAdFixture(const char* serverTime = "2026-03-10 10:30:00") {
    ServerTimeMgr::Reset();
    ServerTimeMgr::SetClock(&clock);
    ServerTimeMgr::SetServerTime(serverTime);
    WebAdEnvironment::Set({.country = [this] { return country; },
                           .advertisingId = [this] { return advertisingId; },
                           .language = [this] { return language; },
                           .activeDays = [this] { return activeDays; }});
  }
  ~WebAdFixture() {
    WebAdEnvironment::Set({});
    ServerTimeMgr::SetClock(nullptr);
    ServerTimeMgr::Reset();
  }
  WebAdFixture(const WebAdFixture&) = delete;
  WebAdFixture& operator=(const WebAdFixture&) = delete;

  // Moves the server time on by whole hours.
  void AdvanceHours(double hours) { clock.Advance(hours * 3600); }
  // A new process on the same preferences, logged in again at `serverTime`.
  void Restart(const char* serverTime) {
    prefs.Reopen();
    ServerTimeMgr::Reset();
    ServerTimeMgr::SetServerTime(serverTime);
  }

  TempPlayerPrefs prefs;
  engine::ManualClock clock;
  std::string country = "IN";
  std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
  std::string language = "en";
  int activeDays = 3;
};

}  // namespace VOQ::testing
