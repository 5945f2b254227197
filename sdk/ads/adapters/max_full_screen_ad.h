#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/ad_reports.h"
#include "sdk/ads/ad_throttle.h"
#include "sdk/ads/adapters/load_retry.h"
#include "sdk/ads/adapters/max_sdk.h"
#include "sdk/ads/i_ad.h"

namespace VOQ {

class MaxEventForwarder;

// One AppLovin MAX full-screen unit (rewarded, interstitial or app-open) behind the adapter
// contract: it keeps the unit loaded (again after every close, after a failed load with a delay of
// 2^min(6, failures) seconds), prices it for the facade, shows it, and turns the MAX events into
// throttle records, ad counters, lifecycle reports and the caller's callbacks. A unit has at most
// one load in flight: a load asked for meanwhile (a show of an ad not ready, a retry, a reload
// after a close) is not started, and a waiting retry is dropped once a load starts, so every
// impression's show id is that of the load that filled it.
//
// MAX calls back on its own threads; every event is first posted to the main-thread queue and
// handled there. Adapters are owned through shared_ptr (the posted events hold them weakly).
// Each show stores its callbacks afresh and they are cleared once its outcome has been delivered,
// so a late network event can never pay or fail a later caller.
class MaxFullScreenAd : public virtual iAd, public std::enable_shared_from_this<MaxFullScreenAd> {
 public:
  ~MaxFullScreenAd() override;

  void SetupAdapter(const ThrottleConfig& config) override;
  bool IsReady() const override;
  bool ConsumeShowStarted() override;
  std::string GetShowId() const override { return showId_; }
  std::string GetLoadedNetwork() const override { return adInfo_.networkName; }
  double GetPrice(const std::string& scene) override;
  const GGAdInfo& GetAdInfo() const override { return adInfo_; }
  void SetPaused(bool /*paused*/) override {}

  MaxAdFormat format() const { return format_; }
  const std::string& formatLabel() const { return formatLabel_; }
  int loadFailures() const { return retry_.failures(); }
  bool loading() const { return loading_; }
  bool showInProgress() const { return showInProgress_; }
  const AdThrottle* throttle() const { return throttle_ ? &*throttle_ : nullptr; }

 protected:
  MaxFullScreenAd(MaxAdFormat format, std::string formatLabel);

  // The show step every format shares; onReward is empty for the non-rewarded formats.
  void StartShow(const std::string& scene, ADDelegate::DidReward onReward,
                 ADDelegate::DidFail onFail, ADDelegate::DidHide onHide);

 private:
  friend class MaxEventForwarder;

  struct PendingShow {
    ADDelegate::DidReward onReward;
    ADDelegate::DidFail onFail;
    ADDelegate::DidHide onHide;
  };

  bool IsRewarded() const { return format_ == MaxAdFormat::Rewarded; }
  bool IsOpen() const { return format_ == MaxAdFormat::AppOpen; }
  // The rewarded and interstitial adapters take only their own unit's events; the single app-open
  // adapter takes them all.
  bool IsMine(const std::string& unitId) const;
  AdReportKey ReportKey() const;
  void Load();
  void ScheduleRetry();
  void ReloadUnlessThrottled();
  // Ends the show in progress: its callbacks are handed back and forgotten.
  PendingShow TakeShow();
  void FailShow(PendingShow show, std::string_view reason);

  void HandleLoaded(const std::string& unitId, const MaxAdInfo& info);
  void HandleLoadFailed(const std::string& unitId, const MaxErrorInfo& error);
  void HandleDisplayFailed(const std::string& unitId, const MaxErrorInfo& error,
                           const MaxAdInfo& info);
  void HandleDisplayed(const std::string& unitId, const MaxAdInfo& info);
  void HandleClicked(const std::string& unitId, const MaxAdInfo& info);
  void HandleReward(const std::string& unitId, const MaxReward& reward, const MaxAdInfo& info);
  void HandleHidden(const std::string& unitId, const MaxAdInfo& info);

  const MaxAdFormat format_;
  const std::string formatLabel_;
  PendingShow show_;
  bool showInProgress_ = false;
  std::string scene_;
  std::string showId_;
  bool showStarted_ = false;
  // One load in flight at a time.
  bool loading_ = false;
  LoadRetry retry_;
  std::optional<AdThrottle> throttle_;
  GGAdInfo adInfo_;
  std::string lastClickedShowId_;
  int clicksThisShow_ = 0;
  // The reward event arrived for the ad on screen.
  bool rewarded_ = false;
  std::shared_ptr<MaxEventForwarder> forwarder_;
};

}  // namespace VOQ
