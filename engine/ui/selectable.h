#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

// Base of the controls the player presses (button, toggle, input field): an interactable flag,
// combined with the canvas groups above, and a colour tint of a target graphic (by default the
// graphic on the same object) that shows normal, pressed and disabled states.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // The own flag and every canvas group above allow interaction.
  bool IsInteractable() const;

  // The graphic tinted by the state; nullptr for none.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(const Graphic* graphic);

  Color normalColor = {1, 1, 1, 1};
  Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
  Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

 protected:
  void OnDisable() override;
  // Applies the tint of the current state; run every frame before drawing.
  void LateUpdate() override;

 private:
  bool targetChosen_ = false;  // else the graphic on the same object
  uint64_t targetId_ = 0;      // object of the chosen graphic; 0 for none
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine::ui
