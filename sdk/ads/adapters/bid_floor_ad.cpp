/*
 * Runs one ad unit through a repeating cycle of load, bid, show and reload, whichever network
 * serves it. SetupAdapter must come first, since it creates the throttle that bidding, showing and
 * click handling rely on. Load queues Request, and the network answers through HandleLoaded or
 * HandleLoadFailed. StartShow parks the caller's callbacks in show_, to be settled later by
 * HandleDismissed, HandleReward or HandleShowError. The flags showInProgress_, dismissed_,
 * rewardEarned_ and awaitingLateReward_ decide which of those events still count, and EndShow
 * clears all four together.
 */
#include "sdk/ads/adapters/bid_floor_ad.h"

#include <utility>

#include "engine/net/network_reachability.h"
#include "engine/prefs/prefs.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_counters.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/ad_revenue.h"
#include "sdk/ads/ad_revenue_info.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/events.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

constexpr std::string_view kNoNetworkReason = "no network connection";
constexpr std::string_view kNotReadyReason = "ad not ready";
constexpr std::string_view kShowInProgressReason = "another show is in progress";
constexpr std::string_view kClosedBeforeRewardText = "closed before the reward";
// The stored count of rewards earned on these networks.
constexpr const char* kRewardEarnedCountKey = "NetworkRewardEarnedCount";

void Call(const std::function<void(const std::string&)>& callback, const std::string& argument) {
  // Calling an empty std::function would throw, and callers may leave any of the callbacks unset.
  if (callback) callback(argument);
}

}  // namespace

// An id is drawn already here so that a show refused before the first request still has one to
// report.
BidFloorAd::BidFloorAd(BidFloorAdTraits traits) : traits_(traits), showId_(Utils::getuuId()) {}

void BidFloorAd::SetupAdapter(const ThrottleConfig& config) {
  throttle_.emplace(config);
  adInfo_ = GGAdInfo{};
  switch (traits_.format) {
    case BidFloorAdTraits::Format::Rewarded:
      adInfo_.adUnitId = config.videoID;
      break;
    case BidFloorAdTraits::Format::Interstitial:
      adInfo_.adUnitId = config.insID;
      break;
    case BidFloorAdTraits::Format::Open:
      adInfo_.adUnitId = config.openID;
      break;
  }
  adInfo_.floor = config.floor;
  // Comes before Load, because the discard and request steps that Load leads to work on what the
  // subclass prepares here.
  PrepareNetwork(adInfo_.adUnitId);
  // The empty scene skips the placement rule, leaving the daily cap, media source and click rules
  // to decide.
  if (throttle_->ShouldThrottle({})) {
    VOQLog::Log(std::string(traits_.formatLabel) + " unit " + adInfo_.adUnitId +
                " is throttled, not loading");
    return;
  }
  Load();
}

bool BidFloorAd::IsReady() const {
  return throttle_ && NetworkReady();
}

bool BidFloorAd::ConsumeShowStarted() {
  // Reading clears the flag, so one started show is reported once and a second call returns false
  // until StartShow reaches the network again.
  return std::exchange(showStarted_, false);
}

double BidFloorAd::GetPrice(const std::string& scene) {
  if (!throttle_) return 0;
  return throttle_->Price(scene, adInfo_.networkName, IsReady(),
                          adInfo_.revenue >= adInfo_.floor ? kFloorReachedPrice : adInfo_.revenue,
                          std::string(traits_.formatLabel) + " unit " + adInfo_.adUnitId);
}

void BidFloorAd::SetPaused(bool paused) {
  if (paused || !isShowing_) return;
  VOQLog::LogWarning(std::string(traits_.formatLabel) +
                     ": resumed while the ad was showing; it counts as closed");
  // If the network still delivers its own dismissal afterwards, HandleDismissed finds the show
  // ended or already dismissed and ignores it, so the close is handled once.
  HandleDismissed();
}

AdReportKey BidFloorAd::ReportKey() const {
  return {traits_.formatLabel, showId_, scene_};
}

