#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "game/play/notification.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class Procession;

// Touch input of the board: once per frame, a new press of the primary pointer
// that no UI element claims is turned into a point query on the board, and the
// topmost tile under it goes to the tray when nothing covers it. Also owns the
// game-wide input gate `canClick`, closed by the spawner, the props and the
// tray while the board animates.
class Raycast : public engine::Component {
 public:
  // Registers "Raycast" for object tree files (no properties).
  static void Register(engine::ComponentRegistry& registry);

  // Input gate for tile taps and props.
  static inline bool canClick = true;
  // Raised with the hit point of every accepted tap.
  static inline Notification<engine::Vec3> RayCastEvent;

  void Initialize();
  bool initialized() const { return initialized_; }

  // True when any UI element that takes raycasts lies under the screen point.
  bool IsPointerOverUIObject(float x, float y) const;
  // Highest sorting order first; equal orders keep their query order.
  static void Sort(std::vector<engine::RaycastHit2D>& hits);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void HandleTap(engine::Vec2 screenPoint);

  Procession* procession_ = nullptr;
  mutable std::vector<engine::ui::RaycastResult> uiHits_;
  std::vector<engine::RaycastHit2D> hits_;
  bool initialized_ = false;
};

}  // namespace game
