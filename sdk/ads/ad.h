#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "sdk/ads/ad_reports.h"
#include "sdk/ads/ad_strategy_records.h"
#include "sdk/ads/i_ad.h"
#include "sdk/ads/throttle_config.h"
#include "sdk/core/multicast_event.h"
#include "sdk/net/strategy_names.h"

namespace VOQ {

struct AdInfoExtra;
struct MaxAdInfo;
class MaxSdk;
enum class MaxAdFormat;

// The SDK's ad facade: one behaviour on the persistent object "Ad" plus the static state every
// request shares. Init starts AppLovin MAX with the configured units and fetches the bidding
// switches; StartThrottle adds the remotely configured MAX units. A request asks every adapter of
// the format for its price for the placement, shows the first strictly highest and turns the
// adapter's callbacks into the caller's. Main thread.
class Ad final : public engine::Component {
 public:
  using Action = std::function<void()>;
  using RewardedList = std::vector<std::shared_ptr<iRewarVideoAd>>;
  using InterstitialList = std::vector<std::shared_ptr<iInterstitialAd>>;
  using OpenList = std::vector<std::shared_ptr<iOpenAd>>;

  static constexpr std::string_view kObjectName = "Ad";
  // Strategy business codes, the pair keys under them and the member holding a unit list.
  static constexpr std::string_view kThrottleBizCode = strategy::kThrottleCode;
  static constexpr std::string_view kThrottleKey = strategy::kThrottleKey;
  static constexpr std::string_view kUnitListMember = strategy::kUnitListMember;
  static constexpr std::string_view kNetworkUnitsBizCode = strategy::kNetworkUnitsCode;
  static constexpr std::string_view kNetworkUnitsKey = strategy::kNetworkUnitsKey;
  // What a network unit's "networkNameStr" contains to belong to Bigo Ads or to NetMarvel.
  static constexpr std::string_view kBigoMarker = "Bigo";
  static constexpr std::string_view kNetMarvelMarker = "NetMarvel";
  // The key of a Bigo unit's "extra" value in the Bigo Ads configuration.
  static constexpr std::string_view kBigoExtraKey = "extra";
  static constexpr std::string_view kTypeBiddingBizCode = strategy::kBiddingCode;
  static constexpr std::string_view kTypeBiddingKey = strategy::kBiddingKey;
  static constexpr std::string_view kCommonConfigBizCode = strategy::kCommonCode;
  static constexpr std::string_view kCommonConfigKey = strategy::kCommonKey;
  // Rule texts of the locally built MAX configuration.
  static constexpr std::string_view kLocalClickRateRule = "10#50";
  static constexpr std::string_view kLocalMultiClickRule = "3#3";
  // The network whose adapters are told of the app's pause and resume: a Bigo ad that vanished
  // while the app was away is closed on resume.
  static constexpr std::string_view kPauseNetwork = "Bigo";
  // Placement suffixes of a request served by another format.
  static constexpr std::string_view kFallbackSuffix = "_fallback";
  static constexpr std::string_view kInterstitialSuffix = "_ins";
  static constexpr std::string_view kOpenSuffix = "_open";
  // Preference keys of the two day counters of cross-format replacement.
  static constexpr std::string_view kInsReplaceKey = "AdInsReplaceCount";
  static constexpr std::string_view kOpenReplaceKey = "AdOpenReplaceCount";

  // Set-up.
  static void Init();
  static bool isInitialized();
  static void StartThrottle();
  static void ShowMaxMediationDebugger();

  // Requests. Callbacks may be empty.
  static void ShowVideo(const std::string& scene, Action onReward, Action onFail);
  static void ShowInterstitial(const std::string& scene, Action onHide, Action onFail);
  static void ShowOpenAd(const std::string& scene, Action onHide, Action onFail);
  // A rewarded request served by the best full-screen ad of any format.
  static void ShowVideoBidding(const std::string& scene, Action onReward, Action onFail);
  // An interstitial request served by the better of interstitial and app-open.
  static void ShowInterstitialBidding(const std::string& scene, Action onHide, Action onFail);
  static bool IsVideoAvailable();
  static bool IsInterstitialAvailable();
  static bool IsOpenAdAvailable();
  // Whether a full-screen show was started since the last call.
  static bool CheckBackFromAndroidActivity();

  // The format's current adapter; an absent one logs an error and gives null.
  static iRewarVideoAd* RewardVideo();
  static iInterstitialAd* Interstitial();
  static iOpenAd* OpenAd();
  // The banner of the configured banner unit (in no list, part of no bidding); an absent one logs
  // an error and gives null.
  static iBannerAds* Banner();

