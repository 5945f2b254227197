#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/scene/world.h"
#include "platform/ads/simulated_max_sdk.h"

namespace platform {

// Draws a shown simulated banner as a strip at the bottom centre of the screen, above every game
// layer, naming the network. The layout is the view "SimulatedBannerStrip", loaded through the
// world's asset loader when the strip is made (a world without one shows nothing); the strip lives
// in the persistent scene from the banner's show to its hide. Main thread.
class SimulatedBannerStrip final : public SimulatedBannerView {
 public:
  static constexpr const char* kViewAddress = "SimulatedBannerStrip";
  // Above the game, popup and toast layers, below a full-screen ad.
  static constexpr int kSortingOrder = 29000;

  SimulatedBannerStrip(engine::World& world, std::string networkLabel);
  ~SimulatedBannerStrip() override;
  SimulatedBannerStrip(const SimulatedBannerStrip&) = delete;
  SimulatedBannerStrip& operator=(const SimulatedBannerStrip&) = delete;

  void BannerShown(const std::string& unitId) override;
  void BannerHidden(const std::string& unitId) override;

  // The strip on screen; nullptr when none is.
  engine::GameObject* view() const;

 private:
  // Outlives the strip while its layout is loading, so a late load gives its asset back.
  struct Loading {
    SimulatedBannerStrip* strip;
  };

  void OnLayoutLoaded(const engine::PrefabAsset* layout);
  void Build();

  engine::World& world_;
  const std::string networkLabel_;
  std::shared_ptr<Loading> loading_;
  const engine::PrefabAsset* layout_ = nullptr;
  std::string shownUnit_;  // empty while no banner is shown
  uint64_t viewId_ = 0;
};

}  // namespace platform