void BidFloorAd::PostToMain(std::weak_ptr<BidFloorAd> adapter,
                            std::function<void(BidFloorAd&)> handle) {
  MainThreadDispatcher::Enqueue([self = std::move(adapter), handle = std::move(handle)] {
    // The locked pointer keeps the adapter alive until the handler returns, even if a callback
    // drops the last outside reference.
    if (const std::shared_ptr<BidFloorAd> ad = self.lock()) handle(*ad);
  });
}

void BidFloorAd::Load() {
  if (loading_) {
    VOQLog::Log(std::string(traits_.formatLabel) + " unit " + adInfo_.adUnitId +
                " is already loading");
    return;
  }
  retry_.LoadStarted();
  // Set before the request is queued, so a second Load arriving in between is turned away instead
  // of queuing another request.
  loading_ = true;
  VOQLog::Log(std::string(traits_.formatLabel) + " loading unit " + adInfo_.adUnitId);
  DiscardLoaded();
  PostToMain(weak_from_this(), [](BidFloorAd& ad) { ad.Request(); });
}

void BidFloorAd::Request() {
  // The id is renewed per request and then kept, so the load, impression, click and reward reports
  // of one ad share it.
  showId_ = Utils::getuuId();
  SdkPlatform::Current().adReports->OnRequest(ReportKey(), traits_.networkLabel);
  RequestNetworkLoad(adInfo_.adUnitId);
}

void BidFloorAd::ScheduleRetry() {
  retry_.Schedule(weak_from_this(), traits_.formatLabel, adInfo_.adUnitId, [this] { Load(); });
}

void BidFloorAd::ReloadUnlessThrottled() {
  if (throttle_ && throttle_->ShouldThrottle({})) {
    VOQLog::Log(std::string(traits_.formatLabel) + " unit " + adInfo_.adUnitId +
                " is throttled, not reloading");
    return;
  }
  Load();
}

void BidFloorAd::StartShow(const std::string& scene, ADDelegate::DidReward onReward,
                           ADDelegate::DidFail onFail, ADDelegate::DidHide onHide) {
  if (showInProgress_) {
    VOQLog::LogWarning(std::string(traits_.formatLabel) + ": show for " + scene +
                       " refused, another is on screen");
    // The key is built by hand because scene_ still names the show on screen, not the one being
    // refused.
    SdkPlatform::Current().adReports->OnTriggeredFail({traits_.formatLabel, showId_, scene},
                                                      kShowInProgressReason);
    Call(onFail, scene);
    return;
  }
  // A new show: nothing of an earlier one (a late reward, a pairing) carries over.
  EndShow();
  scene_ = scene;
  // Held locally until the checks below pass, so a show that never reaches the network leaves no
  // callbacks behind in show_.
  PendingShow show{std::move(onReward), std::move(onFail), std::move(onHide)};
  if (AdEnvironment::Current().inEditor) {
    VOQLog::Log(std::string(traits_.formatLabel) + ": editor show of " + scene +
                " completes at once");
    // Only one callback runs here: the reward for rewarded units, the hide for the others. Neither
    // showStarted_ nor showInProgress_ is set.
    Call(IsRewarded() ? show.onReward : show.onHide, scene_);
    return;
  }
  if (!engine::IsNetworkReachable()) {
    SdkPlatform::Current().adReports->OnTriggeredFail(ReportKey(), kNoNetworkReason);
    Call(show.onFail, scene_);
    return;
  }
  if (!IsReady()) {
    VOQLog::Log(std::string(traits_.formatLabel) + " unit " + adInfo_.adUnitId + " not ready for " +
                scene);
    Call(show.onFail, scene_);
    SdkPlatform::Current().adReports->OnTriggeredFail(ReportKey(), kNotReadyReason);
    return;
  }
  if (throttle_->config().showLoading > 0) throttle_->IsWatchedNetwork(adInfo_.networkName);
  show_ = std::move(show);
  // Set before ShowNetworkAd, since HandleShown and the other outcome handlers ignore events while
  // no show is in progress.
  showInProgress_ = true;
  SdkPlatform::Current().adReports->OnTriggeredSuccess(ReportKey());
  ShowNetworkAd();
  showStarted_ = true;
}

