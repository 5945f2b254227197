/*
 * Turns the revenue-paid events of the MAX SDK into reports to analytics, Firebase, AppsFlyer and,
 * when the configuration asks for it, Mintegral. Listeners copy each event and queue it; on the
 * main thread a bridge builds the record, adds the show id and runs the chain of reports. Two
 * totals kept in AdCounters outlast a single impression: one restarts once it reaches its lower
 * bound, the other gathers the first active day. Mintegral has a subscription of its own, so it
 * can join later than the chain.
 */
#include "sdk/ads/ad_revenue.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/ad.h"
#include "sdk/ads/ad_counters.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/ad_revenue_info.h"
#include "sdk/ads/ad_revenue_plugin.h"
#include "sdk/ads/adapters/max_sdk.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/appsflyer_adapter.h"
#include "sdk/analytics/firebase_adapter.h"
#include "sdk/analytics/firebase_sdk.h"
#include "sdk/core/events.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

using Texts = AdRevenueTexts;
using RevenueHandler = void (*)(MaxAdFormat, const std::string&, const MaxAdInfo&);
using BannerRevenueHandler = void (*)(const std::string&, const MaxAdInfo&);

constexpr MaxAdFormat kMaxFormats[] = {MaxAdFormat::Interstitial, MaxAdFormat::Rewarded,
                                       MaxAdFormat::AppOpen};
// The accumulated revenue is reported once it reaches the lower bound; a sum above the upper
// bound is dropped unreported.
constexpr double kAccumulatedReportFloor = 0.01;
constexpr double kAccumulatedReportCeiling = 1.0;
constexpr double kFirstDayReportFloor = 0.01;

// A number in the culture-free form AppsFlyer reads: a point as decimal separator, no exponent,
// the fewest digits that read back as the same number.
std::string InvariantText(double value) {
  // Room for any finite double written without an exponent: the largest has 309 digits, the
  // smallest about 324 places after the point.
  char text[512];
  std::to_chars_result result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (result.ec != std::errc()) result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Firebase parameters get an empty string for a missing text, unlike the JSON record, which keeps
// it null.
std::string Text(const std::optional<std::string>& text) {
  return text.value_or(std::string());
}

// A revenue that cannot be a sum (NaN or infinite) would spoil a stored total for good.
bool CanAccumulate(double revenue, std::string_view total) {
  if (std::isfinite(revenue)) return true;
  VOQLog::LogWarning("ads: revenue " + InvariantText(revenue) + " left out of the " +
                     std::string(total));
  return false;
}

StringMap AfValues(const std::string& value) {
  return {{std::string(Texts::kAfCurrencyKey), std::string(Texts::kCurrency)},
          {std::string(Texts::kAfRevenueKey), value}};
}

// Receives MAX's revenue-paid events of one format on the SDK's threads and runs the handler
// with a copy of the event on the main thread; every other event is someone else's.
class MaxRevenueListener final : public MaxFullScreenListener {
 public:
  MaxRevenueListener(MaxAdFormat format, RevenueHandler handler)
      : format_(format), handler_(handler) {}

  void OnAdLoaded(const std::string&, const MaxAdInfo&) override {}
  void OnAdLoadFailed(const std::string&, const MaxErrorInfo&) override {}
  void OnAdDisplayFailed(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) override {}
  void OnAdDisplayed(const std::string&, const MaxAdInfo&) override {}
  void OnAdClicked(const std::string&, const MaxAdInfo&) override {}
  void OnAdHidden(const std::string&, const MaxAdInfo&) override {}
  void OnAdReceivedReward(const std::string&, const MaxReward&, const MaxAdInfo&) override {}
  void OnAdRevenuePaid(const std::string& unitId, const MaxAdInfo& info) override {
    // Unit id and description are captured by value because the queued call may run after this
    // callback has returned. The listener itself is not captured, so it may be destroyed while an
    // event is still queued.
    MainThreadDispatcher::Enqueue(
        [format = format_, handler = handler_, unitId, info] { handler(format, unitId, info); });
  }

 private:
  const MaxAdFormat format_;
  const RevenueHandler handler_;
};

// The same for the banner's revenue-paid events.
class MaxBannerRevenueListener final : public MaxBannerListener {
 public:
  explicit MaxBannerRevenueListener(BannerRevenueHandler handler) : handler_(handler) {}

  void OnBannerLoaded(const std::string&, const MaxAdInfo&) override {}
  void OnBannerLoadFailed(const std::string&, const MaxErrorInfo&) override {}
  void OnBannerClicked(const std::string&, const MaxAdInfo&) override {}
  void OnBannerExpanded(const std::string&, const MaxAdInfo&) override {}
  void OnBannerCollapsed(const std::string&, const MaxAdInfo&) override {}
  void OnBannerRevenuePaid(const std::string& unitId, const MaxAdInfo& info) override {
    MainThreadDispatcher::Enqueue([handler = handler_, unitId, info] { handler(unitId, info); });
  }

 private:
  const BannerRevenueHandler handler_;
};

// The listeners one handler has on one SDK; the SDK holds them only weakly.
struct RevenueSubscription {
  const MaxSdk* sdk = nullptr;
  std::vector<std::shared_ptr<MaxRevenueListener>> listeners;
  std::shared_ptr<MaxBannerRevenueListener> bannerListener;

  // Subscribes the handlers to every format of `target` unless they already are.
  void To(MaxSdk& target, RevenueHandler handler, BannerRevenueHandler bannerHandler) {
    // Compared by address, so a repeated Ad::Init on the same SDK adds no second set of listeners,
    // which would report every impression twice.
    if (sdk == &target) return;
    sdk = &target;
    // As the SDK holds listeners only weakly, dropping these ends the subscriptions made on the
    // former SDK.
    listeners.clear();
    for (const MaxAdFormat format : kMaxFormats) {
      auto listener = std::make_shared<MaxRevenueListener>(format, handler);
      target.Subscribe(format, listener);
      // Without this owning reference the listener would be gone at the end of the iteration and
      // its format would report nothing.
      listeners.push_back(std::move(listener));
    }
    bannerListener = std::make_shared<MaxBannerRevenueListener>(bannerHandler);
    target.SubscribeBanner(bannerListener);
  }
};

// Each set of handlers needs its own subscription: with a shared one, the second To call would
// find the SDK already noted and return without subscribing.
RevenueSubscription& BridgeSubscription() {
  static RevenueSubscription subscription;
  return subscription;
}

RevenueSubscription& MintegralSubscription() {
  static RevenueSubscription subscription;
  return subscription;
}

// Called when the queued event is handled, so it yields the show id the adapter has then, not the
// one at the moment of payment. Without an adapter the id is empty.
std::string CurrentShowId(MaxAdFormat format) {
  const iAd* adapter = nullptr;
  switch (format) {
    case MaxAdFormat::Interstitial:
      adapter = Ad::Interstitial();
      break;
    case MaxAdFormat::Rewarded:
      adapter = Ad::RewardVideo();
      break;
    case MaxAdFormat::AppOpen:
      adapter = Ad::OpenAd();
      break;
  }
  return adapter ? adapter->GetShowId() : std::string();
}

}  // namespace

