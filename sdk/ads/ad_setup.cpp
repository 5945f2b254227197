/*
 * Starts the ad networks and fills the facade's shared adapter lists. Init makes the object that
 * holds the facade, starts MAX and asks for the network units, the bidding switches and the common
 * configuration, whose answers arrive in callbacks. MAX and Bigo Ads report the end of their start
 * on their own threads; MainThreadDispatcher carries that over to the main thread, where their
 * adapters are made, so the lists fill in the order the networks finish. An adapter added as
 * current replaces the earlier choice of its kind. Reset empties the lists, the configurations and
 * the revenue subscriptions.
 */
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "sdk/ads/ad.h"
#include "sdk/ads/ad_environment.h"
#include "sdk/ads/ad_throttle.h"
#include "sdk/ads/adapters/bigo_adapter.h"
#include "sdk/ads/adapters/bigo_ads_sdk.h"
#include "sdk/ads/adapters/max_banner_ad.h"
#include "sdk/ads/adapters/max_interstitial_ad.h"
#include "sdk/ads/adapters/max_open_ad.h"
#include "sdk/ads/adapters/max_reward_video_ad.h"
#include "sdk/ads/adapters/max_sdk.h"
#include "sdk/ads/adapters/net_marvel_adapter.h"
#include "sdk/ads/netmarvel/sdk_mgr.h"
#include "sdk/analytics/analytics.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_log.h"

