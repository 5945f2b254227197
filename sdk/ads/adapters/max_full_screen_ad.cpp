/*
 * Runs one MAX full-screen unit through a repeating cycle of load, show, close and reload.
 * SetupAdapter() picks the unit id, subscribes a forwarder and starts the first load unless
 * throttled. StartShow() checks the preconditions, parks the caller's callbacks in show_ and asks
 * MAX to show. The SDK's events return through the main-thread queue to the Handle methods, which
 * end the show through TakeShow(), deliver its outcome and load again. The flags loading_ and
 * showInProgress_ guard the two halves of the cycle, and showId_ ties the reports to a load.
 */
#include "sdk/ads/adapters/max_full_screen_ad.h"

#include <utility>

#include "engine/net/network_reachability.h"
#include "engine/prefs/prefs.h"
#include "sdk/ads/ad_counters.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/core/events.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

// The source named in the load-request report of the rewarded and interstitial units.
constexpr std::string_view kRequestSource = "max";
constexpr std::string_view kNoNetworkReason = "no network connection";
constexpr std::string_view kNotReadyReason = "ad not ready";
constexpr std::string_view kShowInProgressReason = "another show is in progress";
constexpr std::string_view kClosedBeforeRewardText = "closed before the reward";
// Key of a count kept in the player's prefs; under another name the count would start again from
// 0.
constexpr const char* kRewardReceivedCountKey = "MaxRewardReceivedCount";
constexpr std::string_view kDisplayedAfEvent = "af_ad_displayed";
constexpr std::string_view kRewardAfEvent = "af_ad_rewarded";

// Calling an empty std::function throws std::bad_function_call, so callbacks a caller left out are
// skipped here.
void Call(const std::function<void(const std::string&)>& callback, const std::string& argument) {
  if (callback) callback(argument);
}

}  // namespace

// Receives MAX events on the SDK's threads and posts each, copied, to the main-thread queue. It
// holds its adapter weakly: an adapter that is gone when its event's turn comes is skipped.
class MaxEventForwarder final : public MaxFullScreenListener {
 public:
  explicit MaxEventForwarder(std::weak_ptr<MaxFullScreenAd> adapter)
      : adapter_(std::move(adapter)) {}

  void OnAdLoaded(const std::string& unitId, const MaxAdInfo& info) override {
    Post([unitId, info](MaxFullScreenAd& ad) { ad.HandleLoaded(unitId, info); });
  }
  void OnAdLoadFailed(const std::string& unitId, const MaxErrorInfo& error) override {
    Post([unitId, error](MaxFullScreenAd& ad) { ad.HandleLoadFailed(unitId, error); });
  }
  void OnAdDisplayFailed(const std::string& unitId, const MaxErrorInfo& error,
                         const MaxAdInfo& info) override {
    Post([unitId, error, info](MaxFullScreenAd& ad) {
      ad.HandleDisplayFailed(unitId, error, info);
    });
  }
  void OnAdDisplayed(const std::string& unitId, const MaxAdInfo& info) override {
    Post([unitId, info](MaxFullScreenAd& ad) { ad.HandleDisplayed(unitId, info); });
  }
  void OnAdClicked(const std::string& unitId, const MaxAdInfo& info) override {
    Post([unitId, info](MaxFullScreenAd& ad) { ad.HandleClicked(unitId, info); });
  }
  void OnAdHidden(const std::string& unitId, const MaxAdInfo& info) override {
    Post([unitId, info](MaxFullScreenAd& ad) { ad.HandleHidden(unitId, info); });
  }
  void OnAdReceivedReward(const std::string& unitId, const MaxReward& reward,
                          const MaxAdInfo& info) override {
    Post([unitId, reward, info](MaxFullScreenAd& ad) { ad.HandleReward(unitId, reward, info); });
  }
  // Revenue goes to the facade's own revenue chain, not to the adapters.
  void OnAdRevenuePaid(const std::string& /*unitId*/, const MaxAdInfo& /*info*/) override {}

 private:
  template <class Handle>
  void Post(Handle handle) {
    // The strong pointer taken from lock() keeps the adapter alive for the whole handler, even if
    // a caller's callback releases the last outside reference.
    MainThreadDispatcher::Enqueue([adapter = adapter_, handle = std::move(handle)] {
      if (const std::shared_ptr<MaxFullScreenAd> ad = adapter.lock()) handle(*ad);
    });
  }

  // Weak because the adapter owns this forwarder through forwarder_; a strong pointer back would
  // keep both alive for good.
  std::weak_ptr<MaxFullScreenAd> adapter_;
};

MaxFullScreenAd::MaxFullScreenAd(MaxAdFormat format, std::string formatLabel)
    : format_(format), formatLabel_(std::move(formatLabel)), showId_(Utils::getuuId()) {}

