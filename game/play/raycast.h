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

class Piece;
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
  // The tile a tap at the screen point would send to the tray now (the topmost tile there, when
  // it is on the board and free, taps are open and no UI element lies over it); nullptr when the
  // tap would do nothing. `hit`, when given, receives the world point hit.
  Piece* TileTakenAt(engine::Vec2 screenPoint, engine::Vec2* hit = nullptr) const;
  // Highest sorting order first; equal orders keep their query order.
  static void Sort(std::vector<engine::RaycastHit2D>& hits);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void HandleTap(engine::Vec2 screenPoint);

  Procession* procession_ = nullptr;
  mutable std::vector<engine::ui::RaycastResult> uiHits_;
  mutable std::vector<engine::RaycastHit2D> hits_;
  bool initialized_ = false;
};

}  // namespace game
