#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

// Passes the pointer events its object takes on to `target` as well, when `target` lies under
// the pointer too (the first of the elements there that is the target): press, release,
// click and the drag events. Used where an overlay must not keep a control beneath it from
// working.
class EventPermeate : public engine::Component,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::PointerUpHandler,
                      public engine::ui::PointerClickHandler,
                      public engine::ui::BeginDragHandler,
                      public engine::ui::DragHandler,
                      public engine::ui::EndDragHandler {
 public:
  // Registers "EventPermeate" for layout files: "target" (a reference, may be left out).
  static void Register(engine::ComponentRegistry& registry);

  engine::GameObject* target = nullptr;

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;
  void OnPointerClick(const engine::ui::PointerEventData& data) override;
  void OnBeginDrag(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData& data) override;

 private:
  // The target when it is among the elements under the pointer, else nullptr.
  engine::GameObject* TargetUnder(const engine::ui::PointerEventData& data);
  template <class Handler, class Call>
  void PassOn(const engine::ui::PointerEventData& data, Call call);

  std::vector<engine::ui::RaycastResult> hits_;
};

}  // namespace game
