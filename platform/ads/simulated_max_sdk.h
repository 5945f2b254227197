#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "platform/ads/simulated_ad_network.h"
#include "sdk/ads/adapters/max_sdk.h"

namespace platform {

// The AppLovin MAX SDK on the simulated ad network: initialisation, per-format load, ready test
// and show, and the per-format events with their ad descriptions (revenue is paid with each
// display), all delivered from the network's worker thread.
class SimulatedMaxSdk final : public VOQ::MaxSdk {
 public:
  // Simulated seconds the SDK takes to initialise.
  static constexpr double kInitSeconds = 0.5;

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

  // The simulated network underneath: tests set its knobs and advance its clock.
  SimulatedAdNetwork& network() { return network_; }
  // Advances the network's clock by each frame's real time, in the frame's Input phase.
  void FollowWorld(engine::World& world);
  bool mediationDebuggerShown() const;

 private:
  void Dispatch(const SimulatedAdEvent& event);

  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<VOQ::MaxFullScreenListener>> listeners_[3];
  bool verbose_ = false;
  bool debuggerShown_ = false;
  engine::World* followed_ = nullptr;
  engine::World::HookId hook_ = 0;
  // Last: its worker stops before the listeners above are destroyed.
  SimulatedAdNetwork network_;
};

}  // namespace platform
