#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/ads/adapters/bid_floor_ad.h"
#include "sdk/ads/netmarvel/ad_interaction_listener.h"
#include "sdk/ads/netmarvel/net_marvel_ads.h"

namespace VOQ {

// A NetMarvel unit reached through the bridge: every load makes a new wrapper for the placement id
// with this adapter as its listener. The bridge calls the listener on a Java thread; every
// callback is posted to the main-thread queue and handled there.
class NetMarvelAdapter : public BidFloorAd, public AdInteractionListener {
 public:
  static constexpr std::string_view kNetworkLabel = "NetMarvel";

  void OnAdLoaded(double price) override;
  void OnAdLoadFailed(int code, const std::string& message) override;
  void OnAdShow() override;
  void OnAdShowFailed(int code, const std::string& message) override;
  void OnAdClicked() override;
  void OnAdClosed() override;
  void OnReward() override;

 protected:
  explicit NetMarvelAdapter(BidFloorAdTraits traits) : BidFloorAd(WithNetMarvelFacts(traits)) {}

  // The wrapper of the adapter's format for the placement id.
  virtual std::unique_ptr<NetMarvelAdWrapper> MakeWrapper(const std::string& placementId) = 0;
  // The listener the wrappers forward to: this adapter, held weakly.
  std::weak_ptr<AdInteractionListener> AsListener();

  void PrepareNetwork(const std::string& /*unitId*/) override {}
  void DiscardLoaded() override {}
  void RequestNetworkLoad(const std::string& unitId) override;
  bool NetworkReady() const override { return wrapper_ && wrapper_->IsReady(); }
  void ShowNetworkAd() override { wrapper_->Show(); }

 private:
  static BidFloorAdTraits WithNetMarvelFacts(BidFloorAdTraits traits);
  template <class Handle>
  void Post(Handle handle);

  std::unique_ptr<NetMarvelAdWrapper> wrapper_;
};

class NMVideoAd final : public NetMarvelAdapter, public iRewarVideoAd {
 public:
  static constexpr const char* kFormatLabel = "netmarvel_rewarded";

  NMVideoAd();
  void Show(const std::string& scene, ADDelegate::DidReward onReward, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, std::move(onReward), std::move(onFail), std::move(onHide));
  }

 protected:
  std::unique_ptr<NetMarvelAdWrapper> MakeWrapper(const std::string& placementId) override {
    return std::make_unique<NetMarvelRewardVideoAd>(placementId, AsListener());
  }
};

class NMInterstitiaAd final : public NetMarvelAdapter, public iInterstitialAd {
 public:
  static constexpr const char* kFormatLabel = "netmarvel_interstitial";

  NMInterstitiaAd();
  void Show(const std::string& scene, ADDelegate::DidFail onFail,
            ADDelegate::DidHide onHide) override {
    StartShow(scene, nullptr, std::move(onFail), std::move(onHide));
  }

 protected:
  std::unique_ptr<NetMarvelAdWrapper> MakeWrapper(const std::string& placementId) override {
    return std::make_unique<NetMarvelInterstitiaAd>(placementId, AsListener());
  }
};

}  // namespace VOQ
