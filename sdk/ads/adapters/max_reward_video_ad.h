#pragma once

#include <string>

#include "sdk/ads/adapters/max_full_screen_ad.h"

namespace VOQ {

// An AppLovin MAX rewarded unit. The reward is given only for a show whose reward event arrived
// before its close; a close without it fails with the closed-early marker.
class MaxRewardVideoAd final : public MaxFullScreenAd, public iRewarVideoAd {
 public:
  static constexpr const char* kFormatLabel = "max_rewarded";

  MaxRewardVideoAd() : MaxFullScreenAd(MaxAdFormat::Rewarded, kFormatLabel) {}

  void Show(const std::string& scene, ADDelegate::DidReward onReward, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, std::move(onReward), std::move(onFail), std::move(onHide));
  }
};

}  // namespace VOQ
