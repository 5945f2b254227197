#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "platform/ads/simulated_ad_network.h"
#include "sdk/ads/adapters/max_sdk.h"

namespace platform {

// Puts a shown banner on screen: told on the main thread when the game shows and hides it. The
// default draws nothing.
class SimulatedBannerView {
 public:
  virtual ~SimulatedBannerView() = default;
  virtual void BannerShown(const std::string& /*unitId*/) {}
  virtual void BannerHidden(const std::string& /*unitId*/) {}
};

// The AppLovin MAX SDK on the simulated ad network: initialisation, per-format load, ready test
// and show, and the per-format events with their ad descriptions (revenue is paid with each
// display), all delivered from the network's worker thread.
class SimulatedMaxSdk final : public VOQ::MaxSdk {
 public:
  // Simulated seconds the SDK takes to initialise.
  static constexpr double kInitSeconds = 0.5;
  static constexpr double kBannerRefreshSeconds = 30;
  // The network's format of banner loads.
  static constexpr const char* kBannerFormat = "BANNER";

  explicit SimulatedMaxSdk(uint64_t seed);
  ~SimulatedMaxSdk() override;

  void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
  void SetVerboseLogging(bool verbose) override;
  void Subscribe(VOQ::MaxAdFormat format,
                 std::weak_ptr<VOQ::MaxFullScreenListener> listener) override;
  void LoadAd(VOQ::MaxAdFormat format, const std::string& unitId) override;
  bool IsAdReady(VOQ::MaxAdFormat format, const std::string& unitId) const override;
  void ShowAd(VOQ::MaxAdFormat format, const std::string& unitId) override;
  void ShowMediationDebugger() override;
  void SubscribeBanner(std::weak_ptr<VOQ::MaxBannerListener> listener) override;
  void CreateBanner(const std::string& unitId, VOQ::MaxBannerPosition position) override;
  void ShowBanner(const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  void DestroyBanner(const std::string& unitId) override;
  // Main thread.
  void SetBannerView(std::shared_ptr<SimulatedBannerView> view);
  bool BannerShown(const std::string& unitId) const;

  // The simulated network underneath: tests set its knobs and advance its clock.
  SimulatedAdNetwork& network() { return network_; }
  // Advances the network's clock by each frame's real time, in the frame's Input phase.
  void FollowWorld(engine::World& world);
  bool mediationDebuggerShown() const;

 private:
  struct Banner {
    bool shown = false;
    bool loading = false;     // its cycle of loads and refreshes runs
    uint64_t generation = 0;  // a destroyed and re-created banner stops the old refreshes
  };

  void Dispatch(const SimulatedAdEvent& event);
  void DispatchBanner(const SimulatedAdEvent& event);
  void LoadBanner(const std::string& unitId);

  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<VOQ::MaxFullScreenListener>> listeners_[3];
  bool verbose_ = false;
  bool debuggerShown_ = false;
  std::vector<std::weak_ptr<VOQ::MaxBannerListener>> bannerListeners_;
  std::map<std::string, Banner> banners_;
  uint64_t nextGeneration_ = 1;
  std::shared_ptr<SimulatedBannerView> bannerView_ = std::make_shared<SimulatedBannerView>();
  engine::World* followed_ = nullptr;
  engine::World::HookId hook_ = 0;
  // Last: its worker stops before the listeners above are destroyed.
  SimulatedAdNetwork network_;
};

}  // namespace platform
