#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/scene/world.h"
#include "platform/ads/simulated_ad_network.h"

namespace platform {

// Covers the game with a full-screen "ad" view while a simulated full-screen ad is on screen: a
// dark panel above every game layer that swallows taps, the name of the network that shows it, the
// title "Advertisement" and a "Closes in N s" countdown read from the network each frame. The
// layout is the view "SimulatedAdOverlay", loaded through the world's asset loader when the overlay
// is made (a world without one shows nothing). Each show gets its own view, in the persistent scene
// so a scene change under the ad keeps it covered; it goes when the network reports the ad closed.
//
// Opened runs on the main thread; Closed may run on any thread and only queues the unit, which
// the main thread acts on in the next LateUpdate phase, or at the next Opened (every close
// queued by then is of an earlier show). Make and destroy the overlay on the main thread while
// the world lives, and destroy it only once the network no longer calls it.
class SimulatedAdOverlay final : public SimulatedAdView {
 public:
  static constexpr const char* kViewAddress = "SimulatedAdOverlay";
  // Above the game, popup and toast layers and every view they stack.
  static constexpr int kSortingOrder = 30000;

  // `networkLabel` names the ad network in the view.
  SimulatedAdOverlay(engine::World& world, const SimulatedAdNetwork& network,
                     std::string networkLabel);
  ~SimulatedAdOverlay() override;
  SimulatedAdOverlay(const SimulatedAdOverlay&) = delete;
  SimulatedAdOverlay& operator=(const SimulatedAdOverlay&) = delete;

  void Opened(const std::string& unitId, double countdownSeconds) override;
  void Closed(const std::string& unitId) override;

  // The view covering the screen for the unit's ad; nullptr when none is (main thread).
  engine::GameObject* ViewOf(const std::string& unitId) const;

 private:
  struct Shown {
    std::string unitId;
    uint64_t viewId = 0;  // 0 until the layout is loaded and built
  };
  // Outlives the overlay while its layout is loading, so a late load gives its asset back.
  struct Loading {
    SimulatedAdOverlay* overlay;
  };

  void OnLayoutLoaded(const engine::PrefabAsset* layout);
  void Build(Shown& shown);
  void HandleClosed();
  void UpdateCountdown(const Shown& shown) const;
  void UpdateCountdowns() const;

  engine::World& world_;
  const SimulatedAdNetwork& network_;
  const std::string networkLabel_;
  std::shared_ptr<Loading> loading_;
  const engine::PrefabAsset* layout_ = nullptr;
  engine::World::HookId hook_ = 0;
  std::vector<Shown> shown_;

  std::mutex closedMutex_;
  std::vector<std::string> closed_;    // filled by Closed, under the lock
  std::vector<std::string> handling_;  // swapped with closed_ on the main thread
};

}  // namespace platform
