#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/net/config_records.h"

namespace VOQ {

// What the ad mediation needs to know of the rest of the SDK and the device: whether it runs in
// the editor, the user's active-day number, the install's attribution media source, today's
// server date and the strategy service. The start-up chain installs the real answers; until then
// the defaults below hold. Main thread.
struct AdEnvironment {
  using StrategyDone = std::function<void(bool success, std::vector<OrbData> list)>;

  // In the editor every show completes at once without a network.
  bool inEditor = false;
  // The user's active-day number; counters keyed by it start again on a new day. Default 1.
  std::function<int()> activeDay;
  // The media source of the install's attribution data; nullopt when unknown. Default unknown.
  std::function<std::optional<std::string>()> mediaSource;
  // Today's server date at time of day zero, as text ("2024-05-01 00:00:00"). Default: the
  // local date.
  std::function<std::string()> today;
  // Fetches strategy entries of a business code. Default: answers failure.
  std::function<void(std::string_view bizCode, StrategyDone done)> fetchStrategy;

  static const AdEnvironment& Current();
  // Replaces the environment; empty members take their defaults.
  static void Set(AdEnvironment environment);

  int ActiveDay() const;
  std::optional<std::string> MediaSource() const;
  std::string Today() const;
  void FetchStrategy(std::string_view bizCode, StrategyDone done) const;
};

}  // namespace VOQ