// Leaves isShowing_, scene_ and clickCount_ alone; the handlers that end a displayed ad reset
// isShowing_ themselves.
void BidFloorAd::EndShow() {
  show_ = PendingShow{};
  showInProgress_ = false;
  awaitingLateReward_ = false;
  rewardEarned_ = false;
  dismissed_ = false;
}

void BidFloorAd::HandleLoaded(double bidPrice) {
  loading_ = false;
  retry_.Filled();
  // A bid of 2500 becomes a revenue of 2.5, the figure that GetPrice compares with the floor.
  adInfo_.revenue = bidPrice / 1000;
  // The throttle matches this name against its watched networks when it bids and when it records
  // shows, clicks and closes.
  adInfo_.networkName = std::string(traits_.networkLabel);
  VOQLog::Log(std::string(traits_.formatLabel) + " loaded, revenue " +
              std::to_string(adInfo_.revenue));
  SdkPlatform::Current().adReports->OnLoaded(ReportKey(), traits_.networkLabel);
}

void BidFloorAd::HandleLoadFailed(int code, const std::string& message) {
  VOQLog::Log(std::string(traits_.formatLabel) + " load failed: " + std::to_string(code) + " " +
              message);
  // Must be cleared before the retry is scheduled, because Load returns at once while the flag is
  // set.
  loading_ = false;
  SdkPlatform::Current().adReports->OnLoadFailure(ReportKey(), std::to_string(code) + " " + message,
                                                  traits_.networkLabel);
  ScheduleRetry();
}

void BidFloorAd::HandleShown() {
  if (!showInProgress_) {
    VOQLog::LogWarning(std::string(traits_.formatLabel) + ": shown with no show of ours ignored");
    return;
  }
  VOQLog::Log(std::string(traits_.formatLabel) + " shown");
  SdkPlatform::Current().adReports->OnImpression(ReportKey(), traits_.networkLabel);
  AdCounters::CountImpression(IsRewarded());
  // Shows and clicks are both counted for watched networks only, so the daily cap and the click
  // rate measure the same impressions.
  if (throttle_->IsWatchedNetwork(adInfo_.networkName)) throttle_->RecordShow();
  isShowing_ = true;
  if (!traits_.shownAfEvent.empty())
    SdkPlatform::Current().adReports->AFTrack(traits_.shownAfEvent);
  ReportRevenue();
}

void BidFloorAd::ReportRevenue() {
  Events::OnAdShow(true);
  AdInfoExtra info;
  // The same id that ReportKey puts in the lifecycle reports, which lets the revenue record be
  // matched to its impression.
  info.requestCode = showId_;
  info.Revenue = adInfo_.revenue;
  info.NetworkName = std::string(traits_.networkLabel);
  info.AdFormat = std::string(traits_.revenueFormat);
  Analytics::TrackImmediately(AdRevenueTexts::kNetworkRevenueEvent, info.ToJson());
  Ad::SendMaxRevenueToFirebase(info);
  Ad::CheckTaiChiTcpaAdRevenueEvent(info.Revenue);
  Ad::CheckTaichiTroasFirebaseAdRevenueEvent(info.Revenue);
  Ad::TrackKwaiValueToAF(info.Revenue);
  Ad::TrackRevenueToAF(info.Revenue);
}

void BidFloorAd::HandleShowError(int code, const std::string& message) {
  const std::string text = std::to_string(code) + " " + message;
  VOQLog::Log(std::string(traits_.formatLabel) + " show error: " + text);
  if (!showInProgress_) {
    VOQLog::LogWarning(std::string(traits_.formatLabel) + ": show error with no show of ours");
    return;
  }
  // Callbacks and scene are taken out before EndShow empties show_. The caller's onFail runs last,
  // so if it starts another show it finds this one fully closed.
  const PendingShow show = std::move(show_);
  const std::string scene = scene_;
  SdkPlatform::Current().adReports->OnShowFailure(ReportKey(), text, traits_.networkLabel);
  SdkPlatform::Current().adReports->OnTriggeredFail(ReportKey(), text);
  EndShow();
  isShowing_ = false;
  adInfo_.ClearLoaded();
  Load();
  Events::OnAdShow(false);
  Call(show.onFail, scene);
}

