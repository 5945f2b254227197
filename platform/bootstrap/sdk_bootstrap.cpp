#include "platform/bootstrap/sdk_bootstrap.h"

#include <cstdlib>
#include <utility>

#include "platform/revenue/mintegral_revenue_recorder.h"
#include "sdk/analytics/ad_event_tracker.h"
#include "sdk/core/config_override.h"
#include "sdk/core/sdk_platform.h"
#include "sdk/core/voq_sdk.h"

namespace platform {
namespace {

// Each network draws from a seed of its own, made from the run's one seed.
constexpr uint64_t kBigoSeedMix = 0xB1C0;
constexpr uint64_t kNetMarvelSeedMix = 0x4E4D;

// Gives an empty string for an unset variable, which the options treat as not configured.
std::string Variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

}  // namespace

SdkBootstrapOptions SdkBootstrapOptions::FromEnvironment() {
  SdkBootstrapOptions options;
  options.configOverride = Variable(VOQ::ConfigOverride::kVariable);
  options.caFile = Variable(kCaFileVariable);
  options.analyticsLog = Variable(kAnalyticsLogVariable);
  return options;
}

SdkBootstrap::SdkBootstrap(engine::World& world, SdkBootstrapOptions options)
    : options_(std::move(options)),
      device_(SettingsDeviceBridge::FromEnvironment()),
      max_(std::make_shared<SimulatedMaxSdk>(options_.adSeed)),
      bigo_(std::make_shared<SimulatedBigoAds>(options_.adSeed ^ kBigoSeedMix)),
      netMarvel_(std::make_shared<SimulatedNetMarvelJava>(options_.adSeed ^ kNetMarvelSeedMix)) {
  // A web client is made only if the world has no such service yet; otherwise webClient_ stays
  // null and the existing one serves.
  if (!world.Service<engine::WebClient>())
    webClient_ =
        std::make_unique<engine::WebClient>(world, engine::WebClientSettings{options_.caFile});
  std::shared_ptr<AnalyticsFileSink> sink;
  if (!options_.analyticsLog.empty())
    sink = std::make_shared<AnalyticsFileSink>(options_.analyticsLog);
  firebase_ = std::make_shared<FirebaseStandIn>(FirebaseStandInSettings{}, sink);
  auto appsFlyerSettings = AppsFlyerStandInSettings::FromEnvironment();
  // Replaces the fixed default id with one made from the device's advertising id: "abc" gives
  // "af-abc".
  appsFlyerSettings.appsFlyerId = "af-" + device_->settings().Get("advertisingId");
  appsFlyer_ = std::make_shared<AppsFlyerStandIn>(std::move(appsFlyerSettings), sink);

  max_->FollowWorld(world);
  adOverlay_ = std::make_shared<SimulatedAdOverlay>(world, max_->network(), "AppLovin MAX");
  // The view is handed over here and taken back in the destructor; a view added for another
  // network needs both steps.
  max_->network().SetView(adOverlay_);
  bannerStrip_ = std::make_shared<SimulatedBannerStrip>(world, "AppLovin MAX");
  max_->SetBannerView(bannerStrip_);
  bigo_->FollowWorld(world);
  bigoOverlay_ = std::make_shared<SimulatedAdOverlay>(world, bigo_->network(), "Bigo Ads");
  bigo_->network().SetView(bigoOverlay_);
  netMarvel_->FollowWorld(world);
  netMarvelOverlay_ =
      std::make_shared<SimulatedAdOverlay>(world, netMarvel_->network(), "NetMarvel");
  netMarvel_->network().SetView(netMarvelOverlay_);
  webView_ = std::make_shared<WebAdSdkStandIn>(world);
  VOQ::SdkPlatform platform;
  platform.device = device_;
  platform.max = max_;
  platform.bigoAds = bigo_;
  platform.netMarvel = netMarvel_;
  platform.firebase = firebase_;
  platform.appsFlyer = appsFlyer_;
  platform.revenue = std::make_shared<MintegralRevenueRecorder>(sink);
  platform.adReports = std::make_shared<VOQ::AnalyticsAdReports>();
  platform.webView = webView_;
  VOQ::SdkPlatform::Install(std::move(platform));
}

SdkBootstrap::~SdkBootstrap() {
  VOQ::SdkPlatform::Install({});
  // The overlay touches the world, so it must end here on the main thread: once the network no
  // longer calls it and its worker, idle after AdvanceTime, holds no reference to it.
  for (SimulatedAdNetwork* network :
       {&max_->network(), &bigo_->network(), &netMarvel_->network()}) {
    network->SetView(nullptr);
    network->AdvanceTime(0);
  }
  adOverlay_.reset();
  max_->SetBannerView(nullptr);
  bannerStrip_.reset();
  bigoOverlay_.reset();
  netMarvelOverlay_.reset();
  // Its views are in the world: it ends here too, its callback thread running out its calls.
  webView_.reset();
}

void SdkBootstrap::Start(VOQ::OnInitCompleted done) {
  // The override has to be applied before Init starts the SDK; an empty option leaves the
  // configuration untouched.
  if (!options_.configOverride.empty()) VOQ::ConfigOverride::Apply(options_.configOverride);
  VOQ::VOQSDK::Instance().Init(std::move(done));
}

}  // namespace platform