MaxFullScreenAd::~MaxFullScreenAd() = default;

// Needs an adapter already owned by a shared_ptr: otherwise weak_from_this() is empty and the
// forwarder would skip each event.
void MaxFullScreenAd::SetupAdapter(const ThrottleConfig& config) {
  throttle_.emplace(config);
  adInfo_ = GGAdInfo{};
  switch (format_) {
    case MaxAdFormat::Rewarded:
      adInfo_.adUnitId = config.videoID;
      break;
    case MaxAdFormat::Interstitial:
      adInfo_.adUnitId = config.insID;
      break;
    case MaxAdFormat::AppOpen:
      adInfo_.adUnitId = config.openID;
      adInfo_.floor = config.floor;
      break;
  }
  forwarder_ = std::make_shared<MaxEventForwarder>(weak_from_this());
  // Subscribed before the first Load(), so that the load's result has a listener.
  SdkPlatform::Current().max->Subscribe(format_, forwarder_);
  if (throttle_->ShouldThrottle({})) {
    VOQLog::Log(formatLabel_ + " unit " + adInfo_.adUnitId + " is throttled, not loading");
    return;
  }
  Load();
}

// An empty unit id counts as not ready without asking MAX.
bool MaxFullScreenAd::IsReady() const {
  return !adInfo_.adUnitId.empty() &&
         SdkPlatform::Current().max->IsAdReady(format_, adInfo_.adUnitId);
}

// Reads and clears the flag in one step, so one started show is seen by one call; a second call
// returns false until StartShow() sets it again.
bool MaxFullScreenAd::ConsumeShowStarted() {
  return std::exchange(showStarted_, false);
}

double MaxFullScreenAd::GetPrice(const std::string& scene) {
  // Before SetupAdapter() there is no throttle to price with, so the price is 0.
  if (!throttle_) return 0;
  return throttle_->Price(scene, adInfo_.networkName, IsReady(), adInfo_.revenue,
                          formatLabel_ + " unit " + adInfo_.adUnitId);
}

bool MaxFullScreenAd::IsMine(const std::string& unitId) const {
  return IsOpen() || unitId == adInfo_.adUnitId;
}

AdReportKey MaxFullScreenAd::ReportKey() const {
  return {formatLabel_, showId_, scene_};
}

void MaxFullScreenAd::Load() {
  // A second load would replace showId_ while the first is still in flight, and the first ad's
  // reports would then carry the wrong id.
  if (loading_) {
    VOQLog::Log(formatLabel_ + " unit " + adInfo_.adUnitId + " is already loading");
    return;
  }
  // Drops a waiting retry, which would otherwise start a further load after this one has filled.
  retry_.LoadStarted();
  VOQLog::Log(formatLabel_ + " loading unit " + adInfo_.adUnitId);
  // The new id must be set before ReportKey() is read, so that the request and the later events of
  // this load share it.
  showId_ = Utils::getuuId();
  const std::string source = IsOpen() ? GetLoadedNetwork() : std::string(kRequestSource);
  SdkPlatform::Current().adReports->OnRequest(ReportKey(), source);
  loading_ = true;
  SdkPlatform::Current().max->LoadAd(format_, adInfo_.adUnitId);
}

void MaxFullScreenAd::ScheduleRetry() {
  // The raw this is usable because LoadRetry locks the weak owner before calling. The first
  // failure waits 2 s, the second 4 s, and from the sixth on it stays at 64 s.
  retry_.Schedule(weak_from_this(), formatLabel_, adInfo_.adUnitId, [this] { Load(); });
}

// Used after a close. When throttled, no load starts and no retry is scheduled here.
void MaxFullScreenAd::ReloadUnlessThrottled() {
  if (throttle_ && throttle_->ShouldThrottle({})) {
    VOQLog::Log(formatLabel_ + " unit " + adInfo_.adUnitId + " is throttled, not reloading");
    return;
  }
  Load();
}

// Resets the show state before the caller hears anything, so a callback that asks for another show
// is not refused as a second one. It also clears rewarded_, which must be read beforehand if
// needed.
MaxFullScreenAd::PendingShow MaxFullScreenAd::TakeShow() {
  showInProgress_ = false;
  rewarded_ = false;
  return std::exchange(show_, PendingShow{});
}

// Takes a show that was not yet stored in show_, so there is no show in progress to end.
void MaxFullScreenAd::FailShow(PendingShow show, std::string_view reason) {
  SdkPlatform::Current().adReports->OnTriggeredFail(ReportKey(), reason);
  Call(show.onFail, scene_);
}

