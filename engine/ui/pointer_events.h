#pragma once

#include "engine/math/vec.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What a pointer event handler is told. Positions are screen pixels (top-left origin).
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;  // where the current press began
  Vec2 delta;          // movement since the previous frame
  // The topmost raycast target under the pointer, or nullptr. Valid only during the call.
  GameObject* hovered = nullptr;
  bool dragging = false;
};

// Interfaces a component implements to receive pointer events from the EventSystem. An event
// goes to the first object, from the hit element up through its parents, with a component
// implementing its interface; every such component on that object receives it.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// Enter and exit go to each object between the element and the common parent of the old and
// the new element, not bubbled.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};
// Selection follows presses: the object that took the press is selected, the one before is
// deselected.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
};
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
