#pragma once

#include <chrono>

#include "engine/time/clock.h"
#include "game/play/game_data.h"
#include "sdk/net/server_time_mgr.h"

namespace game::testing {

// The backend's clock on a clock the test advances, synced to noon of 2024-05-01, and the
// progress store's day counters following it as the game wires them.
class ServerClock {
 public:
  ServerClock() {
    VOQ::ServerTimeMgr::SetClock(&clock);
    VOQ::ServerTimeMgr::SetServerTime("2024-05-01 12:00:00");
    GameData::SetServerNow([] {
      return std::chrono::time_point_cast<GameData::DateTime::duration>(
          VOQ::ServerTimeMgr::GetRealDateTime());
    });
  }
  ~ServerClock() {
    GameData::SetServerNow({});
    VOQ::ServerTimeMgr::Reset();
    VOQ::ServerTimeMgr::SetClock(nullptr);
  }
  ServerClock(const ServerClock&) = delete;
  ServerClock& operator=(const ServerClock&) = delete;

  void Advance(double seconds) { clock.Advance(seconds); }
  // Back to the state before the first login answer.
  void Unsync() { VOQ::ServerTimeMgr::Reset(); }

  engine::ManualClock clock;
};

}  // namespace game::testing