namespace VOQ {
namespace {

// The values of every strategy pair under `key` with a non-empty value, with their entry's id.
template <class Fn>
void ForEachPair(const std::vector<OrbData>& list, std::string_view key, Fn&& fn) {
  // Calls fn for every match in list order, so a callback that stores a single value ends up with
  // the last usable one.
  for (const OrbData& entry : list)
    for (const OrbKeyValue& pair : entry.fields)
      if (pair.fkey == key && !pair.fvalue.empty()) fn(entry, pair.fvalue);
}

// An exception from the configuration counts as an empty key, which makes Init stop before any
// network is started.
std::string ConfiguredMaxKey() {
  try {
    return VOQConfig::MaxAppKey();
  } catch (const std::exception& e) {
    VOQLog::LogError(std::string("ads: no SDK configuration: ") + e.what());
    return {};
  }
}

// A locally built configuration's rules: no loading screen, the local click rules, no display
// cap, marked as the default.
ThrottleConfig WithLocalRules(ThrottleConfig config) {
  config.showLoading = 0;
  config.SetIllegalClickRate(Ad::kLocalClickRateRule);
  config.SetIllegalMultiClick(Ad::kLocalMultiClickRule);
  config.isDefault = true;
  config.maxDisplay = -1;
  return config;
}

ThrottleConfig LocalMaxConfig() {
  ThrottleConfig config;
  config.videoID = VOQConfig::VideoUnitId();
  config.insID = VOQConfig::InsUnitId();
  config.openID = VOQConfig::OpenUnitId();
  config.banID = VOQConfig::BannerUnitId();
  return WithLocalRules(std::move(config));
}

// The locally built configuration shared by the Bigo Ads adapters.
ThrottleConfig BigoConfig(const std::vector<ThrottleConfig>& units) {
  ThrottleConfig config;
  // The loop runs on after a match, so with several Bigo units the last one supplies the ids and
  // the floor; with none, these fields keep their defaults.
  for (const ThrottleConfig& unit : units) {
    if (!ContainsIgnoreCase(unit.networkNameStr(), std::string(Ad::kBigoMarker))) continue;
    config.videoID = unit.videoID;
    config.insID = unit.insID;
    config.openID = unit.openID;
    config.floor = unit.floor;
  }
  return WithLocalRules(std::move(config));
}

// A unit list under the member of a strategy value; none when the value is no such list.
std::optional<std::vector<ThrottleConfig>> UnitList(const std::string& value) {
  // Parsing with exceptions switched off turns malformed text into a discarded value, which is no
  // object and so ends in the same error branch as a missing list.
  const nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
  if (!parsed.is_object() || !parsed.contains(Ad::kUnitListMember)) {
    VOQLog::LogError("ads: strategy value without a unit list");
    return std::nullopt;
  }
  return ReadThrottleConfigList(parsed[Ad::kUnitListMember]);
}

template <class Adapter>
std::shared_ptr<Adapter> MakeSetUp(const ThrottleConfig& config) {
  auto adapter = std::make_shared<Adapter>();
  adapter->SetupAdapter(config);
  return adapter;
}

}  // namespace

void Ad::Awake() {
  instance_ = this;
}

void Ad::OnDestroy() {
  // Clears the pointer only if it still names this component, so destroying an older one leaves a
  // newer one in place.
  if (instance_ == this) instance_ = nullptr;
}

bool Ad::isInitialized() {
  return initialized_;
}

void Ad::Init() {
  if (AdEnvironment::Current().inEditor) return;
  if (ConfiguredMaxKey().empty()) {
    VOQLog::LogWarning("ads: no MAX SDK key, the facade stays without MAX adapters");
    return;
  }
  if (!initialized_) {
    engine::World* world = engine::World::Current();
    if (!world) {
      VOQLog::LogError("ads: no world to hold the ad facade");
      return;
    }
    if (!world->FindObjectOfType<Ad>(true)) {
      engine::GameObject& object = world->CreateObject(std::string(kObjectName));
      object.AddComponent<Ad>();
      object.AddComponent<MainThreadDispatcher>();
      world->DontDestroyOnLoad(object);
    }
    initialized_ = true;
  }
  SetUpMax();
  FetchNetworkUnits();
  FetchTypeBidding();
  // Registered before the fetch, so that an answer delivered at once still finds the hook.
  onCommonConfigReady.Add(&RegisterMintegralHook);
  FetchCommonConfig();
}

void Ad::SetUpMax() {
  MaxSdk& sdk = *SdkPlatform::Current().max;
  ThrottleConfig config = LocalMaxConfig();
  VOQLog::Log("ads: starting the MAX SDK");
  // Subscribed before the SDK is started, so that no paid event can come ahead of the listeners.
  SubscribeMaxRevenue(sdk);
  sdk.SetVerboseLogging(VOQConfig::IsDebug());
  // MAX reports its start on its own thread; the adapters are made on the main thread.
  sdk.Initialize(ConfiguredMaxKey(), [config = std::move(config)] {
    MainThreadDispatcher::Enqueue([config] { CreateConfiguredMaxAdapters(config); });
  });
}

void Ad::CreateConfiguredMaxAdapters(const ThrottleConfig& config) {
  VOQLog::Log("ads: MAX initialised");
  AddInterstitialAdapter(MakeSetUp<MaxInterstitialAd>(config), true);
  AddRewardedAdapter(MakeSetUp<MaxRewardVideoAd>(config), true);
  // The banner is a single slot rather than a list, and the open ad is made only when the
  // configuration names a unit for it.
  banner_ = MakeSetUp<MaxBannerAd>(config);
  if (!config.openID.empty()) AddOpenAdapter(MakeSetUp<MaxOpenAd>(config), true);
}

void Ad::FetchNetworkUnits() {
  AdEnvironment::Current().FetchStrategy(
      kNetworkUnitsBizCode, [](bool success, std::vector<OrbData> list) {
        if (!success) return;
        ForEachPair(list, kNetworkUnitsKey, [](const OrbData&, const std::string& value) {
          std::optional<std::vector<ThrottleConfig>> units = UnitList(value);
          if (!units) return;
          // Stored before any network is started, because OnBigoInitialized later builds its
          // configuration from this list.
          networkConfigs_ = std::move(*units);
          // Units are handled in list order until the first Bigo unit, so a NetMarvel unit has to
          // come before it to be set up in this pass.
          for (const ThrottleConfig& unit : networkConfigs_) {
            if (ContainsIgnoreCase(unit.networkNameStr(), std::string(kBigoMarker))) {
              // The Bigo adapters come with the end of its initialisation; later units wait.
              SetUpBigo(unit);
              return;
            }
            if (ContainsIgnoreCase(unit.networkNameStr(), std::string(kNetMarvelMarker)))
              SetUpNetMarvel(unit);
          }
        });
      });
}

void Ad::SetUpBigo(const ThrottleConfig& unit) {
  VOQLog::Log("ads: starting Bigo Ads with application " + unit.appkey);
  BigoAdConfig config;
  config.appId = unit.appkey;
  config.debugLog = VOQConfig::IsDebug();
  if (!unit.extra.empty()) config.extras[std::string(kBigoExtraKey)] = unit.extra;
  // Bigo reports the end of its initialisation on its own thread.
  SdkPlatform::Current().bigoAds->Initialize(
      config, [] { MainThreadDispatcher::Enqueue([] { OnBigoInitialized(); }); });
}

// Taken by value because the default mark set here must not reach the entry in networkConfigs_,
// which the caller is iterating.
void Ad::SetUpNetMarvel(ThrottleConfig unit) {
  if (AdEnvironment::Current().inEditor) return;
  VOQLog::Log("ads: setting up NetMarvel units " + unit.videoID + " and " + unit.insID);
  unit.isDefault = true;
  if (!unit.appkey.empty()) SdkMgr::Init(unit.appkey);
  AddRewardedAdapter(MakeSetUp<NMVideoAd>(unit), false);
  AddInterstitialAdapter(MakeSetUp<NMInterstitiaAd>(unit), false);
}

void Ad::OnBigoInitialized() {
  VOQLog::Log("ads: Bigo Ads initialised");
  const ThrottleConfig config = BigoConfig(networkConfigs_);
  // Rewarded and interstitial become current, taking over from MAX if MAX finished first; if MAX
  // finishes later, its adapters take over instead. The open adapter joins its list without
  // becoming current.
  AddRewardedAdapter(MakeSetUp<BigoRewardVideoAdapter>(config), true);
  AddInterstitialAdapter(MakeSetUp<BigoInterstitialAdapter>(config), true);
  AddOpenAdapter(MakeSetUp<BigoOpenAdapter>(config), false);
}

void Ad::FetchTypeBidding() {
  // Back to the defaults first, so a failed or unreadable answer does not leave the switches of an
  // earlier fetch in force.
  typeBidding_ = TypeBidding{};
  AdEnvironment::Current().FetchStrategy(
      kTypeBiddingBizCode, [](bool success, std::vector<OrbData> list) {
        if (!success) return;
        ForEachPair(list, kTypeBiddingKey, [](const OrbData& entry, const std::string& value) {
          const nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
          try {
            // If the conversion throws, the assignment does not happen: the switches keep their
            // present value and the strategy id is not passed to analytics.
            typeBidding_ = parsed.get<TypeBidding>();
          } catch (const nlohmann::json::exception& e) {
            VOQLog::LogError(std::string("ads: unreadable bidding switches: ") + e.what());
            return;
          }
          Analytics::UpdateStrategyID(entry.vid);
          VOQLog::Log("ads: bidding switches of strategy " + entry.vid + ": " + value);
        });
      });
}

// Unlike the bidding switches, the former configuration is not cleared ahead of the fetch, so it
// stays until a readable one arrives.
void Ad::FetchCommonConfig() {
  AdEnvironment::Current().FetchStrategy(
      kCommonConfigBizCode, [](bool success, std::vector<OrbData> list) {
        if (!success) return;
        ForEachPair(list, kCommonConfigKey, [](const OrbData&, const std::string& value) {
          const nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
          try {
            adCommonConfig_ = parsed.get<AdCommonConfig>();
          } catch (const nlohmann::json::exception& e) {
            VOQLog::LogError(std::string("ads: unreadable common ad configuration: ") + e.what());
            return;
          }
          VOQLog::Log("ads: common ad configuration " + value);
          // Raised only after the configuration is stored, because RegisterMintegralHook reads it
          // and would otherwise see the former one or none.
          onCommonConfigReady.Raise();
        });
      });
}

void Ad::StartThrottle() {
  AdEnvironment::Current().FetchStrategy(
      kThrottleBizCode, [](bool success, std::vector<OrbData> list) {
        if (!success || list.empty()) return;
        ForEachPair(list, kThrottleKey, [](const OrbData&, const std::string& value) {
          std::optional<std::vector<ThrottleConfig>> units = UnitList(value);
          if (!units) return;
          throttleConfigs_ = std::move(*units);
          // One unit can add an interstitial, a rewarded ad, both or neither, depending on the ids
          // it carries. They are added without becoming current, so the present choice stays.
          for (const ThrottleConfig& unit : throttleConfigs_) {
            if (!unit.insID.empty())
              AddInterstitialAdapter(MakeSetUp<MaxInterstitialAd>(unit), false);
            if (!unit.videoID.empty()) AddRewardedAdapter(MakeSetUp<MaxRewardVideoAd>(unit), false);
          }
        });
      });
}

void Ad::ShowMaxMediationDebugger() {
  SdkPlatform::Current().max->ShowMediationDebugger();
}

void Ad::OnApplicationPause(bool paused) {
  if (rewarded_.empty()) return;
  // Generic because the three lists hold different adapter types. In each list only the first
  // adapter whose loaded network is kPauseNetwork is told, so one pause makes at most three calls.
  const auto tell = [paused](const auto& list) {
    for (const auto& adapter : list) {
      if (adapter->GetLoadedNetwork() == kPauseNetwork) {
        adapter->SetPaused(paused);
        return;
      }
    }
  };
  tell(rewarded_);
  tell(interstitials_);
  tell(opens_);
}

void Ad::AddRewardedAdapter(std::shared_ptr<iRewarVideoAd> adapter, bool makeCurrent) {
  // The raw pointer is only borrowed: the list owns the adapter and has to keep it for as long as
  // the pointer is in use. It is taken before the move, which leaves the shared pointer empty.
  if (makeCurrent) currentRewarded_ = adapter.get();
  rewarded_.push_back(std::move(adapter));
}

void Ad::AddInterstitialAdapter(std::shared_ptr<iInterstitialAd> adapter, bool makeCurrent) {
  if (makeCurrent) currentInterstitial_ = adapter.get();
  interstitials_.push_back(std::move(adapter));
}

void Ad::AddOpenAdapter(std::shared_ptr<iOpenAd> adapter, bool makeCurrent) {
  if (makeCurrent) currentOpen_ = adapter.get();
  opens_.push_back(std::move(adapter));
}

void Ad::Reset() {
  initialized_ = false;
  // The borrowed pointers are cleared ahead of the lists that own their targets, so they are not
  // left dangling.
  currentRewarded_ = nullptr;
  currentInterstitial_ = nullptr;
  currentOpen_ = nullptr;
  banner_.reset();
  rewarded_.clear();
  interstitials_.clear();
  opens_.clear();
  code_.clear();
  throttleConfigs_.clear();
  networkConfigs_.clear();
  SdkMgr::Reset();
  typeBidding_ = TypeBidding{};
  adCommonConfig_.reset();
  ForgetRevenueSubscriptions();
}

}  // namespace VOQ
