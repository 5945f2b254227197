/*
 * Runs Bigo ad objects on a simulated ad network. An ad passes Load and Show to the network under
 * its format and unit; the network's events come back through Dispatch, which finds the ad by the
 * same pair, and Deliver updates the ad's bid and load time before telling its listener. Simulated
 * time moves the whole, so initialisation and expiry wait until the network's clock is advanced,
 * by FollowWorld or directly. The SDK object holds its ads weakly and each ad refers back to it,
 * so it must outlive them.
 */
#include "platform/bigo/simulated_bigo_ads.h"

#include <utility>

#include "engine/log/log.h"

namespace platform {
namespace {

std::string FormatText(VOQ::BigoAdKind kind) {
  switch (kind) {
    case VOQ::BigoAdKind::Rewarded:
      return "BIGO_REWARDED";
    case VOQ::BigoAdKind::Interstitial:
      return "BIGO_INTERSTITIAL";
    case VOQ::BigoAdKind::Splash:
      return "BIGO_SPLASH";
  }
  return {};
}

// CreateAd and Dispatch must build keys the same way, or events find no ad: a rewarded ad of unit
// "u1" is under "BIGO_REWARDED/u1".
std::string Key(const std::string& format, const std::string& unitId) {
  return format + "/" + unitId;
}

}  // namespace

// One ad object: its load, show and expiry go through the network under the object's format.
class SimulatedBigoAd final : public VOQ::BigoAd {
 public:
  SimulatedBigoAd(SimulatedBigoAds& sdk, VOQ::BigoAdKind kind, std::string unitId)
      : sdk_(sdk), kind_(kind), format_(FormatText(kind)), unitId_(std::move(unitId)) {}

  void SetListener(std::weak_ptr<VOQ::BigoAdListener> listener) override {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }
  void Load() override { sdk_.network().Load(format_, unitId_); }
  void Show() override { sdk_.network().Show(format_, unitId_); }
  void DestroyAd() override {
    sdk_.network().Discard(format_, unitId_);
    std::lock_guard lock(mutex_);
    // Without a bid BidPrice returns nullopt until the next Loaded event. A failed load or a show
    // leaves the bid as it was.
    bid_.reset();
  }
  bool IsExpired() const override {
    // An ad that isn't ready counts as expired, including one never loaded, so loadedAt_ matters
    // only once a load has succeeded.
    if (!sdk_.network().IsReady(format_, unitId_)) return true;
    std::lock_guard lock(mutex_);
    // The limit itself counts as expired: loaded at 100 with the default 3600, the ad expires at
    // 3700. expirySeconds takes the SDK's mutex while this ad's is held, so code holding the SDK's
    // mutex must not call into an ad.
    return sdk_.network().Now() - loadedAt_ >= sdk_.expirySeconds();
  }
  std::optional<double> BidPrice() const override {
    std::lock_guard lock(mutex_);
    return bid_;
  }

  // An event of this object's format and unit, on the network's worker.
  void Deliver(const SimulatedAdEvent& event) {
    std::shared_ptr<VOQ::BigoAdListener> listener;
    {
      std::lock_guard lock(mutex_);
      if (event.kind == SimulatedAdEvent::Kind::Loaded) {
        // The bid is in thousandths of the event's revenue unit: revenue 0.004 gives a bid of 4.
        // It is set before the listener hears of the load, so OnAdLoaded can already read
        // BidPrice.
        bid_ = event.revenue * 1000;
        loadedAt_ = sdk_.network().Now();
      }
      listener = listener_.lock();
    }
    // The lock has ended, so the listener may call this ad's methods from its callback. A listener
    // that is gone misses the event, but the bid and load time are already stored.
    if (!listener) return;
    const VOQ::BigoAdError error{event.errorCode, event.errorMessage};
    switch (event.kind) {
      case SimulatedAdEvent::Kind::Loaded:
        listener->OnAdLoaded();
        break;
      case SimulatedAdEvent::Kind::LoadFailed:
        listener->OnAdLoadFailed(error);
        break;
      case SimulatedAdEvent::Kind::DisplayFailed:
        listener->OnAdError(error);
        break;
      case SimulatedAdEvent::Kind::Displayed:
        listener->OnAdShown();
        break;
      case SimulatedAdEvent::Kind::Clicked:
        listener->OnAdClicked();
        break;
      case SimulatedAdEvent::Kind::Rewarded:
        // A reward event for an interstitial or splash ad is dropped.
        if (kind_ == VOQ::BigoAdKind::Rewarded) listener->OnAdRewarded();
        break;
      case SimulatedAdEvent::Kind::Hidden:
        listener->OnAdDismissed();
        break;
    }
  }