  static const RewardedList& RewardedAdapters() { return rewarded_; }
  static const InterstitialList& InterstitialAdapters() { return interstitials_; }
  static const OpenList& OpenAdapters() { return opens_; }
  // Appends an adapter (already set up) to its format's list; `makeCurrent` also selects it.
  static void AddRewardedAdapter(std::shared_ptr<iRewarVideoAd> adapter, bool makeCurrent);
  static void AddInterstitialAdapter(std::shared_ptr<iInterstitialAd> adapter, bool makeCurrent);
  static void AddOpenAdapter(std::shared_ptr<iOpenAd> adapter, bool makeCurrent);

  static const std::string& code() { return code_; }
  static const TypeBidding& typeBidding() { return typeBidding_; }
  static const std::optional<AdCommonConfig>& adCommonConfig() { return adCommonConfig_; }
  static const std::vector<ThrottleConfig>& throttleConfigs() { return throttleConfigs_; }
  // The Bigo Ads and NetMarvel units of the last network-unit fetch.
  static const std::vector<ThrottleConfig>& networkConfigs() { return networkConfigs_; }
  // Run after AdCommonConfig arrives.
  static inline MulticastEvent<> onCommonConfigReady;

  // Today's count of requests served by another format, and whether one more is allowed.
  static bool MayReplaceWithInterstitial();
  static bool MayReplaceWithOpen();
  static void CountInterstitialReplacement();
  static void CountOpenReplacement();

  // Revenue of paid impressions. MAX's revenue-paid event of a format (moved to the main thread)
  // reports the impression's record to analytics, then Firebase, the accumulated revenue, the
  // SDK's revenue event and AppsFlyer. The Bigo Ads and NetMarvel adapters run their own chain of
  // the operations below.
  static void AdRevenueBridge(MaxAdFormat format, const std::string& unitId, const MaxAdInfo& info);
  // The same for MAX's banner revenue, under the banner's show id.
  static void BannerRevenueBridge(const std::string& unitId, const MaxAdInfo& info);
  // Firebase's event of one impression; nothing until Firebase is initialised.
  static void SendMaxRevenueToFirebase(const AdInfoExtra& info);
  // Adds the revenue to the stored cache and reports the cache once it reaches 0.01 (when it is
  // at most 1.0), then empties it; nothing until Firebase is initialised.
  static void CheckTaichiTroasFirebaseAdRevenueEvent(double revenue);
  // The AppsFlyer events of one impression: its revenue, its whole thousandths and, on the first
  // active day, that day's total.
  static void TrackRevenueToAF(double revenue);
  // Hooks of the Bigo Ads and NetMarvel chain that report nothing.
  static void CheckTaiChiTcpaAdRevenueEvent(double revenue);
  static void TrackKwaiValueToAF(double revenue);
  // Mintegral's revenue report of a MAX impression, with the install's AppsFlyer id.
  static void TrackMintegralRevenue(const std::string& unitId, const MaxAdInfo& info);

  // Forgets every adapter and record (a new process); the scene object is left to its world.
  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  static void SetUpMax();
  static void CreateConfiguredMaxAdapters(const ThrottleConfig& config);
  static void FetchNetworkUnits();
  static void SetUpBigo(const ThrottleConfig& unit);
  static void SetUpNetMarvel(ThrottleConfig unit);
  // Bigo Ads has ended its initialisation: its adapters are made from the Bigo units.
  static void OnBigoInitialized();
  static void FetchTypeBidding();
  static void FetchCommonConfig();

  static iRewarVideoAd* SelectRewardedAdapter(const std::string& scene);
  static iInterstitialAd* SelectInterstitialAdapter(const std::string& scene);
  static iOpenAd* SelectOpenAdapter(const std::string& scene);
  static void ShowRewardedWithFallback(iRewarVideoAd& adapter, const std::string& scene,
                                       Action onReward, Action onFail);
  static void ReportBidding(std::string_view label, const std::string& scene,
                            const std::vector<AdBid>& bids);
  // Subscribes the revenue bridge to every format of `sdk`, once per SDK.
  static void SubscribeMaxRevenue(MaxSdk& sdk);
  // Run when AdCommonConfig arrives: subscribes the Mintegral report when it is switched on.
  static void RegisterMintegralHook();
  static void ForgetRevenueSubscriptions();
  // The revenue chain every MAX impression runs, from its record.
  static void RunMaxRevenueChain(const AdInfoExtra& info);

  static inline Ad* instance_ = nullptr;
  static inline bool initialized_ = false;
  static inline RewardedList rewarded_;
  static inline InterstitialList interstitials_;
  static inline OpenList opens_;
  static inline iRewarVideoAd* currentRewarded_ = nullptr;
  static inline iInterstitialAd* currentInterstitial_ = nullptr;
  static inline iOpenAd* currentOpen_ = nullptr;
  static inline std::shared_ptr<iBannerAds> banner_;
  static inline std::string code_;
  static inline std::vector<ThrottleConfig> throttleConfigs_;
  static inline std::vector<ThrottleConfig> networkConfigs_;
  static inline TypeBidding typeBidding_;
  static inline std::optional<AdCommonConfig> adCommonConfig_;
};

}  // namespace VOQ
