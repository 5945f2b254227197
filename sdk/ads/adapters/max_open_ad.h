#pragma once

#include <string>

#include "sdk/ads/adapters/max_full_screen_ad.h"

namespace VOQ {

// The AppLovin MAX app-open unit (at most one exists: it takes every app-open event).
class MaxOpenAd final : public MaxFullScreenAd, public iOpenAd {
 public:
  static constexpr const char* kFormatLabel = "max_app_open";

  MaxOpenAd() : MaxFullScreenAd(MaxAdFormat::AppOpen, kFormatLabel) {}

  void Show(const std::string& scene, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

}  // namespace VOQ