 private:
  SimulatedBigoAds& sdk_;
  const VOQ::BigoAdKind kind_;
  const std::string format_;
  const std::string unitId_;
  mutable std::mutex mutex_;
  std::weak_ptr<VOQ::BigoAdListener> listener_;
  std::optional<double> bid_;
  double loadedAt_ = 0;
};

SimulatedBigoAds::SimulatedBigoAds(uint64_t seed) : network_(seed) {
  // Bigo's demand bids somewhat higher than the other networks' by default.
  SimulatedUnitSettings settings;
  settings.minRevenue = 0.004;
  settings.maxRevenue = 0.03;
  settings.networkName = "Bigo";
  network_.SetDefaultSettings(settings);
  network_.SetSink([this](const SimulatedAdEvent& event) { Dispatch(event); });
}

SimulatedBigoAds::~SimulatedBigoAds() {
  // The hook captures this, so it must go before the object does; the followed world must
  // therefore still exist here.
  if (followed_) followed_->RemovePhaseHook(hook_);
}

void SimulatedBigoAds::Initialize(const VOQ::BigoAdConfig& config,
                                  std::function<void()> onFinished) {
  engine::LogInfo("simulated Bigo Ads: initialising application " + config.appId);
  {
    std::lock_guard lock(mutex_);
    config_ = config;
  }
  network_.After(kInitSeconds, [onFinished = std::move(onFinished)] {
    if (onFinished) onFinished();
  });
}

std::shared_ptr<VOQ::BigoAd> SimulatedBigoAds::CreateAd(VOQ::BigoAdKind kind,
                                                        const std::string& unitId) {
  auto ad = std::make_shared<SimulatedBigoAd>(*this, kind, unitId);
  std::lock_guard lock(mutex_);
  // A second ad of the same kind and unit takes over the entry, and events then reach only the
  // newer object. The pointer is weak, so the caller's reference is what keeps the ad alive.
  ads_[Key(FormatText(kind), unitId)] = ad;
  return ad;
}

void SimulatedBigoAds::SetExpirySeconds(double seconds) {
  std::lock_guard lock(mutex_);
  expirySeconds_ = seconds;
}

double SimulatedBigoAds::expirySeconds() const {
  std::lock_guard lock(mutex_);
  return expirySeconds_;
}

VOQ::BigoAdConfig SimulatedBigoAds::config() const {
  std::lock_guard lock(mutex_);
  return config_;
}

void SimulatedBigoAds::FollowWorld(engine::World& world) {
  // Dropping the earlier hook keeps the clock from being advanced twice a frame when following is
  // set up again.
  if (followed_) followed_->RemovePhaseHook(hook_);
  followed_ = &world;
  hook_ = world.AddPhaseHook(engine::FramePhase::Input, [this, &world] {
    network_.AdvanceTime(world.time().unscaledDeltaTime);
  });
}

void SimulatedBigoAds::Dispatch(const SimulatedAdEvent& event) {
  std::shared_ptr<SimulatedBigoAd> ad;
  {
    std::lock_guard lock(mutex_);
    const auto it = ads_.find(Key(event.format, event.unitId));
    // The shared pointer keeps the ad alive through Deliver, which runs after the SDK's mutex is
    // released because an ad's methods may take that mutex themselves.
    if (it != ads_.end()) ad = it->second.lock();
  }
  if (ad) ad->Deliver(event);
}

}  // namespace platform
