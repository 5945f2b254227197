/*
 * Turns pointer and selection events on an object into std::function callbacks, so that code can
 * react to them without defining a component of its own. Get finds or adds the listener, the
 * caller fills in its callback fields, and the event methods then invoke them with the object. An
 * unset callback is skipped. Each field holds a single function, so assigning it replaces the one
 * set before.
 */
#include "game/ui/pointer_listeners.h"

#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

namespace game {

void PointerClickListener::Register(engine::ComponentRegistry& registry) {
  registry.Register<PointerClickListener>("PointerClickListener", nullptr);
}

// Repeated calls for one object return the same listener, so its callers share one onClick and one
// pair of parameters.
PointerClickListener& PointerClickListener::Get(engine::GameObject& object) {
  if (auto* listener = object.GetComponent<PointerClickListener>()) return *listener;
  return object.AddComponent<PointerClickListener>();
}

void PointerClickListener::OnPointerClick(const engine::ui::PointerEventData&) {
  if (onClick) onClick(gameObject());
}

void EventTriggerListener::Register(engine::ComponentRegistry& registry) {
  registry.Register<EventTriggerListener>("EventTriggerListener", nullptr);
}

EventTriggerListener& EventTriggerListener::Get(engine::GameObject& object) {
  if (auto* listener = object.GetComponent<EventTriggerListener>()) return *listener;
  return object.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(const engine::ui::PointerEventData&) {
  Call(onClick);
}
void EventTriggerListener::OnPointerDown(const engine::ui::PointerEventData&) {
  Call(onDown);
}
void EventTriggerListener::OnPointerEnter(const engine::ui::PointerEventData&) {
  Call(onEnter);
}
void EventTriggerListener::OnPointerExit(const engine::ui::PointerEventData&) {
  Call(onExit);
}
void EventTriggerListener::OnPointerUp(const engine::ui::PointerEventData&) {
  Call(onUp);
}
void EventTriggerListener::OnSelect() {
  Call(onSelect);
}
void EventTriggerListener::OnBeginDrag(const engine::ui::PointerEventData& data) {
  Call(onBeginDrag, data);
}
void EventTriggerListener::OnDrag(const engine::ui::PointerEventData& data) {
  Call(onDrag, data);
}
void EventTriggerListener::OnEndDrag(const engine::ui::PointerEventData& data) {
  Call(onDragEnd, data);
}

void EventTriggerListener::Update() {
  const auto* events = world().Service<engine::ui::EventSystem>();
  // The selection is polled here by comparing addresses, and without an event system nothing is
  // called.
  if (onUpdateSelect && events && events->selected() == &gameObject()) Call(onUpdateSelect);
}

}  // namespace game
