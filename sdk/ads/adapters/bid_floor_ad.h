#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/ads/ad_reports.h"
#include "sdk/ads/ad_throttle.h"
#include "sdk/ads/adapters/load_retry.h"
#include "sdk/ads/i_ad.h"

namespace VOQ {

// What one family member of the floor-priced networks (Bigo Ads, NetMarvel) is.
struct BidFloorAdTraits {
  enum class Format { Rewarded, Interstitial, Open };
  Format format = Format::Rewarded;
  // Sent in every lifecycle report.
  std::string_view formatLabel{};
  // The network the adapter's ads come from: its loaded network and its impressions' network.
  std::string_view networkLabel{};
  // "AdFormat" of the impression's revenue record.
  std::string_view revenueFormat{};
  // AppsFlyer events when an impression is displayed and when its reward is earned; empty: none.
  std::string_view shownAfEvent{};
  std::string_view rewardAfEvent{};
  // Whether a reward that arrives after the dismissal (once the closed-early failure was given)
  // is still paid to that show.
  bool paysLateReward = false;
};

// One unit of a network whose loaded bid is compared with the unit's "floor": a bid that reaches
// the floor is priced 99999 and beats every other network. The adapter keeps the unit loaded
// (again after every close, after a failed load with a delay of 2^min(6, failures) seconds),
// shows it and turns the network's callbacks into throttle records, ad counters, lifecycle and
// revenue reports and the caller's callbacks. One load is in flight at a time.
//
// Subclasses reach the network; they hand every callback to the Handle operations on the main
// thread (the networks call back on their own threads). Each show's callbacks and its reward
// pairing belong to that show alone: a new Show starts them afresh, a close or reward that comes
// with no show of ours pays and fails nobody. Owned through shared_ptr.
class BidFloorAd : public virtual iAd, public std::enable_shared_from_this<BidFloorAd> {
 public:
  // The price of a bid at or above the unit's floor.
  static constexpr double kFloorReachedPrice = 99999;

  void SetupAdapter(const ThrottleConfig& config) override;
  bool IsReady() const override;
  bool ConsumeShowStarted() override;
  std::string GetShowId() const override { return showId_; }
  std::string GetLoadedNetwork() const override { return adInfo_.networkName; }
  double GetPrice(const std::string& scene) override;
  const GGAdInfo& GetAdInfo() const override { return adInfo_; }
  // Resuming while an ad is marked showing closes it: it vanished without its dismissal.
  void SetPaused(bool paused) override;

  const BidFloorAdTraits& traits() const { return traits_; }
  int retryCount() const { return retry_.failures(); }
  bool loading() const { return loading_; }
  bool isShowing() const { return isShowing_; }
  const AdThrottle* throttle() const { return throttle_ ? &*throttle_ : nullptr; }

  // Posts `handle` to the main-thread queue; it runs only if the adapter still exists then. Any
  // thread.
  static void PostToMain(std::weak_ptr<BidFloorAd> adapter,
                         std::function<void(BidFloorAd&)> handle);

 protected:
  explicit BidFloorAd(BidFloorAdTraits traits);

  // The show step every format shares; onReward is empty for the non-rewarded formats.
  void StartShow(const std::string& scene, ADDelegate::DidReward onReward,
                 ADDelegate::DidFail onFail, ADDelegate::DidHide onHide);
  // Loads the unit again, unless a load is in flight: the network's request goes out from the
  // main-thread queue.
  void Load();

  // The network's side. Main thread.
  virtual void PrepareNetwork(const std::string& unitId) = 0;
  // Before a new load: let go of the ad loaded before.
  virtual void DiscardLoaded() = 0;
  virtual void RequestNetworkLoad(const std::string& unitId) = 0;
  virtual bool NetworkReady() const = 0;
  virtual void ShowNetworkAd() = 0;

  // The network's callbacks, on the main thread.
  void HandleLoaded(double bidPrice);
  void HandleLoadFailed(int code, const std::string& message);
  void HandleShown();
  void HandleShowError(int code, const std::string& message);
  void HandleClicked();
  void HandleDismissed();
  void HandleReward();

 private:
  struct PendingShow {
    ADDelegate::DidReward onReward;
    ADDelegate::DidFail onFail;
    ADDelegate::DidHide onHide;
  };

  bool IsRewarded() const { return traits_.format == BidFloorAdTraits::Format::Rewarded; }
  AdReportKey ReportKey() const;
  void Request();
  void ScheduleRetry();
  void ReloadUnlessThrottled();
  void ReportRevenue();
  void PayReward(const PendingShow& show);
  void EndShow();

  const BidFloorAdTraits traits_;
  std::optional<AdThrottle> throttle_;
  GGAdInfo adInfo_;
  std::string showId_;
  std::string scene_;
  PendingShow show_;
  // From a show handed to the network until its outcome was given.
  bool showInProgress_ = false;
  // A rewarded show closed early whose reward may still come (networks that pay late rewards).
  bool awaitingLateReward_ = false;
  bool loading_ = false;
  LoadRetry retry_;
  bool showStarted_ = false;
  bool isShowing_ = false;
  std::string lastClickedShowId_;
  int clickCount_ = 0;
  bool rewardEarned_ = false;
  bool dismissed_ = false;
};

}  // namespace VOQ
