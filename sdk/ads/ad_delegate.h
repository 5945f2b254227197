#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace VOQ {

// The callbacks through which adapters tell the ad facade how a show went. Each takes the
// placement name (or, for DidFail, the closed-early marker); an empty one is skipped.
struct ADDelegate {
  using DidShow = std::function<void(const std::string& scene)>;
  using DidFail = std::function<void(const std::string& scene)>;
  using DidHide = std::function<void(const std::string& scene)>;
  using DidReward = std::function<void(const std::string& scene)>;
  using DidClick = std::function<void(const std::string& scene)>;
  using DidExit = std::function<void(const std::string& scene)>;
  using DidReceive = std::function<void(const std::string& scene)>;
};

// What a rewarded adapter passes to DidFail in place of the placement when the user closed the
// ad before the reward was due.
inline constexpr std::string_view kClosedEarlyMarker = "ad_closed_before_reward";

}  // namespace VOQ
