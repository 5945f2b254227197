#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/render/canvas.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

// One UI element under a point.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int canvasOrder = 0;
};

// Turns the primary pointer into UI events: pointer down, up, click, enter, exit and
// begin-drag / drag / end-drag, each sent to the topmost raycast target under the pointer (by
// canvas order, then hierarchy order: what is drawn last is on top). A click needs the press
// and the release on the same click handler. Runs on each input frame; registered as the
// world's EventSystem service while it lives.
class EventSystem : public InputListener {
 public:
  EventSystem(World& world, InputSystem& input);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Every raycast target under a screen point, topmost first.
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
  // Whether any raycast target lies under the point: the board ignores such presses.
  bool IsPointerOverUi(Vec2 screenPoint) const;
  bool IsPointerOverUi() const { return IsPointerOverUi(input_.PointerPosition()); }

  GameObject* selected() const;
  // Deselects the current object (when another) and selects this one (nullptr: none).
  void SetSelected(GameObject* object);

  void OnInputFrame(const InputSystem& input) override;

 private:
  bool HitTest(const Graphic& graphic, Vec2 screenPoint, Vec2 canvasPoint) const;
  void UpdateHover(GameObject* hit, const PointerEventData& data);
  void Release(const PointerEventData& data, uint64_t hitId);

  World& world_;
  InputSystem& input_;
  // Pixels the pointer must move while held before a drag begins.
  float dragThreshold_ = 10;
  mutable std::vector<Canvas*> canvases_;
  mutable std::vector<RaycastResult> hits_;
  // Objects are remembered by id, so one destroyed by a handler is simply gone.
  uint64_t hoveredId_ = 0;
  uint64_t pressHitId_ = 0;  // the element under the press
  uint64_t clickId_ = 0;     // the click handler of the press
  uint64_t dragId_ = 0;      // the drag handler of the press
  uint64_t selectedId_ = 0;
  bool pressing_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_;
};

}  // namespace engine::ui
