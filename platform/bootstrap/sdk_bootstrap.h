#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/web_client.h"
#include "engine/scene/world.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "platform/ads/simulated_banner_strip.h"
#include "platform/ads/simulated_max_sdk.h"
#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/bigo/simulated_bigo_ads.h"
#include "platform/device/settings_device_bridge.h"
#include "platform/firebase/firebase_stand_in.h"
#include "platform/netmarvel/simulated_net_marvel.h"
#include "platform/webview/web_ad_sdk_stand_in.h"
#include "sdk/core/voq_user_info.h"

namespace platform {

// How the SDK is set up on this machine. FromEnvironment reads:
//   $MATCHVAULT_CONFIG_OVERRIDE  a configuration override file (VOQ::ConfigOverride)
//   $MATCHVAULT_CA_FILE          the certificate file the web client trusts (a local backend's)
//   $MATCHVAULT_ANALYTICS_LOG    the file the vendor stand-ins record into
struct SdkBootstrapOptions {
  static constexpr std::string_view kCaFileVariable = "MATCHVAULT_CA_FILE";
  static constexpr std::string_view kAnalyticsLogVariable = "MATCHVAULT_ANALYTICS_LOG";

  // Empty: none.
  std::filesystem::path configOverride;
  // Empty: the system's certificate authorities.
  std::string caFile;
  // Empty: the vendor stand-ins keep what they record in memory only.
  std::filesystem::path analyticsLog;
  // The simulated ad network's seed.
  uint64_t adSeed = 1;

  static SdkBootstrapOptions FromEnvironment();
};

// Puts the platform stand-ins under the SDK in `world` and starts the SDK. It installs them as one
// VOQ::SdkPlatform (the device bridge, the simulated MAX SDK, Bigo Ads and NetMarvel library, each
// with its full-screen ad overlay naming the network, MAX's banner strip, the Firebase and
// AppsFlyer stand-ins answering on their own threads, the revenue plug-in's recorder, the analytics
// layer's ad reports, the web-ad SDK), and adds a web client when the world has none. Keep it for
// the world's life; it uninstalls them when it ends. Main thread.
class SdkBootstrap {
 public:
  SdkBootstrap(engine::World& world, SdkBootstrapOptions options);
  ~SdkBootstrap();
  SdkBootstrap(const SdkBootstrap&) = delete;
  SdkBootstrap& operator=(const SdkBootstrap&) = delete;

  // Applies the configuration override and calls VOQSDK::Init(done).
  void Start(VOQ::OnInitCompleted done);

  SimulatedMaxSdk& maxSdk() { return *max_; }
  SimulatedBigoAds& bigoAds() { return *bigo_; }
  SimulatedNetMarvelJava& netMarvel() { return *netMarvel_; }
  const FirebaseStandIn& firebase() const { return *firebase_; }
  const AppsFlyerStandIn& appsFlyer() const { return *appsFlyer_; }
  const SettingsDeviceBridge& device() const { return *device_; }
  WebAdSdkStandIn& webView() { return *webView_; }

 private:
  SdkBootstrapOptions options_;
  std::unique_ptr<engine::WebClient> webClient_;
  std::shared_ptr<SettingsDeviceBridge> device_;
  std::shared_ptr<SimulatedMaxSdk> max_;
  std::shared_ptr<SimulatedBigoAds> bigo_;
  std::shared_ptr<SimulatedNetMarvelJava> netMarvel_;
  // After the networks: each reads its network's countdowns, so it goes first.
  std::shared_ptr<SimulatedAdOverlay> adOverlay_;
  std::shared_ptr<SimulatedBannerStrip> bannerStrip_;
  std::shared_ptr<SimulatedAdOverlay> bigoOverlay_;
  std::shared_ptr<SimulatedAdOverlay> netMarvelOverlay_;
  std::shared_ptr<FirebaseStandIn> firebase_;
  std::shared_ptr<AppsFlyerStandIn> appsFlyer_;
  std::shared_ptr<WebAdSdkStandIn> webView_;
};

}  // namespace platform
