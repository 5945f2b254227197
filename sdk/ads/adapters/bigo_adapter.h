#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/ads/adapters/bid_floor_ad.h"
#include "sdk/ads/adapters/bigo_ads_sdk.h"

namespace VOQ {

class BigoEventForwarder;

// A Bigo Ads unit: one ad object, made at set-up, whose ad is destroyed before every new load.
// Bigo calls back on its own thread; every callback is posted to the main-thread queue.
class BigoAdapter : public BidFloorAd {
 public:
  static constexpr std::string_view kNetworkLabel = "Bigo";

  ~BigoAdapter() override;

 protected:
  BigoAdapter(BigoAdKind kind, BidFloorAdTraits traits);

  void PrepareNetwork(const std::string& unitId) override;
  void DiscardLoaded() override;
  void RequestNetworkLoad(const std::string& unitId) override;
  bool NetworkReady() const override;
  void ShowNetworkAd() override;

 private:
  friend class BigoEventForwarder;

  const BigoAdKind kind_;
  std::shared_ptr<BigoAd> bigoAd_;
  std::shared_ptr<BigoEventForwarder> forwarder_;
};

class BigoRewardVideoAdapter final : public BigoAdapter, public iRewarVideoAd {
 public:
  static constexpr const char* kFormatLabel = "bigo_rewarded";

  BigoRewardVideoAdapter();
  void Show(const std::string& scene, ADDelegate::DidReward onReward, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, std::move(onReward), std::move(onFail), std::move(onHide));
  }
};

class BigoInterstitialAdapter final : public BigoAdapter, public iInterstitialAd {
 public:
  static constexpr const char* kFormatLabel = "bigo_interstitial";

  BigoInterstitialAdapter();
  void Show(const std::string& scene, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

// Bigo's splash ad as an app-open ad.
class BigoOpenAdapter final : public BigoAdapter, public iOpenAd {
 public:
  static constexpr const char* kFormatLabel = "bigo_splash";

  BigoOpenAdapter();
  void Show(const std::string& scene, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, nullptr, std::move(onFail), std::move(onHide));
  }
};

}  // namespace VOQ
