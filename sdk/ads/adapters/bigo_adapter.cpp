/*
 * Connects the shared load and show cycle to Bigo's ad objects. PrepareNetwork creates the ad and
 * attaches a BigoEventForwarder, which queues the network's callbacks for the main thread, where
 * they end in the base class's Handle methods. The other overrides pass the base class's requests
 * to that ad object and do nothing, or report not ready, if none was created; showing relies on
 * the readiness check made before it. The constructors at the end supply the ad kind, format and
 * report texts.
 */
#include "sdk/ads/adapters/bigo_adapter.h"

#include <utility>

#include "sdk/core/sdk_platform.h"

namespace VOQ {
namespace {

using Format = BidFloorAdTraits::Format;

constexpr std::string_view kShownAfEvent = "af_bigo_ad_displayed";
constexpr std::string_view kRewardAfEvent = "af_bigo_ad_rewarded";

}  // namespace

// Receives one ad object's callbacks on Bigo's thread and posts each to the main-thread queue.
class BigoEventForwarder final : public BigoAdListener {
 public:
  explicit BigoEventForwarder(std::weak_ptr<BidFloorAd> adapter) : adapter_(std::move(adapter)) {}

  void OnAdLoaded() override {
    Post([](BigoAdapter& bigo) {
      // The bid is read when the queued handler runs, not on Bigo's thread. A missing ad or bid
      // counts as 0, so the load is still registered, with no revenue.
      const std::optional<double> bid = bigo.bigoAd_ ? bigo.bigoAd_->BidPrice() : std::nullopt;
      bigo.HandleLoaded(bid.value_or(0));
    });
  }
  void OnAdLoadFailed(const BigoAdError& error) override {
    // The error is captured by value, since the reference may no longer be valid when the queue
    // gets to the handler.
    Post([error](BigoAdapter& ad) { ad.HandleLoadFailed(error.code, error.message); });
  }
  void OnAdShown() override {
    Post([](BigoAdapter& ad) { ad.HandleShown(); });
  }
  void OnAdError(const BigoAdError& error) override {
    Post([error](BigoAdapter& ad) { ad.HandleShowError(error.code, error.message); });
  }
  void OnAdClicked() override {
    Post([](BigoAdapter& ad) { ad.HandleClicked(); });
  }
  void OnAdDismissed() override {
    Post([](BigoAdapter& ad) { ad.HandleDismissed(); });
  }
  void OnAdRewarded() override {
    Post([](BigoAdapter& ad) { ad.HandleReward(); });
  }

 private:
  template <class Handle>
  void Post(Handle handle) {
    BidFloorAd::PostToMain(adapter_, [handle = std::move(handle)](BidFloorAd& ad) {
      // The downcast holds because the forwarder is created only in PrepareNetwork, with a
      // BigoAdapter's own weak pointer.
      handle(static_cast<BigoAdapter&>(ad));
    });
  }

  // Weak, because the adapter owns the forwarder; a shared pointer back would form a cycle that
  // keeps both alive.
  std::weak_ptr<BidFloorAd> adapter_;
};

namespace {

// Every Bigo unit reports under Bigo's name, and Bigo may report the reward after the
// dismissal: it is still the show's.
BidFloorAdTraits WithBigoFacts(BidFloorAdTraits traits) {
  // Filled in before the base constructor runs, as BidFloorAd stores its traits as const.
  traits.networkLabel = BigoAdapter::kNetworkLabel;
  traits.paysLateReward = true;
  return traits;
}

}  // namespace

BigoAdapter::BigoAdapter(BigoAdKind kind, BidFloorAdTraits traits)
    : BidFloorAd(WithBigoFacts(traits)), kind_(kind) {}

BigoAdapter::~BigoAdapter() = default;

void BigoAdapter::PrepareNetwork(const std::string& unitId) {
  bigoAd_ = SdkPlatform::Current().bigoAds->CreateAd(kind_, unitId);
  // Works only once a shared_ptr owns the adapter. In a constructor the weak pointer would be
  // empty and every callback would be dropped.
  forwarder_ = std::make_shared<BigoEventForwarder>(weak_from_this());
  if (bigoAd_) bigoAd_->SetListener(forwarder_);
}

void BigoAdapter::DiscardLoaded() {
  // The pointer and its listener are kept, so the next RequestNetworkLoad loads through the same
  // object.
  if (bigoAd_) bigoAd_->DestroyAd();
}

void BigoAdapter::RequestNetworkLoad(const std::string& /*unitId*/) {
  if (bigoAd_) bigoAd_->Load();
}

bool BigoAdapter::NetworkReady() const {
  return bigoAd_ && !bigoAd_->IsExpired();
}

void BigoAdapter::ShowNetworkAd() {
  // Needs no null test: StartShow gets here only after IsReady, which requires bigoAd_ to be set.
  bigoAd_->Show();
}

BigoRewardVideoAdapter::BigoRewardVideoAdapter()
    : BigoAdapter(BigoAdKind::Rewarded, {.format = Format::Rewarded,
                                         .formatLabel = kFormatLabel,
                                         .revenueFormat = "REWARDED",
                                         .shownAfEvent = kShownAfEvent,
                                         .rewardAfEvent = kRewardAfEvent}) {}

// No AppsFlyer events are named, so HandleShown sends none for interstitials.
BigoInterstitialAdapter::BigoInterstitialAdapter()
    : BigoAdapter(
          BigoAdKind::Interstitial,
          {.format = Format::Interstitial, .formatLabel = kFormatLabel, .revenueFormat = "INTER"}) {
}

BigoOpenAdapter::BigoOpenAdapter()
    : BigoAdapter(BigoAdKind::Splash, {.format = Format::Open,
                                       .formatLabel = kFormatLabel,
                                       .revenueFormat = "APPOPEN",
                                       .shownAfEvent = kShownAfEvent}) {}

}  // namespace VOQ