void Ad::SubscribeMaxRevenue(MaxSdk& sdk) {
  BridgeSubscription().To(
      sdk,
      [](MaxAdFormat format, const std::string& unitId, const MaxAdInfo& info) {
        AdRevenueBridge(format, unitId, info);
      },
      [](const std::string& unitId, const MaxAdInfo& info) { BannerRevenueBridge(unitId, info); });
}

void Ad::RegisterMintegralHook() {
  // Nothing is subscribed before a common configuration has been stored, or while its switch is
  // off.
  if (!adCommonConfig_ || !adCommonConfig_->mtgRoasOpen) return;
  VOQLog::Log("ads: MAX revenue is also reported to Mintegral");
  MintegralSubscription().To(
      *SdkPlatform::Current().max,
      [](MaxAdFormat, const std::string& unitId, const MaxAdInfo& info) {
        TrackMintegralRevenue(unitId, info);
      },
      [](const std::string& unitId, const MaxAdInfo& info) {
        TrackMintegralRevenue(unitId, info);
      });
}

void Ad::ForgetRevenueSubscriptions() {
  // An empty subscription frees the listeners and also clears the remembered SDK, so the next To
  // call subscribes again even to the same object.
  BridgeSubscription() = {};
  MintegralSubscription() = {};
}

void Ad::AdRevenueBridge(MaxAdFormat format, const std::string& /*unitId*/,
                         const MaxAdInfo& maxInfo) {
  AdInfoExtra info(maxInfo);
  // Has to be set before the chain runs, because its first step already writes the record out as
  // JSON.
  info.requestCode = CurrentShowId(format);
  RunMaxRevenueChain(info);
}

void Ad::BannerRevenueBridge(const std::string& /*unitId*/, const MaxAdInfo& maxInfo) {
  AdInfoExtra info(maxInfo);
  const iBannerAds* banner = Ad::Banner();
  info.requestCode = banner ? banner->GetShowId() : std::string();
  RunMaxRevenueChain(info);
}

// Runs the reports of one impression in turn. A return inside one step, for instance without
// Firebase, ends that step alone, and the later ones still run.
void Ad::RunMaxRevenueChain(const AdInfoExtra& info) {
  Analytics::TrackImmediately(Texts::kMaxRevenueEvent, info.ToJson());
  SendMaxRevenueToFirebase(info);
  CheckTaichiTroasFirebaseAdRevenueEvent(info.Revenue);
  Events::OnRevenuePaid(info.Revenue);
  TrackRevenueToAF(info.Revenue);
}

