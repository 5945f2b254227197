#pragma once

#include <array>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "game/play/notification.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

// The first game's guide on the board: a finger shows which tile to tap. Each accepted tile tap
// retires the listed tile nearest to it and moves the finger to the first tile not yet tapped;
// the third tap reports "guide_tile_suc" and removes the guide (`parent`).
class GuideMask : public engine::Component {
 public:
  static constexpr int kSteps = 3;

  // Registers "GuideMask" for layout files: "parent" and "finger" (references), "fingerPos"
  // and "tilePos" (lists of [x, y(, z)], as many of each as there are steps).
  static void Register(engine::ComponentRegistry& registry);

  engine::GameObject* parent = nullptr;
  engine::GameObject* finger = nullptr;
  std::vector<engine::Vec3> fingerPos;
  std::vector<engine::Vec3> tilePos;

  // A tile tap at board point `hit`.
  void OnTileTapped(engine::Vec3 hit);

  int taps() const { return count_; }
  bool done(int step) const { return done_[static_cast<size_t>(step)]; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int count_ = 0;
  std::array<bool, kSteps> done_{};
  Notification<engine::Vec3>::Token token_ = 0;
};

}  // namespace game
