/*
 * Adapts the interstitial show call to the shared full-screen base: the constructor fixes the
 * format and label, and Show passes null as the reward callback because interstitials pay none.
 */
#pragma once

#include <string>

#include "sdk/ads/adapters/max_full_screen_ad.h"

namespace VOQ {

// An AppLovin MAX interstitial unit.
class MaxInterstitialAd final : public MaxFullScreenAd, public iInterstitialAd {
 public:
  static constexpr const char* kFormatLabel = "max_interstitial";

  MaxInterstitialAd() : MaxFullScreenAd(MaxAdFormat::Interstitial, kFormatLabel) {}

  void Show(const std::string& scene, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

}  // namespace VOQ