void BidFloorAd::HandleClicked() {
  if (throttle_->IsWatchedNetwork(adInfo_.networkName)) {
    throttle_->RecordClick();
    // Three clicks on one ad leave clickCount_ at 3, and the first click under a new show id
    // restarts it at 1. HandleDismissed passes the total on as a single mark.
    if (lastClickedShowId_ == showId_) {
      ++clickCount_;
    } else {
      lastClickedShowId_ = showId_;
      clickCount_ = 1;
    }
  }
  VOQLog::Log(std::string(traits_.formatLabel) + " clicked");
  SdkPlatform::Current().adReports->OnClicked(ReportKey(), traits_.networkLabel);
}

void BidFloorAd::PayReward(const PendingShow& show) {
  SdkPlatform::Current().adReports->OnRewarded(ReportKey(), traits_.networkLabel);
  Call(show.onReward, scene_);
}

void BidFloorAd::HandleDismissed() {
  if (!showInProgress_ || dismissed_) {
    // A close repeated, late after the resume closed the ad, or of no show of ours.
    VOQLog::LogWarning(std::string(traits_.formatLabel) + ": close with no ad on screen ignored");
    return;
  }
  isShowing_ = false;
  VOQLog::Log(std::string(traits_.formatLabel) + " dismissed");
  // Copied before any callback runs, so the close is recorded against the network of the ad that
  // was shown.
  const std::string network = adInfo_.networkName;
  if (IsRewarded()) {
    Call(show_.onHide, scene_);
    // From here on a repeated close is ignored, and HandleReward pays by itself instead of leaving
    // the payment to this method.
    dismissed_ = true;
    if (rewardEarned_) {
      PayReward(show_);
      EndShow();
    } else {
      SdkPlatform::Current().adReports->OnShowFailure(ReportKey(), kClosedBeforeRewardText,
                                                      traits_.networkLabel);
      // A copy rather than a move, because the late-reward branch must keep onReward in show_ for
      // HandleReward.
      const PendingShow show = show_;
      if (traits_.paysLateReward) {
        // The show stays open for its reward alone; the next Show ends it.
        awaitingLateReward_ = true;
      } else {
        EndShow();
      }
      Call(show.onFail, std::string(kClosedEarlyMarker));
    }
  } else {
    // Moved out and ended before onHide runs, so that the callback may start the next show without
    // being refused as still in progress.
    const PendingShow show = std::move(show_);
    EndShow();
    Call(show.onHide, scene_);
  }
  // Awaiting only its late reward, the show no longer holds back a new one.
  if (awaitingLateReward_) showInProgress_ = false;
  // Has to precede the reload, so that the clicks on this very impression count when the throttle
  // decides whether to load again.
  throttle_->RecordClose(network, clickCount_);
  clickCount_ = 0;
  adInfo_.ClearLoaded();
  ReloadUnlessThrottled();
  Events::OnAdShow(false);
}

void BidFloorAd::HandleReward() {
  if (!IsRewarded()) return;
  // A reward counts in two windows: while the ad is up, or after an early close on a network that
  // pays late rewards.
  const bool ours = (showInProgress_ && !dismissed_) || awaitingLateReward_;
  if (!ours || rewardEarned_) {
    // A reward for no show of ours, or a second one, pays nothing.
    VOQLog::LogWarning(std::string(traits_.formatLabel) + ": reward with no show of ours ignored");
    return;
  }
  VOQLog::Log(std::string(traits_.formatLabel) + " reward earned");
  rewardEarned_ = true;
  // Before the dismissal the reward is only noted, and HandleDismissed pays it. After it, payment
  // happens here, and EndShow then closes the window so a second late reward is refused.
  if (dismissed_) {
    const PendingShow show = show_;
    PayReward(show);
    EndShow();
  }
  engine::Prefs& prefs = engine::PlayerPrefs();
  // The key holds neither unit nor day, so the units share one running total that does not restart
  // daily.
  prefs.SetInt(kRewardEarnedCountKey, prefs.GetInt(kRewardEarnedCountKey, 0) + 1);
  if (!traits_.rewardAfEvent.empty())
    SdkPlatform::Current().adReports->AFTrack(traits_.rewardAfEvent);
}

}  // namespace VOQ