void Ad::SendMaxRevenueToFirebase(const AdInfoExtra& info) {
  if (!VOQFirebaseAdapter::isFirebaseInitialized()) return;
  SdkPlatform::Current().firebase->LogEvent(
      Texts::kFirebaseRevenueEvent,
      {{std::string(Texts::kFirebaseValueParameter), info.Revenue},
       {std::string(Texts::kFirebaseCurrencyParameter), std::string(Texts::kCurrency)},
       {std::string(Texts::kFirebaseNetworkParameter), Text(info.NetworkName)},
       {std::string(Texts::kFirebaseFormatParameter), Text(info.AdFormat)}});
  VOQLog::Log("ads: impression revenue " + InvariantText(info.Revenue) + " sent to Firebase");
}

void Ad::CheckTaichiTroasFirebaseAdRevenueEvent(double revenue) {
  // Revenue paid while Firebase is not initialised stays out of the total.
  if (!VOQFirebaseAdapter::isFirebaseInitialized()) return;
  if (!CanAccumulate(revenue, "accumulated revenue")) return;
  // With 0.004 stored, an impression of 0.003 makes 0.007, which is only stored; a further 0.005
  // makes 0.012, which is reported before the total restarts at 0. A single 1.5 is above the
  // ceiling, so it goes unreported but restarts the total as well.
  const double cache = AdCounters::tRoasCache() + revenue;
  if (cache < kAccumulatedReportFloor) {
    AdCounters::SettRoasCache(cache);
    return;
  }
  if (cache <= kAccumulatedReportCeiling) {
    SdkPlatform::Current().firebase->LogEvent(
        Texts::kAccumulatedRevenueEvent,
        {{std::string(Texts::kFirebaseValueParameter), cache},
         {std::string(Texts::kFirebaseCurrencyParameter), std::string(Texts::kCurrency)}});
    Analytics::Track(Texts::kAccumulatedRevenueEvent, {Texts::kAccumulatedRevenueKey, cache});
    VOQLog::Log("ads: accumulated revenue " + InvariantText(cache) + " reported");
  }
  AdCounters::SettRoasCache(0);
}

void Ad::TrackRevenueToAF(double revenue) {
  Analytics::AFTrack(Texts::kAfRevenueEvent, AfValues(InvariantText(revenue)));

  VOQLog::Log("ads: per-mille revenue event");
  const double perMille = revenue * 1000;
  // An infinite product would pass the comparison alone, hence the finite check. For example
  // 0.0045 gives 4.5, floored to 4, and sends ad_revenue_pm_4 with the value 400, while 0.0009
  // gives 0.9 and sends no such event.
  if (std::isfinite(perMille) && perMille >= 1) {
    const double thousandths = std::floor(perMille);
    Analytics::AFTrack(std::string(Texts::kAfPerMillePrefix) + InvariantText(thousandths),
                       AfValues(InvariantText(thousandths * 100)));
  } else {
    VOQLog::Log("ads: revenue below one thousandth, no per-mille event");
  }

  VOQLog::Log("ads: first-day revenue event");
  // The first-day part comes last, so its early returns skip no other report.
  if (AdEnvironment::Current().ActiveDay() != 1) {
    VOQLog::Log("ads: not the first active day, no first-day event");
    return;
  }
  if (!CanAccumulate(revenue, "first-day revenue")) return;
  // Added in double and reported from this sum; only the stored total is narrowed to float. It is
  // stored before the floor is checked, so amounts too small to report still count towards later
  // ones.
  const double sum = static_cast<double>(AdCounters::FirstDayRevenue()) + revenue;
  AdCounters::SetFirstDayRevenue(static_cast<float>(sum));
  if (!(sum >= kFirstDayReportFloor)) {
    VOQLog::Log("ads: first-day revenue " + InvariantText(sum) + " too small to report");
    return;
  }
  // Whole cents, half to even; the value is the cents themselves, so it never carries the
  // binary rest of a product like 0.07 * 100.
  const double cents = std::nearbyint(sum * 100);
  // The total does not restart after a report, so each further first-day impression sends the new
  // running total: 0.02 and then 0.034 send ad_revenue_day1_0.02 with the value 2, then
  // ad_revenue_day1_0.05 with the value 5, as 5.4 cents round to 5.
  Analytics::AFTrack(std::string(Texts::kAfFirstDayPrefix) + InvariantText(cents / 100),
                     AfValues(InvariantText(cents)));
}

void Ad::CheckTaiChiTcpaAdRevenueEvent(double /*revenue*/) {}

void Ad::TrackKwaiValueToAF(double /*revenue*/) {}

void Ad::TrackMintegralRevenue(const std::string& unitId, const MaxAdInfo& info) {
  VOQLog::Log("ads: Mintegral revenue of unit " + unitId + ", format " + info.adFormat);
  MintegralRevenueParams params;
  params.attributionPlatform = std::string(Texts::kAttributionPlatform);
  // Without an AppsFlyer adapter the report still goes out, with an empty user id.
  if (const VOQAppsflyerAdapter* appsFlyer = VOQAppsflyerAdapter::Instance())
    params.attributionUserId = appsFlyer->AppsFlyerId();
  params.adInfo = info;
  SdkPlatform::Current().revenue->ReportAdRevenue(params);
}

}  // namespace VOQ
