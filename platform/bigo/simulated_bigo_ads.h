#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/world.h"
#include "platform/ads/simulated_ad_network.h"
#include "sdk/ads/adapters/bigo_ads_sdk.h"

namespace platform {

class SimulatedBigoAd;

// The Bigo Ads SDK on a simulated ad network of its own: initialisation with its configuration
// and an initialisation-finished call, and ad objects (rewarded, interstitial, splash) that load
// with a bid price in thousandths, expire a while after loading, show, and report loaded, load
// failed, shown, error, clicked, dismissed and reward earned, all from the network's worker
// thread.
class SimulatedBigoAds final : public VOQ::BigoAdsSdk {
 public:
  static constexpr double kInitSeconds = 0.4;
  // Simulated seconds after its load at which a loaded ad expires.
  static constexpr double kDefaultExpirySeconds = 3600;

  explicit SimulatedBigoAds(uint64_t seed);
  ~SimulatedBigoAds() override;

  void Initialize(const VOQ::BigoAdConfig& config, std::function<void()> onFinished) override;
  std::shared_ptr<VOQ::BigoAd> CreateAd(VOQ::BigoAdKind kind, const std::string& unitId) override;

  SimulatedAdNetwork& network() { return network_; }
  const SimulatedAdNetwork& network() const { return network_; }
  void SetExpirySeconds(double seconds);
  double expirySeconds() const;
  // The configuration of the last initialisation.
  VOQ::BigoAdConfig config() const;
  // Advances the network's clock by each frame's real time, in the frame's Input phase.
  void FollowWorld(engine::World& world);

 private:
  void Dispatch(const SimulatedAdEvent& event);

  mutable std::mutex mutex_;
  VOQ::BigoAdConfig config_;
  double expirySeconds_ = kDefaultExpirySeconds;
  // The ad object of each format and unit, keyed as the network's events name them.
  std::map<std::string, std::weak_ptr<SimulatedBigoAd>> ads_;
  engine::World* followed_ = nullptr;
  engine::World::HookId hook_ = 0;
  // Last: its worker stops before the ads above are forgotten.
  SimulatedAdNetwork network_;
};

}  // namespace platform
