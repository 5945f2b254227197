/*
 * Forwards pointer events received by this object to the components of `target`, provided `target`
 * is also hit at the pointer position. Each handler goes through PassOn, which has TargetUnder
 * raycast afresh and then calls the target's components that implement the matching interface. No
 * result is kept between events, so a press may be forwarded while its release is not, if the
 * pointer left the target in between.
 */
#include "game/ui/event_permeate.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

void EventPermeate::Register(engine::ComponentRegistry& registry) {
  registry.Register<EventPermeate>(
      "EventPermeate", [](EventPermeate& permeate, engine::ComponentProperties& p) {
        p.ReadReference("target", [&permeate](engine::GameObject& object) -> std::string {
          permeate.target = &object;
          return {};
        });
      });
}

engine::GameObject* EventPermeate::TargetUnder(const engine::ui::PointerEventData& data) {
  const auto* events = world().Service<engine::ui::EventSystem>();
  if (!target || !events) return nullptr;
  // The vector is a member so that its storage is reused; clearing it drops the hits of the
  // previous event.
  hits_.clear();
  events->RaycastAll(data.position, hits_);
  for (const engine::ui::RaycastResult& hit : hits_)
    if (hit.gameObject == target) return target;
  return nullptr;
}

template <class Handler, class Call>
void EventPermeate::PassOn(const engine::ui::PointerEventData& data, Call call) {
  engine::GameObject* under = TargetUnder(data);
  if (!under) return;
  // A target with two matching components gets two calls, and one with none ignores the event
  // silently.
  for (const auto& component : under->components())
    if (auto* handler = dynamic_cast<Handler*>(component.get())) call(*handler);
}

void EventPermeate::OnPointerDown(const engine::ui::PointerEventData& data) {
  engine::LogDebug("OnPointerDown");
  PassOn<engine::ui::PointerDownHandler>(data, [&](auto& h) { h.OnPointerDown(data); });
}
void EventPermeate::OnPointerUp(const engine::ui::PointerEventData& data) {
  PassOn<engine::ui::PointerUpHandler>(data, [&](auto& h) { h.OnPointerUp(data); });
}
void EventPermeate::OnPointerClick(const engine::ui::PointerEventData& data) {
  PassOn<engine::ui::PointerClickHandler>(data, [&](auto& h) { h.OnPointerClick(data); });
}
void EventPermeate::OnBeginDrag(const engine::ui::PointerEventData& data) {
  PassOn<engine::ui::BeginDragHandler>(data, [&](auto& h) { h.OnBeginDrag(data); });
}
// The target is looked up again for each drag event, so forwarding pauses while the pointer is off
// it.
void EventPermeate::OnDrag(const engine::ui::PointerEventData& data) {
  PassOn<engine::ui::DragHandler>(data, [&](auto& h) { h.OnDrag(data); });
}
void EventPermeate::OnEndDrag(const engine::ui::PointerEventData& data) {
  PassOn<engine::ui::EndDragHandler>(data, [&](auto& h) { h.OnEndDrag(data); });
}

}  // namespace game
