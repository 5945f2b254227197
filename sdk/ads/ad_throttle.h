#pragma once

#include <string>
#include <vector>

#include "sdk/ads/throttle_config.h"

namespace VOQ {

// Decides whether one ad unit may load or bid, from its configuration and from today's show and
// click counters kept in the player preferences under the unit's key prefix and the user's
// active-day number (a new active day starts from empty counters). Main thread.
class AdThrottle {
 public:
  explicit AdThrottle(ThrottleConfig config);

  // True when the unit must not load or bid for this placement; an empty scene means none (set-up,
  // after a close). Every refusal logs the rule that decided.
  bool ShouldThrottle(const std::string& scene) const;
  // The network name contains one of the watched names (case-insensitive).
  bool IsWatchedNetwork(const std::string& network) const;
  // What the unit bids for a placement: -1 when its loaded ad is from a watched network and the
  // unit is throttled there; `readyPrice` when an ad is ready; otherwise it logs that `unitLabel`
  // is not ready and bids 0, or -1 when throttled.
  double Price(const std::string& scene, const std::string& network, bool ready, double readyPrice,
               const std::string& unitLabel) const;

  void RecordShow();
  void RecordClick();
  // Appends one clicked impression when it had clicks and came from a watched network.
  void RecordClose(const std::string& network, int clicksThisShow);

  int GetTodayShows() const;
  int GetTodayClicks() const;
  std::vector<int> GetTodayClickMarks() const;

  const ThrottleConfig& config() const { return config_; }
  const std::string& keyPrefix() const { return keyPrefix_; }

 private:
  std::string Key(const char* value) const;
  void SetTodayShows(int shows);
  void SetTodayClicks(int clicks);
  void SetTodayClickMarks(const std::vector<int>& marks);

  ThrottleConfig config_;
  std::string keyPrefix_;
};

// Ordinal, case-insensitive (ASCII) substring test.
bool ContainsIgnoreCase(const std::string& text, const std::string& part);

}  // namespace VOQ
