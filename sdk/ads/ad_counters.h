#pragma once

namespace VOQ {

// The stored ad counters the full-screen adapters raise on every displayed impression: all shows,
// today's shows (keyed by the active-day number) and rewarded shows. Main thread.
class AdCounters {
 public:
  static int ShowCount();
  static int DailyShowCount();
  static int RewardShowCount();

  // One displayed impression; `rewarded` also counts a rewarded show.
  static void CountImpression(bool rewarded);
};

}  // namespace VOQ
