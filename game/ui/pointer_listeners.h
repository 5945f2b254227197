#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

// Calls `onClick` with its object when the object is clicked; `parameter` and `parameter1` are
// free for the callback's owner.
class PointerClickListener : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  static void Register(engine::ComponentRegistry& registry);
  // The object's listener, added when missing.
  static PointerClickListener& Get(engine::GameObject& object);

  std::function<void(engine::GameObject&)> onClick;
  std::string parameter;
  std::string parameter1;

  void OnPointerClick(const engine::ui::PointerEventData& data) override;
};

// Callbacks for every pointer event over its object, each told the object (the drag ones also
// the pointer data).
class EventTriggerListener : public engine::Component,
                             public engine::ui::PointerClickHandler,
                             public engine::ui::PointerDownHandler,
                             public engine::ui::PointerEnterHandler,
                             public engine::ui::PointerExitHandler,
                             public engine::ui::PointerUpHandler,
                             public engine::ui::SelectHandler,
                             public engine::ui::BeginDragHandler,
                             public engine::ui::DragHandler,
                             public engine::ui::EndDragHandler {
 public:
  using ObjectCallback = std::function<void(engine::GameObject&)>;
  using DragCallback =
      std::function<void(engine::GameObject&, const engine::ui::PointerEventData&)>;

  static void Register(engine::ComponentRegistry& registry);
  // The object's listener, added when missing.
  static EventTriggerListener& Get(engine::GameObject& object);

  ObjectCallback onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
  DragCallback onBeginDrag, onDrag, onDragEnd;

  void OnPointerClick(const engine::ui::PointerEventData& data) override;
  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnPointerEnter(const engine::ui::PointerEventData& data) override;
  void OnPointerExit(const engine::ui::PointerEventData& data) override;
  void OnPointerUp(const engine::ui::PointerEventData& data) override;
  void OnSelect() override;
  void OnBeginDrag(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData& data) override;

 protected:
  // Selected objects hear onUpdateSelect every frame.
  void Update() override;

 private:
  void Call(const ObjectCallback& callback) {
    if (callback) callback(gameObject());
  }
  void Call(const DragCallback& callback, const engine::ui::PointerEventData& data) {
    if (callback) callback(gameObject(), data);
  }
};

}  // namespace game