void MaxFullScreenAd::StartShow(const std::string& scene, ADDelegate::DidReward onReward,
                                ADDelegate::DidFail onFail, ADDelegate::DidHide onHide) {
  if (showInProgress_) {
    // The ad on screen keeps its own caller; this request fails on its own.
    VOQLog::LogWarning(formatLabel_ + ": show for " + scene + " refused, another is on screen");
    // The key is built by hand with the refused scene, because ReportKey() would name the scene of
    // the ad on screen.
    SdkPlatform::Current().adReports->OnTriggeredFail({formatLabel_, showId_, scene},
                                                      kShowInProgressReason);
    Call(onFail, scene);
    return;
  }
  scene_ = scene;
  rewarded_ = false;
  PendingShow show{std::move(onReward), std::move(onFail), std::move(onHide)};

  // Nothing is stored and no ad is requested: a rewarded show pays at once, the other formats
  // report a close.
  if (AdEnvironment::Current().inEditor) {
    VOQLog::Log(formatLabel_ + ": editor show of " + scene + " completes at once");
    Call(IsRewarded() ? show.onReward : show.onHide, scene_);
    return;
  }
  if (!engine::IsNetworkReachable()) {
    FailShow(std::move(show), kNoNetworkReason);
    return;
  }
  if (!IsReady()) {
    VOQLog::Log(formatLabel_ + " unit " + adInfo_.adUnitId + " not ready for " + scene);
    if (IsRewarded()) {
      FailShow(std::move(show), kNotReadyReason);
      return;
    }
    // Load() gives showId_ a new value, so the failure reported below carries the id of the load
    // just started. If a load was already running, its id stays.
    if (!loading_) Load();
    Call(show.onFail, scene_);
    SdkPlatform::Current().adReports->OnTriggeredFail(ReportKey(), kNotReadyReason);
    return;
  }

  show_ = std::move(show);
  // From here until TakeShow(), further shows are refused, and reward and close events are
  // accepted.
  showInProgress_ = true;
  if (IsRewarded()) SdkPlatform::Current().adReports->OnTriggeredSuccess(ReportKey());
  SdkPlatform::Current().max->ShowAd(format_, adInfo_.adUnitId);
  if (!IsRewarded()) SdkPlatform::Current().adReports->OnTriggeredSuccess(ReportKey());
  showStarted_ = true;
}

void MaxFullScreenAd::HandleLoaded(const std::string& unitId, const MaxAdInfo& info) {
  if (!IsMine(unitId)) return;
  VOQLog::Log(formatLabel_ + " loaded: " + info.ToString());
  // Ends the run of failures: after five in a row and then a fill, the next failure waits 2 s
  // again, not 64 s.
  retry_.Filled();
  loading_ = false;
  adInfo_.revenue = info.revenue;
  adInfo_.networkName = info.networkName;
  SdkPlatform::Current().adReports->OnLoaded(ReportKey(), GetLoadedNetwork());
}

void MaxFullScreenAd::HandleLoadFailed(const std::string& unitId, const MaxErrorInfo& error) {
  if (!IsMine(unitId)) return;
  VOQLog::Log(formatLabel_ + " load failed: " + error.ToString());
  // Must be cleared before the retry runs, or Load() would take the failed load as still in flight
  // and return.
  loading_ = false;
  const std::string errorText = "MAX load failed: " + error.codeName + " - " + error.message;
  SdkPlatform::Current().adReports->OnLoadFailure(ReportKey(), errorText, kRequestSource);
  ScheduleRetry();
}

void MaxFullScreenAd::HandleDisplayFailed(const std::string& unitId, const MaxErrorInfo& error,
                                          const MaxAdInfo& info) {
  if (!IsMine(unitId)) return;
  VOQLog::Log(formatLabel_ + " display failed: " + error.ToString());
  // Taken out first, so the callbacks are already forgotten when the caller is told and a later
  // close event for this show is ignored.
  const PendingShow show = TakeShow();
  const std::string network = IsOpen() ? GetLoadedNetwork() : info.networkName;
  if (IsRewarded()) {
    // The failed impression is reported under its own show id; then the rewarded unit loads its
    // next ad (a new show id) before the caller hears of the failure.
    SdkPlatform::Current().adReports->OnShowFailure(ReportKey(), error.ToString(), network);
    SdkPlatform::Current().adReports->OnTriggeredFail(ReportKey(), error.ToString());
    Load();
    Events::OnAdShow(false);
    Call(show.onFail, scene_);
    return;
  }
  SdkPlatform::Current().adReports->OnShowFailure(
      ReportKey(), IsOpen() ? error.message : error.ToString(), network);
  Call(show.onFail, scene_);
  Events::OnAdShow(false);
  // Loads without asking the throttle, as the rewarded branch does; the throttle is consulted for
  // the reload after a close.
  Load();
}

