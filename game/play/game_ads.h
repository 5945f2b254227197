#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The game's side of advertising: whether an interstitial may show now (a number of free passes
// first, then a cool-down from the start of the last full-screen ad of any kind), the rewarded
// and interstitial requests for a placement, and the ad counters of the progress store. The ad
// facade chooses the network and applies its own throttles. Holds no state of its own: everything
// lives in GameData. Main thread.
class GameAds {
 public:
  using Callback = std::function<void()>;

  // Placement names, passed unchanged to the ad facade.
  static constexpr std::string_view kPassVideo = "pass_video";
  static constexpr std::string_view kPassIns = "pass_ins";
  static constexpr std::string_view kReplayIns = "replay_ins";
  static constexpr std::string_view kSkipLevelVideo = "spiklevel_video";
  static constexpr std::string_view kChestVideo = "chest_video";
  static constexpr std::string_view kChestIns = "chest_ins";
  static constexpr std::string_view kDollorVideo = "dollor_video";
  static constexpr std::string_view kDollorIns = "dollor_ins";
  static constexpr std::string_view kPropShuffleVideo = "prop_shuffle_video";
  static constexpr std::string_view kPropRemoveVideo = "prop_remove_video";
  static constexpr std::string_view kPropBackVideo = "prop_back_video";

  // Starts noting the start of every full-screen ad (the SDK's ad-shown event) as the last ad
  // time. Once at boot; a second call changes nothing.
  static void InitAdPacing();

  // The interstitial gate, with the "insAdControl" values of "gameReward" (no free passes and no
  // cool-down while that section is missing). Asking consumes a free pass while any is left and
  // then answers false; afterwards it answers whether strictly more than the cool-down has passed
  // since the last full-screen ad. With no full-screen ad ever noted, the cool-down has passed.
  static bool CanShowInterstitial();

  // Each request settles once: the first of its outcomes is passed on and any later one is
  // dropped, so a video closed early (a failure) pays nothing even if a reward follows. Only a
  // completed show counts: a hidden interstitial, a granted reward. Callbacks may be empty.
  static void PlayInterstitial(const std::string& placement, Callback onHidden, Callback onFailed);
  static void PlayVideo(const std::string& placement, Callback onRewarded, Callback onFailed);

 private:
  static void OnAdShow(bool shown);
};

}  // namespace game