void MaxFullScreenAd::HandleDisplayed(const std::string& unitId, const MaxAdInfo& info) {
  if (!IsMine(unitId)) return;
  VOQLog::Log(formatLabel_ + " displayed");
  VOQLog::Log(formatLabel_ + " displayed: " + info.ToString());
  const std::string network = IsOpen() ? GetLoadedNetwork() : info.networkName;
  SdkPlatform::Current().adReports->OnImpression(ReportKey(), network);
  AdCounters::CountImpression(IsRewarded());
  // Shows and clicks are recorded for networks the throttle watches; the impression report and
  // counter above cover the rest too.
  if (throttle_ && throttle_->IsWatchedNetwork(network)) throttle_->RecordShow();
  if (!IsOpen()) Events::OnAdShow(true);
  SdkPlatform::Current().adReports->AFTrack(kDisplayedAfEvent);
}

void MaxFullScreenAd::HandleClicked(const std::string& unitId, const MaxAdInfo& info) {
  if (!IsMine(unitId)) return;
  const std::string network = IsOpen() ? GetLoadedNetwork() : info.networkName;
  if (throttle_ && throttle_->IsWatchedNetwork(network)) {
    throttle_->RecordClick();
    // Clicks are counted per show id: two clicks under one id give 1 and then 2, and a click under
    // a new id starts again at 1. HandleHidden() passes the count to the throttle.
    if (lastClickedShowId_ == showId_) {
      ++clicksThisShow_;
    } else {
      lastClickedShowId_ = showId_;
      clicksThisShow_ = 1;
    }
  }
  VOQLog::Log(formatLabel_ + " clicked");
  SdkPlatform::Current().adReports->OnClicked(ReportKey(), network);
}

void MaxFullScreenAd::HandleReward(const std::string& unitId, const MaxReward& reward,
                                   const MaxAdInfo& /*info*/) {
  if (!IsRewarded() || !IsMine(unitId)) return;
  if (!showInProgress_) {
    // A reward for an ad that is no longer on screen must not pay the next show.
    VOQLog::LogWarning(formatLabel_ + ": reward with no ad on screen ignored");
    return;
  }
  VOQLog::Log(formatLabel_ + " reward " + std::to_string(reward.amount) + " " + reward.label);
  // Just a note that the reward was earned; the caller is paid in HandleHidden(). A repeated
  // reward event therefore raises the stored count again but does not pay twice.
  rewarded_ = true;
  engine::Prefs& prefs = engine::PlayerPrefs();
  prefs.SetInt(kRewardReceivedCountKey, prefs.GetInt(kRewardReceivedCountKey, 0) + 1);
  SdkPlatform::Current().adReports->AFTrack(kRewardAfEvent);
}

void MaxFullScreenAd::HandleHidden(const std::string& unitId, const MaxAdInfo& info) {
  if (!IsMine(unitId)) return;
  if (!showInProgress_) {
    // A close repeated (or of no show of ours) neither counts nor loads again.
    VOQLog::LogWarning(formatLabel_ + ": close with no ad on screen ignored");
    return;
  }
  VOQLog::Log(formatLabel_ + " closed");
  // Copied before TakeShow(), which resets the member; read afterwards, it would send each
  // rewarded close down the early-close branch.
  const bool rewarded = rewarded_;
  const PendingShow show = TakeShow();
  std::string network = info.networkName;
  if (IsRewarded()) {
    // A rewarded caller hears of the close first, and then of either the reward or the failure.
    Call(show.onHide, scene_);
    if (rewarded) {
      SdkPlatform::Current().adReports->OnRewarded(ReportKey(), network);
      Call(show.onReward, scene_);
    } else {
      SdkPlatform::Current().adReports->OnShowFailure(ReportKey(), kClosedBeforeRewardText,
                                                      network);
      // The failure callback gets a marker in place of the scene, which lets the caller tell an
      // early close from other failures.
      Call(show.onFail, std::string(kClosedEarlyMarker));
    }
  } else if (IsOpen()) {
    // Queued, so it runs after this handler has dealt with the reload. The callback and scene are
    // copied, so the call needs neither the adapter nor an unchanged scene_.
    MainThreadDispatcher::Enqueue([onHide = show.onHide, scene = scene_] { Call(onHide, scene); });
    network = GetLoadedNetwork();
  } else {
    Call(show.onHide, scene_);
  }
  // Uses the click count before it is reset: a close after two clicks on a watched network passes
  // 2, and the next show starts from 0.
  if (throttle_) throttle_->RecordClose(network, clicksThisShow_);
  clicksThisShow_ = 0;
  adInfo_.ClearLoaded();
  // Comes after RecordClose(), so the throttle's decision can take the close just recorded into
  // account.
  ReloadUnlessThrottled();
  Events::OnAdShow(false);
}

}  // namespace VOQ
